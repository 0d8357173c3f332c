#ifndef SIM_DEVICE_INTERNAL_H
#define SIM_DEVICE_INTERNAL_H

/* mkdir -p; 0 or -1 with errno. */
__attribute__((visibility("hidden"))) int sim_mkdirs(const char *path);

#endif
