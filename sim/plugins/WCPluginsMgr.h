/* The plugin manager of another party, built as wcplugins.dylib: add-ons register a
 * screen with it, and its list page ("插件管理") opens each by class name. It links the
 * platform, not the host: the host's table classes are found by name. */
#ifndef SIM_WC_PLUGINS_MGR_H
#define SIM_WC_PLUGINS_MGR_H

#import "UIKit.h"

@interface WCPluginsMgr : NSObject {
  NSMutableArray *_records; /* {title, version, controller}, one per call */
}
+ (WCPluginsMgr *)sharedInstance;
- (void)registerControllerWithTitle:(NSString *)title version:(NSString *)version controller:(NSString *)controller;
/* Every registration in order, also repeated ones; their count is the number of calls. */
- (NSArray *)sim_records;
@end

/* The list page: one row per registration, its version on the right; a tap creates the
 * controller by class name with -init and pushes it. */
@interface WCPluginsViewController : UIViewController {
  id _tableManager;
  NSMutableArray *_rowTargets;
}
@end

#endif
