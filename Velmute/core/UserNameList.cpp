#include "Velmute/core/UserNameList.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <utility>

#include "Velmute/core/Immortal.hpp"

namespace velmute {
namespace {

constexpr std::uint64_t kSeed0 = 0xA0761D6478BD642FULL;
constexpr std::uint64_t kSeed1 = 0xE7037ED1A0B428DBULL;
constexpr std::uint64_t kSeed2 = 0x8EBC6AF09C88C6E3ULL;

template <class Word>
std::uint64_t load(const char* bytes) noexcept {
  Word word = 0;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// Both halves of the full product folded together: one multiply mixes every input bit
// into every output bit.
std::uint64_t mix(std::uint64_t a, std::uint64_t b) noexcept {
  __extension__ using Wide = unsigned __int128;
  const Wide product = static_cast<Wide>(a) * b;
  return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64U);
}

// Names held in C++.
class HeldNames final : public NameSource {
 public:
  explicit HeldNames(std::vector<std::string> names) : names_(std::move(names)) {}
  [[nodiscard]] std::string_view nameAt(std::size_t position, NameBuffer& /*buffer*/) const noexcept override {
    return names_[position];
  }

 private:
  std::vector<std::string> names_;
};

}  // namespace

std::uint64_t UserNameList::hashOf(std::string_view userName) noexcept {
  // User names are short: up to 16 bytes in two loads (overlapping when shorter), longer
  // ones 16 bytes a step, then one mix of the last 16.
  const char* p = userName.data();
  const std::size_t n = userName.size();
  std::uint64_t seed = kSeed0 ^ mix(n ^ kSeed0, kSeed1);
  std::uint64_t a = 0;
  std::uint64_t b = 0;
  if (n <= 16) {
    if (n >= 8) {
      a = load<std::uint64_t>(p);
      b = load<std::uint64_t>(p + n - 8);
    } else if (n >= 4) {
      a = load<std::uint32_t>(p);
      b = load<std::uint32_t>(p + n - 4);
    } else if (n > 0) {
      const auto byte = [&](std::size_t at) { return std::uint64_t{static_cast<unsigned char>(p[at])}; };
      a = (byte(0) << 16U) | (byte(n / 2) << 8U) | byte(n - 1);
    }
  } else {
    std::size_t left = n;
    for (; left > 16; left -= 16, p += 16) {
      seed = mix(load<std::uint64_t>(p) ^ kSeed1, load<std::uint64_t>(p + 8) ^ seed);
    }
    a = load<std::uint64_t>(p + left - 16);
    b = load<std::uint64_t>(p + left - 8);
  }
  return mix(kSeed1 ^ n, mix(a ^ kSeed1, b ^ seed ^ kSeed2));
}

UserNameList::UserNameList(std::unique_ptr<const NameSource> source, std::size_t capacity)
    : source_(std::move(source)),
      capacity_(std::min<std::size_t>(capacity, std::numeric_limits<std::uint32_t>::max() - 1)) {
  if (capacity_ == 0) {
    return;
  }
  const std::size_t filterWords = std::bit_ceil(capacity_ * 8 / 64 + 1);
  filter_ = std::make_unique<std::uint64_t[]>(filterWords);
  filterMask_ = (filterWords * 64) - 1;
  slotCount_ = (2 * capacity_) + 1;
  const auto positionBits = static_cast<unsigned>(std::bit_width(capacity_));  // room for 1 + the last position
  positionMask_ = positionBits >= 32 ? ~Slot{0} : (Slot{1} << positionBits) - 1;
  slots_ = std::make_unique<Slot[]>(slotCount_);
}

// The hash's upper half scaled to the table, so the table needs no power-of-two size; the
// slot compares the lower half.
std::size_t UserNameList::homeSlot(std::uint64_t hash) const noexcept {
  return static_cast<std::size_t>(((hash >> 32U) * slotCount_) >> 32U);
}

void UserNameList::Indexer::placeWaiting() {
  for (std::size_t i = 0; i < waiting_; ++i) {
    list_.place(placed_ + i, batch_[i]);  // NOLINT(cppcoreguidelines-pro-bounds-constant-array-index): i < kBatch
  }
  placed_ += waiting_;
  waiting_ = 0;
}

void UserNameList::Indexer::finish() {
  placeWaiting();
  list_.count_ = placed_;
}

void UserNameList::place(std::size_t position, std::uint64_t hash) {
  filter_[filterWord(hash)] |= filterBits(hash);
  const Slot tag = tagOf(hash);
  std::size_t slot = homeSlot(hash);
  for (; slots_[slot] != 0; slot = nextSlot(slot)) {
    if ((slots_[slot] & ~positionMask_) == tag && sameName(position, (slots_[slot] & positionMask_) - 1)) [[unlikely]] {
      return;  // a duplicate: the first entry already answers for it
    }
  }
  slots_[slot] = tag | static_cast<Slot>(position + 1);
}

// Two names read back: only for equal hashes, a duplicate or a collision. Out of line,
// so placing a name carries none of its buffers.
__attribute__((noinline, cold)) bool UserNameList::sameName(std::size_t a, std::size_t b) const {
  NameBuffer first;
  NameBuffer second;
  return source_->nameAt(a, first) == source_->nameAt(b, second);
}

bool UserNameList::probe(std::string_view userName, std::uint64_t hash) const {
  const Slot tag = tagOf(hash);
  for (std::size_t slot = homeSlot(hash); slots_[slot] != 0; slot = nextSlot(slot)) {
    if ((slots_[slot] & ~positionMask_) == tag) {
      NameBuffer buffer;
      if (source_->nameAt((slots_[slot] & positionMask_) - 1, buffer) == userName) {
        return true;
      }
    }
  }
  return false;
}

UserNameListPtr makeUserNameList(std::vector<std::string> names) {
  const std::size_t count = names.size();
  auto source = std::make_unique<const HeldNames>(std::move(names));
  const HeldNames& held = *source;
  return UserNameList::build(std::move(source), count, [&](UserNameList::Indexer& indexer) {
    NameBuffer unused;
    for (std::size_t i = 0; i < count; ++i) {
      indexer.add(held.nameAt(i, unused));
    }
  });
}

const UserNameListPtr& emptyUserNameList() {
  static Immortal<const UserNameListPtr> empty(makeUserNameList({}));
  return *empty;
}

}  // namespace velmute
