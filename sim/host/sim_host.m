#include "sim_host.h"
#import "MMServiceCenter.h"
#import "CMessageMgr.h"
#include <string.h>
#include <objc/runtime.h>

void *sim_host_service(const char *className)
{
  Class cls = className != NULL ? objc_getClass(className) : Nil;
  if (className != NULL && strcmp(className, "CMessageMgr") == 0) {
    cls = SimHostMessageStoreClass(); /* whatever this host names it */
  }
  return cls != Nil ? (void *)SimHostService(cls) : NULL;
}
