// The blocking settings as a backup carries them, in plain C++: the five switches, the three
// lists of user names and the keywords, each list in order, and the deadlines of their timed
// entries. What a merge of a backup into the settings in force keeps is decided here.
#pragma once

#include <string>
#include <vector>

#include "Velmute/core/BlockExpiry.hpp"

namespace velmute {

struct SettingsBackup {
  bool memberStageOn = false;
  bool noticesOn = false;
  bool roomStageOn = false;
  bool privateStageOn = false;
  bool keywordStageOn = false;
  std::vector<std::string> rooms;
  std::vector<std::string> users;
  std::vector<std::string> members;
  std::vector<std::string> keywords;
  BlockExpiry expiry;  // for entries of the lists above; the others block for ever
};

// `current` with what `backup` adds: each list keeps its entries and their order, and the
// backup's entries it does not hold come after them, in the backup's order, none twice.
// Keywords are compared in their folded form (TextFold.hpp), as matching compares them, so
// "VIP" is not added beside "vip". The switches stay as in `current`. Deadlines too: an entry
// `current` holds keeps its own (none: for ever), and one the backup adds brings the
// backup's.
[[nodiscard]] SettingsBackup mergedSettings(const SettingsBackup& current, const SettingsBackup& backup);

// `keywords` without the later of any two that fold alike, in order.
[[nodiscard]] std::vector<std::string> distinctKeywords(const std::vector<std::string>& keywords);

}  // namespace velmute
