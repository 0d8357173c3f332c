/* Device paths in dlopen: the library opens /Library/..., /var/mobile/... and, as on a
 * rootless jailbreak, /var/jb/... exactly as on the device, and this maps them into the
 * root. An exported dlopen here comes before libc in the lookup order of any program
 * linked against libsimdevice. */
#define _GNU_SOURCE
#include "sim_device.h"

#include <dlfcn.h>
#include <limits.h>
#include <stdio.h>
#include <string.h>

static int is_device_path(const char *path)
{
  return strncmp(path, "/Library/", 9) == 0 || strncmp(path, "/var/mobile/", 12) == 0 ||
         strncmp(path, "/var/jb/", 8) == 0;
}

int sim_device_map_path(const char *path, char *out, size_t outSize)
{
  if (path == NULL || out == NULL || outSize == 0) {
    return -1;
  }
  const char *root = sim_device_root();
  int n;
  if (root != NULL && is_device_path(path)) {
    n = snprintf(out, outSize, "%s%s", root, path);
  } else {
    n = snprintf(out, outSize, "%s", path);
  }
  return (n < 0 || (size_t)n >= outSize) ? -1 : 0;
}

typedef void *(*dlopen_fn)(const char *, int);

__attribute__((visibility("default"))) void *dlopen(const char *file, int mode)
{
  /* Threads may race to look it up; they all find the same function. */
  static dlopen_fn cached;
  dlopen_fn next = __atomic_load_n(&cached, __ATOMIC_ACQUIRE);
  if (next == NULL) {
    next = (dlopen_fn)dlsym(RTLD_NEXT, "dlopen");
    if (next == NULL) {
      return NULL;
    }
    __atomic_store_n(&cached, next, __ATOMIC_RELEASE);
  }
  if (file == NULL || !is_device_path(file)) {
    return next(file, mode);
  }
  char mapped[PATH_MAX];
  if (sim_device_map_path(file, mapped, sizeof mapped) != 0) {
    return next(file, mode);
  }
  return next(mapped, mode);
}
