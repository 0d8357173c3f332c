/* Commands on the device and the app: contacts, add, settings, store, relaunch, hooks, quit. */
#import "app.h"
#import "address_book.h"
#import "command_handlers.h"
#import "hook_report.h"
#import "stored_settings.h"
#import "words.h"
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
  if (![kind isEqual:@"friend"] && ![kind isEqual:@"group"]) {
    return @"add friend USER [NAME] or add group USER@chatroom [NAME]";
  }
  NSString *user = [args objectAtIndex:1];
  if ([args indexOfObject:[NSNull null]] != NSNotFound) {
    return @"a name cannot hold a bare |";
  }
  if (IsGroupChat(user) != [kind isEqual:@"group"]) {
    return [kind isEqual:@"group"] ? @"a group chat's user name ends in @chatroom"
                                   : @"a friend's user name cannot end in @chatroom (add group ...)";
  }
  NSString *name = [args count] > 2 ? JoinWords([args subarrayWithRange:NSMakeRange(2, [args count] - 2)]) : nil;
  [session->book addUser:user name:name];
  if (dryRun) {
    return nil;
  }
  if (![session->book save]) {
    return @"the address book could not be written into the device root";
  }
  sim_ui_add_contact([user UTF8String], name != nil ? [name UTF8String] : NULL);
  Say([NSString stringWithFormat:@"Added %@", [session->book describe:user]]);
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
  WriteStoredValue(setting, value);
  Say([NSString stringWithFormat:@"Stored %s = %@ (the running app keeps what it read; relaunch to see it)",
                                 setting->key, DescribeValue(value)]);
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

NSString *HooksCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  NSString *wrong = NoArguments(@"hooks", args);
  if (wrong == nil && !dryRun) {
    SayText(HookReport(session->beforeLoad, session->afterLoad, session->tweaksLoaded));
  }
  return wrong;
}

NSString *QuitCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  NSString *wrong = NoArguments(@"quit", args);
  if (wrong == nil) {
    session->quitRequested = YES;
  }
  return wrong;
}
