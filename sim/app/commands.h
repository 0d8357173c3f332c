/* The app's commands, in the words people type: the shell and the scenario runner both
 * run lines through here. */
#ifndef SIM_APP_COMMANDS_H
#define SIM_APP_COMMANDS_H

#import <Foundation/Foundation.h>

@class AppSession;

/* Runs one line. Returns nil when it did what it says, else the message that says why
 * not (nothing was changed then). With `dryRun` only the words are checked: the command
 * exists, its arguments have the right shape, the names it gives match contacts (an `add`
 * is remembered in the session's book); nothing happens in the app. Blank lines and
 * lines starting with # do nothing. */
NSString *RunCommandLine(AppSession *session, NSString *line, BOOL dryRun);

/* The command list, one line each, as `help` prints it. */
NSString *CommandHelp(void);
/* Edits (insert, delete, change a character) turning a into b: how near a mistyped word is. */
NSUInteger EditDistance(NSString *a, NSString *b);

/* The commands' names, in the order `help` lists them. */
NSArray *CommandNames(void);

/* Writes the top screen (or, with `screen`, that screen after opening it: settings,
 * velmute, picker [rooms|users], plugins, contact NAME; or chat NAME, the chat as the host
 * shows it) to a PNG. nil or why not. */
NSString *WriteScreenshot(AppSession *session, NSArray *screen, NSString *path, BOOL dryRun);
/* `screenshot`'s words: `--png FILE` anywhere among the words that name the screen. nil with
 * *screen and *path set, or the usage. */
NSString *ScreenshotArguments(NSArray *args, NSArray **screen, NSString **path);

#endif
