/* Tab completion in the shell: command names, then what each command takes — the titles on
 * the top screen (tap, flip, tick), the names in the address book (contact, chat, send), a
 * command's own words (open, screenshot, store, add) — so a Chinese title or a long name is
 * typed by its first letters. Names that need quotes come quoted, as every command reads
 * them. */
#ifndef SIM_APP_COMPLETION_H
#define SIM_APP_COMPLETION_H

#import <Foundation/Foundation.h>

@class AppSession;

/* What may stand at the end of `beforeCursor` (the line up to the cursor): every candidate
 * is the whole word or argument being typed, from *start on (an index into beforeCursor),
 * sorted. */
NSArray *CompletionCandidates(AppSession *session, NSString *beforeCursor, NSUInteger *start);

/* Makes libedit's readline() complete through CompletionCandidates for `session`. */
void InstallCompletion(AppSession *session);

#endif
