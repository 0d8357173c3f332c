/* Scenario files: JSON (read with NSJSONSerialization) naming the contacts and groups,
 * the stored settings a run starts from, and steps in the shell's words, among them
 * expectations. The whole file is checked first; a malformed one changes nothing. */
#ifndef SIM_APP_SCENARIO_H
#define SIM_APP_SCENARIO_H

#import <Foundation/Foundation.h>

/* Replays `path` from step `resumeAt` (0: from the start, applying its contacts and
 * settings; later: after a relaunch step, applying nothing). `argv0` re-executes the
 * program for a relaunch step. Returns the exit status: 0 when every step ran and every
 * expectation held, 1 otherwise, 2 for a malformed file. */
int RunScenario(NSString *path, NSUInteger resumeAt, BOOL pluginManager, const char *argv0);

#endif
