#import "SimScreen.h"

static BOOL Flag(NSDictionary *row, NSString *key)
{
  id value = [row objectForKey:key];
  return [value respondsToSelector:@selector(boolValue)] && [value boolValue];
}

static void AppendIndented(NSMutableString *text, NSString *prefix, NSString *value)
{
  for (NSString *line in [value componentsSeparatedByString:@"\n"]) {
    [text appendFormat:@"%@%@\n", prefix, line];
  }
}

static void AppendRow(NSMutableString *text, NSDictionary *row)
{
  NSString *kind = [row objectForKey:@"kind"];
  NSString *title = SimShownText([row objectForKey:@"title"]);
  NSMutableString *line = [NSMutableString stringWithString:@"  "];
  if ([kind isEqualToString:@"check"]) {
    [line appendFormat:@"[%@] %@", Flag(row, @"checked") ? @"x" : @" ", title];
  } else {
    [line appendString:title];
  }
  if ([kind isEqualToString:@"switch"]) {
    [line appendString:Flag(row, @"on") ? @"  [on]" : @"  [off]"];
  }
  NSString *right = [row objectForKey:@"right"];
  if (right != nil) {
    [line appendFormat:@"  %@", SimShownText(right)];
  }
  if (Flag(row, @"disclosure")) {
    [line appendString:@" >"];
  }
  /* A line break inside a row would read as a second row. */
  [text appendFormat:@"%@\n", [line stringByReplacingOccurrencesOfString:@"\n" withString:@"\\n"]];
}

NSString *SimDrawModel(NSDictionary *model)
{
  if ([model objectForKey:@"alert"] != nil) {
    return SimDrawAlert([model objectForKey:@"alert"]);
  }
  NSMutableString *text = [NSMutableString string];
  [text appendFormat:@"title: %@\n", SimShownText([model objectForKey:@"title"])];
  if ([model objectForKey:@"back"] != nil) {
    [text appendFormat:@"back: %@\n", SimShownText([model objectForKey:@"back"])];
  }
  if ([model objectForKey:@"right"] != nil) {
    [text appendFormat:@"right: %@\n", SimShownText([model objectForKey:@"right"])];
  }
  for (NSDictionary *section in [model objectForKey:@"sections"]) {
    [text appendString:@"\n"];
    id header = [section objectForKey:@"header"];
    if (header != nil) {
      AppendIndented(text, @"# ", SimShownText(header));
    } else {
      [text appendString:@"#\n"];
    }
    for (NSDictionary *row in [section objectForKey:@"rows"]) {
      AppendRow(text, row);
    }
    id footer = [section objectForKey:@"footer"];
    if (footer != nil) {
      AppendIndented(text, @"  ~ ", SimShownText(footer));
    }
  }
  return text;
}
