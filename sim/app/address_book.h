/* The host's contacts as the app keeps them between launches: a property list inside the
 * device root, loaded into the host's contact service at each launch. Names given by a
 * user (a user name or a display name) resolve here. */
#ifndef SIM_APP_ADDRESS_BOOK_H
#define SIM_APP_ADDRESS_BOOK_H

#import <Foundation/Foundation.h>

@interface AddressBook : NSObject {
  NSMutableArray *_entries; /* NSDictionary {user, name?}, in the order added */
}
/* What the device root holds, else the built-in book. */
+ (AddressBook *)stored;
/* The built-in book: a few friends and groups to try things with. */
+ (AddressBook *)builtIn;
/* Entries {user, name?}; nil with *error set when one is malformed. */
+ (AddressBook *)bookWithEntries:(NSArray *)entries;

/* Writes the book into the device root. NO on failure. */
- (BOOL)save;
/* Adds every entry to the host's contact service. */
- (void)loadIntoHost;

/* Adds or renames; NO when `user` is empty. */
- (BOOL)addUser:(NSString *)user name:(NSString *)name;
/* Entries {user, name?} in order. */
- (NSArray *)entries;

/* The user name `name` stands for: a user name in the book, else the one entry whose
 * display name it is. nil with *error saying why (no match, several). */
- (NSString *)resolve:(NSString *)name error:(NSString **)error;
/* The display name, or nil. */
- (NSString *)nameOf:(NSString *)user;
/* "Name (user)", or the user name alone. */
- (NSString *)describe:(NSString *)user;
/* What a picker row shows for `user`: its display name, else its user name. */
- (NSString *)shownTitleOf:(NSString *)user;
@end

BOOL IsGroupChat(NSString *user);

#endif
