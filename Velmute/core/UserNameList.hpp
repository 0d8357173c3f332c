// An immutable list of user names with constant-time lookup. Once built it never changes,
// so any number of threads may read it while the store swaps in a new one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmute {

// A group chat's user name ends in "@chatroom".
[[nodiscard]] constexpr bool isGroupChat(std::string_view userName) noexcept { return userName.ends_with("@chatroom"); }

class UserNameList {
 public:
  explicit UserNameList(std::vector<std::string> names);
  // The index refers to names_ by position, and nothing needs a copy: a list never moves.
  UserNameList(const UserNameList&) = delete;
  UserNameList(UserNameList&&) = delete;
  UserNameList& operator=(const UserNameList&) = delete;
  UserNameList& operator=(UserNameList&&) = delete;
  ~UserNameList() = default;

  // The hash lookups take; a caller asking several lists about one name computes it once.
  [[nodiscard]] static std::uint64_t hashOf(std::string_view userName) noexcept;

  [[nodiscard]] bool contains(std::string_view userName) const noexcept {
    return !empty() && contains(userName, hashOf(userName));
  }
  [[nodiscard]] bool contains(std::string_view userName, std::uint64_t hash) const noexcept;

  [[nodiscard]] std::size_t count() const noexcept { return names_.size(); }
  [[nodiscard]] bool empty() const noexcept { return names_.empty(); }
  // In stored order, duplicates kept.
  [[nodiscard]] const std::vector<std::string>& names() const noexcept { return names_; }

  // What kinds of names the list holds, so a stage can skip lookups that cannot match.
  [[nodiscard]] bool holdsGroupChats() const noexcept { return holdsGroupChats_; }
  [[nodiscard]] bool holdsPeople() const noexcept { return holdsPeople_; }

 private:
  struct Slot {
    std::uint32_t tag = 0;    // the hash's upper half, compared before the name
    std::uint32_t entry = 0;  // 1 + position in names_; 0 for an empty slot
  };

  std::vector<std::string> names_;
  // One bit per name's hash, about eight bits a name: almost every lookup is for a name the
  // list does not hold, and this small table answers those without touching the slots.
  std::vector<std::uint64_t> filter_;
  std::vector<Slot> slots_;  // open addressing, linear probing, at most half full
  bool holdsGroupChats_ = false;
  bool holdsPeople_ = false;
};

using UserNameListPtr = std::shared_ptr<const UserNameList>;

// The shared empty list, standing for an absent or empty setting.
[[nodiscard]] const UserNameListPtr& emptyUserNameList();

}  // namespace velmute
