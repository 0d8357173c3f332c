#import "scenario_json.h"

#include <jansson.h>
#include <stdlib.h>
#include <string.h>

/* A scenario nests five levels at most (steps, an expectation, stored, a list); anything far
 * deeper is a mistake, refused before it costs anything. */
static const int MaximumDepth = 32;

BOOL IsJSONBool(id value)
{
  /* Booleans are made with numberWithBool:, whose type is BOOL's; integers never have it. */
  return [value isKindOfClass:[NSNumber class]] && strcmp([value objCType], @encode(BOOL)) == 0;
}

/* Foundation objects for `json`; nil when it nests deeper than the limit. */
static id Converted(json_t *json, int depth)
{
  if (depth > MaximumDepth) {
    return nil;
  }
  switch (json_typeof(json)) {
  case JSON_OBJECT: {
    NSMutableDictionary *object = [NSMutableDictionary dictionary];
    const char *key;
    json_t *member;
    json_object_foreach(json, key, member) {
      id value = Converted(member, depth + 1);
      if (value == nil) {
        return nil;
      }
      [object setObject:value forKey:[NSString stringWithUTF8String:key]];
    }
    return object;
  }
  case JSON_ARRAY: {
    NSMutableArray *array = [NSMutableArray array];
    size_t i;
    json_t *item;
    json_array_foreach(json, i, item) {
      id value = Converted(item, depth + 1);
      if (value == nil) {
        return nil;
      }
      [array addObject:value];
    }
    return array;
  }
  case JSON_STRING:
    return [[[NSString alloc] initWithBytes:json_string_value(json)
                                     length:json_string_length(json)
                                   encoding:NSUTF8StringEncoding] autorelease];
  case JSON_INTEGER:
    return [NSNumber numberWithLongLong:json_integer_value(json)];
  case JSON_REAL:
    return [NSNumber numberWithDouble:json_real_value(json)];
  case JSON_TRUE:
    return [NSNumber numberWithBool:YES];
  case JSON_FALSE:
    return [NSNumber numberWithBool:NO];
  default:
    return [NSNull null];
  }
}

/* --- places in the text: the document is known to be valid, so a plain scan finds them --- */

static size_t SkipSpace(const char *text, size_t at, size_t length)
{
  while (at < length && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) {
    at++;
  }
  return at;
}

static size_t SkipString(const char *text, size_t at, size_t length)
{
  for (at++; at < length && text[at] != '"'; at++) {
    if (text[at] == '\\') {
      at++;
    }
  }
  return at + 1;
}

static size_t SkipValue(const char *text, size_t at, size_t length)
{
  if (text[at] == '"') {
    return SkipString(text, at, length);
  }
  if (text[at] == '{' || text[at] == '[') {
    size_t open = 0;
    while (at < length) {
      char c = text[at];
      if (c == '"') {
        at = SkipString(text, at, length);
        continue;
      }
      open += (c == '{' || c == '[');
      open -= (c == '}' || c == ']');
      at++;
      if (open == 0) {
        return at;
      }
    }
    return at;
  }
  while (at < length && strchr(",]} \t\r\n", text[at]) == NULL) {
    at++;
  }
  return at;
}

/* Where the value at `path` starts (its key's quote inside an object); length when absent. */
static size_t Locate(const char *text, size_t length, NSArray *path)
{
  size_t at = SkipSpace(text, 0, length);
  NSUInteger step;
  for (step = 0; step < [path count]; step++) {
    id component = [path objectAtIndex:step];
    BOOL last = step + 1 == [path count];
    BOOL byKey = [component isKindOfClass:[NSString class]];
    if (at >= length || text[at] != (byKey ? '{' : '[')) {
      return length;
    }
    NSUInteger index = 0;
    at = SkipSpace(text, at + 1, length);
    for (;;) {
      if (at >= length || text[at] == '}' || text[at] == ']') {
        return length;
      }
      size_t start = at;
      BOOL found;
      if (byKey) {
        size_t keyEnd = SkipString(text, at, length);
        json_t *key = json_loadb(text + at, keyEnd - at, JSON_DECODE_ANY, NULL);
        found = key != NULL && strcmp(json_string_value(key), [component UTF8String]) == 0;
        json_decref(key);
        at = SkipSpace(text, SkipSpace(text, keyEnd, length) + 1, length); /* past ':' */
      } else {
        found = index == [component unsignedIntegerValue];
      }
      if (found) {
        if (last) {
          return start;
        }
        break;
      }
      at = SkipSpace(text, SkipValue(text, at, length), length);
      if (at < length && text[at] == ',') {
        at = SkipSpace(text, at + 1, length);
      }
      index++;
    }
  }
  return at;
}

static NSString *LineAndColumn(const char *text, size_t offset)
{
  size_t line = 1, column = 1, i;
  for (i = 0; i < offset; i++) {
    if (text[i] == '\n') {
      line++;
      column = 1;
    } else if (((unsigned char)text[i] & 0xC0) != 0x80) {
      column++; /* characters, not bytes, as jansson counts them */
    }
  }
  return [NSString stringWithFormat:@"line %lu, column %lu", (unsigned long)line, (unsigned long)column];
}

@implementation ScenarioDocument

- (void)dealloc
{
  [_bytes release];
  [_value release];
  json_decref((json_t *)_root);
  [super dealloc];
}

/* The deepest path into `json` beyond the limit: the first value nested too deep. */
static NSArray *TooDeep(json_t *json, int depth)
{
  if (depth > MaximumDepth) {
    return [NSArray array];
  }
  if (json_is_object(json)) {
    const char *key;
    json_t *member;
    json_object_foreach(json, key, member) {
      NSArray *below = TooDeep(member, depth + 1);
      if (below != nil) {
        return [[NSArray arrayWithObject:[NSString stringWithUTF8String:key]] arrayByAddingObjectsFromArray:below];
      }
    }
  } else if (json_is_array(json)) {
    size_t i;
    json_t *item;
    json_array_foreach(json, i, item) {
      NSArray *below = TooDeep(item, depth + 1);
      if (below != nil) {
        return [[NSArray arrayWithObject:[NSNumber numberWithUnsignedLong:i]] arrayByAddingObjectsFromArray:below];
      }
    }
  }
  return nil;
}

+ (ScenarioDocument *)documentWithData:(NSData *)data error:(NSString **)error
{
  if ([data length] == 0) {
    *error = @"the file is empty: a scenario is one JSON object, {\"steps\": [...]} at the least";
    return nil;
  }
  json_error_t problem;
  json_t *root = json_loadb([data bytes], [data length], JSON_REJECT_DUPLICATES, &problem);
  if (root == NULL) {
    *error = [NSString stringWithFormat:@"line %d, column %d: not valid JSON: %s", problem.line, problem.column,
                                        problem.text];
    return nil;
  }
  ScenarioDocument *document = [[[ScenarioDocument alloc] init] autorelease];
  document->_root = root;
  document->_bytes = [data retain];
  document->_value = [Converted(root, 0) retain];
  if (document->_value == nil) {
    NSArray *path = TooDeep(root, 0);
    *error = [NSString stringWithFormat:@"%@: nested deeper than %d levels (a scenario needs five)",
                                        [document positionOf:path], MaximumDepth];
    return nil;
  }
  return document;
}

- (id)value
{
  return _value;
}

- (NSString *)positionOf:(NSArray *)path
{
  size_t offset = Locate([_bytes bytes], [_bytes length], path);
  return offset < [_bytes length] ? LineAndColumn([_bytes bytes], offset) : nil;
}

static json_t *ValueAt(json_t *json, NSArray *path)
{
  for (id component in path) {
    json = [component isKindOfClass:[NSString class]] ? json_object_get(json, [component UTF8String])
                                                      : json_array_get(json, [component unsignedIntegerValue]);
  }
  return json;
}

- (NSArray *)keysOf:(NSArray *)path
{
  json_t *json = ValueAt((json_t *)_root, path);
  if (!json_is_object(json)) {
    return nil;
  }
  NSMutableArray *keys = [NSMutableArray array];
  const char *key;
  json_t *member;
  json_object_foreach(json, key, member) {
    [keys addObject:[NSString stringWithUTF8String:key]];
  }
  return keys;
}

- (NSString *)textOf:(NSArray *)path
{
  json_t *json = ValueAt((json_t *)_root, path);
  char *dumped = json != NULL ? json_dumps(json, JSON_ENCODE_ANY | JSON_PRESERVE_ORDER) : NULL;
  NSString *text = dumped != NULL ? [NSString stringWithUTF8String:dumped] : nil;
  free(dumped);
  return text;
}

@end
