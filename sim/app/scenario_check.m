#import "scenario_check.h"
#import "address_book.h"
#import "app.h"
#import "commands.h"
#import "delivery.h"
#import "scenario_json.h"
#import "stored_settings.h"
#include "sim_ui.h"

#include <string.h>

@implementation Scenario

- (void)dealloc
{
  [document release];
  [book release];
  [settings release];
  [warnings release];
  [steps release];
  [super dealloc];
}

/* The known field a misspelt `key` most likely means: the nearest within a few edits. */
static NSString *NearestField(NSString *key, NSArray *allowed)
{
  NSString *nearest = nil;
  NSUInteger best = MAX((NSUInteger)3, [key length] / 2) + 1;
  for (NSString *known in allowed) {
    NSUInteger distance = EditDistance([key lowercaseString], [known lowercaseString]);
    if (distance < best) {
      best = distance;
      nearest = known;
    }
  }
  return nearest;
}

/* One problem per key of `object` that is not one of `allowed`, each with the nearest known
 * field; nil when there is none. */
static NSArray *UnknownKeys(NSDictionary *object, NSArray *allowed, NSString *place)
{
  NSMutableArray *problems = nil;
  for (id key in [[object allKeys] sortedArrayUsingSelector:@selector(compare:)]) {
    if ([allowed containsObject:key]) {
      continue;
    }
    NSString *nearest = NearestField(key, allowed);
    NSString *problem = [NSString stringWithFormat:@"%@: unknown field \"%@\"%@ (known: %@)", place, key,
                                                   nearest != nil ? [NSString stringWithFormat:@": did you mean %@?", nearest]
                                                                  : @"",
                                                   [allowed componentsJoinedByString:@", "]];
    problems = problems != nil ? problems : [NSMutableArray array];
    [problems addObject:problem];
  }
  return problems;
}

/* The first problem of UnknownKeys, for a part that is reported once. */
static NSString *UnknownKey(NSDictionary *object, NSArray *allowed, NSString *place)
{
  NSArray *problems = UnknownKeys(object, allowed, place);
  return problems != nil ? [problems objectAtIndex:0] : nil;
}

/* The first problem of one entry of `contacts` or `groups`, nil when it is sound (and added). */
static NSString *AddPerson(AddressBook *book, NSArray *list, NSUInteger i, NSString *field, BOOL groups);

static void AddPeople(AddressBook *book, id list, NSString *field, BOOL groups, NSMutableArray *mistakes)
{
  if (list == nil) {
    return;
  }
  if (![list isKindOfClass:[NSArray class]]) {
    [mistakes addObject:[NSString stringWithFormat:@"%@: expected an array of {\"user\": ..., \"name\": ...}", field]];
    return;
  }
  NSUInteger i;
  for (i = 0; i < [list count]; i++) {
    NSString *problem = AddPerson(book, list, i, field, groups);
    if (problem != nil) {
      [mistakes addObject:problem];
    }
  }
}

static NSString *AddPerson(AddressBook *book, NSArray *list, NSUInteger i, NSString *field, BOOL groups)
{
  {
    NSString *place = [NSString stringWithFormat:@"%@[%lu]", field, (unsigned long)i];
    id entry = [list objectAtIndex:i];
    if (![entry isKindOfClass:[NSDictionary class]]) {
      return [NSString stringWithFormat:@"%@: expected {\"user\": ..., \"name\": ...}", place];
    }
    NSString *unknown = UnknownKey(entry, [NSArray arrayWithObjects:@"user", @"name", nil], place);
    if (unknown != nil) {
      return unknown;
    }
    id user = [entry objectForKey:@"user"];
    id name = [entry objectForKey:@"name"];
    if (![user isKindOfClass:[NSString class]] || [user length] == 0) {
      return [NSString stringWithFormat:@"%@.user: expected a user name (a string)", place];
    }
    if (name != nil && ![name isKindOfClass:[NSString class]]) {
      return [NSString stringWithFormat:@"%@.name: expected a string", place];
    }
    if (IsGroupChat(user) != groups) {
      return [NSString stringWithFormat:@"%@.user: %@", place,
                                        groups ? @"a group chat's user name ends in @chatroom"
                                               : @"a user name ending in @chatroom belongs under groups"];
    }
    if (![book addUser:user name:name]) {
      return [NSString stringWithFormat:@"%@.user: %@ is listed already", place, user];
    }
  }
  return nil;
}

/* One setting of ParseSettings; nil, or its problem. */
static NSString *ParseSetting(NSDictionary *object, NSString *name, AddressBook *book, NSString *field,
                              NSMutableDictionary *into, NSMutableDictionary *givenAs, BOOL nullIsAbsent,
                              ScenarioDocument *document, NSArray *path);

/* Settings by name or key, each given once: a key beside its name is one setting twice.
 * Every problem goes to `mistakes`; returns the first (nil when there is none). */
static NSString *ParseSettings(id object, AddressBook *book, NSString *field, NSMutableDictionary *into, BOOL nullIsAbsent,
                               ScenarioDocument *document, NSArray *path, NSMutableArray *mistakes)
{
  if (![object isKindOfClass:[NSDictionary class]]) {
    NSString *problem = [NSString stringWithFormat:@"%@: expected an object of settings (%@)", field, StoredSettingNames()];
    [mistakes addObject:problem];
    return problem;
  }
  NSArray *names = document != nil ? [document keysOf:path] : [object allKeys];
  NSMutableDictionary *givenAs = [NSMutableDictionary dictionary];
  NSString *first = nil;
  for (NSString *name in names) {
    NSString *problem = ParseSetting(object, name, book, field, into, givenAs, nullIsAbsent, document, path);
    if (problem != nil) {
      [mistakes addObject:problem];
      first = first != nil ? first : problem;
    }
  }
  return first;
}

static NSString *ParseSetting(NSDictionary *object, NSString *name, AddressBook *book, NSString *field,
                              NSMutableDictionary *into, NSMutableDictionary *givenAs, BOOL nullIsAbsent,
                              ScenarioDocument *document, NSArray *path)
{
  {
    NSString *place = [NSString stringWithFormat:@"%@.%@", field, name];
    const StoredSetting *setting = FindStoredSetting(name);
    if (setting == NULL) {
      NSString *nearest = NearestField(name, [StoredSettingNames() componentsSeparatedByString:@", "]);
      return [NSString stringWithFormat:@"%@: no such setting%@ (known: %@)", place,
                                        nearest != nil ? [NSString stringWithFormat:@": did you mean %@?", nearest] : @"",
                                        StoredSettingNames()];
    }
    NSValue *key = [NSValue valueWithPointer:setting];
    id raw = [object objectForKey:name];
    NSString *earlier = [givenAs objectForKey:key];
    if (earlier != nil) {
      BOOL same = [[object objectForKey:earlier] isEqual:raw] && IsJSONBool(raw) == IsJSONBool([object objectForKey:earlier]);
      return [NSString stringWithFormat:@"%@ (%@): the same setting as %@.%@ (%@)%@: give it once", place,
                                        [document positionOf:[path arrayByAddingObject:name]], field, earlier,
                                        [document positionOf:[path arrayByAddingObject:earlier]],
                                        same ? @"" : @", with another value"];
    }
    [givenAs setObject:name forKey:key];
    NSString *why = nil;
    id value = (nullIsAbsent && raw == [NSNull null]) ? (id)[NSNull null]
               : (setting->isList || IsJSONBool(raw)) ? ParseSettingJSON(setting, raw, book, &why)
                                                      : nil;
    if (value == nil) {
      if ([why hasPrefix:@"["]) {
        return [place stringByAppendingString:why];
      }
      return [NSString stringWithFormat:@"%@: %@", place, why != nil ? why : @"expected true or false"];
    }
    [into setObject:value forKey:key];
  }
  return nil;
}

/* Several mistakes as one report, one a line. */
static NSString *Report(NSArray *mistakes)
{
  if ([mistakes count] == 1) {
    return [mistakes objectAtIndex:0];
  }
  return [NSString stringWithFormat:@"%lu mistakes:\n  %@", (unsigned long)[mistakes count],
                                    [mistakes componentsJoinedByString:@"\n  "]];
}

+ (Scenario *)scenarioFromData:(NSData *)data error:(NSString **)error
{
  ScenarioDocument *document = [ScenarioDocument documentWithData:data error:error];
  if (document == nil) {
    return nil;
  }
  id top = [document value];
  if (![top isKindOfClass:[NSDictionary class]]) {
    *error = @"the file must hold one JSON object";
    return nil;
  }
  /* Every part is checked, whatever an earlier one held, so one run names every mistake. */
  NSMutableArray *mistakes = [NSMutableArray array];
  NSArray *fields = [NSArray arrayWithObjects:@"description", @"contacts", @"groups", @"settings", @"pluginManager",
                                              @"steps", nil];
  NSArray *unknown = UnknownKeys(top, fields, @"the file");
  if (unknown != nil) {
    [mistakes addObjectsFromArray:unknown];
  }
  id description = [top objectForKey:@"description"];
  if (description != nil && ![description isKindOfClass:[NSString class]]) {
    [mistakes addObject:@"description: expected a string"];
  }
  id pluginManager = [top objectForKey:@"pluginManager"];
  if (pluginManager != nil && !IsJSONBool(pluginManager)) {
    [mistakes addObject:@"pluginManager: expected true or false"];
  }
  Scenario *scenario = [[[Scenario alloc] init] autorelease];
  scenario->document = [document retain];
  BOOL ownBook = [top objectForKey:@"contacts"] != nil || [top objectForKey:@"groups"] != nil;
  scenario->book = [(ownBook ? [[[AddressBook alloc] init] autorelease] : [AddressBook builtIn]) retain];
  scenario->pluginManager = [pluginManager boolValue];
  AddPeople(scenario->book, [top objectForKey:@"contacts"], @"contacts", NO, mistakes);
  AddPeople(scenario->book, [top objectForKey:@"groups"], @"groups", YES, mistakes);
  NSMutableDictionary *settings = [NSMutableDictionary dictionary];
  id settingsObject = [top objectForKey:@"settings"];
  if (settingsObject != nil) {
    ParseSettings(settingsObject, scenario->book, @"settings", settings, NO, document,
                  [NSArray arrayWithObject:@"settings"], mistakes);
  }
  scenario->settings = [settings retain];
  NSMutableArray *warnings = [NSMutableArray array];
  NSArray *given = [settings count] > 0 ? [document keysOf:[NSArray arrayWithObject:@"settings"]] : [NSArray array];
  for (NSString *name in given) {
    const StoredSetting *setting = FindStoredSetting(name);
    id value = setting != NULL ? [settings objectForKey:[NSValue valueWithPointer:setting]] : nil;
    if ([value isKindOfClass:[NSArray class]]) {
      [warnings addObjectsFromArray:ListWarnings(setting, value, scenario->book,
                                                 [@"settings." stringByAppendingString:name])];
    }
  }
  scenario->warnings = [warnings retain];

  id steps = [top objectForKey:@"steps"];
  if (![steps isKindOfClass:[NSArray class]]) {
    [mistakes addObject:@"steps: expected an array of commands (strings) and {\"expect\": {...}} objects"];
    steps = nil;
  }
  /* Steps are checked against a copy of the book, so an `add` step counts for later ones. */
  AppSession *checking = [[[AppSession alloc] init] autorelease];
  checking->book = [[AddressBook bookWithEntries:[scenario->book entries]] retain];
  NSUInteger i;
  for (i = 0; i < [steps count]; i++) {
    id step = [steps objectAtIndex:i];
    NSString *problem;
    if ([step isKindOfClass:[NSString class]]) {
      problem = RunCommandLine(checking, step, YES);
    } else if ([step isKindOfClass:[NSDictionary class]]) {
      NSString *stray = UnknownKey(step, [NSArray arrayWithObject:@"expect"], @"step");
      problem = stray == nil && [step objectForKey:@"expect"] != nil
                    ? CheckExpectation([step objectForKey:@"expect"], checking->book, document,
                                       [NSArray arrayWithObjects:@"steps", [NSNumber numberWithUnsignedLong:i],
                                                                 @"expect", nil])
                    : [@"expected {\"expect\": {...}}" stringByAppendingString:stray != nil
                                                                                 ? [@"; " stringByAppendingString:stray]
                                                                                 : @""];
    } else {
      problem = @"expected a command (a string) or {\"expect\": {...}}";
    }
    if (problem != nil) {
      [mistakes addObject:[NSString stringWithFormat:@"steps[%lu]: %@", (unsigned long)i, problem]];
    }
  }
  if ([mistakes count] > 0) {
    *error = Report(mistakes);
    return nil;
  }
  scenario->steps = [steps retain];
  return scenario;
}

@end

static BOOL IsStringArray(id value)
{
  if (![value isKindOfClass:[NSArray class]]) {
    return NO;
  }
  for (id item in value) {
    if (![item isKindOfClass:[NSString class]]) {
      return NO;
    }
  }
  return YES;
}

NSString *CheckExpectation(id expectation, AddressBook *book, ScenarioDocument *document, NSArray *path)
{
  if (![expectation isKindOfClass:[NSDictionary class]] || [expectation count] == 0) {
    return @"expect: expected an object with chat, reached, dropped, notices, notInChat, title, screen, notOnScreen "
           @"or stored";
  }
  NSArray *fields = [NSArray arrayWithObjects:@"chat", @"reached", @"dropped", @"notices", @"notInChat", @"title",
                                              @"screen", @"notOnScreen", @"stored", nil];
  NSString *unknown = UnknownKey(expectation, fields, @"expect");
  if (unknown != nil) {
    return unknown;
  }
  id chat = [expectation objectForKey:@"chat"];
  BOOL aboutChat = [expectation objectForKey:@"reached"] != nil || [expectation objectForKey:@"dropped"] != nil ||
                   [expectation objectForKey:@"notices"] != nil || [expectation objectForKey:@"notInChat"] != nil;
  if (aboutChat != (chat != nil)) {
    return chat != nil ? @"expect.chat: say what is expected in it (reached, dropped, notices, notInChat)"
                       : @"expect: reached, dropped, notices and notInChat need the chat they are about (\"chat\": NAME)";
  }
  if (chat != nil) {
    NSString *why = nil;
    if (![chat isKindOfClass:[NSString class]]) {
      return @"expect.chat: expected a name (a string)";
    }
    if ([book resolve:chat error:&why] == nil) {
      return [@"expect.chat: " stringByAppendingString:why];
    }
  }
  for (NSString *field in
       [NSArray arrayWithObjects:@"reached", @"dropped", @"notices", @"notInChat", @"screen", @"notOnScreen", nil]) {
    id value = [expectation objectForKey:field];
    if (value != nil && !IsStringArray(value)) {
      return [NSString stringWithFormat:@"expect.%@: expected an array of strings", field];
    }
  }
  id title = [expectation objectForKey:@"title"];
  if (title != nil && ![title isKindOfClass:[NSString class]]) {
    return @"expect.title: expected a string";
  }
  id stored = [expectation objectForKey:@"stored"];
  if (stored != nil) {
    NSMutableDictionary *ignored = [NSMutableDictionary dictionary];
    return ParseSettings(stored, book, @"expect.stored", ignored, YES, document, [path arrayByAddingObject:@"stored"],
                         [NSMutableArray array]);
  }
  return nil;
}

static NSString *Listed(NSArray *items)
{
  NSMutableArray *quoted = [NSMutableArray array];
  for (NSString *item in items) {
    [quoted addObject:[NSString stringWithFormat:@"\"%@\"", item]];
  }
  return [NSString stringWithFormat:@"[%@]", [quoted componentsJoinedByString:@", "]];
}

static NSString *UnmetChat(NSDictionary *expectation, AppSession *session)
{
  NSString *chat = [session->book resolve:[expectation objectForKey:@"chat"] error:NULL];
  NSDictionary *report = [session->delivery reportForChat:chat];
  for (NSString *field in [NSArray arrayWithObjects:@"reached", @"dropped", nil]) {
    NSArray *wanted = [expectation objectForKey:field];
    NSArray *got = [report objectForKey:field];
    if (wanted != nil && ![wanted isEqualToArray:got]) {
      return [NSString stringWithFormat:@"chat %@, %@: expected %@, got %@", [session->book describe:chat],
                                        [field isEqual:@"reached"] ? @"reached the host" : @"dropped", Listed(wanted),
                                        Listed(got)];
    }
  }
  NSArray *wanted = [expectation objectForKey:@"notices"];
  NSArray *got = [report objectForKey:@"notices"];
  BOOL same = wanted == nil || [wanted count] == [got count];
  NSUInteger i;
  for (i = 0; same && wanted != nil && i < [wanted count]; i++) {
    same = [[got objectAtIndex:i] rangeOfString:[wanted objectAtIndex:i]].location != NSNotFound;
  }
  if (!same) {
    return [NSString stringWithFormat:@"chat %@, local notices: expected %@ (each a part of one notice), got %@",
                                      [session->book describe:chat], Listed(wanted), Listed(got)];
  }
  /* What the chat shows its user: the messages that reached the host and the notices. */
  NSArray *shown = [[report objectForKey:@"reached"] arrayByAddingObjectsFromArray:got];
  for (NSString *absent in [expectation objectForKey:@"notInChat"]) {
    for (NSString *item in shown) {
      if ([item rangeOfString:absent].location != NSNotFound) {
        return [NSString stringWithFormat:@"chat %@ shows \"%@\", expected nothing with \"%@\" in it",
                                          [session->book describe:chat], item, absent];
      }
    }
  }
  return nil;
}

static NSString *UnmetScreen(NSDictionary *expectation)
{
  NSString *drawn = TakeCString(sim_ui_draw());
  NSString *title = TakeCString(sim_ui_top_title());
  id wantedTitle = [expectation objectForKey:@"title"];
  if (wantedTitle != nil && ![wantedTitle isEqual:title]) {
    return [NSString stringWithFormat:@"the top screen is \"%@\", not \"%@\"", title, wantedTitle];
  }
  NSMutableSet *lines = [NSMutableSet set];
  NSCharacterSet *space = [NSCharacterSet whitespaceCharacterSet];
  for (NSString *line in [drawn componentsSeparatedByString:@"\n"]) {
    [lines addObject:[line stringByTrimmingCharactersInSet:space]];
  }
  for (NSString *wanted in [expectation objectForKey:@"screen"]) {
    if (![lines containsObject:[wanted stringByTrimmingCharactersInSet:space]]) {
      return [NSString stringWithFormat:@"the screen shows no line \"%@\"; it shows:\n%@", wanted, drawn];
    }
  }
  for (NSString *absent in [expectation objectForKey:@"notOnScreen"]) {
    for (NSString *line in lines) {
      if ([line rangeOfString:absent].location != NSNotFound) {
        return [NSString stringWithFormat:@"the screen shows \"%@\", expected no line with \"%@\" in it; it shows:\n%@",
                                          line, absent, drawn];
      }
    }
  }
  return nil;
}

static NSString *UnmetStored(NSDictionary *stored, AppSession *session)
{
  NSMutableDictionary *wanted = [NSMutableDictionary dictionary];
  ParseSettings(stored, session->book, @"expect.stored", wanted, YES, nil, nil, [NSMutableArray array]);
  for (NSValue *key in wanted) {
    const StoredSetting *setting = [key pointerValue];
    id expected = [wanted objectForKey:key];
    id actual = nil;
    BOOL same = NO;
    /* A stored value that raises when read (a host whose stored lists do) fails the
     * expectation, saying so, rather than ending the run. */
    @try {
      actual = StoredValue(setting);
      same = expected == [NSNull null] ? actual == nil
             : setting->isList         ? [actual isEqual:expected]
                                       : actual != nil && [actual boolValue] == [expected boolValue];
    } @catch (NSException *e) {
      return [NSString stringWithFormat:@"stored %s: cannot be read (%@)", setting->key, [e reason]];
    }
    if (!same) {
      return [NSString stringWithFormat:@"stored %s: expected %@, got %@", setting->key,
                                        expected == [NSNull null] ? @"(absent)" : DescribeValue(expected),
                                        DescribeValue(actual)];
    }
  }
  return nil;
}

NSString *Unmet(NSDictionary *expectation, AppSession *session)
{
  NSString *unmet = nil;
  if ([expectation objectForKey:@"chat"] != nil) {
    unmet = UnmetChat(expectation, session);
  }
  if (unmet == nil && ([expectation objectForKey:@"title"] != nil || [expectation objectForKey:@"screen"] != nil ||
                       [expectation objectForKey:@"notOnScreen"] != nil)) {
    unmet = UnmetScreen(expectation);
  }
  if (unmet == nil && [expectation objectForKey:@"stored"] != nil) {
    unmet = UnmetStored([expectation objectForKey:@"stored"], session);
  }
  return unmet;
}
