/* The simulated WeChat program.
 *
 *   WeChat [--root DIR] [--plugin-manager] shell [--echo]
 *   WeChat [--root DIR] [--plugin-manager] run FILE
 *   WeChat [--root DIR] [--plugin-manager] hooks
 *   WeChat [--root DIR] [--plugin-manager] screenshot SCREEN --png FILE
 *   WeChat [--root DIR] demo                the shipped demo scenario
 *
 * DIR defaults to the build's staged device root; --plugin-manager installs wcplugins.dylib
 * into it before the tweaks load. */
#import "app.h"
#import "commands.h"
#import "hook_report.h"
#import "scenario.h"
#import "shell.h"
#include "sim_device.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#ifndef SIM_DEFAULT_DEVICE_ROOT
#define SIM_DEFAULT_DEVICE_ROOT "device"
#endif
#ifndef SIM_DEMO_SCENARIO
#define SIM_DEMO_SCENARIO "examples/demo.json"
#endif

static int Usage(const char *argv0)
{
  fprintf(stderr,
          "usage: %s [--root DIR] [--plugin-manager] COMMAND\n"
          "  shell [--echo]                 drive the app by hand (help lists the shell's commands)\n"
          "  run FILE                       replay a scenario file; non-zero when an expectation fails\n"
          "  hooks                          what the tweaks installed into the host\n"
          "  screenshot SCREEN --png FILE   SCREEN: settings, velmute, picker, contact [NAME]\n"
          "  demo                           run %s\n"
          "DIR defaults to %s\n",
          argv0, SIM_DEMO_SCENARIO, SIM_DEFAULT_DEVICE_ROOT);
  return 2;
}

int main(int argc, char **argv)
{
  const char *root = SIM_DEFAULT_DEVICE_ROOT;
  BOOL pluginManager = NO;
  int i = 1;
  for (; i < argc; i++) {
    if (strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
      root = argv[++i];
    } else if (strcmp(argv[i], "--plugin-manager") == 0) {
      pluginManager = YES;
    } else {
      break;
    }
  }
  if (i >= argc) {
    return Usage(argv[0]);
  }
  const char *command = argv[i];
  int rest = argc - i - 1;
  char **args = argv + i + 1;
  BOOL echo = rest == 1 && strcmp(args[0], "--echo") == 0;
  unsigned long resume = 0;
  if (strcmp(command, "shell") == 0) {
    if (rest != 0 && !echo) {
      return Usage(argv[0]);
    }
  } else if (strcmp(command, "run") == 0) {
    if (rest == 3 && strcmp(args[1], "--resume") == 0) {
      resume = strtoul(args[2], NULL, 10);
    } else if (rest != 1) {
      return Usage(argv[0]);
    }
  } else if (strcmp(command, "screenshot") == 0) {
    if (rest < 3 || strcmp(args[rest - 2], "--png") != 0) {
      return Usage(argv[0]);
    }
  } else if ((strcmp(command, "hooks") != 0 && strcmp(command, "demo") != 0) || rest != 0) {
    return Usage(argv[0]);
  }

  if (sim_device_boot(root, argc, argv) != 0) {
    return 1;
  }
  NSAutoreleasePool *pool = [[NSAutoreleasePool alloc] init];
  int status = 0;
  if (strcmp(command, "run") == 0 || strcmp(command, "demo") == 0) {
    NSString *path = [NSString stringWithUTF8String:strcmp(command, "demo") == 0 ? SIM_DEMO_SCENARIO : args[0]];
    status = RunScenario(path, resume, pluginManager, argv[0]);
  } else {
    AppSession *session = [AppSession launchWithPluginManager:pluginManager];
    if (strcmp(command, "shell") == 0) {
      status = RunShell(session, echo, argv);
    } else if (strcmp(command, "hooks") == 0) {
      SayText(HookReport(session->beforeLoad, session->afterLoad, session->tweaksLoaded));
    } else {
      NSMutableArray *screen = [NSMutableArray array];
      int k;
      for (k = 0; k < rest - 2; k++) {
        [screen addObject:[NSString stringWithUTF8String:args[k]]];
      }
      NSString *failure = WriteScreenshot(session, screen, [NSString stringWithUTF8String:args[rest - 1]], NO);
      if (failure != nil) {
        fprintf(stderr, "WeChat screenshot: %s\n", [failure UTF8String]);
        status = 1;
      }
    }
  }
  [pool release];
  return status;
}
