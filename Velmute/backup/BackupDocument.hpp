// The backup as text on the pasteboard: one JSON document, written and read by Foundation's
// NSJSONSerialization.
//
//   {"format": "velmute-settings-backup", "version": 1,
//    "switches": {"memberBlocking": b, "notices": b, "roomBlocking": b, "privateBlocking": b,
//                 "keywordBlocking": b},
//    "rooms": [s...], "users": [s...], "members": [s...], "keywords": [s...],
//    "expiry": {"rooms": {s: n...}, "users": {...}, "members": {...}, "keywords": {...}}}
//
// `expiry` holds the deadlines of timed entries (whole seconds since 1970), each for an
// entry of its list; a list without any may be left out, and so may `expiry` itself. Every
// other field is required, and no other is taken. The text is another party's until read
// here: a document is taken whole or not at all.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Velmute/core/SettingsBackup.hpp"
#include "objc/StrongRef.hpp"

namespace velmute::backup {

inline constexpr std::string_view kFormat = "velmute-settings-backup";
inline constexpr long long kVersion = 1;

// The document for `settings`, as an NSString; nil where Foundation could not write it.
[[nodiscard]] objc::StrongRef documentText(const SettingsBackup& settings);

// A backup as read from a document: its settings, and the arrays of its lists as Foundation's
// parser made them (each entry a string, in order: the list beside it), which a replace
// stores as they are (SettingsBackupStore.hpp) instead of making every string again.
struct ReadBackup : SettingsBackup {
  objc::StrongRef roomArray;
  objc::StrongRef userArray;
  objc::StrongRef memberArray;
  objc::StrongRef keywordArray;
};

struct ReadDocument {
  std::optional<ReadBackup> settings;  // the backup, when the text is one
  std::string refusal;                 // else why not, in one line for the user
};
// What the text `text` (the pasteboard's string, nil when it holds none) is a backup of.
// Keywords follow the rules of the add alert (KeywordScreenContent.hpp), as stored: no white
// space at their ends, none folding like another.
[[nodiscard]] ReadDocument readDocument(id pasted);

}  // namespace velmute::backup
