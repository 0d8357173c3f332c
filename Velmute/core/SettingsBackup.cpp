/*
 * Merges settings by appending to lists without reordering them. One helper compares entries by a
 * form, exact for user names and folded for keywords, and reports what it added; the merge then
 * uses that report to choose which of the backup's deadlines come along.
 */
#include "Velmute/core/SettingsBackup.hpp"

#include <string_view>
#include <unordered_set>

#include "Velmute/core/TextFold.hpp"

namespace velmute {
namespace {

// `list` followed by the entries of `added` whose form (`form` of the entry) it does not
// hold yet; those added also go to `addedOut` where it is given.
template <class Form>
std::vector<std::string> withAdded(const std::vector<std::string>& list, const std::vector<std::string>& added,
                                   Form&& form, std::unordered_set<std::string>* addedOut = nullptr) {
  // Entries of `list` are copied untested, so duplicates already in it stay; only `added` is
  // filtered.
  std::vector<std::string> out = list;
  std::unordered_set<std::string> held;
  held.reserve(list.size() + added.size());
  for (const std::string& entry : list) {
    held.insert(form(entry));
  }
  for (const std::string& entry : added) {
    // The insertion fails for a form already held, whether from `list` or from an earlier entry of
    // `added`: after "vip", "VIP" is dropped.
    if (held.insert(form(entry)).second) {
      out.push_back(entry);
      if (addedOut != nullptr) {
        // Kept as spelled, not as its form, because the merge looks deadlines up by spelling.
        addedOut->insert(entry);
      }
    }
  }
  return out;
}

std::string asItIs(const std::string& entry) { return entry; }
std::string folded(const std::string& keyword) { return foldedText(keyword); }

}  // namespace

SettingsBackup mergedSettings(const SettingsBackup& current, const SettingsBackup& backup) {
  SettingsBackup merged = current;
  const struct {
    std::vector<std::string> SettingsBackup::*list;
    ExpiryKind kind;
    std::string (*form)(const std::string&);
  } lists[] = {
      {&SettingsBackup::rooms, ExpiryKind::Rooms, &asItIs},
      {&SettingsBackup::users, ExpiryKind::Users, &asItIs},
      {&SettingsBackup::members, ExpiryKind::Members, &asItIs},
      {&SettingsBackup::keywords, ExpiryKind::Keywords, &folded},
  };
  for (const auto& l : lists) {
    std::unordered_set<std::string> added;
    merged.*l.list = withAdded(current.*l.list, backup.*l.list, l.form, &added);
    std::vector<ExpiryList::Entry> deadlines = current.expiry.of(l.kind).entries();
    for (const ExpiryList::Entry& e : backup.expiry.of(l.kind).entries()) {
      // With "vip" in force and "VIP" in the backup nothing is added, so a deadline on "VIP" is
      // left behind.
      if (added.contains(e.first)) {
        deadlines.push_back(e);
      }
    }
    merged.expiry.of(l.kind) = ExpiryList(std::move(deadlines));
  }
  return merged;
}

std::vector<std::string> distinctKeywords(const std::vector<std::string>& keywords) {
  // Starting from an empty list puts every keyword to the test.
  return withAdded({}, keywords, &folded);
}

}  // namespace velmute
