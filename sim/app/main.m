/* The simulated WeChat program.
 *
 *   WeChat [--root DIR] demo                       both demo runs: notices off, then on
 *   WeChat [--root DIR] scenario --notices on|off  one run
 *
 * DIR defaults to the build's staged device root. */
#include "sim_device.h"
#include "demo.h"

#include <spawn.h>
#include <stdio.h>
#include <string.h>
#include <sys/wait.h>

extern char **environ;

#ifndef SIM_DEFAULT_DEVICE_ROOT
#define SIM_DEFAULT_DEVICE_ROOT "device"
#endif

static int usage(const char *argv0)
{
  fprintf(stderr,
          "usage: %s [--root DIR] demo\n"
          "       %s [--root DIR] scenario --notices on|off\n"
          "DIR defaults to %s\n",
          argv0, argv0, SIM_DEFAULT_DEVICE_ROOT);
  return 2;
}

/* Each run is its own process, so the tweak loads afresh and reads the settings of that
 * run, as when the app is relaunched after the user changed them. */
static int run_child(char *argv0, const char *root, const char *notices)
{
  char *args[] = {argv0, (char *)"--root", (char *)root, (char *)"scenario",
                  (char *)"--notices", (char *)notices, NULL};
  pid_t pid;
  fflush(NULL);
  if (posix_spawn(&pid, "/proc/self/exe", NULL, NULL, args, environ) != 0) {
    perror("posix_spawn");
    return 1;
  }
  int status = 0;
  if (waitpid(pid, &status, 0) < 0) {
    perror("waitpid");
    return 1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

int main(int argc, char **argv)
{
  const char *root = SIM_DEFAULT_DEVICE_ROOT;
  int i = 1;
  if (i + 1 < argc && strcmp(argv[i], "--root") == 0) {
    root = argv[i + 1];
    i += 2;
  }
  if (i >= argc) {
    return usage(argv[0]);
  }
  const char *command = argv[i];
  int notices = -1;
  if (strcmp(command, "scenario") == 0) {
    if (i + 2 < argc && strcmp(argv[i + 1], "--notices") == 0) {
      notices = strcmp(argv[i + 2], "on") == 0 ? 1 : strcmp(argv[i + 2], "off") == 0 ? 0 : -1;
    }
    if (notices < 0 || i + 3 != argc) {
      return usage(argv[0]);
    }
  } else if (strcmp(command, "demo") != 0 || i + 1 != argc) {
    return usage(argv[0]);
  }

  if (sim_device_boot(root, argc, argv) != 0) {
    return 1;
  }
  if (notices >= 0) {
    return sim_demo_scenario(notices != 0);
  }
  int rc = run_child(argv[0], sim_device_root(), "off");
  if (rc == 0) {
    printf("\n");
    rc = run_child(argv[0], sim_device_root(), "on");
  }
  return rc;
}
