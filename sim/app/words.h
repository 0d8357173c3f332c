/* A command line split into words: spaces separate, "double quotes" keep spaces (and a
 * bare | ) inside one word, \" is a quote inside quotes. An unquoted | on its own is
 * returned as [NSNull null], the separator of a batch's messages. */
#ifndef SIM_APP_WORDS_H
#define SIM_APP_WORDS_H

#import <Foundation/Foundation.h>

/* nil with *error set for an unterminated quote. */
NSArray *SplitWords(NSString *line, NSString **error);
/* The same, also adding where each word starts in `line` to `starts` (NSNumber); a quote
 * left open still gives the words (its word runs to the end of the line) with *error set.
 * For a line whose words are read only up to some point, as a message's are up to its text,
 * where a quote is the text's own. */
NSArray *SplitWordsAt(NSString *line, NSString **error, NSMutableArray *starts);
/* Joins words with single spaces (NSNull as "|"). */
NSString *JoinWords(NSArray *words);
/* `word` as it is typed to come back as one word: in double quotes when it holds a space,
 * a quote or is a bare |. */
NSString *QuotedWord(NSString *word);

/* The one rule for names in commands, as help and the errors say it. */
extern NSString *const NameQuotingRule;
/* `problem`, then the rule and `name` as it is typed with it. */
NSString *WithQuotingRule(NSString *problem, NSString *name);

#endif
