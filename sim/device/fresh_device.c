/* A device of its own for one run: made fresh beside the given root, with only the tweaks
 * staged there, and removed when the run ends. Plain C: it runs before the device boots. */
#define _GNU_SOURCE
#include "sim_device.h"
#include "sim_device_internal.h"

#include <dirent.h>
#include <errno.h>
#include <ftw.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

static const char *const TweakFolder = "/Library/MobileSubstrate/DynamicLibraries";

int sim_device_make_fresh(const char *from, char *out, size_t outSize)
{
  const char *tmp = getenv("TMPDIR");
  if (tmp == NULL || tmp[0] == '\0') {
    tmp = "/tmp";
  }
  int n = snprintf(out, outSize, "%s/wechat-device-XXXXXX", tmp);
  if (n < 0 || (size_t)n >= outSize || mkdtemp(out) == NULL) {
    fprintf(stderr, "WeChat: cannot make a device for the run in %s: %s\n", tmp, strerror(errno));
    return -1;
  }
  char source[PATH_MAX], dest[PATH_MAX];
  if (snprintf(source, sizeof source, "%s%s", from, TweakFolder) >= (int)sizeof source) {
    sim_device_remove(out);
    return -1;
  }
  DIR *folder = opendir(source);
  struct dirent *entry;
  int status = 0;
  while (folder != NULL && status == 0 && (entry = readdir(folder)) != NULL) {
    char file[PATH_MAX];
    struct stat info;
    if (snprintf(file, sizeof file, "%s/%s", source, entry->d_name) >= (int)sizeof file || stat(file, &info) != 0 ||
        !S_ISREG(info.st_mode)) {
      continue;
    }
    if (snprintf(dest, sizeof dest, "%s%s/%s", out, TweakFolder, entry->d_name) >= (int)sizeof dest ||
        sim_copy_file(file, dest) != 0) {
      fprintf(stderr, "WeChat: cannot copy %s into the run's device: %s\n", file, strerror(errno));
      status = -1;
    }
  }
  if (folder != NULL) {
    closedir(folder);
  }
  if (status != 0) {
    sim_device_remove(out);
  }
  return status;
}

static int RemoveOne(const char *path, const struct stat *info, int kind, struct FTW *walk)
{
  (void)info;
  (void)kind;
  (void)walk;
  return remove(path) == 0 || errno == ENOENT ? 0 : -1;
}

int sim_device_remove(const char *root)
{
  if (root == NULL || strstr(root, "/wechat-device-") == NULL) {
    return -1; /* only a run's own device is ever removed */
  }
  return nftw(root, RemoveOne, 16, FTW_DEPTH | FTW_PHYS);
}
