#include "Velmute/core/SettingsBackup.hpp"

#include <string_view>
#include <unordered_set>

#include "Velmute/core/TextFold.hpp"

namespace velmute {
namespace {

// `list` followed by the entries of `added` whose form (`form` of the entry) it does not
// hold yet.
template <class Form>
std::vector<std::string> withAdded(const std::vector<std::string>& list, const std::vector<std::string>& added,
                                   Form&& form) {
  std::vector<std::string> out = list;
  std::unordered_set<std::string> held;
  held.reserve(list.size() + added.size());
  for (const std::string& entry : list) {
    held.insert(form(entry));
  }
  for (const std::string& entry : added) {
    if (held.insert(form(entry)).second) {
      out.push_back(entry);
    }
  }
  return out;
}

std::string asItIs(const std::string& entry) { return entry; }
std::string folded(const std::string& keyword) { return foldedText(keyword); }

}  // namespace

SettingsBackup mergedSettings(const SettingsBackup& current, const SettingsBackup& backup) {
  SettingsBackup merged = current;
  merged.rooms = withAdded(current.rooms, backup.rooms, &asItIs);
  merged.users = withAdded(current.users, backup.users, &asItIs);
  merged.members = withAdded(current.members, backup.members, &asItIs);
  merged.keywords = withAdded(current.keywords, backup.keywords, &folded);
  return merged;
}

std::vector<std::string> distinctKeywords(const std::vector<std::string>& keywords) {
  return withAdded({}, keywords, &folded);
}

}  // namespace velmute
