/* The WeChat host the program runs on: one of the host libraries the build made, chosen by
 * name (--host) and opened before anything looks for the host's classes. The program links
 * no host, so the few C functions it calls in one are reached through here. */
#ifndef SIM_APP_HOSTS_H
#define SIM_APP_HOSTS_H

#import <Foundation/Foundation.h>

#include <stdio.h>

/* The host every run uses unless --host names another. */
extern const char *const DefaultHost;

/* One line per host: its name and what it lacks, as `WeChat hosts` prints them. */
void ListHosts(FILE *out);
/* NO when no host has this name; *error then says so (with the nearest name, if one is
 * close). */
BOOL IsHostName(const char *name, NSString **error);
/* Opens the host library `name` (a name IsHostName accepts). NO, with *error, when it
 * cannot be opened. Call once, after the device is booted. */
BOOL OpenHost(const char *name, NSString **error);

/* The opened host's own C view (sim/host/sim_host.h and the message store's helpers). */
const char *HostVariant(void);
void *HostService(const char *className);
NSString *HostMessageTypeName(unsigned int type);
NSString *HostRenderNoticeMarkup(NSString *markup);
/* The markup as runs {text, link?, colour?}; one plain run where the host has no reader. */
NSArray *HostNoticeRuns(NSString *markup);

#endif
