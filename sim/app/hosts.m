#import "hosts.h"
#import "commands.h"
#include "sim_hosts.h"

#include <dlfcn.h>
#include <string.h>

const char *const DefaultHost = "full";
static const size_t HostCount = sizeof SimHosts / sizeof SimHosts[0];

static void *openedHost;

void ListHosts(FILE *out)
{
  fprintf(out, "Hosts (--host NAME; without it, %s):\n", DefaultHost);
  size_t i;
  int width = 0;
  for (i = 0; i < HostCount; i++) {
    width = MAX(width, (int)strlen(SimHosts[i].name));
  }
  for (i = 0; i < HostCount; i++) {
    fprintf(out, "  %-*s %s\n", width, SimHosts[i].name, SimHosts[i].about);
  }
}

static const char *LibraryOf(const char *name)
{
  size_t i;
  for (i = 0; i < HostCount; i++) {
    if (strcmp(SimHosts[i].name, name) == 0) {
      return SimHosts[i].library;
    }
  }
  return NULL;
}

/* The host a mistyped `name` most likely means: the nearest within a few edits, else one
 * whose name holds it ("handlebatch" finds "nohandlebatch"); NULL when none is close. */
static const char *Nearest(const char *name)
{
  NSString *typed = [NSString stringWithUTF8String:name];
  const char *nearest = NULL;
  NSUInteger best = 4;
  size_t i;
  for (i = 0; i < HostCount; i++) {
    NSUInteger distance = EditDistance(typed, [NSString stringWithUTF8String:SimHosts[i].name]);
    if (distance < best) {
      best = distance;
      nearest = SimHosts[i].name;
    }
  }
  for (i = 0; i < HostCount && nearest == NULL && strlen(name) >= 3; i++) {
    if (strstr(SimHosts[i].name, name) != NULL) {
      nearest = SimHosts[i].name;
    }
  }
  return nearest;
}

BOOL IsHostName(const char *name, NSString **error)
{
  if (LibraryOf(name) != NULL) {
    return YES;
  }
  const char *nearest = Nearest(name);
  *error = [NSString stringWithFormat:@"no host is named \"%s\"%@ (WeChat hosts lists them)", name,
                                      nearest != NULL ? [NSString stringWithFormat:@": did you mean %s?", nearest]
                                                      : @""];
  return NO;
}

BOOL OpenHost(const char *name, NSString **error)
{
  const char *library = LibraryOf(name);
  if (library == NULL) {
    return IsHostName(name, error);
  }
  /* RTLD_GLOBAL: the host's classes and C functions are the process's, as on the phone. */
  openedHost = dlopen(library, RTLD_NOW | RTLD_GLOBAL);
  if (openedHost == NULL) {
    *error = [NSString stringWithFormat:@"the host %s could not be opened: %s (build it: cmake --build <build>)", name,
                                        dlerror()];
    return NO;
  }
  return YES;
}

/* A function of the opened host; NULL before OpenHost or where the host has none. */
static void *HostFunction(const char *symbol)
{
  return openedHost != NULL ? dlsym(openedHost, symbol) : NULL;
}

const char *HostVariant(void)
{
  const char *(*variant)(void) = (const char *(*)(void))HostFunction("sim_host_variant");
  return variant != NULL ? variant() : "(none)";
}

void *HostService(const char *className)
{
  void *(*service)(const char *) = (void *(*)(const char *))HostFunction("sim_host_service");
  return service != NULL ? service(className) : NULL;
}

NSString *HostMessageTypeName(unsigned int type)
{
  NSString *(*typeName)(unsigned int) = (NSString * (*)(unsigned int)) HostFunction("SimMsgTypeName");
  return typeName != NULL ? typeName(type) : [NSString stringWithFormat:@"type %u", type];
}

NSString *HostRenderNoticeMarkup(NSString *markup)
{
  NSString *(*render)(NSString *) = (NSString * (*)(NSString *)) HostFunction("SimRenderNoticeMarkup");
  return render != NULL ? render(markup) : [markup description];
}

NSArray *HostNoticeRuns(NSString *markup)
{
  NSArray *(*runs)(NSString *) = (NSArray * (*)(NSString *)) HostFunction("SimNoticeRuns");
  return runs != NULL ? runs(markup) : [NSArray arrayWithObject:[NSDictionary dictionaryWithObject:markup forKey:@"text"]];
}
