// The store's settings as a backup, and a backup put in force through the store.
#pragma once

#include <optional>
#include <string_view>

#include "Velmute/backup/BackupDocument.hpp"
#include "Velmute/core/SettingsBackup.hpp"
#include "Velmute/settings/VelmuteConfig.hpp"

namespace velmute::backup {

// The list the store could not read (VelmuteConfig::isUnreadable, or the deadlines) that a
// backup would miss or write over, by the title of its row; nullopt when it read them all.
[[nodiscard]] std::optional<std::string_view> unreadableList(const VelmuteConfig& config);

// Which keywords a view of the store holds.
enum class Keywords {
  Shown,   // those the user sees (that can match), the first of any that fold alike: an export's
  Stored,  // all, as stored: what a merge keeps
};
// What the store holds now: the switches, the lists' strings (those with a UTF-8 form, in
// order), the keywords and the deadlines (for Shown, only those of the entries it holds).
[[nodiscard]] SettingsBackup currentSettings(const VelmuteConfig& config, Keywords keywords);

// Stores `settings` whole, the deadlines included, in one change of the store (written and
// synchronized at once, kept as unsaved where it could not be): only what differs from the
// store's is written, so an import that changes nothing writes nothing.
void storeSettings(VelmuteConfig& config, const SettingsBackup& settings);
// The same for a backup as read: a list written is its array as read.
void storeSettings(VelmuteConfig& config, const ReadBackup& backup);

}  // namespace velmute::backup
