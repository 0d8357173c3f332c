/* The handlers behind the command table (commands.m). Each takes the words after the
 * command's name and returns nil, or why it did nothing; with dryRun it only checks. */
#ifndef SIM_APP_COMMAND_HANDLERS_H
#define SIM_APP_COMMAND_HANDLERS_H

#import <Foundation/Foundation.h>

@class AppSession;

typedef NSString *(*CommandHandler)(AppSession *session, NSArray *args, BOOL dryRun);

/* screen_commands.m */
NSString *OpenCommand(AppSession *session, NSArray *args, BOOL dryRun);
NSString *TapCommand(AppSession *session, NSArray *args, BOOL dryRun);
NSString *FlipCommand(AppSession *session, NSArray *args, BOOL dryRun);
NSString *TickCommand(AppSession *session, NSArray *args, BOOL dryRun);
NSString *UntickCommand(AppSession *session, NSArray *args, BOOL dryRun);
NSString *DoneCommand(AppSession *session, NSArray *args, BOOL dryRun);
NSString *CancelCommand(AppSession *session, NSArray *args, BOOL dryRun);
NSString *BackCommand(AppSession *session, NSArray *args, BOOL dryRun);
NSString *ContactCommand(AppSession *session, NSArray *args, BOOL dryRun);
NSString *ScreenCommand(AppSession *session, NSArray *args, BOOL dryRun);
NSString *ScreenshotCommand(AppSession *session, NSArray *args, BOOL dryRun);

/* alert_commands.m */
NSString *TypeCommand(AppSession *session, NSArray *args, BOOL dryRun);

/* pasteboard_commands.m */
NSString *PasteCommand(AppSession *session, NSArray *args, BOOL dryRun);
NSString *PasteboardCommand(AppSession *session, NSArray *args, BOOL dryRun);

/* message_commands.m */
NSString *SendCommand(AppSession *session, NSArray *args, BOOL dryRun);
NSString *BatchCommand(AppSession *session, NSArray *args, BOOL dryRun);
NSString *ChatsCommand(AppSession *session, NSArray *args, BOOL dryRun);
NSString *ChatCommand(AppSession *session, NSArray *args, BOOL dryRun);

/* device_commands.m */
NSString *ContactsCommand(AppSession *session, NSArray *args, BOOL dryRun);
NSString *AddCommand(AppSession *session, NSArray *args, BOOL dryRun);
NSString *RenameCommand(AppSession *session, NSArray *args, BOOL dryRun);
NSString *RemoveCommand(AppSession *session, NSArray *args, BOOL dryRun);
NSString *SettingsCommand(AppSession *session, NSArray *args, BOOL dryRun);
NSString *StoreCommand(AppSession *session, NSArray *args, BOOL dryRun);
NSString *RelaunchCommand(AppSession *session, NSArray *args, BOOL dryRun);
NSString *ResetCommand(AppSession *session, NSArray *args, BOOL dryRun);
NSString *StorageCommand(AppSession *session, NSArray *args, BOOL dryRun);
NSString *HooksCommand(AppSession *session, NSArray *args, BOOL dryRun);
NSString *LogCommand(AppSession *session, NSArray *args, BOOL dryRun);
NSString *ClockCommand(AppSession *session, NSArray *args, BOOL dryRun);
NSString *QuitCommand(AppSession *session, NSArray *args, BOOL dryRun);

/* A command that takes nothing: nil, or the message for stray words. */
NSString *NoArguments(NSString *command, NSArray *args);
/* A command that takes one name: nil with *name set, or the message (which, for several
 * words, says how a name with spaces is quoted). */
NSString *OneName(NSString *command, NSArray *args, NSString **name);

#endif
