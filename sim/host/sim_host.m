#include "sim_host.h"
#include "sim_host_variant.h"
#import "MMServiceCenter.h"
#import "CMessageMgr.h"
#include <string.h>
#include <objc/runtime.h>

const char *sim_host_variant(void)
{
  return SIM_HOST_VARIANT_NAME;
}

void *sim_host_service(const char *className)
{
  Class cls = className != NULL ? objc_getClass(className) : Nil;
  if (className != NULL && strcmp(className, "CMessageMgr") == 0) {
    cls = [CMessageMgr class]; /* whatever this variant names it */
  }
  return cls != Nil ? (void *)SimHostService(cls) : NULL;
}
