// Blocks that end by themselves: for each of our lists, the entries that block only until
// a deadline. An entry without one blocks for ever, as every entry did before deadlines.
//
// Nothing here is asked for a message unless a list has confirmed a hit: the batch costs the
// same with or without timed entries.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Velmute/core/Clock.hpp"
#include "Velmute/core/KeywordList.hpp"
#include "Velmute/core/UserNameList.hpp"

namespace velmute {

// One list's deadlines, immutable once made.
class ExpiryList {
 public:
  using Entry = std::pair<std::string, Deadline>;

  ExpiryList() = default;
  // Entries in any order; of two for the same entry the later one holds.
  explicit ExpiryList(std::vector<Entry> entries);

  // Sorted by entry, each once.
  [[nodiscard]] const std::vector<Entry>& entries() const noexcept { return entries_; }
  [[nodiscard]] bool empty() const noexcept { return entries_.empty(); }
  [[nodiscard]] std::optional<Deadline> deadlineOf(std::string_view entry) const {
    return deadlineOf(entry, UserNameList::hashOf(entry));
  }
  // As above, for an entry whose UserNameList::hashOf() the caller has.
  [[nodiscard]] std::optional<Deadline> deadlineOf(std::string_view entry, std::uint64_t hash) const;

  // Whether `entry`, which its list holds, still blocks: it has no deadline, or that deadline
  // is later than now() says. now() is called only for an entry with a deadline.
  template <class Now>
  [[nodiscard]] bool stillBlocks(std::string_view entry, std::uint64_t hash, Now&& now) const {
    if (entries_.empty()) {
      return true;
    }
    const std::optional<Deadline> deadline = deadlineOf(entry, hash);
    return !deadline || now() < *deadline;
  }
  [[nodiscard]] bool stillBlocks(std::string_view entry, Clock clock) const {
    return stillBlocks(entry, UserNameList::hashOf(entry), clock);
  }
  // Whether any entry's deadline is `now` or earlier.
  [[nodiscard]] bool anyDueAt(Deadline now) const noexcept { return !entries_.empty() && earliest_ <= now; }

 private:
  std::vector<Entry> entries_;
  // An open-addressing index over entries_, at least twice as many slots as entries: each
  // slot free (position 0) or an entry's hash and position + 1, so a probe reads one slot
  // before the name it confirms.
  struct Slot {
    std::uint64_t hash = 0;
    std::size_t position = 0;
  };
  std::vector<Slot> slots_;
  std::size_t mask_ = 0;
  Deadline earliest_ = 0;
};

// The lists a deadline can be set in, in the order the stored table names them.
enum class ExpiryKind : std::size_t { Rooms, Users, Members, Keywords };
inline constexpr std::array<ExpiryKind, 4> kExpiryKinds{ExpiryKind::Rooms, ExpiryKind::Users, ExpiryKind::Members,
                                                        ExpiryKind::Keywords};

// Every list's deadlines.
struct BlockExpiry {
  std::array<ExpiryList, 4> lists;

  [[nodiscard]] const ExpiryList& of(ExpiryKind kind) const noexcept {
    return lists[static_cast<std::size_t>(kind)];  // NOLINT(cppcoreguidelines-pro-bounds-constant-array-index)
  }
  [[nodiscard]] ExpiryList& of(ExpiryKind kind) noexcept {
    return lists[static_cast<std::size_t>(kind)];  // NOLINT(cppcoreguidelines-pro-bounds-constant-array-index)
  }
  [[nodiscard]] bool empty() const noexcept;
  [[nodiscard]] bool anyDueAt(Deadline now) const noexcept;
};

using BlockExpiryPtr = std::shared_ptr<const BlockExpiry>;
[[nodiscard]] const BlockExpiryPtr& emptyBlockExpiry();

// The keywords that still block, for a keyword list some of whose keywords have deadlines.
// Until the first deadline every keyword blocks and nothing is built; past it, the list of
// those whose deadlines are still ahead is built once for each stretch between deadlines
// (the store takes due ones out at the next start or change).
class LiveKeywords {
 public:
  LiveKeywords(KeywordListPtr all, ExpiryList deadlines);

  // Whether `text`, which the whole list matches, holds a keyword that still blocks.
  [[nodiscard]] bool stillMatches(std::string_view text, Clock clock) const;

 private:
  KeywordListPtr all_;
  ExpiryList deadlines_;
  mutable std::mutex mutex_;  // guards the three below
  mutable KeywordListPtr live_;
  mutable Deadline liveFrom_ = 0;   // live_ holds from this moment...
  mutable Deadline liveUntil_ = 0;  // ...to just before this one
};

using LiveKeywordsPtr = std::shared_ptr<const LiveKeywords>;

// Null where no keyword of `all` has a deadline.
[[nodiscard]] LiveKeywordsPtr makeLiveKeywords(const KeywordListPtr& all, const ExpiryList& deadlines);

}  // namespace velmute
