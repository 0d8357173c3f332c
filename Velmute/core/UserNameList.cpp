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
  // ones 16 bytes a step, then one mix of the last 16 with the length. A lookup waits on
  // the hash before it reads the table, so a name of up to 16 bytes takes a single mix: its
  // multiply is the whole wait.
  const char* p = userName.data();
  const std::size_t n = userName.size();
  std::uint64_t seed = kSeed0;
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
  // The length goes in by a multiple of an odd constant: names whose loads differ only in
  // a way that undoes a change of length are not then alike.
  return mix((a ^ kSeed1) + (n * kSeed2), b ^ seed);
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
  bucketCount_ = (2 * capacity_ / kBucketSlots) + 1;  // more slots than names: a run always ends
  const auto positionBits = static_cast<unsigned>(std::bit_width(capacity_));
  positionMask_ = positionBits >= 32 ? ~Slot{0} : (Slot{1} << positionBits) - 1;
  filled_ = std::make_unique<std::uint8_t[]>(bucketCount_);
  slots_ = std::make_unique<Slot[]>(bucketCount_ * kBucketSlots);
}

// The hash's upper half scaled to the table, so the table needs no power-of-two size; the
// slot compares the lower half.
std::size_t UserNameList::homeBucket(std::uint64_t hash) const noexcept {
  return static_cast<std::size_t>(((hash >> 32U) * bucketCount_) >> 32U);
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
  const std::size_t bucket = homeBucket(hash);
  const Slot slot = tagOf(hash) | static_cast<Slot>(position);
  std::uint8_t& filled = filled_[bucket];
  if (filled < kBucketSlots) [[likely]] {
    slots_[(bucket * kBucketSlots) + filled++] = slot;
  } else {
    placeBeyond(bucket, slot);
  }
}

template <class Same>
UserNameList::RunEnd UserNameList::walkRun(std::size_t home, Slot tag, Same&& same) const {
  std::size_t bucket = home;
  for (;; bucket = nextBucket(bucket)) {
    const std::size_t first = bucket * kBucketSlots;
    const std::size_t filled = filled_[bucket];
    for (std::size_t i = first; i < first + filled; ++i) {
      if ((slots_[i] & ~positionMask_) == tag && same(slots_[i] & positionMask_)) {
        return {true, bucket};
      }
    }
    if (filled < kBucketSlots) {
      return {false, bucket};
    }
  }
}

// A name whose home bucket is full goes to the first bucket after it with room, unless the
// run holds the name already: so copies of one name fill one bucket at most.
__attribute__((noinline, cold)) void UserNameList::placeBeyond(std::size_t home, Slot slot) {
  const std::size_t position = slot & positionMask_;
  const RunEnd end = walkRun(home, slot & ~positionMask_, [&](std::size_t at) { return sameName(position, at); });
  if (!end.found) {
    slots_[(end.bucket * kBucketSlots) + filled_[end.bucket]++] = slot;
  }
}

bool UserNameList::probe(std::string_view userName, std::uint64_t hash) const {
  return walkRun(homeBucket(hash), tagOf(hash), [&](std::size_t at) { return holds(at, userName); }).found;
}

// The names read back, only for equal tags: a duplicate, a match or a rare collision. Out of
// line, so placing or looking up a name carries none of their buffers.
__attribute__((noinline, cold)) bool UserNameList::sameName(std::size_t a, std::size_t b) const {
  NameBuffer first;
  NameBuffer second;
  return source_->nameAt(a, first) == source_->nameAt(b, second);
}

__attribute__((noinline)) bool UserNameList::holds(std::size_t position, std::string_view userName) const {
  NameBuffer buffer;
  return source_->nameAt(position, buffer) == userName;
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
