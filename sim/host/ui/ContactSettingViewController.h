#ifndef SIM_HOST_CONTACT_SETTING_VIEW_CONTROLLER_H
#define SIM_HOST_CONTACT_SETTING_VIEW_CONTROLLER_H

#import "WCTableViewManager.h"

/* A person's or a group chat's contact settings page. -reloadTableView rebuilds its rows;
 * it runs each time the page is about to appear. Only some host versions have the class
 * (unit contact_settings). */
@interface ContactSettingViewController : UIViewController {
  id m_contact;
  WCTableViewManager *m_tableViewInfo;
  BOOL _starred;
  BOOL _blacklisted;
  BOOL _muted;
  BOOL _pinned;
}
- (id)initWithContact:(id)contact;
- (void)reloadTableView;
@end

/* Defined by the unit contact_rebuild; absent, -reloadTableView builds the page's rows
 * the first time only and keeps them between reloads. */
SIM_HOST_INTERNAL BOOL SimContactPageRebuildsRows(void) __attribute__((weak));

#endif
