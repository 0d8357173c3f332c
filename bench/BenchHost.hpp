// Batches and settings for the benchmarks, built from the simulated host's own classes.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "Velmute/core/BlockingSettings.hpp"
#include "objc/StrongRef.hpp"

namespace bench {

// The three lists, each `entries` long, as the store keeps them: C++ snapshots for the
// library, the NSArrays the user defaults hold for the literal reference.
struct Lists {
  std::vector<std::string> members;
  std::vector<std::string> rooms;
  std::vector<std::string> users;
  objc::StrongRef memberArray;
  objc::StrongRef roomArray;
  objc::StrongRef userArray;
};
[[nodiscard]] const Lists& listsOf(std::size_t entries);

// Puts `lists` and the switches (all three stages on, notices off) where the store reads
// them, in the defaults' registration domain, which is never written to disk. Returns
// whether the store will read them (nothing the bench's own defaults hold shadows them).
[[nodiscard]] bool storeSettings(const Lists& lists);

// All three stages on; notices as asked.
[[nodiscard]] velmute::BlockingSettings settingsFor(const Lists& lists, bool notices);

// A sync batch of `messages` CMessageWrap: half of them group messages, a tenth of them
// blocked (by room, member and user list alike), names of the blocked ones drawn from
// `lists`. `kept` is how many of them no stage drops.
struct Batch {
  objc::StrongRef messages;  // NSArray
  std::size_t kept = 0;
};
[[nodiscard]] Batch makeBatch(std::size_t messages, const Lists& lists);
// Message i names the blocked entry (i * kPickStride) % entries of its list.
inline constexpr std::size_t kPickStride = 7919;

// A fresh SyncCmdHandler; its pending list is set with refill().
[[nodiscard]] objc::StrongRef makeHandler();
void refill(id handler, id messages);
[[nodiscard]] std::size_t pendingCount(id handler);

// The host's live message store, and a way to empty it.
[[nodiscard]] id messageStore();
void resetMessageStore();

}  // namespace bench
