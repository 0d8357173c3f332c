#import "scenario.h"
#import "address_book.h"
#import "app.h"
#include "sim_ui_pasteboard.h"
#import "commands.h"
#import "hosts.h"
#import "scenario_check.h"
#import "scenario_json.h"
#import "stored_settings.h"
#include "sim_device.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

/* Where the run's own device is, for the processes the run becomes. */
static const char *const RunDeviceVariable = "SIM_SCENARIO_DEVICE";

static pid_t runProcess;

static void PassOn(int signal)
{
  if (runProcess > 0) {
    kill(runProcess, signal);
  }
}

/* The run's device goes with the run however the run ends (its last step, Ctrl-C, SIGTERM,
 * a crash): the run goes on in a child while this process waits, passing on any signal it
 * is sent, then removes the device and ends as the run did. Returns in the child; the
 * process the run was started as never returns from here. */
static void KeepUntilTheRunEnds(const char *device)
{
  fflush(NULL);
  pid_t child = fork();
  if (child <= 0) {
    return; /* the run itself, or no child to be had: the run's own end still removes it */
  }
  runProcess = child;
  struct sigaction pass;
  memset(&pass, 0, sizeof pass);
  pass.sa_handler = PassOn;
  sigemptyset(&pass.sa_mask);
  const int passed[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
  size_t i;
  for (i = 0; i < sizeof passed / sizeof passed[0]; i++) {
    sigaction(passed[i], &pass, NULL);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  sim_device_remove(device);
  if (WIFSIGNALED(status)) {
    /* Ended by the same signal, so whoever started the run (a shell, make) sees it. */
    signal(WTERMSIG(status), SIG_DFL);
    raise(WTERMSIG(status));
  }
  _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 1);
}

const char *ScenarioDevice(const char *root)
{
  static char made[PATH_MAX];
  const char *own = getenv(RunDeviceVariable);
  if (own != NULL && own[0] != '\0') {
    return own;
  }
  char fresh[PATH_MAX];
  if (sim_device_make_fresh(root, fresh, sizeof fresh) != 0) {
    return NULL;
  }
  /* As the booted device names itself, so the run's end knows it for its own. */
  if (realpath(fresh, made) == NULL) {
    sim_device_remove(fresh);
    return NULL;
  }
  setenv(RunDeviceVariable, made, 1);
  KeepUntilTheRunEnds(made);
  return made;
}

const char *UnreadableScenario(const char *path)
{
  struct stat info;
  if (stat(path, &info) != 0) {
    return errno == ENOENT ? "no such file" : strerror(errno);
  }
  if (S_ISDIR(info.st_mode)) {
    return "is a folder, not a scenario file";
  }
  if (!S_ISREG(info.st_mode)) {
    return "is not a regular file";
  }
  int fd = open(path, O_RDONLY);
  if (fd < 0) {
    return strerror(errno);
  }
  close(fd);
  return NULL;
}

static void RemoveScenarioDevice(void)
{
  const char *own = getenv(RunDeviceVariable);
  if (own != NULL && sim_device_root() != NULL && strcmp(own, sim_device_root()) == 0) {
    sim_device_remove(own);
  }
}

/* Stores what the scenario starts from: its contacts and its settings, nothing else. */
static BOOL Apply(Scenario *scenario)
{
  ClearStoredSettings();
  for (NSValue *key in scenario->settings) {
    WriteStoredValue([key pointerValue], [scenario->settings objectForKey:key]);
  }
  return [scenario->book save];
}

/* A relaunch step: a new process replays the rest, reading what this one stored. */
static void Relaunch(const char *argv0, NSString *path, NSUInteger next, BOOL pluginManager)
{
  char resume[32];
  snprintf(resume, sizeof resume, "%lu", (unsigned long)next);
  const char *root = sim_device_root();
  char *args[] = {(char *)argv0, (char *)"--root", (char *)root, (char *)"--host", (char *)HostVariant(),
                  (char *)"--plugin-manager", (char *)"run", (char *)[path fileSystemRepresentation], (char *)"--resume",
                  resume, NULL};
  if (!pluginManager) {
    /* Drop --plugin-manager: shift the rest down. */
    size_t i;
    for (i = 5; args[i] != NULL; i++) {
      args[i] = args[i + 1];
    }
  }
  sim_ui_pasteboard_hand_over();
  fflush(NULL);
  execv("/proc/self/exe", args);
  perror("WeChat: relaunch");
  exit(1);
}

/* The step as the file gives it: a command as typed, an expectation on one line in UTF-8. */
static NSString *StepText(Scenario *scenario, NSUInteger i)
{
  id step = [scenario->steps objectAtIndex:i];
  if ([step isKindOfClass:[NSString class]]) {
    return step;
  }
  NSString *text = [scenario->document
      textOf:[NSArray arrayWithObjects:@"steps", [NSNumber numberWithUnsignedLong:i], nil]];
  return text != nil ? text : @"expect";
}

static int Replay(NSString *path, NSUInteger resumeAt, BOOL pluginManager, const char *argv0)
{
  const char *problem = UnreadableScenario([path fileSystemRepresentation]);
  NSData *data = problem == NULL ? [NSData dataWithContentsOfFile:path] : nil;
  if (data == nil) {
    fprintf(stderr, "%s: cannot be read: %s\n", [path UTF8String], problem != NULL ? problem : "reading it failed");
    return 2;
  }
  NSString *error = nil;
  Scenario *scenario = [Scenario scenarioFromData:data error:&error];
  if (scenario == nil) {
    fprintf(stderr, "%s: %s\nNothing of it was applied.\n", [path UTF8String], [error UTF8String]);
    return 2;
  }
  pluginManager = pluginManager || scenario->pluginManager;
  for (NSString *warning in resumeAt == 0 ? scenario->warnings : nil) {
    fprintf(stderr, "%s: warning: %s\n", [path UTF8String], [warning UTF8String]);
  }
  if (resumeAt == 0 && !Apply(scenario)) {
    fprintf(stderr, "%s: the address book could not be written into the device root\n", [path UTF8String]);
    return 1;
  }
  AppSession *session = [AppSession launchWithPluginManager:pluginManager];
  NSUInteger i;
  for (i = resumeAt; i < [scenario->steps count]; i++) {
    NSAutoreleasePool *pool = [[NSAutoreleasePool alloc] init];
    id step = [scenario->steps objectAtIndex:i];
    NSString *failure;
    if ([step isKindOfClass:[NSString class]]) {
      if ([step length] > 0 && ![step hasPrefix:@"#"]) {
        Say([NSString stringWithFormat:@"\n> %@", step]);
      }
      failure = RunCommandLine(session, step, NO);
    } else {
      failure = Unmet([step objectForKey:@"expect"], session);
      if (failure == nil) {
        Say([NSString stringWithFormat:@"  (steps[%lu] as expected)", (unsigned long)i]);
      }
    }
    if (failure != nil) {
      Say([NSString stringWithFormat:@"\nFAILED at steps[%lu] %@:\n  %@", (unsigned long)i, StepText(scenario, i), failure]);
      [pool release];
      return 1;
    }
    if (session->relaunchRequested) {
      [pool release];
      Relaunch(argv0, path, i + 1, pluginManager);
    }
    BOOL quit = session->quitRequested;
    [pool release];
    if (quit) {
      break;
    }
  }
  Say([NSString stringWithFormat:@"\n%@: every step ran, every expectation held.", [path lastPathComponent]]);
  return 0;
}

int RunScenario(NSString *path, NSUInteger resumeAt, BOOL pluginManager, const char *argv0)
{
  int status = Replay(path, resumeAt, pluginManager, argv0);
  RemoveScenarioDevice();
  return status;
}
