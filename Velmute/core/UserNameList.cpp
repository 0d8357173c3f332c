#include "Velmute/core/UserNameList.hpp"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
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

// The home slot of a hash in a table of `size` slots: its upper half scaled to the size,
// so the table needs no power-of-two size.
std::size_t homeSlot(std::uint64_t hash, std::size_t size) noexcept {
  return static_cast<std::size_t>(((hash >> 32U) * size) >> 32U);
}

// Positions and tags share a 32-bit slot: at least two bits stay for the tag.
constexpr std::size_t kMostNames = std::size_t{1} << 30U;

}  // namespace

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), capacity_(std::exchange(other.capacity_, 0)) {}

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept {
  if (this != &other) {
    std::free(data_);
    data_ = std::exchange(other.data_, nullptr);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

ByteBuffer::~ByteBuffer() { std::free(data_); }

void ByteBuffer::reserve(std::size_t bytes) {
  if (bytes <= capacity_) {
    return;
  }
  void* grown = std::realloc(data_, bytes);
  if (grown == nullptr) {
    throw std::bad_alloc();
  }
  data_ = static_cast<char*>(grown);
  capacity_ = bytes;
}

PackedNames::PackedNames(std::initializer_list<std::string_view> names) {
  reserve(names.size(), 0);
  for (std::string_view name : names) {
    add(name);
  }
}

PackedNames::PackedNames(const std::vector<std::string>& names) {
  reserve(names.size(), 0);
  for (const std::string& name : names) {
    add(name);
  }
}

void PackedNames::reserve(std::size_t names, std::size_t bytes) {
  ends_.reserve(names);
  bytes_.reserve(bytes);
}

void PackedNames::add(std::string_view name) {
  if (name.size() > std::numeric_limits<std::uint32_t>::max() - used_) {
    return;
  }
  if (bytes_.capacity() - used_ < name.size()) {
    // Doubling keeps a list of unexpectedly long names to a few moves.
    bytes_.reserve(std::max(used_ + name.size(), 2 * bytes_.capacity()));
  }
  if (!name.empty()) {
    std::memcpy(bytes_.data() + used_, name.data(), name.size());
  }
  used_ += name.size();
  ends_.push_back(static_cast<std::uint32_t>(used_));
}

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
    : source_(std::move(source)), capacity_(std::min<std::size_t>(capacity, kMostNames)) {
  if (capacity_ == 0) {
    return;
  }
  const std::size_t filterWords = std::bit_ceil(capacity_ * 8 / 64 + 1);
  filter_ = std::make_unique<std::uint64_t[]>(filterWords);
  filterMask_ = (filterWords * 64) - 1;
  // At most two thirds full: the filter answers most misses, so probes stay short.
  slotCount_ = capacity_ + (capacity_ / 2) + 1;
  slots_ = std::make_unique<Slot[]>(slotCount_);
  positionBits_ = static_cast<unsigned>(std::bit_width(capacity_));
}

UserNameList::UserNameList(PackedNames names) : UserNameList(nullptr, names.count()) {
  auto packed = std::make_unique<const PackedNames>(std::move(names));
  const PackedNames& kept = *packed;
  source_ = std::move(packed);
  Indexer indexer(*this);
  for (std::size_t i = 0; i < kept.count(); ++i) {
    indexer.add(kept.name(i));
  }
  indexer.finish();
}

void UserNameList::Indexer::add(std::string_view name) noexcept {
  if (added_ == list_.capacity_) {
    return;
  }
  (isGroupChat(name) ? list_.holdsGroupChats_ : list_.holdsPeople_) = true;
  const std::uint64_t hash = hashOf(name);
  list_.prefetch(hash);
  // The slot of the name kAhead places back is placed now: its lines have had time to arrive.
  std::uint64_t& ring = ahead_[added_ % kAhead];  // NOLINT(cppcoreguidelines-pro-bounds-constant-array-index)
  if (added_ >= kAhead) {
    list_.place(added_ - kAhead, ring);
  }
  ring = hash;
  ++added_;
}

void UserNameList::Indexer::finish() noexcept {
  for (std::size_t i = added_ > kAhead ? added_ - kAhead : 0; i < added_; ++i) {
    list_.place(i, ahead_[i % kAhead]);  // NOLINT(cppcoreguidelines-pro-bounds-constant-array-index)
  }
  list_.count_ = added_;
}

void UserNameList::prefetch(std::uint64_t hash) const noexcept {
  __builtin_prefetch(&filter_[filterWord(hash)]);
  __builtin_prefetch(&slots_[homeSlot(hash, slotCount_)]);
}

void UserNameList::place(std::size_t position, std::uint64_t hash) noexcept {
  filter_[filterWord(hash)] |= filterBits(hash);
  const Slot tag = tagOf(hash);
  const Slot positions = (Slot{1} << positionBits_) - 1;
  std::size_t slot = homeSlot(hash, slotCount_);
  for (; slots_[slot] != 0; slot = slot + 1 == slotCount_ ? 0 : slot + 1) {
    if ((slots_[slot] >> positionBits_) == tag && sameName(position, (slots_[slot] & positions) - 1)) [[unlikely]] {
      return;  // a duplicate: the first entry already answers for it
    }
  }
  slots_[slot] = (tag << positionBits_) | static_cast<Slot>(position + 1);
}

// Two names read back: only for equal tags, a duplicate or a collision. Out of line,
// so placing a name carries none of its buffers.
__attribute__((noinline, cold)) bool UserNameList::sameName(std::size_t a, std::size_t b) const noexcept {
  NameBuffer first;
  NameBuffer second;
  return source_->nameAt(a, first) == source_->nameAt(b, second);
}

std::vector<std::string> UserNameList::names() const {
  std::vector<std::string> all;
  all.reserve(count());
  NameBuffer buffer;
  for (std::size_t i = 0; i < count(); ++i) {
    all.emplace_back(source_->nameAt(i, buffer));
  }
  return all;
}

bool UserNameList::probe(std::string_view userName, std::uint64_t hash) const noexcept {
  const Slot tag = tagOf(hash);
  const Slot positions = (Slot{1} << positionBits_) - 1;
  for (std::size_t slot = homeSlot(hash, slotCount_);; slot = slot + 1 == slotCount_ ? 0 : slot + 1) {
    const Slot s = slots_[slot];
    if (s == 0) {
      return false;
    }
    if ((s >> positionBits_) == tag) {
      NameBuffer buffer;
      if (source_->nameAt((s & positions) - 1, buffer) == userName) {
        return true;
      }
    }
  }
}

const UserNameListPtr& emptyUserNameList() {
  static Immortal<const UserNameListPtr> empty(std::make_shared<const UserNameList>(PackedNames{}));
  return *empty;
}

}  // namespace velmute
