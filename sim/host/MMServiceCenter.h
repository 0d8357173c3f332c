#import <Foundation/Foundation.h>
#include "sim_host_variant.h"

/* One live instance per service class, created on first request. */
@interface MMServiceCenter : NSObject {
  NSMutableDictionary *_services; /* class name -> instance */
}
#ifndef SIM_HOST_NO_DEFAULT_CENTER
+ (MMServiceCenter *)defaultCenter;
#endif
#ifndef SIM_HOST_NO_CENTER_SERVICE
- (id)getService:(Class)serviceClass;
#endif
/* The lookup itself, which the host's own code uses in every variant. */
- (id)sim_service:(Class)serviceClass;
@end

#ifndef SIM_HOST_NO_CONTEXT
/* Newer hosts reach their services through the current context. */
@interface MMContext : NSObject
#ifndef SIM_HOST_NO_CURRENT_CONTEXT
+ (MMContext *)currentContext;
#endif
#ifndef SIM_HOST_NO_CONTEXT_SERVICE
- (id)getService:(Class)serviceClass;
#endif
@end
#endif

/* The host's own service lookup. It goes straight to the process's one service center,
 * not through +defaultCenter / +currentContext, so a hook on those in the library cannot
 * change which instance the host itself works with. */
SIM_HOST_INTERNAL MMServiceCenter *SimHostServiceCenter(void);
SIM_HOST_INTERNAL id SimHostService(Class serviceClass);
