#import <Foundation/Foundation.h>

/* Present in the host; nothing here needs it to do anything. */
@interface MainSessionMgr : NSObject
@end

@implementation MainSessionMgr
@end
