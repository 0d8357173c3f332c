/* The host's table model: a manager owning a table view and its sections, sections of
 * rows, and rows that call a selector on a target. */
#ifndef SIM_HOST_WC_TABLE_VIEW_MANAGER_H
#define SIM_HOST_WC_TABLE_VIEW_MANAGER_H

#import "UIKit.h"
#include "sim_host_internal.h"

@interface WCTableViewCellManager : NSObject {
  NSString *_kind; /* "switch", "value" or "check" */
  id _title;
  id _rightValue;
  id _target; /* not retained: the page owns its table */
  SEL _selector;
  UISwitch *_switch;
  BOOL _disclosure;
  BOOL _checked;
}
/* A switch row: its switch sends `sel` to `target` with the switch when flipped. */
+ (WCTableViewCellManager *)switchCellForSel:(SEL)sel target:(id)target title:(NSString *)title on:(BOOL)on;
/* A plain row with a right-hand text; a tap sends `sel` to `target` with no argument. */
+ (WCTableViewCellManager *)normalCellForSel:(SEL)sel
                                      target:(id)target
                                       title:(NSString *)title
                                  rightValue:(NSString *)rightValue;
/* Inspection (what the row shows) and the user's tap; -sim_tap returns NO for a row a tap
 * does nothing on (a switch row: its switch is flipped instead). */
@property (nonatomic, readonly) NSString *sim_kind;
@property (nonatomic, readonly) id sim_title;
@property (nonatomic, readonly) id sim_rightValue;
@property (nonatomic, readonly) UISwitch *sim_switch;
@property (nonatomic, readonly) BOOL sim_disclosure;
@property (nonatomic, readonly) BOOL sim_checked;
/* The contact a picker row stands for (its target's user name), nil for other rows: two
 * contacts may show the same name. */
- (NSString *)sim_userName;
- (BOOL)sim_tap;
@end

/* Only some host versions have it (the host unit cell_disclosure). */
@interface WCTableViewCellManager (DisclosureIndicator)
+ (WCTableViewCellManager *)normalCellForSel:(SEL)sel
                                      target:(id)target
                                       title:(NSString *)title
                                  rightValue:(NSString *)rightValue
                     WithDisclosureIndicator:(BOOL)disclosure;
@end

/* The host's own row makers, there in every host version. */
SIM_HOST_INTERNAL WCTableViewCellManager *SimNormalCell(SEL sel, id target, NSString *title, NSString *rightValue,
                                                        BOOL disclosure);
SIM_HOST_INTERNAL WCTableViewCellManager *SimCheckCell(SEL sel, id target, NSString *title, BOOL checked);

@interface WCTableViewSectionManager : NSObject <SimTableSection> {
  id _header;
  id _footer;
  NSMutableArray *_cells;
}
+ (WCTableViewSectionManager *)sectionWithHeader:(NSString *)header Footer:(NSString *)footer;
- (void)addCell:(WCTableViewCellManager *)cell;
- (NSArray *)cells;
@property (nonatomic, readonly) id sim_header;
@property (nonatomic, readonly) id sim_footer;
@end

@interface WCTableViewManager : NSObject <SimTableSource> {
  UITableView *_tableView;
  NSMutableArray *_sections;
}
- (id)initWithFrame:(CGRect)frame style:(UITableViewStyle)style;
- (UITableView *)getTableView;
/* nil when out of range. */
- (WCTableViewSectionManager *)getSectionAt:(NSInteger)index;
- (void)clearAllSection;
- (NSArray *)sections;
/* How the host's own pages append a section, in every host version. */
- (void)sim_appendSection:(WCTableViewSectionManager *)section;
@end

/* The public append, a unit of its own: table_add_section appends, and the stand-in
 * table_add_section_raising raises an NSInternalInconsistencyException for every section
 * (a host version that refuses sections from outside), while the host's own pages, which
 * append through -sim_appendSection:, still work. */
@interface WCTableViewManager (AddSection)
- (void)addSection:(WCTableViewSectionManager *)section;
@end

/* A page's table model (+1), grouped, over the whole screen. */
SIM_HOST_INTERNAL WCTableViewManager *SimNewPageTable(void);
/* Appends a section of `cells`, with no header or footer, to `table`. */
SIM_HOST_INTERNAL void SimAddSection(WCTableViewManager *table, NSArray *cells);

#endif
