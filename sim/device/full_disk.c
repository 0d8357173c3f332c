/* A device whose storage is full, as far as its preferences folder goes: while it is, every
 * write into a file under <root>/var/mobile/Library/Preferences fails with ENOSPC, as on a
 * phone with no space left, and nothing of it reaches the file. Foundation's writes go
 * through stdio (a temporary file, fwrite, fclose), so the stdio calls are stopped as well
 * as write(2): their buffered bytes are dropped, never flushed. Exported here, these come
 * before libc's in the lookup order of any program linked against libsimdevice.
 *
 * The state is kept in the root (a file named .full), so a relaunched process finds the
 * device as full as it was. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdio.h>
#include <stdio_ext.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include "sim_device.h"

/* -1: not read from the root yet; 0 or 1 once known. */
static int full = -1;

static int full_marker(char* out, size_t size) {
  const char* root = sim_device_root();
  if (root == NULL) {
    return -1;
  }
  int n = snprintf(out, size, "%s/.full", root);
  return (n < 0 || (size_t)n >= size) ? -1 : 0;
}

int sim_device_set_full(int isFull) {
  char marker[PATH_MAX];
  if (full_marker(marker, sizeof marker) != 0) {
    return -1;
  }
  if (isFull) {
    int fd = open(marker, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
      return -1;
    }
    close(fd);
  } else if (unlink(marker) != 0 && errno != ENOENT) {
    return -1;
  }
  __atomic_store_n(&full, isFull ? 1 : 0, __ATOMIC_RELEASE);
  return 0;
}

int sim_device_is_full(void) {
  int known = __atomic_load_n(&full, __ATOMIC_ACQUIRE);
  if (known >= 0) {
    return known;
  }
  char marker[PATH_MAX];
  struct stat info;
  if (full_marker(marker, sizeof marker) != 0) {
    return 0; /* no device yet: nothing to fill */
  }
  known = stat(marker, &info) == 0 ? 1 : 0;
  __atomic_store_n(&full, known, __ATOMIC_RELEASE);
  return known;
}

/* Whether a write to `fd` is one the full device refuses: a file opened for writing under
 * the preferences folder. Checked only while the device is full. */
static int refused(int fd) {
  if (fd < 0 || !sim_device_is_full()) {
    return 0;
  }
  int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || (flags & O_ACCMODE) == O_RDONLY) {
    return 0;
  }
  char folder[PATH_MAX];
  char link[64];
  char path[PATH_MAX];
  if (sim_device_map_path("/var/mobile/Library/Preferences/", folder, sizeof folder) != 0) {
    return 0;
  }
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t n = readlink(link, path, sizeof path - 1);
  if (n <= 0) {
    return 0;
  }
  path[n] = '\0';
  return strncmp(path, folder, strlen(folder)) == 0;
}

static void* next_function(void** cache, const char* name) {
  void* next = __atomic_load_n(cache, __ATOMIC_ACQUIRE);
  if (next == NULL) {
    next = dlsym(RTLD_NEXT, name);
    __atomic_store_n(cache, next, __ATOMIC_RELEASE);
  }
  return next;
}

typedef ssize_t (*write_fn)(int, const void*, size_t);
typedef ssize_t (*writev_fn)(int, const struct iovec*, int);
typedef size_t (*fwrite_fn)(const void*, size_t, size_t, FILE*);
typedef int (*fputs_fn)(const char*, FILE*);
typedef int (*stream_fn)(FILE*);

/* The next definition of `name` (libc's), looked up once. */
#define NEXT(name, type)      \
  static void* cached_##name; \
  type next_##name = (type)next_function(&cached_##name, #name)

__attribute__((visibility("default"))) ssize_t write(int fd, const void* buf, size_t count) {
  NEXT(write, write_fn);
  if (refused(fd)) {
    errno = ENOSPC;
    return -1;
  }
  return next_write(fd, buf, count);
}

__attribute__((visibility("default"))) ssize_t writev(int fd, const struct iovec* iov, int count) {
  NEXT(writev, writev_fn);
  if (refused(fd)) {
    errno = ENOSPC;
    return -1;
  }
  return next_writev(fd, iov, count);
}

__attribute__((visibility("default"))) size_t fwrite(const void* ptr, size_t size, size_t count, FILE* stream) {
  NEXT(fwrite, fwrite_fn);
  if (size != 0 && count != 0 && refused(fileno(stream))) {
    stream->_flags |= _IO_ERR_SEEN; /* as glibc marks a stream whose write failed */
    errno = ENOSPC;
    return 0;
  }
  return next_fwrite(ptr, size, count, stream);
}

__attribute__((visibility("default"))) int fputs(const char* text, FILE* stream) {
  NEXT(fputs, fputs_fn);
  if (text[0] != '\0' && refused(fileno(stream))) {
    stream->_flags |= _IO_ERR_SEEN;
    errno = ENOSPC;
    return EOF;
  }
  return next_fputs(text, stream);
}

__attribute__((visibility("default"))) int fflush(FILE* stream) {
  NEXT(fflush, stream_fn);
  if (stream != NULL && __fpending(stream) > 0 && refused(fileno(stream))) {
    __fpurge(stream);
    errno = ENOSPC;
    return EOF;
  }
  return next_fflush(stream);
}

__attribute__((visibility("default"))) int fclose(FILE* stream) {
  NEXT(fclose, stream_fn);
  if (stream != NULL && refused(fileno(stream))) {
    /* What is still buffered would be written by the close: it is lost, and so reported. */
    int lost = __fpending(stream) > 0 || ferror(stream);
    __fpurge(stream);
    int closed = next_fclose(stream);
    if (lost) {
      errno = ENOSPC;
      return EOF;
    }
    return closed;
  }
  return next_fclose(stream);
}
