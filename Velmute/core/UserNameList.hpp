// An immutable list of user names with constant-time lookup. Once built it never changes,
// so any number of threads may read it while the store swaps in a new one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmute {

// A group chat's user name ends in "@chatroom".
[[nodiscard]] constexpr bool isGroupChat(std::string_view userName) noexcept { return userName.ends_with("@chatroom"); }

// Raw bytes from malloc: grown with realloc, which moves large blocks by remapping rather
// than copying, and never cleared, since every byte is written before it is read.
class ByteBuffer {
 public:
  ByteBuffer() = default;
  ByteBuffer(const ByteBuffer&) = delete;
  ByteBuffer& operator=(const ByteBuffer&) = delete;
  ByteBuffer(ByteBuffer&& other) noexcept;
  ByteBuffer& operator=(ByteBuffer&& other) noexcept;
  ~ByteBuffer();

  // Makes room for at least `bytes` in all.
  void reserve(std::size_t bytes);
  [[nodiscard]] char* data() const noexcept { return data_; }
  [[nodiscard]] std::size_t capacity() const noexcept { return capacity_; }

 private:
  char* data_ = nullptr;
  std::size_t capacity_ = 0;
};

// Room for reading one name back: user names fit the array; a longer one goes to the string.
struct NameBuffer {  // NOLINT(cppcoreguidelines-pro-type-member-init): text is written before it is read
  std::array<char, 128> text;
  std::string longText;
};

// Where a list's names are kept. The index holds only hashes and positions and reads a name
// back only to confirm a hash match, which is rare: a name the list holds, or a collision.
class NameSource {
 public:
  virtual ~NameSource() = default;

  // The name at `position` (below the count the list was built with), in `buffer` where the
  // source keeps no bytes of its own; valid while `buffer` is unchanged and the source lives.
  [[nodiscard]] virtual std::string_view nameAt(std::size_t position, NameBuffer& buffer) const noexcept = 0;

 protected:
  NameSource() = default;
  NameSource(const NameSource&) = default;
  NameSource& operator=(const NameSource&) = default;
  NameSource(NameSource&&) = default;
  NameSource& operator=(NameSource&&) = default;
};

// Names laid end to end in one buffer, in order: a list of many names costs a few
// allocations, not one per name.
class PackedNames final : public NameSource {
 public:
  PackedNames() = default;
  PackedNames(std::initializer_list<std::string_view> names);
  PackedNames(const std::vector<std::string>& names);
  PackedNames(const PackedNames&) = delete;
  PackedNames& operator=(const PackedNames&) = delete;
  PackedNames(PackedNames&& other) noexcept = default;
  PackedNames& operator=(PackedNames&& other) noexcept = default;
  ~PackedNames() override = default;

  void reserve(std::size_t names, std::size_t bytes);
  void add(std::string_view name);

  [[nodiscard]] std::size_t count() const noexcept { return ends_.size(); }
  [[nodiscard]] std::string_view name(std::size_t i) const noexcept {
    const std::size_t start = i == 0 ? 0 : ends_[i - 1];
    return {bytes_.data() + start, ends_[i] - start};
  }
  [[nodiscard]] std::string_view nameAt(std::size_t position, NameBuffer& /*buffer*/) const noexcept override {
    return name(position);
  }

 private:
  ByteBuffer bytes_;
  std::size_t used_ = 0;
  // Name i ends at ends_[i] and starts where name i - 1 ends. Four bytes an offset: no list
  // of user names comes near 4 GiB, and add() refuses a name that would pass it.
  std::vector<std::uint32_t> ends_;
};

class UserNameList {
 public:
  // A list that keeps its names itself.
  explicit UserNameList(PackedNames names);
  // The index refers to names by position, and nothing needs a copy: a list never moves.
  UserNameList(const UserNameList&) = delete;
  UserNameList(UserNameList&&) = delete;
  UserNameList& operator=(const UserNameList&) = delete;
  UserNameList& operator=(UserNameList&&) = delete;
  ~UserNameList() = default;

  // Places each name as it is read, so a caller reading names from elsewhere indexes them
  // without keeping a copy.
  class Indexer {
   public:
    // The name at the next position of the source; names past the count given are ignored.
    void add(std::string_view name) noexcept;

   private:
    friend class UserNameList;
    explicit Indexer(UserNameList& list) noexcept : list_(list) {}
    void finish() noexcept;

    // Large lists outgrow the caches: the filter word and home slot of a name are fetched
    // a few names before it is placed, its hash kept in a small ring till then.
    static constexpr std::size_t kAhead = 8;
    UserNameList& list_;
    std::array<std::uint64_t, kAhead> ahead_{};
    std::size_t added_ = 0;
  };

  // A list of the `count` names kept by `source`: `read(indexer)` hands each to
  // indexer.add(), in the source's order.
  template <class Read>
  [[nodiscard]] static std::shared_ptr<const UserNameList> build(std::unique_ptr<const NameSource> source,
                                                                 std::size_t count, Read&& read) {
    std::shared_ptr<UserNameList> list(new UserNameList(std::move(source), count));
    Indexer indexer(*list);
    read(indexer);
    indexer.finish();
    return list;
  }

  // The hash lookups take; a caller asking several lists about one name computes it once.
  [[nodiscard]] static std::uint64_t hashOf(std::string_view userName) noexcept;

  [[nodiscard]] bool contains(std::string_view userName) const noexcept {
    return !empty() && contains(userName, hashOf(userName));
  }
  // Inline up to the filter: almost every lookup is for a name the list does not hold.
  [[nodiscard]] bool contains(std::string_view userName, std::uint64_t hash) const noexcept {
    return filterMask_ != 0 && filterHas(hash) && probe(userName, hash);
  }

  [[nodiscard]] std::size_t count() const noexcept { return count_; }
  [[nodiscard]] bool empty() const noexcept { return count_ == 0; }
  // All of them, in order, duplicates kept.
  [[nodiscard]] std::vector<std::string> names() const;

  // What kinds of names the list holds, so a stage can skip lookups that cannot match.
  [[nodiscard]] bool holdsGroupChats() const noexcept { return holdsGroupChats_; }
  [[nodiscard]] bool holdsPeople() const noexcept { return holdsPeople_; }

 private:
  // A slot is one word: 1 + the name's position in its low positionBits_ bits (0 for an
  // empty slot), the rest of the word some bits of the hash, compared before the name is
  // read back. Four bytes a slot keep the table of a large list within the caches.
  using Slot = std::uint32_t;
  // From the hash's lower half: the upper one picks the home slot, so names near each other
  // would share its bits.
  [[nodiscard]] Slot tagOf(std::uint64_t hash) const noexcept { return static_cast<Slot>(hash) >> positionBits_; }
  UserNameList(std::unique_ptr<const NameSource> source, std::size_t capacity);

  // Two bits of one word per name: a second bit cuts the misses that get through by more
  // than half, and one word is one cache line to fetch.
  [[nodiscard]] static std::uint64_t filterBits(std::uint64_t hash) noexcept {
    return (std::uint64_t{1} << (hash & 63U)) | (std::uint64_t{1} << ((hash >> 20U) & 63U));
  }
  [[nodiscard]] std::size_t filterWord(std::uint64_t hash) const noexcept { return (hash & filterMask_) >> 6U; }
  [[nodiscard]] bool filterHas(std::uint64_t hash) const noexcept {
    const std::uint64_t bits = filterBits(hash);
    return (filter_.get()[filterWord(hash)] & bits) == bits;
  }
  [[nodiscard]] bool probe(std::string_view userName, std::uint64_t hash) const noexcept;
  void prefetch(std::uint64_t hash) const noexcept;
  // Places the name at `position` unless the list holds it already.
  void place(std::size_t position, std::uint64_t hash) noexcept;
  [[nodiscard]] bool sameName(std::size_t a, std::size_t b) const noexcept;

  std::unique_ptr<const NameSource> source_;
  std::size_t capacity_ = 0;  // names the index was sized for
  std::size_t count_ = 0;     // names placed
  // Bits set by each name's hash, about eight bits a name: almost every lookup is for a name the
  // list does not hold, and this small table answers those without touching the slots.
  std::unique_ptr<std::uint64_t[]> filter_;
  std::uint64_t filterMask_ = 0;   // bits in the filter - 1; 0 for an empty list
  std::unique_ptr<Slot[]> slots_;  // open addressing, linear probing
  std::size_t slotCount_ = 0;
  unsigned positionBits_ = 1;  // enough for 1 + the last position
  bool holdsGroupChats_ = false;
  bool holdsPeople_ = false;
};

using UserNameListPtr = std::shared_ptr<const UserNameList>;

// The shared empty list, standing for an absent or empty setting.
[[nodiscard]] const UserNameListPtr& emptyUserNameList();

}  // namespace velmute
