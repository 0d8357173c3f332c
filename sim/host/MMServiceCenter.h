#import <Foundation/Foundation.h>
#include "sim_host_internal.h"

/* One live instance per service class, created on first request. */
@interface MMServiceCenter : NSObject {
  NSMutableDictionary *_services; /* class name -> instance */
}
/* The lookup itself, which the host's own code uses in every host. */
- (id)sim_service:(Class)serviceClass;
@end

@interface MMServiceCenter (HostDefaultCenter)
+ (MMServiceCenter *)defaultCenter;
@end
@interface MMServiceCenter (HostGetService)
- (id)getService:(Class)serviceClass;
@end

/* Newer hosts reach their services through the current context. */
@interface MMContext : NSObject
@end

@interface MMContext (HostCurrentContext)
+ (MMContext *)currentContext;
@end
@interface MMContext (HostGetService)
- (id)getService:(Class)serviceClass;
@end

/* The host's own service lookup. It goes straight to the process's one service center,
 * not through +defaultCenter / +currentContext, so a hook on those in the library cannot
 * change which instance the host itself works with. */
SIM_HOST_INTERNAL MMServiceCenter *SimHostServiceCenter(void);
SIM_HOST_INTERNAL id SimHostService(Class serviceClass);
