/* The simulated device: a folder standing for the device's file system, the host's user
 * defaults inside it, device paths mapped into it, and the MobileSubstrate-style loader. */
#ifndef SIM_DEVICE_H
#define SIM_DEVICE_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Call first thing in main, before any Foundation use. Creates the root's folders and
 * <root>/GNUstep.conf, and unless the environment already names that file in
 * GNUSTEP_CONFIG_FILE, sets it (and SIM_DEVICE_ROOT) and re-executes the program with
 * the same argv, so the host's standard user defaults live in
 * <root>/var/mobile/Library/Preferences/<program>.plist. Returns 0 when ready, -1 on error
 * (message on stderr). Does not return when it re-executes. */
int sim_device_boot(const char *deviceRoot, int argc, char **argv);

/* Absolute device root, or NULL before sim_device_boot. */
const char *sim_device_root(void);

/* "com.tencent.xin". */
const char *sim_host_bundle_identifier(void);

/* Writes into `out` where a device path lives on this machine: paths beginning with
 * /Library/, /var/mobile/ or /var/jb/ (a rootless jailbreak's prefix) go under the root,
 * anything else is copied unchanged.
 * Returns 0, or -1 when it does not fit (or on NULL arguments). */
int sim_device_map_path(const char *path, char *out, size_t outSize);

/* Copies the file `src` to the device path `devicePath` (mapped as above), creating
 * folders on the way. Returns 0 or -1. Handy for staging a tweak in a test. */
int sim_device_install_file(const char *src, const char *devicePath);

/* Makes a device of its own for one run, before sim_device_boot: a new folder in $TMPDIR (or
 * /tmp) holding copies of the tweaks staged in `from` (its
 * Library/MobileSubstrate/DynamicLibraries) and nothing else. Writes its path into `out`.
 * Returns 0, or -1 (message on stderr). */
int sim_device_make_fresh(const char *from, char *out, size_t outSize);
/* Removes a device made by sim_device_make_fresh, with everything in it; refuses any other
 * folder. 0 or -1. */
int sim_device_remove(const char *root);

/* A full device: while it is full (set with 1, emptied with 0), every write into a file
 * under the device's preferences folder (<root>/var/mobile/Library/Preferences) fails with
 * ENOSPC and leaves nothing in the file, whether through write(2) or stdio; other files
 * are written as usual. The state is kept in the root, so a relaunched process on the same
 * root finds it full too. 0, or -1 before sim_device_boot or when the root cannot be
 * written. */
int sim_device_set_full(int full);
/* 1 while the device is full, else 0. */
int sim_device_is_full(void);

/* MobileSubstrate-style loading: for each *.plist (by name) in
 * <root>/Library/MobileSubstrate/DynamicLibraries whose Filter.Bundles holds
 * `bundleIdentifier`, dlopen /Library/MobileSubstrate/DynamicLibraries/<name>.dylib with
 * RTLD_NOW | RTLD_GLOBAL. Returns how many were loaded, or -1 if anything failed (the
 * others are still loaded; dlerror goes to stderr). Call after the host classes exist. */
int sim_load_tweaks(const char *bundleIdentifier);

/* The host's standard user defaults, for setting up what the user "set earlier". Keys
 * and strings are UTF-8. Each call synchronizes, so the file on disk is current. */
void sim_defaults_set_bool(const char *key, int value);
void sim_defaults_set_string(const char *key, const char *value);
void sim_defaults_set_string_array(const char *key, const char *const *values, size_t count);
void sim_defaults_remove(const char *key);
/* Removes every key of the program's own defaults domain. */
void sim_defaults_clear(void);

/* The device's clock, as time() reads it in this process and those it relaunches: how far
 * it is ahead of the real one, and moving it further (0 on success). */
long long sim_device_clock_offset(void);
int sim_device_advance_clock(long long seconds);

#ifdef __cplusplus
}
#endif

#endif
