#include "sim_ui.h"

#import "SimScreen.h"
#include "sim_device.h"

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Host classes are found by name: a host version may lack any of them. */
@interface NSObject (SimHostUI)
- (void)PushViewController:(UIViewController *)controller animated:(BOOL)animated;
- (id)initWithContact:(id)contact;
- (id)getContactForSearchByName:(NSString *)userName;
- (void)sim_addContact:(NSString *)userName nickName:(id)nick;
- (void)sim_removeContact:(NSString *)userName;
+ (void)sim_openPickerFrom:(UIViewController *)presenter scene:(int)scene;
+ (NSArray *)sim_lastChoice;
+ (BOOL)sim_lastCancelled;
+ (id)sharedInstance;
- (NSArray *)sim_records;
@end

#define SIM_UI_POOL_BEGIN NSAutoreleasePool *pool = [[NSAutoreleasePool alloc] init];
#define SIM_UI_RETURN(value) \
  do {                       \
    __typeof__(value) result_ = (value); \
    [pool drain];            \
    return result_;          \
  } while (0)

static char *Copied(NSString *text)
{
  return text != nil ? strdup([text UTF8String]) : NULL;
}

static NSString *Text(const char *utf8)
{
  return utf8 != NULL ? [NSString stringWithUTF8String:utf8] : nil;
}

static id HostService(const char *className)
{
  void *(*service)(const char *) = (void *(*)(const char *))dlsym(RTLD_DEFAULT, "sim_host_service");
  return service != NULL ? (id)service(className) : nil;
}

/* Whatever the rows' section objects are, the shown cells of the top screen. */
static NSArray *ShownCells(UIViewController *screen)
{
  NSMutableArray *cells = [NSMutableArray array];
  for (NSDictionary *shown in [SimShownTable(screen) sim_shownSections]) {
    [cells addObjectsFromArray:[shown objectForKey:@"cells"]];
  }
  return cells;
}

static id<SimShownRow> RowTitled(UIViewController *screen, NSString *title)
{
  for (id<SimShownRow> cell in ShownCells(screen)) {
    if ([cell respondsToSelector:@selector(sim_title)] && [SimShownText([cell sim_title]) isEqualToString:title]) {
      return cell;
    }
  }
  return nil;
}

static UINavigationController *StackOf(UIViewController *screen)
{
  return [screen isKindOfClass:[UINavigationController class]] ? (UINavigationController *)screen
                                                               : [screen navigationController];
}

static int Back(UIViewController *screen)
{
  UIBarButtonItem *left = [[screen navigationItem] leftBarButtonItem];
  if (left != nil) {
    [left sim_tap];
    return SIM_UI_OK;
  }
  return [StackOf(screen) popViewControllerAnimated:YES] != nil ? SIM_UI_OK : SIM_UI_NOT_FOUND;
}

static int Push(UIViewController *controller)
{
  UINavigationController *stack = StackOf(SimTopScreen());
  if (stack == nil) {
    return SIM_UI_NO_SCREEN;
  }
  if ([stack respondsToSelector:@selector(PushViewController:animated:)]) {
    [stack PushViewController:controller animated:YES];
  } else {
    [stack pushViewController:controller animated:YES];
  }
  return SIM_UI_OK;
}

int sim_ui_launch(void)
{
  SIM_UI_POOL_BEGIN
  Class navigationClass = NSClassFromString(@"MMUINavigationController");
  Class meClass = NSClassFromString(@"MMMeViewController");
  if (navigationClass == Nil || meClass == Nil) {
    SIM_UI_RETURN(SIM_UI_MISSING);
  }
  UIWindow *window = [[UIWindow alloc] initWithFrame:[[UIScreen mainScreen] bounds]];
  UIViewController *me = [[meClass alloc] init];
  UINavigationController *root = [[navigationClass alloc] initWithRootViewController:me];
  [window makeKeyAndVisible];
  [window setRootViewController:root];
  [root release];
  [me release];
  [window release];
  SIM_UI_RETURN(SIM_UI_OK);
}

int sim_ui_open_settings(void)
{
  SIM_UI_POOL_BEGIN
  UIViewController *root = [[[UIApplication sharedApplication] keyWindow] rootViewController];
  if (root == nil) {
    SIM_UI_RETURN(SIM_UI_NO_SCREEN);
  }
  [root dismissViewControllerAnimated:NO completion:nil];
  [StackOf(root) popToRootViewControllerAnimated:NO];
  [pool drain];
  return sim_ui_tap("设置");
}

int sim_ui_back(void)
{
  SIM_UI_POOL_BEGIN
  UIViewController *screen = SimTopScreen();
  SIM_UI_RETURN(screen != nil ? Back(screen) : SIM_UI_NO_SCREEN);
}

void *sim_ui_model(void)
{
  SIM_UI_POOL_BEGIN
  UIViewController *screen = SimTopScreen();
  SIM_UI_RETURN(screen != nil ? (void *)[SimScreenModel(screen) retain] : NULL);
}

char *sim_ui_draw_model(const void *model)
{
  SIM_UI_POOL_BEGIN
  id value = (id)model;
  SIM_UI_RETURN([value isKindOfClass:[NSDictionary class]] ? Copied(SimDrawModel(value)) : NULL);
}

char *sim_ui_draw(void)
{
  SIM_UI_POOL_BEGIN
  UIViewController *screen = SimTopScreen();
  SIM_UI_RETURN(screen != nil ? Copied(SimDrawModel(SimScreenModel(screen))) : NULL);
}

int sim_ui_tap(const char *title)
{
  SIM_UI_POOL_BEGIN
  UIViewController *screen = SimTopScreen();
  NSString *wanted = Text(title);
  if (screen == nil) {
    SIM_UI_RETURN(SIM_UI_NO_SCREEN);
  }
  if (wanted == nil) {
    SIM_UI_RETURN(SIM_UI_NOT_FOUND);
  }
  if ([screen isKindOfClass:[UIAlertController class]]) {
    SIM_UI_RETURN(SimTapAlert((UIAlertController *)screen, wanted));
  }
  id<SimShownRow> row = RowTitled(screen, wanted);
  if (row != nil) {
    SIM_UI_RETURN([row sim_tap] ? SIM_UI_OK : SIM_UI_WRONG_KIND);
  }
  UIBarButtonItem *right = [[screen navigationItem] rightBarButtonItem];
  if (right != nil && [SimShownText([right title]) isEqualToString:wanted]) {
    [right sim_tap];
    SIM_UI_RETURN(SIM_UI_OK);
  }
  NSString *back = SimBackTitle(screen);
  if (back != nil && [back isEqualToString:wanted]) {
    SIM_UI_RETURN(Back(screen));
  }
  SIM_UI_RETURN(SIM_UI_NOT_FOUND);
}

int sim_ui_tap_row(int index)
{
  SIM_UI_POOL_BEGIN
  UIViewController *screen = SimTopScreen();
  if (screen == nil) {
    SIM_UI_RETURN(SIM_UI_NO_SCREEN);
  }
  NSArray *cells = ShownCells(screen);
  if (index < 0 || (NSUInteger)index >= [cells count]) {
    SIM_UI_RETURN(SIM_UI_NOT_FOUND);
  }
  id<SimShownRow> row = [cells objectAtIndex:(NSUInteger)index];
  SIM_UI_RETURN([row sim_tap] ? SIM_UI_OK : SIM_UI_WRONG_KIND);
}

int sim_ui_flip(const char *title)
{
  SIM_UI_POOL_BEGIN
  UIViewController *screen = SimTopScreen();
  NSString *wanted = Text(title);
  if (screen == nil) {
    SIM_UI_RETURN(SIM_UI_NO_SCREEN);
  }
  id<SimShownRow> row = wanted != nil ? RowTitled(screen, wanted) : nil;
  if (row == nil) {
    SIM_UI_RETURN(SIM_UI_NOT_FOUND);
  }
  UISwitch *control = [row respondsToSelector:@selector(sim_switch)] ? [row sim_switch] : nil;
  if (control == nil) {
    SIM_UI_RETURN(SIM_UI_WRONG_KIND);
  }
  [control sim_flip];
  SIM_UI_RETURN(SIM_UI_OK);
}

int sim_ui_open_contact(const char *userName)
{
  SIM_UI_POOL_BEGIN
  Class pageClass = NSClassFromString(@"ContactSettingViewController");
  if (SimTopScreen() == nil) {
    SIM_UI_RETURN(SIM_UI_NO_SCREEN);
  }
  if (pageClass == Nil) {
    SIM_UI_RETURN(SIM_UI_MISSING);
  }
  /* The contact service's own table: also hosts without a search method open pages. */
  id contacts = [HostService("CContactMgr") valueForKey:@"contacts"];
  id contact = [contacts isKindOfClass:[NSDictionary class]] ? [contacts objectForKey:Text(userName)] : nil;
  if (contact == nil) {
    SIM_UI_RETURN(SIM_UI_NOT_FOUND);
  }
  UIViewController *page = [[pageClass alloc] initWithContact:contact];
  int result = Push(page);
  [page release];
  SIM_UI_RETURN(result);
}

int sim_ui_open_host_picker(int scene)
{
  SIM_UI_POOL_BEGIN
  Class logicClass = NSClassFromString(@"MMContactPickerLogic");
  UIViewController *screen = SimTopScreen();
  if (screen == nil) {
    SIM_UI_RETURN(SIM_UI_NO_SCREEN);
  }
  if (logicClass == Nil) {
    SIM_UI_RETURN(SIM_UI_MISSING);
  }
  [logicClass sim_openPickerFrom:screen scene:scene];
  SIM_UI_RETURN(SIM_UI_OK);
}

char *sim_ui_host_picker_choice(void)
{
  SIM_UI_POOL_BEGIN
  Class logicClass = NSClassFromString(@"MMContactPickerLogic");
  NSArray *choice = [logicClass sim_lastChoice];
  if (choice == nil || [logicClass sim_lastCancelled]) {
    SIM_UI_RETURN((char *)NULL);
  }
  SIM_UI_RETURN(Copied([choice componentsJoinedByString:@"\n"]));
}

int sim_ui_install_plugin_manager(void)
{
  return sim_ui_install_plugin_manager_under("");
}

int sim_ui_install_plugin_manager_under(const char *prefix)
{
  char devicePath[1024];
  int n = snprintf(devicePath, sizeof devicePath, "%s/Library/MobileSubstrate/DynamicLibraries/wcplugins.dylib",
                   prefix != NULL ? prefix : "");
  if (n < 0 || (size_t)n >= sizeof devicePath) {
    return -1;
  }
  return sim_device_install_file(SIM_WCPLUGINS_DYLIB, devicePath);
}

int sim_ui_open_plugin_list(void)
{
  SIM_UI_POOL_BEGIN
  Class listClass = NSClassFromString(@"WCPluginsViewController");
  if (listClass == Nil) {
    SIM_UI_RETURN(SIM_UI_MISSING);
  }
  UIViewController *list = [[listClass alloc] init];
  int result = Push(list);
  [list release];
  SIM_UI_RETURN(result);
}

static NSArray *PluginRecords(void)
{
  Class managerClass = NSClassFromString(@"WCPluginsMgr");
  return managerClass != Nil ? [[managerClass sharedInstance] sim_records] : nil;
}

int sim_ui_plugin_registration_count(void)
{
  SIM_UI_POOL_BEGIN
  NSArray *records = PluginRecords();
  SIM_UI_RETURN(records != nil ? (int)[records count] : -1);
}

char *sim_ui_plugin_record(int index)
{
  SIM_UI_POOL_BEGIN
  NSArray *records = PluginRecords();
  if (index < 0 || (NSUInteger)index >= [records count]) {
    SIM_UI_RETURN((char *)NULL);
  }
  NSDictionary *record = [records objectAtIndex:(NSUInteger)index];
  NSString *line = [NSString stringWithFormat:@"%@\t%@\t%@", SimShownText([record objectForKey:@"title"]),
                                              SimShownText([record objectForKey:@"version"]),
                                              SimShownText([record objectForKey:@"controller"])];
  SIM_UI_RETURN(Copied(line));
}

char *sim_ui_top_title(void)
{
  SIM_UI_POOL_BEGIN
  UIViewController *screen = SimTopScreen();
  SIM_UI_RETURN(screen != nil ? Copied([SimScreenModel(screen) objectForKey:@"title"]) : NULL);
}

char *sim_ui_top_class(void)
{
  SIM_UI_POOL_BEGIN
  UIViewController *screen = SimTopScreen();
  SIM_UI_RETURN(screen != nil ? Copied(NSStringFromClass([screen class])) : NULL);
}

void *sim_ui_top_controller(void)
{
  SIM_UI_POOL_BEGIN
  SIM_UI_RETURN((void *)SimTopScreen());
}

void sim_ui_add_contact(const char *userName, const char *nickName)
{
  SIM_UI_POOL_BEGIN
  [HostService("CContactMgr") sim_addContact:Text(userName) nickName:Text(nickName)];
  [pool drain];
}

void sim_ui_remove_contact(const char *userName)
{
  SIM_UI_POOL_BEGIN
  [HostService("CContactMgr") sim_removeContact:Text(userName)];
  [pool drain];
}
