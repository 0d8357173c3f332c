#import "stored_settings.h"
#import "address_book.h"
#import "words.h"

#include <string.h>
#include <time.h>

static const StoredSetting Settings[] = {
  {"member-blocking", "member blocking", "isFileEnbaleKey", NO, NO, NO},
  {"notices", "notices", "isOpenFiltTipsKey", NO, NO, NO},
  {"member-list", "member list", "filtRoomUserListArrKey", YES, NO, NO},
  {"room-blocking", "room blocking", "isRoomFiltEnbaleKey", NO, NO, NO},
  {"room-list", "room list", "filtRoomListArrKey", YES, NO, NO},
  {"user-blocking", "user blocking", "isUserFiltEnbaleKey", NO, NO, NO},
  {"user-list", "user list", "filtUserListArrKey", YES, NO, NO},
  {"keyword-blocking", "keyword blocking", "VelmuteKeywordBlocking", NO, NO, YES},
  {"keyword-list", "keyword list", "VelmuteKeywordList", YES, YES, YES},
};
static const size_t SettingCount = sizeof Settings / sizeof Settings[0];

static NSString *Str(const char *text)
{
  return [NSString stringWithUTF8String:text];
}

const StoredSetting *FindStoredSetting(NSString *nameOrKey)
{
  size_t i;
  for (i = 0; i < SettingCount; i++) {
    if ([nameOrKey isEqualToString:Str(Settings[i].name)] || [nameOrKey isEqualToString:Str(Settings[i].key)]) {
      return &Settings[i];
    }
  }
  return NULL;
}

NSString *StoredSettingNames(void)
{
  NSMutableArray *names = [NSMutableArray array];
  size_t i;
  for (i = 0; i < SettingCount; i++) {
    [names addObject:Str(Settings[i].name)];
  }
  return [names componentsJoinedByString:@", "];
}

/* The app's defaults domain as its file holds it, read past the defaults' memory: on a
 * full device a change the app made is in memory but not on disk. GNUstep keeps the
 * process's domain in <defaults folder>/<process name>.plist. */
static NSDictionary *StoredDomain(void)
{
  [[NSUserDefaults standardUserDefaults] synchronize];
  NSString *name = [[[NSProcessInfo processInfo] processName] stringByAppendingPathExtension:@"plist"];
  NSData *data = [NSData dataWithContentsOfFile:[GSDefaultsRootForUser(NSUserName()) stringByAppendingPathComponent:name]];
  id domain = data != nil ? [NSPropertyListSerialization propertyListWithData:data options:0 format:NULL error:NULL] : nil;
  return [domain isKindOfClass:[NSDictionary class]] ? domain : nil;
}

id StoredValue(const StoredSetting *setting)
{
  return [StoredDomain() objectForKey:Str(setting->key)];
}

void WriteStoredValue(const StoredSetting *setting, id value)
{
  NSUserDefaults *defaults = [NSUserDefaults standardUserDefaults];
  if (value == nil) {
    [defaults removeObjectForKey:Str(setting->key)];
  } else if (setting->isList) {
    [defaults setObject:value forKey:Str(setting->key)];
  } else {
    [defaults setBool:[value boolValue] forKey:Str(setting->key)];
  }
  [defaults synchronize];
}

void ClearStoredSettings(void)
{
  size_t i;
  for (i = 0; i < SettingCount; i++) {
    WriteStoredValue(&Settings[i], nil);
  }
  [[NSUserDefaults standardUserDefaults] removeObjectForKey:@"VelmuteBlockExpiry"];
  [[NSUserDefaults standardUserDefaults] synchronize];
}

static id ParseSwitch(NSString *word)
{
  if ([word isEqualToString:@"on"] || [word isEqualToString:@"true"] || [word isEqualToString:@"YES"]) {
    return [NSNumber numberWithBool:YES];
  }
  if ([word isEqualToString:@"off"] || [word isEqualToString:@"false"] || [word isEqualToString:@"NO"]) {
    return [NSNumber numberWithBool:NO];
  }
  return nil;
}

/* The member list names people in groups, strangers among them (by user name). */
static BOOL NamesMembers(const StoredSetting *setting)
{
  return strcmp(setting->name, "member-list") == 0;
}

static id ParseNames(const StoredSetting *setting, NSArray *names, AddressBook *book, NSString *place, NSString **error)
{
  NSMutableArray *users = [NSMutableArray array];
  NSUInteger i;
  for (i = 0; i < [names count]; i++) {
    id name = [names objectAtIndex:i];
    NSString *why = nil;
    NSString *user = ![name isKindOfClass:[NSString class]] ? nil
                     : NamesMembers(setting)              ? [book resolveMember:name error:&why]
                                                          : [book resolve:name error:&why];
    if (user == nil) {
      *error = [NSString stringWithFormat:@"%@[%lu]: %@", place, (unsigned long)i,
                                          why != nil ? why : @"expected a name (a string)"];
      return nil;
    }
    [users addObject:user];
  }
  return users;
}

/* Keywords are kept as written: any string, the empty one included. */
static id ParseKeywords(NSArray *keywords, NSString *place, NSString **error)
{
  NSUInteger i;
  for (i = 0; i < [keywords count]; i++) {
    if (![[keywords objectAtIndex:i] isKindOfClass:[NSString class]]) {
      *error = [NSString stringWithFormat:@"%@[%lu]: expected a keyword (a string)", place, (unsigned long)i];
      return nil;
    }
  }
  return [NSArray arrayWithArray:keywords];
}

id ParseSettingWords(const StoredSetting *setting, NSArray *words, AddressBook *book, NSString **error)
{
  if (!setting->isList) {
    id value = [words count] == 1 ? ParseSwitch([words objectAtIndex:0]) : nil;
    if (value == nil) {
      *error = [NSString stringWithFormat:@"%s is a switch: give on or off", setting->name];
    }
    return value;
  }
  if ([words count] == 0) {
    *error = [NSString stringWithFormat:@"%s is a list: give %s, or none for an empty list", setting->name,
                                        setting->isKeywords ? "keywords" : "names"];
    return nil;
  }
  if ([words count] == 1 && [[words objectAtIndex:0] isEqual:@"none"]) {
    return [NSArray array];
  }
  if (setting->isKeywords) {
    return ParseKeywords(words, Str(setting->name), error);
  }
  id users = ParseNames(setting, words, book, Str(setting->name), error);
  NSUInteger i;
  for (i = 0; users == nil && i < [words count]; i++) {
    NSString *meant = [book resolve:[words objectAtIndex:i] error:NULL] == nil
                          ? [book unquotedNameIn:words from:i colon:NO]
                          : nil;
    if (meant != nil) {
      *error = WithQuotingRule(*error, meant);
      break;
    }
  }
  return users;
}

id ParseSettingJSON(const StoredSetting *setting, id value, AddressBook *book, NSString **error)
{
  if (!setting->isList) {
    /* Booleans come as NSNumbers; callers tell true from 1 (IsJSONBool). */
    if (![value isKindOfClass:[NSNumber class]]) {
      *error = @"expected true or false";
      return nil;
    }
    return [NSNumber numberWithBool:[value boolValue]];
  }
  if (![value isKindOfClass:[NSArray class]]) {
    *error = setting->isKeywords ? @"expected an array of keywords" : @"expected an array of names";
    return nil;
  }
  NSString *why = nil;
  id users = setting->isKeywords ? ParseKeywords(value, @"", &why) : ParseNames(setting, value, book, @"", &why);
  if (users == nil) {
    *error = why;
  }
  return users;
}

NSArray *ListWarnings(const StoredSetting *setting, NSArray *users, AddressBook *book, NSString *place)
{
  NSMutableArray *warnings = [NSMutableArray array];
  BOOL groups = strcmp(setting->name, "room-list") == 0;
  if (!setting->isList || setting->isKeywords) {
    return warnings;
  }
  NSUInteger i;
  for (i = 0; i < [users count]; i++) {
    NSString *user = [users objectAtIndex:i];
    if (IsGroupChat(user) == groups) {
      continue;
    }
    NSString *holds = groups                  ? @"group chats, each blocked whole (a person goes in user-list or member-list)"
                      : NamesMembers(setting) ? @"people, blocked in every group (a group chat goes in room-list)"
                                              : @"people, their private chats blocked (a group chat goes in room-list)";
    [warnings addObject:[NSString stringWithFormat:@"%@[%lu]: %@ is %@, but the %s holds %@; stored as given",
                                                   place, (unsigned long)i, [book describe:user],
                                                   groups ? @"a person" : @"a group chat", setting->label, holds]];
  }
  return warnings;
}

NSString *DescribeValue(id value)
{
  if (value == nil) {
    return @"(absent)";
  }
  if ([value isKindOfClass:[NSArray class]]) {
    return [NSString stringWithFormat:@"[%@]", [value componentsJoinedByString:@", "]];
  }
  if ([value isKindOfClass:[NSNumber class]]) {
    return [value boolValue] ? @"on" : @"off";
  }
  return [value description];
}

/* Names by who they are; keywords in quotes, so spaces and the empty one show. */
static NSString *DescribeList(id list, BOOL keywords, AddressBook *book)
{
  if (![list isKindOfClass:[NSArray class]]) {
    return DescribeValue(list);
  }
  if ([list count] == 0) {
    return @"(empty)";
  }
  NSMutableArray *names = [NSMutableArray array];
  for (id entry in list) {
    [names addObject:![entry isKindOfClass:[NSString class]] ? [entry description]
                     : keywords                               ? [NSString stringWithFormat:@"\"%@\"", entry]
                                                              : [book describe:entry]];
  }
  return [names componentsJoinedByString:@", "];
}

/* The deadlines of timed blocks, shown only once stored: each list's entries with what is
 * left by the device's clock, rounded up to a minute. */
static NSString *DescribeExpiry(id table, AddressBook *book)
{
  if (![table isKindOfClass:[NSDictionary class]]) {
    return DescribeValue(table);
  }
  NSMutableArray *parts = [NSMutableArray array];
  long long now = (long long)time(NULL);
  for (NSString *list in [NSArray arrayWithObjects:@"rooms", @"users", @"members", @"keywords", nil]) {
    id entries = [table objectForKey:list];
    if (![entries isKindOfClass:[NSDictionary class]] || [entries count] == 0) {
      continue;
    }
    NSMutableArray *shown = [NSMutableArray array];
    for (id entry in [[entries allKeys] sortedArrayUsingSelector:@selector(compare:)]) {
      id deadline = [entries objectForKey:entry];
      NSString *who = [list isEqualToString:@"keywords"] ? [NSString stringWithFormat:@"\"%@\"", entry]
                                                          : [book describe:entry];
      if (![deadline isKindOfClass:[NSNumber class]]) {
        [shown addObject:[NSString stringWithFormat:@"%@ for ever", who]];
        continue;
      }
      long long left = [deadline longLongValue] - now;
      long long minutes = left > 0 ? (left + 59) / 60 : 0;
      [shown addObject:[NSString stringWithFormat:@"%@ %lldd %lldh %lldm left", who, minutes / 1440, minutes % 1440 / 60,
                                                  minutes % 60]];
    }
    [parts addObject:[NSString stringWithFormat:@"%@: %@", list, [shown componentsJoinedByString:@", "]]];
  }
  return [parts count] == 0 ? @"(none)" : [parts componentsJoinedByString:@"; "];
}

NSString *DescribeStoredSettings(AddressBook *book)
{
  NSMutableArray *lines = [NSMutableArray arrayWithObject:@"Stored settings (the host's standard user defaults):"];
  size_t i;
  for (i = 0; i < SettingCount; i++) {
    const StoredSetting *s = &Settings[i];
    id value = nil;
    NSString *shown = nil;
    /* A value that raises when read (a host whose stored lists do) is said to be unreadable,
     * not left to end the program. */
    @try {
      value = StoredValue(s);
      if (value == nil && s->onlyWhenStored) {
        continue;
      }
      shown = s->isList ? DescribeList(value, s->isKeywords, book) : DescribeValue(value);
    } @catch (NSException *e) {
      shown = [NSString stringWithFormat:@"(cannot be read: %@)", [e reason]];
    }
    [lines addObject:[NSString stringWithFormat:@"  %-16s %-24s %@", s->name, s->key, shown]];
  }
  @try {
    id expiry = [[NSUserDefaults standardUserDefaults] objectForKey:@"VelmuteBlockExpiry"];
    if (expiry != nil) {
      [lines addObject:[NSString stringWithFormat:@"  %-16s %-24s %@", "block-expiry", "VelmuteBlockExpiry",
                                                  DescribeExpiry(expiry, book)]];
    }
  } @catch (NSException *e) {
    [lines addObject:[NSString stringWithFormat:@"  %-16s %-24s (cannot be read: %@)", "block-expiry",
                                                "VelmuteBlockExpiry", [e reason]]];
  }
  return [lines componentsJoinedByString:@"\n"];
}
