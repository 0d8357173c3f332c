/* Device root set-up. Plain C: this runs before Foundation may be touched. */
#define _GNU_SOURCE
#include "sim_device.h"
#include "sim_device_internal.h"

#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static char deviceRoot[PATH_MAX];

/* out = a + b; -1 when it does not fit. */
static int join(char *out, size_t size, const char *a, const char *b)
{
  int n = snprintf(out, size, "%s%s", a, b);
  return (n < 0 || (size_t)n >= size) ? -1 : 0;
}

/* Set in the re-executed process so a mismatch cannot loop forever. */
#define SIM_REEXEC_MARK "SIM_DEVICE_REEXECUTED"

const char *sim_device_root(void)
{
  if (deviceRoot[0] != '\0') {
    return deviceRoot;
  }
  /* Also usable from a library loaded into an already booted process. */
  const char *env = getenv("SIM_DEVICE_ROOT");
  return (env != NULL && env[0] == '/') ? env : NULL;
}

const char *sim_host_bundle_identifier(void)
{
  return "com.tencent.xin";
}

int sim_mkdirs(const char *path)
{
  char buf[PATH_MAX];
  if (snprintf(buf, sizeof buf, "%s", path) >= (int)sizeof buf) {
    errno = ENAMETOOLONG;
    return -1;
  }
  for (char *p = buf + 1; *p != '\0'; p++) {
    if (*p == '/') {
      *p = '\0';
      if (mkdir(buf, 0755) != 0 && errno != EEXIST) {
        return -1;
      }
      *p = '/';
    }
  }
  if (mkdir(buf, 0755) != 0 && errno != EEXIST) {
    return -1;
  }
  return 0;
}

/* Keeps the system's settings (library and tool paths) and moves only the user defaults. */
static int write_config(const char *confPath, const char *defaultsDir)
{
  char tmpPath[PATH_MAX];
  if (snprintf(tmpPath, sizeof tmpPath, "%s.%ld.tmp", confPath, (long)getpid()) >= (int)sizeof tmpPath) {
    return -1;
  }
  FILE *out = fopen(tmpPath, "w");
  if (out == NULL) {
    return -1;
  }
  fputs("# Written by the simulated device at boot.\n", out);
  FILE *sys = fopen("/etc/GNUstep/GNUstep.conf", "r");
  if (sys != NULL) {
    char line[4096];
    while (fgets(line, sizeof line, sys) != NULL) {
      if (strncmp(line, "GNUSTEP_USER_DEFAULTS_DIR=", 26) == 0 ||
          strncmp(line, "GNUSTEP_USER_CONFIG_FILE=", 25) == 0) {
        continue; /* a per-user file could move the defaults back out of the root */
      }
      fputs(line, out);
    }
    fclose(sys);
  }
  fprintf(out, "GNUSTEP_USER_DEFAULTS_DIR=%s\n", defaultsDir);
  if (fclose(out) != 0) {
    unlink(tmpPath);
    return -1;
  }
  /* Atomic, so parallel test processes sharing a root never read a half-written file. */
  if (rename(tmpPath, confPath) != 0) {
    unlink(tmpPath);
    return -1;
  }
  return 0;
}

int sim_device_boot(const char *root, int argc, char **argv)
{
  char path[PATH_MAX];
  if (root == NULL || root[0] == '\0') {
    fprintf(stderr, "sim_device_boot: no device root given\n");
    return -1;
  }
  if (sim_mkdirs(root) != 0 || realpath(root, deviceRoot) == NULL) {
    fprintf(stderr, "sim_device_boot: cannot create %s: %s\n", root, strerror(errno));
    deviceRoot[0] = '\0';
    return -1;
  }
  static const char *const folders[] = {
    "/Library/MobileSubstrate/DynamicLibraries",
    "/var/mobile/Library/Preferences",
  };
  for (size_t i = 0; i < sizeof folders / sizeof folders[0]; i++) {
    if (join(path, sizeof path, deviceRoot, folders[i]) != 0 || sim_mkdirs(path) != 0) {
      fprintf(stderr, "sim_device_boot: cannot create %s: %s\n", path, strerror(errno));
      return -1;
    }
  }

  char confPath[PATH_MAX];
  char defaultsDir[PATH_MAX];
  if (join(confPath, sizeof confPath, deviceRoot, "/GNUstep.conf") != 0 ||
      join(defaultsDir, sizeof defaultsDir, deviceRoot, "/var/mobile/Library/Preferences") != 0 ||
      write_config(confPath, defaultsDir) != 0) {
    fprintf(stderr, "sim_device_boot: cannot write %s: %s\n", confPath, strerror(errno));
    return -1;
  }

  const char *current = getenv("GNUSTEP_CONFIG_FILE");
  if (current != NULL && strcmp(current, confPath) == 0) {
    setenv("SIM_DEVICE_ROOT", deviceRoot, 1);
    unsetenv(SIM_REEXEC_MARK);
    return 0;
  }
  if (getenv(SIM_REEXEC_MARK) != NULL) {
    fprintf(stderr, "sim_device_boot: re-executed but GNUSTEP_CONFIG_FILE is still %s\n",
            current != NULL ? current : "(unset)");
    return -1;
  }

  /* GNUstep reads its config only at process start: start again with it in place. */
  setenv("GNUSTEP_CONFIG_FILE", confPath, 1);
  setenv("SIM_DEVICE_ROOT", deviceRoot, 1);
  setenv(SIM_REEXEC_MARK, "1", 1);
  char **args = calloc((size_t)(argc > 0 ? argc : 0) + 2, sizeof *args);
  if (args == NULL) {
    return -1;
  }
  for (int i = 0; i < argc; i++) {
    args[i] = argv[i];
  }
  if (argc <= 0) {
    args[0] = (char *)"WeChat";
  }
  fflush(NULL);
  execv("/proc/self/exe", args);
  fprintf(stderr, "sim_device_boot: cannot re-execute: %s\n", strerror(errno));
  free(args);
  return -1;
}

int sim_device_install_file(const char *src, const char *devicePath)
{
  char dest[PATH_MAX];
  if (src == NULL || sim_device_map_path(devicePath, dest, sizeof dest) != 0) {
    return -1;
  }
  return sim_copy_file(src, dest);
}

int sim_copy_file(const char *src, const char *dest)
{
  char tmp[PATH_MAX];
  if (snprintf(tmp, sizeof tmp, "%s.%ld.tmp", dest, (long)getpid()) >= (int)sizeof tmp) {
    return -1;
  }
  char folder[PATH_MAX];
  snprintf(folder, sizeof folder, "%s", dest);
  char *slash = strrchr(folder, '/');
  if (slash != NULL && slash != folder) {
    *slash = '\0';
    if (sim_mkdirs(folder) != 0) {
      return -1;
    }
  }
  FILE *in = fopen(src, "rb");
  if (in == NULL) {
    return -1;
  }
  FILE *out = fopen(tmp, "wb");
  if (out == NULL) {
    fclose(in);
    return -1;
  }
  char buf[65536];
  size_t n;
  int ok = 1;
  while ((n = fread(buf, 1, sizeof buf, in)) > 0) {
    if (fwrite(buf, 1, n, out) != n) {
      ok = 0;
      break;
    }
  }
  if (ferror(in)) {
    ok = 0;
  }
  fclose(in);
  if (fclose(out) != 0) {
    ok = 0;
  }
  /* Into place in one step: a library being replaced is never seen half written. */
  if (!ok || chmod(tmp, 0755) != 0 || rename(tmp, dest) != 0) {
    unlink(tmp);
    return -1;
  }
  return 0;
}
