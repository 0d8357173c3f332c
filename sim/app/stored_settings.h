/* Velmute's settings as the host's standard user defaults hold them: shown, written as an
 * earlier run would have left them, and compared. Each has a short name for people
 * (member-list) and its stored key (filtRoomUserListArrKey); either finds it. After the
 * seven come the keyword stage's two, which `settings` lists only when they are stored. */
#ifndef SIM_APP_STORED_SETTINGS_H
#define SIM_APP_STORED_SETTINGS_H

#import <Foundation/Foundation.h>

@class AddressBook;

typedef struct {
  const char *name;  /* member-blocking */
  const char *label; /* member blocking */
  const char *key;   /* isFileEnbaleKey */
  BOOL isList;
  BOOL isKeywords;     /* a list of keywords, kept as written, rather than of names */
  BOOL onlyWhenStored; /* listed by `settings` only when stored */
} StoredSetting;

/* NULL when `nameOrKey` names none. */
const StoredSetting *FindStoredSetting(NSString *nameOrKey);
/* "member-blocking, notices, ..." */
NSString *StoredSettingNames(void);

/* The stored value (NSNumber, NSArray, or nil when absent), as on disk now: read from the
 * domain's file, so a change that could not be saved (a full device) is not there. */
id StoredValue(const StoredSetting *setting);
/* Writes (nil removes) and synchronizes. */
void WriteStoredValue(const StoredSetting *setting, id value);
/* Removes every key. */
void ClearStoredSettings(void);

/* A value as people write it: on/off/true/false for a switch; for a list, names (user
 * names or display names, resolved through `book`) or, for the keyword list, keywords as
 * written; "none" for an empty list. Returns an NSNumber or an NSArray of strings, nil with
 * *error. */
id ParseSettingWords(const StoredSetting *setting, NSArray *words, AddressBook *book, NSString **error);
/* The same from a JSON value (a boolean, or an array of names or keywords). */
id ParseSettingJSON(const StoredSetting *setting, id value, AddressBook *book, NSString **error);

/* What is odd about a list of names as parsed, one line each, though it is stored as given:
 * a person in the room list, a group chat in the user or member list. `place` names the
 * list as the reader gave it (settings.room-list). */
NSArray *ListWarnings(const StoredSetting *setting, NSArray *users, AddressBook *book, NSString *place);

/* One line per setting, as `settings` prints them. */
NSString *DescribeStoredSettings(AddressBook *book);
/* A stored value as text: on/off, [a, b], "(absent)". */
NSString *DescribeValue(id value);

#endif
