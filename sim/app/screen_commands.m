/* Commands on the screens: open, tap, flip, tick, done, cancel, back, contact, screen,
 * screenshot (of a screen, or of a chat as the host shows it). */
#import "app.h"
#import "address_book.h"
#import "chat_screen.h"
#import "command_handlers.h"
#import "commands.h"
#import "stored_settings.h"
#import "words.h"
#include "sim_screenshot.h"
#include "sim_ui.h"

static NSString *const VelmuteRow = @"消息屏蔽";

static NSString *Title(NSArray *args)
{
  if ([args count] == 0 || [args indexOfObject:[NSNull null]] != NSNotFound) {
    return nil;
  }
  /* An empty title ("") names no row: a row without a title is not something a user can point at. */
  NSString *title = JoinWords(args);
  return [title length] > 0 ? title : nil;
}

static NSString *TopTitle(void)
{
  NSString *title = TakeCString(sim_ui_top_title());
  return title != nil ? title : @"";
}

static void ShowScreen(void)
{
  NSString *drawn = TakeCString(sim_ui_draw());
  SayText(drawn != nil ? drawn : @"(no screen)");
}

/* The drawn line of the row titled `title`, to show what a flip or tick did. */
static void ShowRow(NSString *title)
{
  NSString *drawn = TakeCString(sim_ui_draw());
  for (NSString *line in [drawn componentsSeparatedByString:@"\n"]) {
    NSString *row = [line stringByTrimmingCharactersInSet:[NSCharacterSet whitespaceCharacterSet]];
    if ([row hasPrefix:[title stringByAppendingString:@" "]] || [row hasSuffix:[@" " stringByAppendingString:title]] ||
        [row isEqualToString:title]) {
      SayText(line);
      return;
    }
  }
}

/* Rows Velmute shows only while one of its switches is on, as its settings screen tells the
 * user: the row, the screen it is on, the switch and the setting that switch stores. Whether
 * the switch is on is read from the stored settings, as the device holds them. */
static const struct {
  NSString *title;
  NSString *screenClass;
  NSString *screenName;
  NSString *switchTitle;
  NSString *setting;
} SwitchedRows[] = {
  {@"屏蔽此人消息", @"ContactSettingViewController", @"a contact's page", @"开启消息屏蔽", @"member-blocking"},
  {@"屏蔽此人私聊", @"ContactSettingViewController", @"a contact's page", @"开启私聊消息屏蔽", @"user-blocking"},
  {@"屏蔽此群消息", @"ContactSettingViewController", @"a group chat's page", @"开启群消息屏蔽", @"room-blocking"},
};

/* Why `title` may be missing from the top screen when a switch shows it: the switch is off,
 * or it is on but the row still did not come. "" for any other title or screen. */
static NSString *SwitchedOffHint(NSString *title)
{
  NSString *top = TakeCString(sim_ui_top_class());
  size_t i;
  for (i = 0; i < sizeof SwitchedRows / sizeof SwitchedRows[0]; i++) {
    if (![SwitchedRows[i].title isEqualToString:title] || ![SwitchedRows[i].screenClass isEqual:top]) {
      continue;
    }
    id stored = StoredValue(FindStoredSetting(SwitchedRows[i].setting));
    if ([stored isKindOfClass:[NSNumber class]] && [stored boolValue]) {
      return [NSString stringWithFormat:@": %@ shows it only while %@ (%@) is on; it is stored on, so either the app read "
                                        @"it before it was stored (relaunch) or the switch was not installed (hooks)",
                                        SwitchedRows[i].screenName, SwitchedRows[i].switchTitle,
                                        SwitchedRows[i].setting];
    }
    return [NSString stringWithFormat:@": %@ shows it only while %@ (%@) is on, and it is off now: open velmute and "
                                      @"flip %@ first",
                                      SwitchedRows[i].screenName, SwitchedRows[i].switchTitle,
                                      SwitchedRows[i].setting, SwitchedRows[i].switchTitle];
  }
  return @"";
}

static NSString *Failure(int result, NSString *title, BOOL flipping)
{
  switch (result) {
  case SIM_UI_OK:
    return nil;
  case SIM_UI_NOT_FOUND:
    return [NSString stringWithFormat:@"nothing titled \"%@\" on this screen (%@; screen shows what it has)%@", title,
                                      TopTitle(), SwitchedOffHint(title)];
  case SIM_UI_WRONG_KIND:
    return flipping ? [NSString stringWithFormat:@"\"%@\" has no switch: tap it", title]
                    : [NSString stringWithFormat:@"\"%@\" is a switch: flip it", title];
  case SIM_UI_NO_SCREEN:
    return @"the app shows no screen";
  default:
    return @"this host lacks what that takes";
  }
}

/* The shown model of the top screen, autoreleased. */
static NSDictionary *TopModel(void)
{
  return [(id)sim_ui_model() autorelease];
}

NSString *OpenCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  NSString *what = [args count] == 1 ? [args objectAtIndex:0] : nil;
  if (![what isEqual:@"settings"] && ![what isEqual:@"velmute"] && ![what isEqual:@"plugins"]) {
    return @"open what? open settings, open velmute or open plugins";
  }
  if (dryRun) {
    return nil;
  }
  int result;
  if ([what isEqual:@"plugins"]) {
    /* The manager's list opens from the settings page, as the picture of it shows. */
    result = sim_ui_open_settings();
    result = result == SIM_UI_OK ? sim_ui_open_plugin_list() : result;
    if (result == SIM_UI_MISSING) {
      return @"the plugin manager is not loaded (start with --plugin-manager)";
    }
  } else {
    result = sim_ui_open_settings();
    if (result == SIM_UI_OK && [what isEqual:@"velmute"]) {
      result = sim_ui_tap([VelmuteRow UTF8String]);
      if (result == SIM_UI_NOT_FOUND) {
        ShowScreen();
        return @"the host's settings page has no 消息屏蔽 row (hooks tells what was installed)";
      }
    }
  }
  if (result != SIM_UI_OK) {
    return Failure(result, what, NO);
  }
  ShowScreen();
  return nil;
}

/* Why a tap on `title` would be a guess: picker rows of several contacts show it. */
static NSString *SharedPickerTitle(NSString *title)
{
  NSMutableArray *users = [NSMutableArray array];
  for (NSDictionary *section in [TopModel() objectForKey:@"sections"]) {
    for (NSDictionary *row in [section objectForKey:@"rows"]) {
      if ([[row objectForKey:@"title"] isEqual:title] && [row objectForKey:@"user"] != nil) {
        [users addObject:[row objectForKey:@"user"]];
      }
    }
  }
  return [users count] > 1 ? [NSString stringWithFormat:@"%lu rows show \"%@\" (%@): tick or untick one by its user name",
                                                        (unsigned long)[users count], title,
                                                        [users componentsJoinedByString:@", "]]
                           : nil;
}

NSString *TapCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  NSString *title = Title(args);
  if (title == nil) {
    return @"tap what? tap TITLE (a row or a bar button of the top screen)";
  }
  if (dryRun) {
    return nil;
  }
  NSString *shared = SharedPickerTitle(title);
  if (shared != nil) {
    return shared;
  }
  NSString *failure = Failure(sim_ui_tap([title UTF8String]), title, NO);
  if (failure == nil) {
    ShowScreen();
  }
  return failure;
}

NSString *FlipCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  NSString *title = Title(args);
  if (title == nil) {
    return @"flip what? flip TITLE (a switch row of the top screen)";
  }
  if (dryRun) {
    return nil;
  }
  NSString *failure = Failure(sim_ui_flip([title UTF8String]), title, YES);
  if (failure == nil) {
    ShowRow(title);
  }
  return failure;
}

/* The picker's rows for `user`, from the top screen's model: its flat index (as sim_ui_tap_row
 * counts) in *index; nil when the screen lists none. */
static NSDictionary *PickerRow(NSString *user, int *index)
{
  int at = 0;
  for (NSDictionary *section in [TopModel() objectForKey:@"sections"]) {
    for (NSDictionary *row in [section objectForKey:@"rows"]) {
      if ([[row objectForKey:@"kind"] isEqual:@"check"] && [[row objectForKey:@"user"] isEqual:user]) {
        *index = at;
        return row;
      }
      at++;
    }
  }
  return nil;
}

static NSString *Tick(AppSession *session, NSArray *args, BOOL dryRun, BOOL ticked)
{
  NSString *name = nil;
  NSString *error = [args count] == 0 ? (ticked ? @"tick whom? tick NAME" : @"untick whom? untick NAME")
                                      : OneName(ticked ? @"tick" : @"untick", args, &name);
  NSString *user = error == nil ? [session->book resolve:name error:&error] : nil;
  if (user == nil || dryRun) {
    return error;
  }
  int index = 0;
  NSDictionary *row = PickerRow(user, &index);
  if (row == nil) {
    return [NSString stringWithFormat:@"this screen (%@) lists no %@ to tick", TopTitle(), [session->book describe:user]];
  }
  NSString *shown = [row objectForKey:@"title"];
  if ([[row objectForKey:@"checked"] boolValue] == ticked) {
    return [NSString stringWithFormat:@"%@ is already %@", [session->book describe:user], ticked ? @"ticked" : @"unticked"];
  }
  NSString *failure = Failure(sim_ui_tap_row(index), shown, NO);
  NSDictionary *now = failure == nil ? PickerRow(user, &index) : nil;
  if (now != nil) {
    /* Rows that show the same name are told apart by their user names. */
    BOOL shared = [[session->book usersNamed:shown] count] > 1;
    SayText([NSString stringWithFormat:@"  [%@] %@%@", [[now objectForKey:@"checked"] boolValue] ? @"x" : @" ", shown,
                                       shared ? [NSString stringWithFormat:@"  (%@)", user] : @""]);
  }
  return failure;
}

NSString *TickCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  return Tick(session, args, dryRun, YES);
}

NSString *UntickCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  return Tick(session, args, dryRun, NO);
}

/* Taps the bar button titled `title` when the top screen shows one at `side`. */
static NSString *TapBarButton(NSArray *args, BOOL dryRun, NSString *command, NSString *side, NSString *title)
{
  NSString *wrong = NoArguments(command, args);
  if (wrong != nil || dryRun) {
    return wrong;
  }
  NSString *shown = [TopModel() objectForKey:side];
  if (![shown isEqual:title]) {
    return [NSString stringWithFormat:@"this screen (%@) has no %@ button%@", TopTitle(), title,
                                      shown != nil ? [NSString stringWithFormat:@" (it shows %@)", shown] : @""];
  }
  NSString *failure = Failure(sim_ui_tap([title UTF8String]), title, NO);
  if (failure == nil) {
    ShowScreen();
  }
  return failure;
}

NSString *DoneCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  return TapBarButton(args, dryRun, @"done", @"right", @"完成");
}

NSString *CancelCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  return TapBarButton(args, dryRun, @"cancel", @"back", @"取消");
}

NSString *BackCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  NSString *wrong = NoArguments(@"back", args);
  if (wrong != nil || dryRun) {
    return wrong;
  }
  int result = sim_ui_back();
  if (result == SIM_UI_NOT_FOUND) {
    return @"already at the first screen";
  }
  if (result != SIM_UI_OK) {
    return Failure(result, @"back", NO);
  }
  ShowScreen();
  return nil;
}

static NSString *OpenContact(AppSession *session, NSString *name, BOOL dryRun)
{
  NSString *error = nil;
  NSString *user = [session->book resolve:name error:&error];
  if (user == nil || dryRun) {
    return error;
  }
  int result = sim_ui_open_contact([user UTF8String]);
  if (result == SIM_UI_MISSING) {
    return @"this host has no contact page (ContactSettingViewController)";
  }
  if (result == SIM_UI_NOT_FOUND) {
    return [NSString stringWithFormat:@"the host has no contact %@", [session->book describe:user]];
  }
  return Failure(result, name, NO);
}

NSString *ContactCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  NSString *name = nil;
  NSString *failure = [args count] == 0 ? @"whose page? contact NAME" : OneName(@"contact", args, &name);
  if (failure == nil) {
    failure = OpenContact(session, name, dryRun);
  }
  if (failure == nil && !dryRun) {
    ShowScreen();
  }
  return failure;
}

NSString *ScreenCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  NSString *wrong = NoArguments(@"screen", args);
  if (wrong == nil && !dryRun) {
    ShowScreen();
  }
  return wrong;
}

/* The screens a picture is drawn of: each by the words that name it, the rows tapped to
 * reach it from the host's settings page, and the class of the controller that must then be
 * on top. */
static const struct {
  NSString *name;
  NSString *variant; /* the word after the name, or nil */
  NSString *firstRow;
  NSString *secondRow;
  NSString *controller;
} Screens[] = {
  {@"settings", nil, nil, nil, @"NewSettingViewController"},
  {@"velmute", nil, @"消息屏蔽", nil, @"VelmuteViewController"},
  {@"picker", nil, @"消息屏蔽", @"已屏蔽群列表", @"MultiSelectContactsViewController"},
  {@"picker", @"rooms", @"消息屏蔽", @"已屏蔽群列表", @"MultiSelectContactsViewController"},
  {@"picker", @"users", @"消息屏蔽", @"已屏蔽用户列表", @"MultiSelectContactsViewController"},
  {@"plugins", nil, nil, nil, @"WCPluginsViewController"},
};
static NSString *const ScreenNames =
    @"screens are settings, velmute, picker [rooms|users], plugins, contact NAME and chat NAME";

/* The one name after `screen`'s first word; nil when there is none, or with *error when
 * there are several words (a name with spaces is quoted). */
static NSString *NameAfter(NSArray *screen, NSString **error)
{
  NSString *name = nil;
  if ([screen count] > 1) {
    *error = OneName([@"screenshot " stringByAppendingString:[screen objectAtIndex:0]],
                     [screen subarrayWithRange:NSMakeRange(1, [screen count] - 1)], &name);
  }
  return name;
}

static NSString *OpenContactScreen(AppSession *session, NSArray *screen, BOOL dryRun)
{
  NSString *wrong = nil;
  NSString *name = NameAfter(screen, &wrong);
  if (name == nil) {
    return wrong != nil ? wrong : @"whose contact page? screenshot contact NAME --png FILE";
  }
  if (!dryRun && sim_ui_open_settings() != SIM_UI_OK) {
    return @"the app shows no screen";
  }
  return OpenContact(session, name, dryRun);
}

/* Opens the named screen quietly; nil or why not. */
static NSString *OpenScreen(AppSession *session, NSArray *screen, BOOL dryRun)
{
  NSString *what = [screen objectAtIndex:0];
  if ([what isEqual:@"contact"]) {
    return OpenContactScreen(session, screen, dryRun);
  }
  NSString *variant = [screen count] == 2 ? [screen objectAtIndex:1] : nil;
  size_t i, found = sizeof Screens / sizeof Screens[0];
  for (i = 0; i < sizeof Screens / sizeof Screens[0] && [screen count] <= 2; i++) {
    if ([Screens[i].name isEqual:what] && (variant == Screens[i].variant || [variant isEqual:Screens[i].variant])) {
      found = i;
    }
  }
  if (found == sizeof Screens / sizeof Screens[0]) {
    return ScreenNames;
  }
  if (dryRun) {
    return nil;
  }
  int result = sim_ui_open_settings();
  if (result == SIM_UI_OK && [what isEqual:@"plugins"]) {
    result = sim_ui_open_plugin_list();
    if (result == SIM_UI_MISSING) {
      return @"could not open plugins: the plugin manager is not loaded (start with --plugin-manager)";
    }
  }
  if (result == SIM_UI_OK && Screens[found].firstRow != nil) {
    result = sim_ui_tap([Screens[found].firstRow UTF8String]);
  }
  if (result == SIM_UI_OK && Screens[found].secondRow != nil) {
    result = sim_ui_tap([Screens[found].secondRow UTF8String]);
  }
  if (result != SIM_UI_OK) {
    return [NSString stringWithFormat:@"could not open %@: %@", what, Failure(result, what, NO)];
  }
  /* A tap that opens nothing leaves the screen below on top: that is not the picture asked for. */
  NSString *top = TakeCString(sim_ui_top_class());
  if (![top isEqual:Screens[found].controller]) {
    return [NSString stringWithFormat:@"could not open %@: the top screen is %@ (%@)", what, TopTitle(), top];
  }
  return nil;
}

/* The model of the screen to draw (+1), or nil with *failure: the chat named after "chat",
 * else the named screen once opened, else the top one. */
static id ScreenModel(AppSession *session, NSArray *screen, BOOL dryRun, NSString **failure)
{
  if ([screen count] > 0 && [[screen objectAtIndex:0] isEqual:@"chat"]) {
    NSString *name = NameAfter(screen, failure);
    if (name == nil) {
      if (*failure == nil) {
        *failure = @"which chat? screenshot chat NAME --png FILE";
      }
      return nil;
    }
    NSString *chat = [session->book resolve:name error:failure];
    return chat == nil || dryRun ? nil : [ChatScreenModel(chat, session->book) retain];
  }
  if ([screen count] > 0) {
    *failure = OpenScreen(session, screen, dryRun);
  }
  if (*failure != nil || dryRun) {
    return nil;
  }
  id model = (id)sim_ui_model();
  if (model == nil) {
    *failure = @"the app shows no screen";
  }
  return model;
}

NSString *WriteScreenshot(AppSession *session, NSArray *screen, NSString *path, BOOL dryRun)
{
  NSString *failure = nil;
  id model = ScreenModel(session, screen, dryRun, &failure);
  if (model == nil) {
    return failure;
  }
  int result = sim_screenshot_png(model, [path fileSystemRepresentation]);
  NSString *title = [[[model objectForKey:@"title"] retain] autorelease];
  [model release];
  if (result != SIM_SCREENSHOT_OK) {
    return [NSString stringWithFormat:@"the picture was not written: %s", sim_screenshot_error()];
  }
  Say([NSString stringWithFormat:@"%@ drawn into %@", title, path]);
  return nil;
}

NSString *ScreenshotArguments(NSArray *args, NSArray **screen, NSString **path)
{
  NSUInteger png = [args indexOfObject:@"--png"];
  if (png == NSNotFound || png + 1 >= [args count] ||
      [[args subarrayWithRange:NSMakeRange(png + 1, [args count] - png - 1)] containsObject:@"--png"]) {
    return @"screenshot [settings|velmute|picker [rooms|users]|plugins|contact NAME|chat NAME] --png FILE";
  }
  NSMutableArray *words = [[args mutableCopy] autorelease];
  [words removeObjectsInRange:NSMakeRange(png, 2)];
  *screen = words;
  *path = [args objectAtIndex:png + 1];
  return nil;
}

NSString *ScreenshotCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  NSArray *screen = nil;
  NSString *path = nil;
  NSString *wrong = ScreenshotArguments(args, &screen, &path);
  return wrong != nil ? wrong : WriteScreenshot(session, screen, path, dryRun);
}
