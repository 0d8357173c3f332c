#ifndef SIM_HOST_MULTI_SELECT_CONTACTS_VIEW_CONTROLLER_H
#define SIM_HOST_MULTI_SELECT_CONTACTS_VIEW_CONTROLLER_H

#import "WCTableViewManager.h"

@protocol MultiSelectContactsViewControllerDelegate <NSObject>
@optional
- (void)onMultiSelectContactCancelForSns;
/* The chosen contact records. */
- (void)onMultiSelectContactReturnForSns:(NSArray *)contacts;
@end

/* Scenes the picker lists contacts for. */
enum {
  SimPickerSceneFriends = 1,   /* people */
  SimPickerSceneGroupChats = 2 /* user names ending in "@chatroom" */
};

/* The host's multi-selection contact picker. It lists the contacts of its scene; a tap on
 * a row ticks or unticks it in m_dicMultiSelect (user name -> contact record), and
 * -updatePanelBtn refreshes the bar buttons on load and on every change of the selection.
 * Like the host's, it trusts its selection: each reload asks every value for its user name
 * and nickname as a contact record (for the strip of chosen contacts), so a value that is
 * no contact record raises. */
@interface MultiSelectContactsViewController : UIViewController {
  int m_scene;
  NSMutableDictionary *m_dicMultiSelect;
  id m_delegate; /* not retained */
  WCTableViewManager *m_tableViewMgr;
  NSMutableArray *_rowTargets;
  NSArray *_chosenPanel;
}
- (int)m_scene;
- (void)setM_scene:(int)scene;
- (NSMutableDictionary *)m_dicMultiSelect;
- (void)setM_dicMultiSelect:(NSMutableDictionary *)selection;
- (id)m_delegate;
- (void)setM_delegate:(id)delegate;
/* Left "取消" (-onCancel:), right "确定" with the count when something is chosen (-onDone:). */
- (void)updatePanelBtn;
/* Tells the delegate the chosen contact records: those the picker lists, in its order,
 * then any other entries of m_dicMultiSelect by key, their values as they are. */
- (void)onDone:(id)sender;
- (void)onCancel:(id)sender;
/* The names on the strip of chosen contacts, as of the last reload (by user name). */
- (NSArray *)sim_chosenPanel;
@end

/* The host's own use of the picker (for example starting a group chat): it is the
 * delegate and remembers what was chosen. */
@interface MMContactPickerLogic : NSObject <MultiSelectContactsViewControllerDelegate> {
  MultiSelectContactsViewController *_picker; /* not retained: the presentation owns it */
}
/* Presents a picker for `scene` from `presenter`, with this logic as its delegate. */
+ (void)sim_openPickerFrom:(UIViewController *)presenter scene:(int)scene;
/* User names of the last choice made through it ("" entries for records without one),
 * nil before any; whether the last picker was cancelled. */
+ (NSArray *)sim_lastChoice;
+ (BOOL)sim_lastCancelled;
@end

/* Every contact record the host knows, by user name (empty without a contact service). */
SIM_HOST_INTERNAL NSDictionary *SimHostContacts(void);

#endif
