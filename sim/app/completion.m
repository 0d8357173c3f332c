#import "completion.h"
#import "address_book.h"
#import "app.h"
#import "commands.h"
#import "stored_settings.h"
#include "sim_ui.h"

#include <editline/readline.h>
#include <stdlib.h>
#include <string.h>

/* What a command's argument is completed from. */
typedef enum {
  FromWords,        /* the command's own words, in `words` */
  FromScreenTitles, /* rows and bar buttons of the top screen */
  FromSwitchTitles, /* switch rows of the top screen */
  FromPickerTitles, /* check rows of the top screen */
  FromNames,        /* the address book */
} ArgumentSource;

static const struct {
  const char *command;
  ArgumentSource source;
  BOOL oneWord; /* only the first word after the command, not the rest of the line */
  const char *words;
} Arguments[] = {
  {"open", FromWords, YES, "settings velmute plugins"},
  {"tap", FromScreenTitles, NO, NULL},
  {"flip", FromSwitchTitles, NO, NULL},
  {"tick", FromPickerTitles, NO, NULL},
  {"untick", FromPickerTitles, NO, NULL},
  {"contact", FromNames, NO, NULL},
  {"chat", FromNames, NO, NULL},
  {"send", FromNames, YES, NULL},
  {"batch", FromNames, YES, NULL},
  {"screenshot", FromWords, YES, "settings velmute picker plugins contact chat --png"},
  {"store", FromWords, YES, NULL}, /* the setting names */
  {"add", FromWords, YES, "friend group"},
};

static AppSession *completingSession;

/* Whether `text` begins with `start`; Foundation's hasPrefix: says NO for an empty start. */
static BOOL StartsWith(NSString *text, NSString *start)
{
  return [start length] == 0 || [text hasPrefix:start];
}

/* A name as a command line must give it: in quotes when it holds a space, a quote, & or |. */
static NSString *Quoted(NSString *name)
{
  NSCharacterSet *special = [NSCharacterSet characterSetWithCharactersInString:@" \t\"&|"];
  if ([name rangeOfCharacterFromSet:special].location == NSNotFound) {
    return name;
  }
  return [NSString stringWithFormat:@"\"%@\"", [name stringByReplacingOccurrencesOfString:@"\""
                                                                                withString:@"\\\""]];
}

/* Titles of the top screen's rows of `kind` (nil: every kind), and with `buttons` its bar
 * buttons (an alert's buttons). */
static NSArray *ScreenTitles(NSString *kind, BOOL buttons)
{
  NSDictionary *model = [(id)sim_ui_model() autorelease];
  NSMutableArray *titles = [NSMutableArray array];
  for (NSDictionary *section in [model objectForKey:@"sections"]) {
    for (NSDictionary *row in [section objectForKey:@"rows"]) {
      if (kind == nil || [[row objectForKey:@"kind"] isEqual:kind]) {
        [titles addObject:[row objectForKey:@"title"]];
      }
    }
  }
  if (buttons) {
    /* An alert on top: its buttons. */
    for (NSDictionary *action in [[model objectForKey:@"alert"] objectForKey:@"actions"]) {
      [titles addObject:[action objectForKey:@"title"]];
    }
    NSString *side;
    for (side in [NSArray arrayWithObjects:@"back", @"right", nil]) {
      if ([model objectForKey:side] != nil) {
        [titles addObject:[model objectForKey:side]];
      }
    }
  }
  return titles;
}

/* Each contact by the name people know it by (its display name where no other contact has
 * it), and with `users` every user name too. */
static NSArray *BookNames(AppSession *session, BOOL users)
{
  NSCountedSet *shown = [NSCountedSet set];
  for (NSDictionary *entry in [session->book entries]) {
    [shown addObject:[session->book shownTitleOf:[entry objectForKey:@"user"]]];
  }
  NSMutableArray *names = [NSMutableArray array];
  for (NSDictionary *entry in [session->book entries]) {
    NSString *user = [entry objectForKey:@"user"];
    NSString *title = [session->book shownTitleOf:user];
    [names addObject:[shown countForObject:title] == 1 ? title : user];
    if (users && ![title isEqualToString:user]) {
      [names addObject:user];
    }
  }
  return names;
}

static NSArray *CommandWords(void)
{
  NSMutableArray *words = [NSMutableArray arrayWithArray:CommandNames()];
  [words addObject:@"exit"];
  return words;
}

static NSArray *Sources(AppSession *session, ArgumentSource source, const char *words, BOOL typing)
{
  switch (source) {
  case FromScreenTitles:
    return ScreenTitles(nil, YES);
  case FromSwitchTitles:
    return ScreenTitles(@"switch", NO);
  case FromPickerTitles:
    return ScreenTitles(@"check", NO);
  case FromNames:
    return BookNames(session, typing);
  case FromWords:
    break;
  }
  if (words == NULL) {
    return [StoredSettingNames() componentsSeparatedByString:@", "];
  }
  return [[NSString stringWithUTF8String:words] componentsSeparatedByString:@" "];
}

/* The first place at or after `from` that is a space or tab (with `space`) or is not one
 * (without); the line's length when there is none. */
static NSUInteger Find(NSString *line, NSUInteger from, BOOL space)
{
  NSUInteger i;
  for (i = from; i < [line length]; i++) {
    unichar c = [line characterAtIndex:i];
    if ((c == ' ' || c == '\t') == space) {
      return i;
    }
  }
  return [line length];
}

/* Whether `typed` has a word break outside quotes: past the first word. */
static BOOL BeyondOneWord(NSString *typed)
{
  BOOL quoted = NO;
  NSUInteger i;
  for (i = 0; i < [typed length]; i++) {
    unichar c = [typed characterAtIndex:i];
    if (c == '\\' && quoted) {
      i++;
    } else if (c == '"') {
      quoted = !quoted;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      return YES;
    }
  }
  return NO;
}

NSArray *CompletionCandidates(AppSession *session, NSString *beforeCursor, NSUInteger *start)
{
  NSUInteger commandStart = Find(beforeCursor, 0, NO);
  NSUInteger commandEnd = Find(beforeCursor, commandStart, YES);
  NSArray *sources = nil;
  BOOL quote = NO;
  if (commandEnd == [beforeCursor length]) {
    *start = commandStart;
    sources = CommandWords();
  } else {
    NSString *command = [beforeCursor substringWithRange:NSMakeRange(commandStart, commandEnd - commandStart)];
    *start = Find(beforeCursor, commandEnd, NO);
    NSString *typed = [beforeCursor substringFromIndex:*start];
    size_t i;
    for (i = 0; i < sizeof Arguments / sizeof Arguments[0]; i++) {
      if ([command isEqualToString:[NSString stringWithUTF8String:Arguments[i].command]] &&
          !(Arguments[i].oneWord && BeyondOneWord(typed))) {
        sources = Sources(session, Arguments[i].source, Arguments[i].words, [typed length] > 0);
        quote = Arguments[i].source != FromWords;
      }
    }
  }
  NSString *typed = [beforeCursor substringFromIndex:*start];
  BOOL inQuotes = [typed hasPrefix:@"\""];
  BOOL severalWords = !inQuotes && [typed rangeOfString:@" "].location != NSNotFound;
  NSMutableArray *candidates = [NSMutableArray array];
  for (NSString *source in sources) {
    NSString *quoted = quote ? Quoted(source) : source;
    /* A quote typed: the quoted name goes on. Several words typed without one ("Promo B"):
     * the name goes on as typed. One word: the name as it must be written replaces it. */
    NSString *candidate = inQuotes ? quoted : severalWords ? source : quoted;
    BOOL matches = StartsWith(inQuotes ? quoted : source, typed);
    if (matches && ![candidates containsObject:candidate]) {
      [candidates addObject:candidate];
    }
  }
  return [candidates sortedArrayUsingSelector:@selector(compare:)];
}

/* ---- libedit */

static char *Copy(NSString *text)
{
  return strdup([text UTF8String]);
}

/* The longest start every candidate shares. */
static NSString *SharedStart(NSArray *candidates)
{
  NSString *shared = [candidates objectAtIndex:0];
  for (NSString *candidate in candidates) {
    shared = [shared commonPrefixWithString:candidate options:NSLiteralSearch];
  }
  return shared;
}

/* How many bytes the first `characters` characters of the UTF-8 `text` take: libedit counts
 * the cursor's place in characters, its line buffer holds bytes. */
static NSUInteger BytesOfCharacters(const char *text, int characters)
{
  NSUInteger bytes = 0;
  int seen = 0;
  for (; text[bytes] != '\0'; bytes++) {
    if (((unsigned char)text[bytes] & 0xC0) != 0x80 && seen++ == characters) {
      break;
    }
  }
  return bytes;
}

/* libedit hands the word before the cursor (split at spaces only) and expects what replaces
 * it: matches[0] the text to put in, then every candidate to list. An argument may span
 * several words ("Promo B"), so each candidate is cut to the part from the word on. */
static char **Complete(const char *text, int start, int end)
{
  (void)start;
  (void)end;
  rl_attempted_completion_over = 1; /* never fall back to file names */
  NSAutoreleasePool *pool = [[NSAutoreleasePool alloc] init];
  NSString *line = [[[NSString alloc] initWithBytes:rl_line_buffer length:BytesOfCharacters(rl_line_buffer, rl_point)
                                           encoding:NSUTF8StringEncoding] autorelease];
  NSString *word = [NSString stringWithUTF8String:text];
  char **matches = NULL;
  NSUInteger argumentStart = 0;
  NSArray *candidates = line != nil && word != nil ? CompletionCandidates(completingSession, line, &argumentStart) : nil;
  NSUInteger wordStart = [line length] - [word length];
  if ([candidates count] > 0 && wordStart >= argumentStart) {
    NSUInteger cut = wordStart - argumentStart;
    NSMutableArray *parts = [NSMutableArray array];
    for (NSString *candidate in candidates) {
      if ([candidate length] >= cut) {
        [parts addObject:[candidate substringFromIndex:cut]];
      }
    }
    if ([parts count] > 0) {
      matches = calloc([parts count] + 2, sizeof *matches);
      NSString *shared = [parts count] == 1 ? [parts objectAtIndex:0] : SharedStart(parts);
      /* Candidates that differ in their quoting share less than is typed: keep the word. */
      matches[0] = Copy([parts count] == 1 || StartsWith(shared, word) ? shared : word);
      NSUInteger i;
      for (i = 0; [parts count] > 1 && i < [parts count]; i++) {
        matches[i + 1] = Copy([parts objectAtIndex:i]);
      }
    }
  }
  [pool release];
  return matches;
}

void InstallCompletion(AppSession *session)
{
  completingSession = session;
  /* Words break at spaces only: quotes, & and | belong to the names they are in. */
  rl_basic_word_break_characters = " \t";
  rl_completer_word_break_characters = (char *)" \t";
  rl_attempted_completion_function = Complete;
}
