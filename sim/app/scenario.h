/* Scenario files: JSON (read strictly, scenario_json.h) naming the contacts and groups,
 * the stored settings a run starts from, and steps in the shell's words, among them
 * expectations. The whole file is checked first; a malformed one changes nothing. */
#ifndef SIM_APP_SCENARIO_H
#define SIM_APP_SCENARIO_H

#import <Foundation/Foundation.h>

/* The device a scenario runs in, from the program's start (before the device boots): a fresh
 * one made from `root`'s staged tweaks, which the run's later processes (the boot's
 * re-execution, relaunch steps) find again. NULL when it cannot be made. Once made, the
 * program goes on in a child process and the one started waits for it to end, however it
 * ends, to remove the device (signals sent to it are passed on). */
const char *ScenarioDevice(const char *root);

/* Replays `path` from step `resumeAt` (0: from the start, applying its contacts and
 * settings; later: after a relaunch step, applying nothing). `argv0` re-executes the
 * program for a relaunch step. Returns the exit status: 0 when every step ran and every
 * expectation held, 1 otherwise, 2 for a malformed file. The run's own device is removed
 * when it ends. */
/* Why the scenario file at `path` cannot be read (missing, a folder, not readable), or NULL
 * when it can. Asked before a run's device is made. */
const char *UnreadableScenario(const char *path);

int RunScenario(NSString *path, NSUInteger resumeAt, BOOL pluginManager, const char *argv0);

#endif
