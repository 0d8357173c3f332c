#include "Velmute/core/UserNameList.hpp"

#include <bit>
#include <cstring>

#include "Velmute/core/Immortal.hpp"

namespace velmute {
namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ULL;

std::uint64_t load(const char* bytes, std::size_t n) noexcept {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, n);
  return word;
}

// Whether a bit of the filter, of size mask + 1 bits, is set for `hash`.
bool filterHas(const std::vector<std::uint64_t>& filter, std::uint64_t hash) noexcept {
  const std::uint64_t bit = hash & ((filter.size() * 64) - 1);
  return ((filter[bit >> 6U] >> (bit & 63U)) & 1U) != 0;
}

}  // namespace

std::uint64_t UserNameList::hashOf(std::string_view userName) noexcept {
  // User names are short: eight bytes at a time, then a final mix so every input bit
  // reaches the low bits the tables use.
  std::uint64_t h = userName.size() * kMultiplier;
  std::size_t at = 0;
  for (; at + 8 <= userName.size(); at += 8) {
    h = (h ^ load(userName.data() + at, 8)) * kMultiplier;
    h ^= h >> 29U;
  }
  if (at < userName.size()) {
    h = (h ^ load(userName.data() + at, userName.size() - at)) * kMultiplier;
  }
  h ^= h >> 32U;
  h *= 0xBF58476D1CE4E5B9ULL;
  h ^= h >> 29U;
  return h;
}

UserNameList::UserNameList(std::vector<std::string> names) : names_(std::move(names)) {
  if (names_.empty()) {
    return;
  }
  filter_.assign(std::bit_ceil(names_.size() * 8 / 64 + 1), 0);
  slots_.resize(std::bit_ceil(names_.size() * 2));
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = 0; i < names_.size(); ++i) {
    const std::string& name = names_[i];
    (isGroupChat(name) ? holdsGroupChats_ : holdsPeople_) = true;
    const std::uint64_t hash = hashOf(name);
    if (contains(name, hash)) {
      continue;  // a duplicate: the first entry already answers for it
    }
    const std::uint64_t bit = hash & ((filter_.size() * 64) - 1);
    filter_[bit >> 6U] |= std::uint64_t{1} << (bit & 63U);
    std::size_t slot = (hash >> 32U) & mask;
    while (slots_[slot].entry != 0) {
      slot = (slot + 1) & mask;
    }
    slots_[slot] = Slot{static_cast<std::uint32_t>(hash >> 32U), static_cast<std::uint32_t>(i + 1)};
  }
}

bool UserNameList::contains(std::string_view userName, std::uint64_t hash) const noexcept {
  if (slots_.empty() || !filterHas(filter_, hash)) {
    return false;
  }
  const std::size_t mask = slots_.size() - 1;
  const auto tag = static_cast<std::uint32_t>(hash >> 32U);
  for (std::size_t slot = tag & mask;; slot = (slot + 1) & mask) {
    const Slot& s = slots_[slot];
    if (s.entry == 0) {
      return false;
    }
    if (s.tag == tag && names_[s.entry - 1] == userName) {
      return true;
    }
  }
}

const UserNameListPtr& emptyUserNameList() {
  static Immortal<const UserNameListPtr> empty(std::make_shared<const UserNameList>(std::vector<std::string>{}));
  return *empty;
}

}  // namespace velmute
