#import "address_book.h"
#import "words.h"
#include "sim_device.h"
#include "sim_ui.h"

static const char *const BookPath = "/var/mobile/Library/WeChat/contacts.plist";

BOOL IsGroupChat(NSString *user)
{
  return [user hasSuffix:@"@chatroom"];
}

static NSString *MappedBookPath(void)
{
  char path[4096];
  if (sim_device_map_path(BookPath, path, sizeof path) != 0) {
    return nil;
  }
  return [NSString stringWithUTF8String:path];
}

/* WeChat's own form of a user name, which no display name is mistaken for: wxid_ then
 * letters, digits, _ or -. */
static BOOL IsStrangerUserName(NSString *name)
{
  if (![name hasPrefix:@"wxid_"] || [name length] == 5) {
    return NO;
  }
  NSCharacterSet *allowed = [NSCharacterSet
      characterSetWithCharactersInString:@"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-"];
  return [name rangeOfCharacterFromSet:[allowed invertedSet]].location == NSNotFound;
}

@implementation AddressBook

- (id)init
{
  if ((self = [super init]) != nil) {
    _entries = [[NSMutableArray alloc] init];
    _byUser = [[NSMutableDictionary alloc] init];
    _byName = [[NSMutableDictionary alloc] init];
  }
  return self;
}

- (void)dealloc
{
  [_entries release];
  [_byUser release];
  [_byName release];
  [super dealloc];
}

+ (AddressBook *)builtIn
{
  static const char *const contacts[][2] = {
    {"wxid_alice", "Alice"},
    {"wxid_bob", "Bob"},
    {"wxid_carol", "Carol"},
    {"wxid_dave", "Dave <The Loud> & Co"},
    {"wxid_promo", "Promo Bot"},
    {"wxid_lilei", "李雷"},
    {"10001@chatroom", "Family"},
    {"20002@chatroom", "Deals & Coupons"},
    {"30003@chatroom", "家人群"},
  };
  AddressBook *book = [[[AddressBook alloc] init] autorelease];
  size_t i;
  for (i = 0; i < sizeof contacts / sizeof contacts[0]; i++) {
    [book addUser:[NSString stringWithUTF8String:contacts[i][0]] name:[NSString stringWithUTF8String:contacts[i][1]]];
  }
  return book;
}

+ (AddressBook *)bookWithEntries:(NSArray *)entries
{
  AddressBook *book = [[[AddressBook alloc] init] autorelease];
  for (id entry in entries) {
    if (![entry isKindOfClass:[NSDictionary class]]) {
      return nil;
    }
    id user = [entry objectForKey:@"user"];
    id name = [entry objectForKey:@"name"];
    if (![user isKindOfClass:[NSString class]] || (name != nil && ![name isKindOfClass:[NSString class]])) {
      return nil;
    }
    if (![book addUser:user name:name]) {
      return nil;
    }
  }
  return book;
}

+ (AddressBook *)stored
{
  NSString *path = MappedBookPath();
  NSArray *entries = path != nil ? [NSArray arrayWithContentsOfFile:path] : nil;
  AddressBook *book = entries != nil ? [self bookWithEntries:entries] : nil;
  return book != nil ? book : [self builtIn];
}

+ (BOOL)forgetStored
{
  NSString *path = MappedBookPath();
  NSFileManager *files = [NSFileManager defaultManager];
  return path != nil && (![files fileExistsAtPath:path] || [files removeItemAtPath:path error:NULL]);
}

- (BOOL)save
{
  NSString *path = MappedBookPath();
  if (path == nil) {
    return NO;
  }
  [[NSFileManager defaultManager] createDirectoryAtPath:[path stringByDeletingLastPathComponent]
                            withIntermediateDirectories:YES
                                             attributes:nil
                                                  error:NULL];
  return [_entries writeToFile:path atomically:YES];
}

- (void)loadIntoHost
{
  for (NSDictionary *entry in _entries) {
    NSString *name = [entry objectForKey:@"name"];
    sim_ui_add_contact([[entry objectForKey:@"user"] UTF8String], name != nil ? [name UTF8String] : NULL);
  }
}

static NSDictionary *Entry(NSString *user, NSString *name)
{
  return [name length] > 0 ? [NSDictionary dictionaryWithObjectsAndKeys:user, @"user", name, @"name", nil]
                           : [NSDictionary dictionaryWithObject:user forKey:@"user"];
}

- (void)indexName:(NSString *)name ofUser:(NSString *)user
{
  if (name == nil) {
    return;
  }
  NSMutableArray *users = [_byName objectForKey:name];
  if (users == nil) {
    users = [NSMutableArray array];
    [_byName setObject:users forKey:name];
  }
  [users addObject:user];
}

- (void)unindexName:(NSString *)name ofUser:(NSString *)user
{
  NSMutableArray *users = name != nil ? [_byName objectForKey:name] : nil;
  [users removeObject:user];
  if (users != nil && [users count] == 0) {
    [_byName removeObjectForKey:name];
  }
}

- (BOOL)addUser:(NSString *)user name:(NSString *)name
{
  if ([user length] == 0 || [self hasUser:user]) {
    return NO;
  }
  NSDictionary *entry = Entry(user, name);
  [_entries addObject:entry];
  [_byUser setObject:entry forKey:user];
  [self indexName:[entry objectForKey:@"name"] ofUser:user];
  return YES;
}

- (void)renameUser:(NSString *)user to:(NSString *)name
{
  NSDictionary *old = [_byUser objectForKey:user];
  if (old == nil) {
    return;
  }
  NSDictionary *entry = Entry(user, name);
  [self unindexName:[old objectForKey:@"name"] ofUser:user];
  [_entries replaceObjectAtIndex:[_entries indexOfObjectIdenticalTo:old] withObject:entry];
  [_byUser setObject:entry forKey:user];
  [self indexName:[entry objectForKey:@"name"] ofUser:user];
}

- (void)removeUser:(NSString *)user
{
  NSDictionary *old = [_byUser objectForKey:user];
  if (old == nil) {
    return;
  }
  [self unindexName:[old objectForKey:@"name"] ofUser:user];
  [_entries removeObjectIdenticalTo:old];
  [_byUser removeObjectForKey:user];
}

- (BOOL)hasUser:(NSString *)user
{
  return [_byUser objectForKey:user] != nil;
}

- (NSArray *)entries
{
  return _entries;
}

- (NSArray *)usersNamed:(NSString *)name
{
  NSArray *users = [_byName objectForKey:name];
  return users != nil ? [NSArray arrayWithArray:users] : [NSArray array];
}

- (NSString *)resolve:(NSString *)name error:(NSString **)error
{
  if ([self hasUser:name]) {
    return name;
  }
  NSArray *named = [self usersNamed:name];
  if ([named count] == 1) {
    return [named objectAtIndex:0];
  }
  if (error != NULL) {
    *error = [named count] == 0
                 ? [NSString stringWithFormat:@"no contact or chat is named \"%@\" (see `contacts`)", name]
                 : [NSString stringWithFormat:@"\"%@\" is the name of %lu contacts (%@): use the user name", name,
                                              (unsigned long)[named count], [named componentsJoinedByString:@", "]];
  }
  return nil;
}

- (NSString *)resolveMember:(NSString *)name error:(NSString **)error
{
  NSString *why = nil;
  NSString *user = [self resolve:name error:&why];
  if (user == nil && [[self usersNamed:name] count] == 0 && IsStrangerUserName(name)) {
    return name;
  }
  if (user == nil && error != NULL) {
    *error = [[self usersNamed:name] count] == 0
                 ? [why stringByAppendingString:@"; a member who is not a contact is named by user name (wxid_...)"]
                 : why;
  }
  return user;
}

- (NSString *)unquotedNameIn:(NSArray *)words from:(NSUInteger)first colon:(BOOL)colon
{
  /* A name is a few words; a long line is not searched through. */
  NSUInteger last;
  for (last = MIN([words count] - 1, first + 8); first < [words count] && last > first; last--) {
    NSString *joined = JoinWords([words subarrayWithRange:NSMakeRange(first, last - first + 1)]);
    if (colon) {
      if (![joined hasSuffix:@":"]) {
        continue;
      }
      joined = [joined substringToIndex:[joined length] - 1];
    }
    if ([self resolve:joined error:NULL] != nil) {
      return joined;
    }
  }
  return nil;
}

- (NSString *)nameOf:(NSString *)user
{
  return [[_byUser objectForKey:user] objectForKey:@"name"];
}

- (NSString *)describe:(NSString *)user
{
  NSString *name = [self nameOf:user];
  return name != nil ? [NSString stringWithFormat:@"%@ (%@)", name, user] : user;
}

- (NSString *)shownTitleOf:(NSString *)user
{
  NSString *name = [self nameOf:user];
  return name != nil ? name : user;
}

@end
