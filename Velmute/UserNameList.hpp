// An immutable list of user names with constant-time lookup. Once built it never changes,
// so any number of threads may read it while the store swaps in a new one.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace velmute {

class UserNameList {
 public:
  explicit UserNameList(std::vector<std::string> names);
  // The index points into names_, so a list never moves or copies.
  UserNameList(const UserNameList&) = delete;
  UserNameList(UserNameList&&) = delete;
  UserNameList& operator=(const UserNameList&) = delete;
  UserNameList& operator=(UserNameList&&) = delete;
  ~UserNameList() = default;

  [[nodiscard]] bool contains(std::string_view userName) const noexcept {
    return !index_.empty() && index_.find(userName) != index_.end();
  }
  [[nodiscard]] std::size_t count() const noexcept { return names_.size(); }
  [[nodiscard]] bool empty() const noexcept { return names_.empty(); }
  // In stored order, duplicates kept.
  [[nodiscard]] const std::vector<std::string>& names() const noexcept { return names_; }

 private:
  std::vector<std::string> names_;
  std::unordered_set<std::string_view> index_;
};

using UserNameListPtr = std::shared_ptr<const UserNameList>;

// The shared empty list, standing for an absent or empty setting.
[[nodiscard]] const UserNameListPtr& emptyUserNameList();

}  // namespace velmute
