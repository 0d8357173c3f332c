#import "commands.h"
#import "app.h"
#import "command_handlers.h"
#import "words.h"

#include <stdlib.h>
#include <string.h>

static NSString *HelpCommand(AppSession *session, NSArray *args, BOOL dryRun);

static const struct {
  const char *name;
  const char *usage;
  const char *help;
  CommandHandler handler;
} Commands[] = {
  {"open", "open settings|velmute|plugins", "show the host's settings page, Velmute's screen, or the plugin list", OpenCommand},
  {"tap", "tap TITLE", "tap the row or bar button showing TITLE on the top screen", TapCommand},
  {"flip", "flip TITLE", "flip the switch of the row TITLE", FlipCommand},
  {"type", "type TEXT", "type TEXT into the field of the alert on top (tap taps its buttons)", TypeCommand},
  {"paste", "paste TEXT",
   "put TEXT (the rest of the line, as typed) on the pasteboard, as if copied in another app", PasteCommand},
  {"pasteboard", "pasteboard", "show the text on the pasteboard (what an export put there)", PasteboardCommand},
  {"tick", "tick NAME", "in a picker, tick the chat or friend NAME (user name or display name)", TickCommand},
  {"untick", "untick NAME", "in a picker, untick NAME", UntickCommand},
  {"done", "done", "tap the picker's 完成 button", DoneCommand},
  {"cancel", "cancel", "leave the picker without choosing (its 取消 button)", CancelCommand},
  {"back", "back", "the top screen's back (or left) button", BackCommand},
  {"contact", "contact NAME", "open NAME's contact page", ContactCommand},
  {"screen", "screen", "draw the top screen as text", ScreenCommand},
  {"screenshot", "screenshot [SCREEN] --png FILE",
   "draw a screen as a PNG: the top one, or settings, velmute, picker [rooms|users], plugins, contact NAME, chat NAME",
   ScreenshotCommand},
  {"send", "send [via ENTRY] CHAT [MEMBER:] [[TYPE]] TEXT",
   "deliver one message into CHAT through the sync handler (ENTRY: BatchAddMsg or HandleBatch)", SendCommand},
  {"batch", "batch [via ENTRY] CHAT [MEMBER:] TEXT | CHAT ...", "deliver several messages as one sync batch",
   BatchCommand},
  {"chats", "chats", "list the chats with what reached the host and what was dropped", ChatsCommand},
  {"chat", "chat NAME", "show one chat: what reached the host, what was dropped, its notices", ChatCommand},
  {"contacts", "contacts", "list the host's contacts and group chats", ContactsCommand},
  {"add", "add friend|group USER [NAME]", "add a contact to the host (kept across relaunches)", AddCommand},
  {"rename", "rename NAME NEW-NAME", "give a contact another display name (\"\" for none)", RenameCommand},
  {"remove", "remove NAME", "take a contact out of the host's address book", RemoveCommand},
  {"settings", "settings", "show Velmute's settings as stored in the user defaults", SettingsCommand},
  {"store", "store SETTING VALUE", "write a setting as an earlier run left it (seen after relaunch)", StoreCommand},
  {"relaunch", "relaunch", "quit and start the app again: a new process reads the stored settings", RelaunchCommand},
  {"reset", "reset", "start over: forget the stored settings and the address book, then relaunch", ResetCommand},
  {"storage", "storage full|free", "fill the device's storage (settings then fail to save) or free it", StorageCommand},
  {"hooks", "hooks", "what the tweaks installed into the host's classes", HooksCommand},
  {"clock", "clock [+Nm|+Nh|+Nd]", "move the device's clock forward (timed blocks end by it); alone, show it",
   ClockCommand},
  {"log", "log", "the device's log: what the app and its tweaks logged (NSLog), kept until reset", LogCommand},
  {"help", "help", "this list", HelpCommand},
  {"quit", "quit", "leave (also exit, or end of input)", QuitCommand},
};
static const size_t CommandCount = sizeof Commands / sizeof Commands[0];

NSString *CommandHelp(void)
{
  NSMutableArray *lines = [NSMutableArray array];
  size_t i;
  for (i = 0; i < CommandCount; i++) {
    if (strlen(Commands[i].usage) <= 40) {
      [lines addObject:[NSString stringWithFormat:@"  %-40s %s", Commands[i].usage, Commands[i].help]];
    } else {
      [lines addObject:[NSString stringWithFormat:@"  %s\n  %-40s %s", Commands[i].usage, "", Commands[i].help]];
    }
  }
  [lines addObject:[NSString stringWithFormat:@"Names are user names (wxid_alice, 10001@chatroom) or display names; %@, "
                                              @"in every command (send \"Deals & Coupons\" \"Promo Bot\": hi).",
                                              NameQuotingRule]];
  [lines addObject:@"A message's text is sent exactly as typed, from its first character to the end of the line "
                   @"(spaces, quotes and backslashes are its own); in a batch a | standing alone ends it."];
  return [lines componentsJoinedByString:@"\n"];
}

NSArray *CommandNames(void)
{
  NSMutableArray *names = [NSMutableArray array];
  size_t i;
  for (i = 0; i < CommandCount; i++) {
    [names addObject:[NSString stringWithUTF8String:Commands[i].name]];
  }
  return names;
}

static NSString *HelpCommand(AppSession *session, NSArray *args, BOOL dryRun)
{
  NSString *wrong = NoArguments(@"help", args);
  if (wrong == nil && !dryRun) {
    SayText(CommandHelp());
  }
  return wrong;
}

NSString *NoArguments(NSString *command, NSArray *args)
{
  return [args count] == 0 ? nil : [NSString stringWithFormat:@"%@ takes nothing after it", command];
}

NSString *OneName(NSString *command, NSArray *args, NSString **name)
{
  if ([args count] == 1) {
    *name = [args objectAtIndex:0];
    return nil;
  }
  if ([args count] == 0) {
    return [NSString stringWithFormat:@"%@ which one? %@ NAME", command, command];
  }
  return [NSString stringWithFormat:@"%@ takes one name; %@: %@ %@", command, NameQuotingRule, command,
                                    QuotedWord(JoinWords(args))];
}

NSUInteger EditDistance(NSString *a, NSString *b)
{
  NSUInteger n = [a length], m = [b length], i, j;
  NSUInteger *row = malloc(sizeof(NSUInteger) * (m + 1));
  for (j = 0; j <= m; j++) {
    row[j] = j;
  }
  for (i = 1; i <= n; i++) {
    NSUInteger diagonal = row[0];
    row[0] = i;
    for (j = 1; j <= m; j++) {
      NSUInteger above = row[j];
      NSUInteger change = diagonal + ([a characterAtIndex:i - 1] == [b characterAtIndex:j - 1] ? 0 : 1);
      NSUInteger best = MIN(change, MIN(row[j - 1], above) + 1);
      diagonal = above;
      row[j] = best;
    }
  }
  NSUInteger result = row[m];
  free(row);
  return result;
}

static NSString *Unknown(NSString *name)
{
  size_t i;
  for (i = 0; i < CommandCount; i++) {
    NSString *known = [NSString stringWithUTF8String:Commands[i].name];
    if (EditDistance(name, known) <= 2 && [known length] > 2) {
      return [NSString stringWithFormat:@"unknown command \"%@\": did you mean %@? (help lists them all)", name, known];
    }
  }
  return [NSString stringWithFormat:@"unknown command \"%@\" (help lists them all)", name];
}

/* send, batch and paste read their line as typed: everything after the command's name, the
 * spaces before it left out and the line break after it. */
static NSString *TypedRest(NSString *line, NSString *name)
{
  NSCharacterSet *space = [NSCharacterSet whitespaceAndNewlineCharacterSet];
  NSString *rest = [line substringFromIndex:NSMaxRange([line rangeOfString:name])];
  NSUInteger start = 0, end = [rest length];
  while (end > 0 && ([rest characterAtIndex:end - 1] == '\n' || [rest characterAtIndex:end - 1] == '\r')) {
    end--;
  }
  while (start < end && [space characterIsMember:[rest characterAtIndex:start]]) {
    start++;
  }
  return [rest substringWithRange:NSMakeRange(start, end - start)];
}

NSString *RunCommandLine(AppSession *session, NSString *line, BOOL dryRun)
{
  NSString *trimmed = [line stringByTrimmingCharactersInSet:[NSCharacterSet whitespaceAndNewlineCharacterSet]];
  if ([trimmed length] == 0 || [trimmed hasPrefix:@"#"]) {
    return nil;
  }
  NSRange space = [trimmed rangeOfCharacterFromSet:[NSCharacterSet whitespaceAndNewlineCharacterSet]];
  NSString *first = space.location == NSNotFound ? trimmed : [trimmed substringToIndex:space.location];
  if ([first isEqualToString:@"send"] || [first isEqualToString:@"batch"]) {
    NSArray *rest = [NSArray arrayWithObject:TypedRest(line, first)];
    return [first isEqualToString:@"send"] ? SendCommand(session, rest, dryRun) : BatchCommand(session, rest, dryRun);
  }
  if ([first isEqualToString:@"paste"]) {
    return PasteCommand(session, [NSArray arrayWithObject:TypedRest(line, first)], dryRun);
  }
  NSString *error = nil;
  NSArray *words = SplitWords(trimmed, &error);
  if (words == nil) {
    return error;
  }
  id name = [words objectAtIndex:0];
  if (![name isKindOfClass:[NSString class]]) {
    return @"a line cannot start with |";
  }
  if ([name isEqualToString:@"exit"]) {
    name = @"quit";
  }
  NSArray *args = [words subarrayWithRange:NSMakeRange(1, [words count] - 1)];
  /* Only a batch is made of parts; anywhere else a bare | is a slip, and no handler expects
   * anything but words. */
  if ([args indexOfObject:[NSNull null]] != NSNotFound) {
    return [NSString stringWithFormat:@"a bare | only separates the messages of a batch (\"|\" is the word |), not "
                                      @"the words of %@",
                                      name];
  }
  size_t i;
  for (i = 0; i < CommandCount; i++) {
    if ([name isEqualToString:[NSString stringWithUTF8String:Commands[i].name]]) {
      return Commands[i].handler(session, args, dryRun);
    }
  }
  return Unknown(name);
}
