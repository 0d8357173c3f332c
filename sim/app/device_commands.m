/* Commands on the device and the app: contacts, add, rename, remove, settings, store, relaunch,
 * reset, storage, hooks, quit. */
#import "app.h"
#import "address_book.h"
#import "command_handlers.h"
#import "device_log.h"
#import "hook_report.h"
#import "stored_settings.h"
#import "words.h"
#include "sim_device.h"
#include "sim_ui.h"

NSString *ContactsCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  NSString *wrong = NoArguments(@"contacts", args);
  if (wrong != nil || dryRun) {
    return wrong;
  }
  for (NSDictionary *entry in [session->book entries]) {
    NSString *user = [entry objectForKey:@"user"];
    Say([NSString stringWithFormat:@"  %@  %@", IsGroupChat(user) ? @"group " : @"friend", [session->book describe:user]]);
  }
  return nil;
}

NSString *AddCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  NSString *kind = [args count] >= 2 ? [args objectAtIndex:0] : nil;
  if ((![kind isEqual:@"friend"] && ![kind isEqual:@"group"]) || [args count] > 3) {
    return [args count] > 3 ? [NSString stringWithFormat:@"add takes one display name; %@: add %@ %@ %@",
                                                         NameQuotingRule, kind, QuotedWord([args objectAtIndex:1]),
                                                         QuotedWord(JoinWords([args subarrayWithRange:NSMakeRange(
                                                                                      2, [args count] - 2)]))]
                            : @"add friend USER [NAME] or add group USER@chatroom [NAME]";
  }
  NSString *user = [args objectAtIndex:1];
  if ([user length] == 0) {
    return @"a user name cannot be empty";
  }
  if (IsGroupChat(user) != [kind isEqual:@"group"]) {
    return [kind isEqual:@"group"] ? @"a group chat's user name ends in @chatroom"
                                   : @"a friend's user name cannot end in @chatroom (add group ...)";
  }
  if ([session->book hasUser:user]) {
    return [NSString stringWithFormat:@"%@ is already in the address book: nothing was added (rename %@ NAME gives "
                                      @"it another display name)",
                                      [session->book describe:user], QuotedWord(user)];
  }
  NSString *name = [args count] > 2 ? [args objectAtIndex:2] : nil;
  [session->book addUser:user name:name];
  if (dryRun) {
    return nil;
  }
  if (![session->book save]) {
    [session->book removeUser:user];
    return @"the address book could not be written into the device root: nothing was added";
  }
  sim_ui_add_contact([user UTF8String], name != nil ? [name UTF8String] : NULL);
  Say([NSString stringWithFormat:@"Added %@", [session->book describe:user]]);
  return nil;
}

/* The user name of the one contact `name` stands for, as the first of `args`; nil with
 * *error. */
static NSString *NamedContact(AppSession *session, NSArray *args, NSString *usage, NSString **error)
{
  if ([args count] == 0) {
    *error = usage;
    return nil;
  }
  NSString *user = [session->book resolve:[args objectAtIndex:0] error:error];
  NSString *meant = user == nil ? [session->book unquotedNameIn:args from:0 colon:NO] : nil;
  if (meant != nil) {
    *error = WithQuotingRule(*error, meant);
  }
  return user;
}

NSString *RenameCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  NSString *error = nil;
  NSString *user = NamedContact(session, args, @"rename whom? rename NAME NEW-NAME (\"\" for none)", &error);
  if (user == nil) {
    return error;
  }
  if ([args count] != 2) {
    return [args count] < 2 ? @"rename to what? rename NAME NEW-NAME (\"\" for none)"
                            : [NSString stringWithFormat:@"rename takes a name and a new one; %@", NameQuotingRule];
  }
  NSString *old = [[[session->book describe:user] retain] autorelease];
  NSString *name = [args objectAtIndex:1];
  [session->book renameUser:user to:name];
  if (dryRun) {
    return nil;
  }
  if (![session->book save]) {
    return @"the address book could not be written into the device root";
  }
  sim_ui_add_contact([user UTF8String], [name length] > 0 ? [name UTF8String] : NULL);
  Say([NSString stringWithFormat:@"Renamed %@ to %@", old, [session->book describe:user]]);
  return nil;
}

NSString *RemoveCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  NSString *name = nil;
  NSString *error = [args count] == 0 ? @"remove whom? remove NAME" : OneName(@"remove", args, &name);
  NSString *user = error == nil ? [session->book resolve:name error:&error] : nil;
  if (user == nil) {
    return error;
  }
  NSString *old = [[[session->book describe:user] retain] autorelease];
  [session->book removeUser:user];
  if (dryRun) {
    return nil;
  }
  if (![session->book save]) {
    return @"the address book could not be written into the device root";
  }
  sim_ui_remove_contact([user UTF8String]);
  Say([NSString stringWithFormat:@"Removed %@; a list that names it keeps its user name", old]);
  return nil;
}

NSString *SettingsCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  NSString *wrong = NoArguments(@"settings", args);
  if (wrong == nil && !dryRun) {
    SayText(DescribeStoredSettings(session->book));
  }
  return wrong;
}

NSString *StoreCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  const StoredSetting *setting = [args count] > 0 ? FindStoredSetting([args objectAtIndex:0]) : NULL;
  if (setting == NULL) {
    return [NSString stringWithFormat:@"store which setting? one of %@", StoredSettingNames()];
  }
  NSString *error = nil;
  id value = ParseSettingWords(setting, [args subarrayWithRange:NSMakeRange(1, [args count] - 1)], session->book, &error);
  if (value == nil || dryRun) {
    return error;
  }
  id before = [[StoredValue(setting) retain] autorelease];
  WriteStoredValue(setting, value);
  id stored = StoredValue(setting);
  if (setting->isList ? ![stored isEqual:value]
                      : ![stored isKindOfClass:[NSNumber class]] || [stored boolValue] != [value boolValue]) {
    WriteStoredValue(setting, before); /* so no later save of the app's carries it either */
    return [NSString stringWithFormat:@"%s could not be stored%@", setting->key,
                                      sim_device_is_full() ? @": the device's storage is full (storage free)" : @""];
  }
  Say([NSString stringWithFormat:@"Stored %s = %@ (the running app keeps what it read; relaunch to see it)",
                                 setting->key, DescribeValue(value)]);
  if ([value isKindOfClass:[NSArray class]]) {
    for (NSString *warning in ListWarnings(setting, value, session->book, [NSString stringWithUTF8String:setting->name])) {
      Say([@"warning: " stringByAppendingString:warning]);
    }
  }
  return nil;
}

NSString *RelaunchCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  NSString *wrong = NoArguments(@"relaunch", args);
  if (wrong == nil && !dryRun) {
    Say(@"Relaunching: a new WeChat process loads the tweaks and reads the stored settings; chats start empty.");
    session->relaunchRequested = YES;
  }
  return wrong;
}

BOOL ResetDevice(void)
{
  /* A full device could not forget what it stores. */
  if (sim_device_set_full(0) != 0) {
    Say(@"The device's storage could not be freed: nothing was reset.");
    return NO;
  }
  sim_defaults_clear();
  if (![AddressBook forgetStored]) {
    Say(@"The stored settings are gone, but the address book could not be removed from the device root.");
    return NO;
  }
  if (!ClearDeviceLog()) {
    Say(@"The stored settings and the address book are gone, but the device's log could not be removed.");
    return NO;
  }
  Say(@"Reset: the stored settings, the address book and the device's log are gone (the built-in book is back).");
  return YES;
}

/* The device's storage full, as a phone with no space left: every write into its
 * preferences folder fails (ENOSPC), so the settings the app changes are not saved. Kept
 * in the device root, across relaunches, until freed or reset. */
NSString *StorageCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  (void)session;
  NSString *state = [args count] == 1 ? [args objectAtIndex:0] : nil;
  if (![state isEqual:@"full"] && ![state isEqual:@"free"]) {
    return @"storage full or storage free";
  }
  if (dryRun) {
    return nil;
  }
  const BOOL full = [state isEqual:@"full"];
  if (sim_device_set_full(full ? 1 : 0) != 0) {
    return @"the device root could not be written";
  }
  Say(full ? @"The device's storage is full: settings the app changes now fail to save (until storage free)."
           : @"The device's storage has room again.");
  return nil;
}

NSString *ResetCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  NSString *wrong = NoArguments(@"reset", args);
  if (wrong != nil) {
    return wrong;
  }
  if (dryRun) {
    /* Later steps meet the built-in book. */
    [session->book release];
    session->book = [[AddressBook builtIn] retain];
    return nil;
  }
  if (!ResetDevice()) {
    return @"the device could not be reset";
  }
  Say(@"Relaunching: a new WeChat process starts from nothing stored.");
  session->relaunchRequested = YES;
  return nil;
}

NSString *HooksCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  NSString *wrong = NoArguments(@"hooks", args);
  if (wrong == nil && !dryRun) {
    SayText(HookReport(session->beforeLoad, session->afterLoad, session->tweaksLoaded));
  }
  return wrong;
}

NSString *LogCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  NSString *wrong = NoArguments(@"log", args);
  if (wrong == nil && !dryRun) {
    SayText(DescribeDeviceLogAt(sim_device_root()));
  }
  return wrong;
}

/* "+90m", "+2h", "+7d": seconds ahead; -1 for anything else. */
static long long ClockStep(NSString *word)
{
  const char *text = [word UTF8String];
  if (text == NULL || text[0] != '+') {
    return -1;
  }
  char *end = NULL;
  long long n = strtoll(text + 1, &end, 10);
  if (end == text + 1 || n < 0 || n > 3650LL * 24 || end[0] == '\0' || end[1] != '\0') {
    return -1;
  }
  switch (end[0]) {
  case 'm':
    return n * 60;
  case 'h':
    return n * 3600;
  case 'd':
    return n * 86400;
  default:
    return -1;
  }
}

static NSString *ClockAhead(long long seconds)
{
  if (seconds == 0) {
    return @"the device's clock shows the real time";
  }
  return [NSString stringWithFormat:@"the device's clock is %lldd %lldh %lldm ahead of the real time",
                                    seconds / 86400, seconds % 86400 / 3600, seconds % 3600 / 60];
}

NSString *ClockCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  if ([args count] == 0) {
    if (!dryRun) {
      Say([NSString stringWithFormat:@"Clock: %@.", ClockAhead(sim_device_clock_offset())]);
    }
    return nil;
  }
  long long step = [args count] == 1 ? ClockStep([args objectAtIndex:0]) : -1;
  if (step < 0) {
    return @"clock how far? clock +Nm, +Nh or +Nd (minutes, hours, days: clock +2h); clock alone shows it";
  }
  if (!dryRun) {
    if (sim_device_advance_clock(step) != 0) {
      return @"the device's clock could not be moved";
    }
    Say([NSString stringWithFormat:@"Clock moved forward: %@ (what a screen shows changes when it is opened again).",
                                   ClockAhead(sim_device_clock_offset())]);
  }
  return nil;
}

NSString *QuitCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  NSString *wrong = NoArguments(@"quit", args);
  if (wrong == nil) {
    session->quitRequested = YES;
  }
  return wrong;
}
