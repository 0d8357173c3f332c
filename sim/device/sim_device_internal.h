#ifndef SIM_DEVICE_INTERNAL_H
#define SIM_DEVICE_INTERNAL_H

/* mkdir -p; 0 or -1 with errno. */
__attribute__((visibility("hidden"))) int sim_mkdirs(const char *path);

/* Copies the file `src` to `dest` (creating its folder), made executable, put in place in one
 * step; 0 or -1. */
__attribute__((visibility("hidden"))) int sim_copy_file(const char *src, const char *dest);

#endif
