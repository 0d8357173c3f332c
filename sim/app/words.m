#import "words.h"

NSArray *SplitWords(NSString *line, NSString **error)
{
  NSMutableArray *words = [NSMutableArray array];
  NSMutableString *word = nil;
  BOOL quoted = NO, wasQuoted = NO;
  NSUInteger i, length = [line length];
  for (i = 0; i <= length; i++) {
    unichar c = i < length ? [line characterAtIndex:i] : ' ';
    if (quoted && i == length) {
      if (error != NULL) {
        *error = @"a quote (\") is not closed";
      }
      return nil;
    }
    if (quoted) {
      if (c == '\\' && i + 1 < length && [line characterAtIndex:i + 1] == '"') {
        [word appendString:@"\""];
        i++;
      } else if (c == '"') {
        quoted = NO;
      } else {
        [word appendString:[line substringWithRange:NSMakeRange(i, 1)]];
      }
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (word != nil) {
        [words addObject:(!wasQuoted && [word isEqualToString:@"|"]) ? (id)[NSNull null] : (id)word];
        word = nil;
      }
      continue;
    }
    if (word == nil) {
      word = [NSMutableString string];
      wasQuoted = NO;
    }
    if (c == '"') {
      quoted = YES;
      wasQuoted = YES;
    } else {
      [word appendString:[line substringWithRange:NSMakeRange(i, 1)]];
    }
  }
  return words;
}

NSString *JoinWords(NSArray *words)
{
  NSMutableArray *shown = [NSMutableArray array];
  for (id word in words) {
    [shown addObject:word == [NSNull null] ? @"|" : word];
  }
  return [shown componentsJoinedByString:@" "];
}
