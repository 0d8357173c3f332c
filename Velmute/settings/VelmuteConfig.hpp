// The blocking settings store: four switches and three lists of user names, kept in the
// host's standard user defaults, and beyond them the keyword stage's switch and list. Its
// names say what each setting does, in the words of BlockingSettings; the keys' own odd
// spellings stay in SettingsKeys.hpp, where the defaults see them.
//
// Readers take one immutable snapshot of all seven settings; every setter builds a new
// snapshot and swaps it in whole, so a sync thread never sees a torn or freed list while
// the main thread changes one. Each setter stores, writes its key and synchronizes before
// it returns; setters take turns on a lock of their own, so a reader never waits for the
// disk, only for a pointer copy or swap.
//
// A change counts as saved only once it is known to be stored (objc::defaultsSaved). One
// that is not (a full disk, a write that raised) still holds for this run, the log says so
// once, and its key is written again with every later change and whenever saveUnsaved is
// asked, until it is stored. A list that could not be read from the defaults is never
// written over: its setter leaves it as stored.
//
// Timed blocks: an entry of a list may block only until a deadline (BlockExpiry.hpp), kept
// under one key of its own, written only once the user gives an entry a deadline. At the
// start and with every change, entries whose deadline has come are taken off their list and
// out of the table, in the same write as the change. A list change keeps deadlines only for
// entries the list held before and still holds: an entry put on a list (a switch flipped on)
// blocks for ever, and one taken off (flipped off) leaves no deadline behind.
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "Velmute/core/BlockingSettings.hpp"
#include "Velmute/core/Clock.hpp"
#include "objc/StrongRef.hpp"

namespace velmute {

class VelmuteConfig {
 public:
  // The process's one store, created on first use (safe against concurrent first calls)
  // and never destroyed.
  static VelmuteConfig& sharedConfig();

  // A fresh store reading the defaults, as after a restart of the host; deadlines are
  // compared with `clock`.
  explicit VelmuteConfig(Clock clock = &secondsNow);
  VelmuteConfig(const VelmuteConfig&) = delete;
  VelmuteConfig& operator=(const VelmuteConfig&) = delete;
  VelmuteConfig(VelmuteConfig&&) = delete;
  VelmuteConfig& operator=(VelmuteConfig&&) = delete;
  ~VelmuteConfig() = default;

  // Everything a batch needs, from one instant.
  [[nodiscard]] std::shared_ptr<const BlockingSettings> settings() const;

  [[nodiscard]] bool memberStageOn() const { return settings()->memberStageOn; }
  [[nodiscard]] bool noticesOn() const { return settings()->noticesOn; }
  [[nodiscard]] bool roomStageOn() const { return settings()->roomStageOn; }
  [[nodiscard]] bool privateStageOn() const { return settings()->privateStageOn; }
  [[nodiscard]] bool keywordStageOn() const { return settings()->keywordStageOn; }

  // The lists as arrays of NSString (nil when absent), each one nobody can change: a list
  // handed to a setter is kept as an immutable copy of its strings, and that copy is what the
  // defaults get, so its caller may change its own array afterwards.
  [[nodiscard]] objc::StrongRef memberArray() const;
  [[nodiscard]] objc::StrongRef roomArray() const;
  [[nodiscard]] objc::StrongRef userArray() const;
  // The keywords as an immutable array of NSString (nil when absent); the snapshot's
  // `keywords` holds the same list with its matcher.
  [[nodiscard]] objc::StrongRef keywordArray() const;

  void setMemberStageOn(bool on);
  void setNoticesOn(bool on);
  void setRoomStageOn(bool on);
  void setPrivateStageOn(bool on);
  void setMemberList(id array);
  void setRoomList(id array);
  void setUserList(id array);
  // "VelmuteKeywordBlocking" and "VelmuteKeywordList", stored like the seven.
  void setKeywordStageOn(bool on);
  void setKeywordList(id array);

  // "VelmuteBlockExpiry": every deadline at once (a stored table that raised when read
  // stands for none, and no change of deadlines is made, so it is never written over), as the snapshot holds them, and
  // all of them replaced (entries their list does not hold are dropped, as are due ones).
  [[nodiscard]] BlockExpiryPtr blockExpiry() const { return settings()->expiry; }
  void setBlockExpiry(const BlockExpiry& expiry);
  // Takes the entries whose deadline has come off their lists, in one write; writes nothing
  // when none has.
  void removeDueEntries();
  // `userName` blocks until `deadline` (nullopt: for ever) on every name list that holds it.
  void setNameDeadline(std::string_view userName, std::optional<Deadline> deadline);
  // The stored keyword `keyword` blocks until `deadline` (nullopt: for ever).
  void setKeywordDeadline(std::string_view keyword, std::optional<Deadline> deadline);

  // Several settings at once, in one new snapshot and one write (an import of a backup).
  // A switch given a value and a list given an array are set as their setters set them (an
  // unreadable list stays as stored); the deadlines, when given, replace the table, kept for
  // entries the lists then hold. Without them, deadlines follow the list setters' rule.
  struct SettingsChange {
    std::optional<bool> memberStageOn, noticesOn, roomStageOn, privateStageOn, keywordStageOn;
    id memberList = nullptr;
    id roomList = nullptr;
    id userList = nullptr;
    id keywordList = nullptr;
    std::optional<BlockExpiry> expiry;
  };
  void changeSettings(const SettingsChange& change);

  // The lists as stored, for asking whether one could be read.
  enum class List { Member, Room, User, Keywords };
  // Whether the list's stored value raised when this store read it; such a list reads as
  // empty, and its setter changes nothing, so the stored value is never written over.
  [[nodiscard]] bool isUnreadable(List list) const noexcept;
  // Whether the stored deadlines raised when this store read them; they then stand for none
  // and are never written over.
  [[nodiscard]] bool isExpiryUnreadable() const noexcept { return expiryUnreadable_; }

  // Whether a change of this run is not known to be stored yet.
  [[nodiscard]] bool hasUnsavedChanges() const noexcept { return hasUnsaved_.load(std::memory_order_acquire); }
  // Writes the changes not yet stored again; true when nothing is left unsaved.
  bool saveUnsaved();

 private:
  struct State {
    std::shared_ptr<const BlockingSettings> settings;
    objc::StrongRef memberArray;
    objc::StrongRef roomArray;
    objc::StrongRef userArray;
    objc::StrongRef keywordArray;
    objc::StrongRef expiryValue;  // the stored table as in force; nil until deadlines are used
  };

  [[nodiscard]] State snapshot() const;
  // A value a setter wrote: a list's array (strings alone, as it is in force) or a switch's
  // state.
  struct Write {
    id key = nullptr;
    bool isList = false;
    objc::StrongRef array;
    bool on = false;
  };

  // Applies change(settings, state, writes), takes due entries out, and stores the result
  // with every write in one save.
  template <class Change>
  void update(Change&& change);
  // Takes the entries due at `now` off their lists and out of the table.
  void removeDue(BlockingSettings& s, State& st, std::vector<Write>& writes) const;
  void changeExpiry(BlockExpiry next, BlockingSettings& s, State& st, std::vector<Write>& writes) const;
  // Writes every unsaved value and saves the defaults; whether all are known to be stored.
  // Whatever the defaults raise counts as not stored. Called with writeMutex_ held.
  bool writeUnsaved() noexcept;
  void setSwitch(bool BlockingSettings::*field, id key, bool on);
  void setList(List which, UserNameListPtr BlockingSettings::*field, objc::StrongRef State::*stored, id key, id array);

  Clock clock_;
  std::mutex writeMutex_;       // one setter at a time, through its write and synchronize
  std::vector<Write> unsaved_;  // guarded by writeMutex_; one per key, in order
  std::atomic<bool> hasUnsaved_{false};
  std::array<bool, 4> unreadable_{};  // set once, by the constructor
  bool expiryUnreadable_ = false;     // the stored deadlines raised when read: never written over
  mutable std::mutex mutex_;          // guards state_, held only to copy or swap it
  State state_;
};

}  // namespace velmute
