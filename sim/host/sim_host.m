#include "sim_host.h"
#include "sim_host_variant.h"
#import "MMServiceCenter.h"
#include <objc/runtime.h>

const char *sim_host_variant(void)
{
  return SIM_HOST_VARIANT_NAME;
}

void *sim_host_service(const char *className)
{
  Class cls = className != NULL ? objc_getClass(className) : Nil;
  return cls != Nil ? (void *)SimHostService(cls) : NULL;
}
