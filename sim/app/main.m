/* The simulated WeChat program: the options, then one command (Usage lists them). A
 * scenario (run, demo) runs in a device of its own, made fresh from DIR's staged tweaks; the
 * other commands use DIR itself. */
#import "app.h"
#import "commands.h"
#import "device_log.h"
#import "hook_report.h"
#import "hosts.h"
#import "scenario.h"
#import "shell.h"
#include "sim_device.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#ifndef SIM_DEFAULT_DEVICE_ROOT
#define SIM_DEFAULT_DEVICE_ROOT "device"
#endif
#ifndef SIM_BUILD_DIR
#define SIM_BUILD_DIR "<build>"
#endif
#ifndef SIM_DEMO_SCENARIO
#define SIM_DEMO_SCENARIO "examples/demo.json"
#endif
#ifndef SIM_VELMUTE_VERSION
#define SIM_VELMUTE_VERSION "(unknown)"
#endif
#define SIM_TEXT(x) SIM_TEXT_OF(x)
#define SIM_TEXT_OF(x) #x

/* What a device root holds from the moment one is staged (cmake --install) or booted. */
static const char *const TweakFolder = "Library/MobileSubstrate/DynamicLibraries";

static void PrintUsage(FILE *out)
{
  fprintf(out,
          "usage: WeChat [--root DIR] [--host NAME] [--plugin-manager] COMMAND\n"
          "  shell [--echo]                 drive the app by hand (help lists the shell's commands)\n"
          "  run FILE                       replay a scenario file; non-zero when an expectation fails\n"
          "  hooks                          what the tweaks installed into the host\n"
          "  screenshot SCREEN --png FILE   draw a screen as a PNG; SCREEN: settings, velmute,\n"
          "                                 picker [rooms|users], plugins, contact NAME, chat NAME\n"
          "  demo                           run %s\n"
          "  hosts                          the hosts --host chooses from\n"
          "  log                            the device's log (what the app and its tweaks logged)\n"
          "  reset                          forget the settings, the address book and the log stored in DIR\n"
          "options:\n"
          "  --root DIR        the device root (default %s); it must be one already:\n"
          "                    stage one with cmake --install %s --prefix DIR\n"
          "  --host NAME       the WeChat host to run (default %s; hosts lists them)\n"
          "  --plugin-manager  install the plugin manager (wcplugins.dylib) before the tweaks load\n"
          "  --help            this text\n"
          "  --version         the versions of this program, Velmute and GNUstep Base\n",
          SIM_DEMO_SCENARIO, SIM_DEFAULT_DEVICE_ROOT, SIM_BUILD_DIR, DefaultHost);
}

/* The program's commands, as Usage lists them. */
static const char *const ProgramCommands[] = {"shell", "run", "hooks", "screenshot", "demo", "hosts", "log", "reset", "help"};

/* ": did you mean C?" for the command a mistyped `name` most likely means, or "". */
static NSString *NearestCommand(const char *name)
{
  NSString *typed = [NSString stringWithUTF8String:name];
  size_t i;
  for (i = 0; typed != nil && i < sizeof ProgramCommands / sizeof ProgramCommands[0]; i++) {
    NSString *known = [NSString stringWithUTF8String:ProgramCommands[i]];
    if (EditDistance(typed, known) <= 2) {
      return [NSString stringWithFormat:@": did you mean %@?", known];
    }
  }
  return @"";
}

/* A command line that is not one: what is wrong, then the usage, on stderr. */
static int Misuse(const char *what, const char *detail)
{
  fprintf(stderr, "WeChat: %s%s\n", what, detail != NULL ? detail : "");
  PrintUsage(stderr);
  return 2;
}

static BOOL IsDeviceRoot(const char *root)
{
  char path[4096];
  struct stat info;
  return snprintf(path, sizeof path, "%s/%s", root, TweakFolder) < (int)sizeof path && stat(path, &info) == 0 &&
         S_ISDIR(info.st_mode);
}

/* The arguments each command takes after its name; NULL when they are right, else what is
 * wrong with them. */
static const char *WrongArguments(const char *command, int rest, char **args)
{
  if (strcmp(command, "shell") == 0) {
    return rest == 0 || (rest == 1 && strcmp(args[0], "--echo") == 0) ? NULL : "shell takes only --echo";
  }
  if (strcmp(command, "run") == 0) {
    return rest == 1 || (rest == 3 && strcmp(args[1], "--resume") == 0) ? NULL : "run takes one FILE";
  }
  if (strcmp(command, "screenshot") == 0) {
    int png = 0;
    while (png < rest && strcmp(args[png], "--png") != 0) {
      png++;
    }
    return rest >= 3 && png + 1 < rest ? NULL : "screenshot SCREEN --png FILE";
  }
  if (strcmp(command, "hooks") == 0 || strcmp(command, "demo") == 0 || strcmp(command, "hosts") == 0 ||
      strcmp(command, "reset") == 0 || strcmp(command, "log") == 0) {
    return rest == 0 ? NULL : "this command takes nothing after it";
  }
  return "unknown command ";
}

static int Screenshot(AppSession *session, int rest, char **args)
{
  NSMutableArray *words = [NSMutableArray array];
  int k;
  for (k = 0; k < rest; k++) {
    [words addObject:[NSString stringWithUTF8String:args[k]]];
  }
  NSArray *screen = nil;
  NSString *path = nil;
  NSString *failure = ScreenshotArguments(words, &screen, &path);
  if (failure == nil) {
    failure = WriteScreenshot(session, screen, path, NO);
  }
  if (failure != nil) {
    fprintf(stderr, "WeChat screenshot: %s\n", [failure UTF8String]);
    return 1;
  }
  return 0;
}

int main(int argc, char **argv)
{
  const char *root = SIM_DEFAULT_DEVICE_ROOT;
  const char *host = DefaultHost;
  BOOL pluginManager = NO;
  int i = 1;
  for (; i < argc && strncmp(argv[i], "-", 1) == 0; i++) {
    if (strcmp(argv[i], "--help") == 0 || strcmp(argv[i], "-h") == 0) {
      PrintUsage(stdout);
      return 0;
    }
    if (strcmp(argv[i], "--version") == 0) {
      printf("WeChat, the simulated device, %s (Velmute %s, GNUstep Base %s)\n", SIM_VELMUTE_VERSION,
             SIM_VELMUTE_VERSION, SIM_TEXT(GNUSTEP_BASE_VERSION));
      return 0;
    }
    if ((strcmp(argv[i], "--root") == 0 || strcmp(argv[i], "--host") == 0) &&
        (i + 1 >= argc || argv[i + 1][0] == '\0')) {
      return Misuse(argv[i], strcmp(argv[i], "--root") == 0 ? " needs a value: --root DIR" : " needs a value: --host NAME");
    }
    if (strcmp(argv[i], "--root") == 0) {
      root = argv[++i];
    } else if (strcmp(argv[i], "--host") == 0) {
      host = argv[++i];
    } else if (strcmp(argv[i], "--plugin-manager") == 0) {
      pluginManager = YES;
    } else {
      return Misuse("unknown option ", argv[i]);
    }
  }
  if (i >= argc) {
    return Misuse("no command given", NULL);
  }
  const char *command = argv[i];
  int rest = argc - i - 1;
  char **args = argv + i + 1;
  if (strcmp(command, "help") == 0) {
    PrintUsage(stdout);
    return 0;
  }
  const char *wrong = WrongArguments(command, rest, args);
  if (wrong != NULL && strcmp(wrong, "unknown command ") == 0) {
    NSAutoreleasePool *pool = [[NSAutoreleasePool alloc] init];
    NSString *named = [NSString stringWithFormat:@"%s%@", command, NearestCommand(command)];
    int status = Misuse(wrong, [named UTF8String]);
    [pool release];
    return status;
  }
  if (wrong != NULL) {
    return Misuse(wrong, NULL);
  }
  if (strcmp(command, "hosts") == 0) {
    ListHosts(stdout);
    return 0;
  }
  NSAutoreleasePool *pool = [[NSAutoreleasePool alloc] init];
  NSString *error = nil;
  if (!IsHostName(host, &error)) {
    fprintf(stderr, "WeChat: %s\n", [error UTF8String]);
    [pool release];
    return 2;
  }
  [pool release];
  /* A folder that is not a device is refused rather than made into an empty one. */
  if (!IsDeviceRoot(root)) {
    fprintf(stderr,
            "WeChat: %s is not a device root (it has no %s).\n"
            "  Stage one there first: cmake --install %s --prefix %s\n",
            root, TweakFolder, SIM_BUILD_DIR, root);
    return 2;
  }
  if (strcmp(command, "log") == 0) {
    pool = [[NSAutoreleasePool alloc] init];
    SayText(DescribeDeviceLogAt(root));
    [pool release];
    return 0;
  }
  if (strcmp(command, "run") == 0) {
    const char *problem = UnreadableScenario(args[0]);
    if (problem != NULL) {
      fprintf(stderr, "WeChat: %s: %s\n", args[0], problem);
      return 2;
    }
  }
  if (strcmp(command, "run") == 0 || strcmp(command, "demo") == 0) {
    root = ScenarioDevice(root);
  }
  if (root == NULL || sim_device_boot(root, argc, argv) != 0) {
    return 1;
  }
  pool = [[NSAutoreleasePool alloc] init];
  CaptureDeviceLog();
  if (!OpenHost(host, &error)) {
    fprintf(stderr, "WeChat: %s\n", [error UTF8String]);
    [pool release];
    return 1;
  }
  int status = 0;
  if (strcmp(command, "run") == 0 || strcmp(command, "demo") == 0) {
    NSString *path = [NSString stringWithUTF8String:strcmp(command, "demo") == 0 ? SIM_DEMO_SCENARIO : args[0]];
    unsigned long resume = rest == 3 ? strtoul(args[2], NULL, 10) : 0;
    status = RunScenario(path, resume, pluginManager, argv[0]);
  } else if (strcmp(command, "reset") == 0) {
    status = ResetDevice() ? 0 : 1;
  } else {
    AppSession *session = [AppSession launchWithPluginManager:pluginManager];
    if (strcmp(command, "shell") == 0) {
      status = RunShell(session, rest == 1, argv);
    } else if (strcmp(command, "hooks") == 0) {
      SayText(HookReport(session->beforeLoad, session->afterLoad, session->tweaksLoaded));
    } else {
      status = Screenshot(session, rest, args);
    }
  }
  [pool release];
  return status;
}
