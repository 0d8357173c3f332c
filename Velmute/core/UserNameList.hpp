// An immutable list of user names with constant-time lookup. Once built it never changes,
// so any number of threads may read it while the store swaps in a new one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velmute {

// A group chat's user name ends in "@chatroom".
[[nodiscard]] constexpr bool isGroupChat(std::string_view userName) noexcept { return userName.ends_with("@chatroom"); }

// Room for reading one name back: user names fit the array; a longer one goes to the string.
struct NameBuffer {  // NOLINT(cppcoreguidelines-pro-type-member-init): text is written before it is read
  std::array<char, 128> text;
  std::string longText;
};

// Where a list's names are kept. The list itself holds only hashes and positions, and reads
// a name back only to confirm a match (a name it holds, or a rare collision), so a list of
// stored names costs no copy of them.
class NameSource {
 public:
  virtual ~NameSource() = default;

  // The whole name at `position` (below the count the list was built with), in `buffer`
  // where the source keeps no bytes of its own; valid while `buffer` is unchanged and the
  // source lives. A source of stored names messages foreign objects, which may raise: so
  // neither this nor any lookup or build that reads a name back claims noexcept, and what
  // raises reaches the caller's own catch.
  [[nodiscard]] virtual std::string_view nameAt(std::size_t position, NameBuffer& buffer) const = 0;

 protected:
  NameSource() = default;
  NameSource(const NameSource&) = default;
  NameSource& operator=(const NameSource&) = default;
  NameSource(NameSource&&) = default;
  NameSource& operator=(NameSource&&) = default;
};

class UserNameList {
 public:
  // The index refers to names by position, and nothing needs a copy: a list never moves.
  UserNameList(const UserNameList&) = delete;
  UserNameList(UserNameList&&) = delete;
  UserNameList& operator=(const UserNameList&) = delete;
  UserNameList& operator=(UserNameList&&) = delete;
  ~UserNameList() = default;

  // Takes the source's names in order, as the caller reads them, so a caller reading names
  // from elsewhere indexes them without keeping a copy. Names are hashed as they come and
  // placed kBatch at a time, in a loop of their own: reading a name calls into the host, and
  // placing goes faster apart from that, its reads of the table no longer waiting behind
  // the host's code.
  class Indexer {
   public:
    // The name at the next position of the source; names past the count given are ignored.
    void add(std::string_view name) {
      if (placed_ + waiting_ == list_.capacity_) {
        return;
      }
      (isGroupChat(name) ? list_.holdsGroupChats_ : list_.holdsOthers_) = true;
      batch_[waiting_] = hashOf(name);  // NOLINT(cppcoreguidelines-pro-bounds-constant-array-index): waiting_ < kBatch
      if (++waiting_ == kBatch) {
        placeWaiting();
      }
    }

   private:
    friend class UserNameList;
    // batch_ is left unset: each hash is written before it is read.
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init)
    explicit Indexer(UserNameList& list) noexcept : list_(list) {}
    void placeWaiting();
    void finish();

    static constexpr std::size_t kBatch = 1024;
    UserNameList& list_;
    // The hashes of the names read and not yet placed, the first waiting_ of them.
    std::array<std::uint64_t, kBatch> batch_;
    std::size_t waiting_ = 0;
    std::size_t placed_ = 0;  // names placed before them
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

  // Whether the list holds `userName`, compared whole (every byte, NULs included).
  [[nodiscard]] bool contains(std::string_view userName) const {
    return !empty() && contains(userName, hashOf(userName));
  }
  // Inline up to the filter: almost every lookup is for a name the list does not hold.
  [[nodiscard]] bool contains(std::string_view userName, std::uint64_t hash) const {
    return filterMask_ != 0 && filterHas(hash) && probe(userName, hash);
  }

  // Whether the list may hold a group chat's name (`groupChat`), or any other: false when it
  // holds none of that kind, so a lookup of such a name need not be made.
  [[nodiscard]] bool mayHold(bool groupChat) const noexcept { return groupChat ? holdsGroupChats_ : holdsOthers_; }

  // Names given, duplicates included.
  [[nodiscard]] std::size_t count() const noexcept { return count_; }
  [[nodiscard]] bool empty() const noexcept { return count_ == 0; }

 private:
  UserNameList(std::unique_ptr<const NameSource> source, std::size_t capacity);

  // The filter: for every name placed, the two bits filterBits(hash) are set in word
  // filterWord(hash), about eight bits a name. A lookup whose bits are not all set is for a
  // name the list does not hold, which is almost every lookup; two bits in one word stop
  // twice the misses one bit does, for the same one cache line.
  [[nodiscard]] static std::uint64_t filterBits(std::uint64_t hash) noexcept {
    return (std::uint64_t{1} << (hash & 63U)) | (std::uint64_t{1} << ((hash >> 20U) & 63U));
  }
  [[nodiscard]] std::size_t filterWord(std::uint64_t hash) const noexcept { return (hash & filterMask_) >> 6U; }
  [[nodiscard]] bool filterHas(std::uint64_t hash) const noexcept {
    const std::uint64_t bits = filterBits(hash);
    return (filter_[filterWord(hash)] & bits) == bits;
  }

  // The slots: kBucketSlots to a bucket, each bucket filled from its start, and twice as many
  // slots as names. A name goes to the first free slot of its home bucket, homeBucket(hash),
  // or when that is full to the first bucket after it with room: so a name is in the run of
  // buckets from its home up to and including the first that is not full. Placing a name
  // reads nothing of the table but its bucket's count, where finding a free slot by probing
  // waited on the table's memory at every name, the more so the larger the list. A slot is
  // one 32-bit word: its low positionBits bits hold the position of a name, the bits above
  // them the same bits of the name's hash (15 of them at 100,000 names, none from 2^31),
  // compared before that name is read back.
  using Slot = std::uint32_t;
  static constexpr std::size_t kBucketSlots = 8;
  [[nodiscard]] Slot tagOf(std::uint64_t hash) const noexcept { return static_cast<Slot>(hash) & ~positionMask_; }
  [[nodiscard]] std::size_t homeBucket(std::uint64_t hash) const noexcept;
  [[nodiscard]] std::size_t nextBucket(std::size_t bucket) const noexcept {
    return bucket + 1 == bucketCount_ ? 0 : bucket + 1;
  }
  // Where a walk of a run stopped: at an entry with the tag for which `same` held, or at the
  // run's last bucket.
  struct RunEnd {
    bool found;
    std::size_t bucket;
  };
  // Asks same(position) of each entry of the run from `home` whose tag is `tag`, in order.
  template <class Same>
  [[nodiscard]] RunEnd walkRun(std::size_t home, Slot tag, Same&& same) const;
  [[nodiscard]] bool probe(std::string_view userName, std::uint64_t hash) const;
  // Places the name at `position`. Copies of a name are placed while its home bucket has room
  // (a lookup finds the first); only past that are names compared.
  void place(std::size_t position, std::uint64_t hash);
  void placeBeyond(std::size_t home, Slot slot);
  [[nodiscard]] bool sameName(std::size_t a, std::size_t b) const;
  [[nodiscard]] bool holds(std::size_t position, std::string_view userName) const;

  std::unique_ptr<const NameSource> source_;
  std::size_t capacity_ = 0;  // names the index was sized for: at most the slots' positions
  std::size_t count_ = 0;     // names given
  std::unique_ptr<std::uint64_t[]> filter_;
  std::uint64_t filterMask_ = 0;            // bits in the filter - 1; 0 for an empty list
  std::unique_ptr<std::uint8_t[]> filled_;  // each bucket's slots in use, from its start
  std::unique_ptr<Slot[]> slots_;
  std::size_t bucketCount_ = 0;
  Slot positionMask_ = 0;  // a slot's positionBits low bits, which hold its position
  bool holdsGroupChats_ = false;
  bool holdsOthers_ = false;
};

using UserNameListPtr = std::shared_ptr<const UserNameList>;

// A list of names held in C++ rather than read from the host.
[[nodiscard]] UserNameListPtr makeUserNameList(std::vector<std::string> names);

// The shared empty list, standing for an absent or empty setting.
[[nodiscard]] const UserNameListPtr& emptyUserNameList();

}  // namespace velmute
