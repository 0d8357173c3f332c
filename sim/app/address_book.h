/* The host's contacts as the app keeps them between launches: a property list inside the
 * device root, loaded into the host's contact service at each launch. Names given by a
 * user (a user name or a display name) resolve here: a user name always names exactly one
 * contact; a display name names the one contact that has it, or nothing when several do. */
#ifndef SIM_APP_ADDRESS_BOOK_H
#define SIM_APP_ADDRESS_BOOK_H

#import <Foundation/Foundation.h>

@interface AddressBook : NSObject {
  NSMutableArray *_entries;      /* NSDictionary {user, name?}, in the order added */
  NSMutableDictionary *_byUser;  /* user -> its entry */
  NSMutableDictionary *_byName;  /* display name -> NSMutableArray of users, in order */
}
/* What the device root holds, else the built-in book. */
+ (AddressBook *)stored;
/* The built-in book: a few friends and groups to try things with. */
+ (AddressBook *)builtIn;
/* Entries {user, name?}; nil when one is malformed or repeats a user name. */
+ (AddressBook *)bookWithEntries:(NSArray *)entries;
/* Removes the stored book, so the next launch starts from the built-in one. NO on failure. */
+ (BOOL)forgetStored;

/* Writes the book into the device root. NO on failure. */
- (BOOL)save;
/* Adds every entry to the host's contact service. */
- (void)loadIntoHost;

/* Adds a contact; NO when `user` is empty or already in the book (nothing changes then). */
- (BOOL)addUser:(NSString *)user name:(NSString *)name;
/* Gives `user` (in the book) another display name, or none for nil. */
- (void)renameUser:(NSString *)user to:(NSString *)name;
/* Takes `user` out of the book. */
- (void)removeUser:(NSString *)user;
- (BOOL)hasUser:(NSString *)user;
/* Entries {user, name?} in order. */
- (NSArray *)entries;
/* The users whose display name is `name`, in order (empty for none). */
- (NSArray *)usersNamed:(NSString *)name;

/* The user name `name` stands for: a user name in the book, else the one entry whose
 * display name it is. nil with *error saying why (no match; several, listed). */
- (NSString *)resolve:(NSString *)name error:(NSString **)error;
/* A group member: the one `resolve` finds, else, for a user name of WeChat's own form
 * (wxid_...) that no contact has, that user name: a stranger in the group, whom the user
 * never added. nil with *error as `resolve` gives it. */
- (NSString *)resolveMember:(NSString *)name error:(NSString **)error;
/* The name typed without its quotes: the longest run of `words` from `first` on (of up to
 * nine words) that, joined by spaces, resolves when its first word alone does not. With
 * `colon` the run ends in a word ending in ":", which is not part of the name. nil for none. */
- (NSString *)unquotedNameIn:(NSArray *)words from:(NSUInteger)first colon:(BOOL)colon;
/* The display name, or nil. */
- (NSString *)nameOf:(NSString *)user;
/* "Name (user)", or the user name alone. */
- (NSString *)describe:(NSString *)user;
/* What a picker row shows for `user`: its display name, else its user name. */
- (NSString *)shownTitleOf:(NSString *)user;
@end

BOOL IsGroupChat(NSString *user);

#endif
