#ifndef SIM_HOST_NEW_SETTING_VIEW_CONTROLLER_H
#define SIM_HOST_NEW_SETTING_VIEW_CONTROLLER_H

#import "WCTableViewManager.h"

/* A page that is one table: its model is made with the page and shown in its view. */
@interface SimTablePage : UIViewController {
  WCTableViewManager *m_tableViewMgr;
}
@end

/* The host's settings page ("设置"). -willAppear, sent from -viewWillAppear:, builds its
 * sections: afresh each time, or (a host without the unit settings_rebuild) only the
 * first time, keeping them between appearances. */
@interface NewSettingViewController : SimTablePage
- (void)willAppear;
@end

/* Defined by the unit settings_rebuild; absent, the page keeps its rows. */
SIM_HOST_INTERNAL BOOL SimSettingsPageRebuildsRows(void) __attribute__((weak));

/* The "我" page at the root of the host's navigation stack, with the row "设置". */
@interface MMMeViewController : SimTablePage
@end

#endif
