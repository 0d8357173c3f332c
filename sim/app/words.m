#import "words.h"

#include <stdlib.h>

NSString *const NameQuotingRule = @"a name with spaces goes in double quotes";

/* A finished word: a bare | stands for the separator. */
static id Word(const unichar *chars, NSUInteger length, BOOL quoted)
{
  if (!quoted && length == 1 && chars[0] == '|') {
    return [NSNull null];
  }
  return [NSString stringWithCharacters:chars length:length];
}

NSArray *SplitWords(NSString *line, NSString **error)
{
  return SplitWordsAt(line, error, NULL);
}

NSArray *SplitWordsAt(NSString *line, NSString **error, NSMutableArray *starts)
{
  /* Characters are copied out once and words made from a buffer: a line of millions of
   * characters costs a few passes, not an object per character. */
  NSUInteger length = [line length];
  unichar *chars = malloc(sizeof(unichar) * (length + 1));
  unichar *word = malloc(sizeof(unichar) * (length + 1));
  [line getCharacters:chars range:NSMakeRange(0, length)];
  NSMutableArray *words = [NSMutableArray array];
  NSUInteger i, used = 0;
  BOOL started = NO, quoted = NO, wasQuoted = NO;
  for (i = 0; i < length; i++) {
    unichar c = chars[i];
    if (quoted) {
      if (c == '\\' && i + 1 < length && chars[i + 1] == '"') {
        word[used++] = '"';
        i++;
      } else if (c == '"') {
        quoted = NO;
      } else {
        word[used++] = c;
      }
      continue;
    }
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (started) {
        [words addObject:Word(word, used, wasQuoted)];
      }
      started = NO;
      used = 0;
      continue;
    }
    if (!started) {
      started = YES;
      wasQuoted = NO;
      [starts addObject:[NSNumber numberWithUnsignedInteger:i]];
    }
    if (c == '"') {
      quoted = YES;
      wasQuoted = YES;
    } else {
      word[used++] = c;
    }
  }
  if (started && (!quoted || starts != nil)) {
    [words addObject:Word(word, used, wasQuoted)];
  }
  free(chars);
  free(word);
  if (quoted) {
    if (error != NULL) {
      *error = @"a quote (\") is not closed";
    }
    if (starts == nil) {
      return nil;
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

NSString *QuotedWord(NSString *word)
{
  NSCharacterSet *special = [NSCharacterSet characterSetWithCharactersInString:@" \t\r\n\""];
  if ([word rangeOfCharacterFromSet:special].location == NSNotFound && ![word isEqualToString:@"|"] &&
      [word length] > 0) {
    return word;
  }
  return [NSString stringWithFormat:@"\"%@\"", [word stringByReplacingOccurrencesOfString:@"\"" withString:@"\\\""]];
}

NSString *WithQuotingRule(NSString *problem, NSString *name)
{
  return [NSString stringWithFormat:@"%@; %@: %@", problem, NameQuotingRule, QuotedWord(name)];
}
