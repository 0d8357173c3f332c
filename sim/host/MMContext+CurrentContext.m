#import "MMServiceCenter.h"
#include <pthread.h>

static MMContext *sharedContext;
static pthread_once_t sharedContextOnce = PTHREAD_ONCE_INIT;

static void SimMakeContext(void)
{
  sharedContext = [[MMContext alloc] init];
}

@implementation MMContext (HostCurrentContext)
+ (MMContext *)currentContext
{
  pthread_once(&sharedContextOnce, SimMakeContext);
  return sharedContext;
}
@end
