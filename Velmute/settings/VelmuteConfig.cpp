#include "Velmute/settings/VelmuteConfig.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <unordered_set>
#include <utility>

#include "Velmute/core/Immortal.hpp"
#include "Velmute/settings/SettingsKeys.hpp"
#include "Velmute/settings/StoredExpiry.hpp"
#include "Velmute/settings/StoredKeywordList.hpp"
#include "Velmute/settings/StoredNameList.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"

namespace velmute {
namespace {

// A stored list that raises when read (an Objective-C exception from a value another party
// stored) reads as a missing one and is marked unreadable: the store starts without it, and
// nothing is written over it, so the stored value stays as it is. For the name lists and
// the keyword list alike.
template <class List>
List readStoredList(List (*read)(id, StoredArray), id key, bool& unreadable) {
  try {
    return read(objc::defaultsObject(key), StoredArray::FromDefaults);
  } catch (...) {
    unreadable = true;
    return {};
  }
}

// What a list setter reads: anything but an array, nil included, stands for an empty list
// (Foundation refuses to store nil).
objc::StrongRef givenArray(id array) {
  return objc::isArray(array) ? objc::StrongRef::retain(array) : objc::makeMutableArray(0);
}

// Keys the store writes: the seven, the keyword stage's two and the deadlines'.
constexpr std::size_t kKeys = keys::kAll.size();

// The name lists a deadline can be set in, as the snapshot and the store hold them.
struct NameListSlot {
  VelmuteConfig::List list;
  ExpiryKind kind;
  UserNameListPtr BlockingSettings::*names;
};
constexpr std::array<NameListSlot, 3> kNameLists{
    NameListSlot{VelmuteConfig::List::Room, ExpiryKind::Rooms, &BlockingSettings::roomList},
    NameListSlot{VelmuteConfig::List::User, ExpiryKind::Users, &BlockingSettings::userList},
    NameListSlot{VelmuteConfig::List::Member, ExpiryKind::Members, &BlockingSettings::memberList}};

// `deadlines` with only the entries `keep` holds.
template <class Keep>
ExpiryList keptDeadlines(const ExpiryList& deadlines, Keep&& keep) {
  std::vector<ExpiryList::Entry> kept;
  for (const ExpiryList::Entry& e : deadlines.entries()) {
    if (keep(e)) {
      kept.push_back(e);
    }
  }
  return ExpiryList(std::move(kept));
}

// `array`'s strings but those whose text `drop` holds, as a new mutable array.
objc::StrongRef withoutEntries(id array, const std::unordered_set<std::string>& drop) {
  objc::StrongRef kept = objc::makeMutableArray(objc::isArray(array) ? objc::count(array) : 0);
  if (objc::isArray(array)) {
    objc::forEach(array, [&](id entry) {
      if (!drop.contains(std::string(objc::utf8View(entry)))) {
        objc::append(kept.get(), entry);
      }
    });
  }
  return kept;
}

std::unordered_set<std::string> keywordSet(const KeywordList& list) {
  return {list.keywords().begin(), list.keywords().end()};
}

}  // namespace

VelmuteConfig& VelmuteConfig::sharedConfig() {
  static Immortal<VelmuteConfig> instance;
  return *instance;
}

VelmuteConfig::VelmuteConfig(Clock clock) : clock_(clock) {
  const objc::AutoreleasePool pool;
  auto s = std::make_shared<BlockingSettings>();
  s->memberStageOn = objc::defaultsBool(keys::memberStage());
  s->noticesOn = objc::defaultsBool(keys::notices());
  s->roomStageOn = objc::defaultsBool(keys::roomStage());
  s->privateStageOn = objc::defaultsBool(keys::privateStage());
  auto& unreadable = unreadable_;
  StoredNameList member =
      readStoredList(&readStoredNameList, keys::memberList(), unreadable[static_cast<std::size_t>(List::Member)]);
  StoredNameList room =
      readStoredList(&readStoredNameList, keys::roomList(), unreadable[static_cast<std::size_t>(List::Room)]);
  StoredNameList user =
      readStoredList(&readStoredNameList, keys::userList(), unreadable[static_cast<std::size_t>(List::User)]);
  s->memberList = member.names;
  s->roomList = room.names;
  s->userList = user.names;
  s->keywordStageOn = objc::defaultsBool(keys::keywordStage());
  StoredKeywordList keywords =
      readStoredList(&readStoredKeywordList, keys::keywordList(), unreadable[static_cast<std::size_t>(List::Keywords)]);
  s->keywords = keywords.keywords;
  objc::StrongRef expiryValue;
  try {
    id stored = objc::defaultsObject(keys::blockExpiry());
    s->expiry = std::make_shared<const BlockExpiry>(readStoredExpiry(stored));
    expiryValue = objc::isDictionary(stored) ? objc::StrongRef::retain(stored) : objc::StrongRef{};
  } catch (...) {
    s->expiry = emptyBlockExpiry();  // a table that raises when read: every entry blocks for ever
    expiryUnreadable_ = true;
  }
  s->liveKeywords = makeLiveKeywords(s->keywords, s->expiry->of(ExpiryKind::Keywords));
  const bool anyDue = s->expiry->anyDueAt(clock_());
  state_ = State{std::move(s),          std::move(member.array),   std::move(room.array),
                 std::move(user.array), std::move(keywords.array), std::move(expiryValue)};
  unsaved_.reserve(kKeys);  // so queueing a write never allocates once a change is in force
  if (anyDue) {
    update([](BlockingSettings&, State&, std::vector<Write>&) {});  // a start takes due entries out
  }
}

bool VelmuteConfig::isUnreadable(List list) const noexcept { return unreadable_.at(static_cast<std::size_t>(list)); }

VelmuteConfig::State VelmuteConfig::snapshot() const {
  const std::lock_guard lock(mutex_);
  return state_;
}

std::shared_ptr<const BlockingSettings> VelmuteConfig::settings() const {
  const std::lock_guard lock(mutex_);
  return state_.settings;
}

objc::StrongRef VelmuteConfig::memberArray() const {
  const std::lock_guard lock(mutex_);
  return state_.memberArray;
}

objc::StrongRef VelmuteConfig::roomArray() const {
  const std::lock_guard lock(mutex_);
  return state_.roomArray;
}

objc::StrongRef VelmuteConfig::userArray() const {
  const std::lock_guard lock(mutex_);
  return state_.userArray;
}

objc::StrongRef VelmuteConfig::keywordArray() const {
  const std::lock_guard lock(mutex_);
  return state_.keywordArray;
}

// Stores the new value (a new state built from the current one, swapped in whole), then
// writes and saves it. Writers take turns on their own lock, so the defaults always end up
// holding the latest state; readers only ever wait for a pointer copy or swap. Once the new
// state is in force nothing here throws: its writes are queued first, so whatever the
// defaults do, the change is either known to be stored or written again later.
template <class Change>
void VelmuteConfig::update(Change&& change) {
  const objc::AutoreleasePool pool;
  const std::lock_guard writing(writeMutex_);
  State next = snapshot();
  auto settings = std::make_shared<BlockingSettings>(*next.settings);
  std::vector<Write> writes;
  writes.reserve(kKeys);
  change(*settings, next, writes);
  removeDue(*settings, next, writes);
  settings->liveKeywords = makeLiveKeywords(settings->keywords, settings->expiry->of(ExpiryKind::Keywords));
  next.settings = std::move(settings);
  {
    const std::lock_guard lock(mutex_);
    std::swap(state_, next);
  }
  // `next` now holds the old state, released here outside the snapshot lock.
  const bool wasUnsaved = !unsaved_.empty();
  for (Write& write : writes) {
    std::erase_if(unsaved_, [&](const Write& unsaved) { return unsaved.key == write.key; });
    unsaved_.push_back(std::move(write));  // room reserved, one per key: no allocation
  }
  if (writes.empty() || writeUnsaved() || wasUnsaved) {
    return;
  }
  objc::logLine(
      "Velmute: settings not saved: the user defaults could not be written; the change holds until the app "
      "quits and is written again with the next change");
}

namespace {

// Adds `write`, replacing an earlier one of the same key.
template <class Write>
void addWrite(std::vector<Write>& writes, Write write) {
  std::erase_if(writes, [&](const Write& w) { return w.key == write.key; });
  writes.push_back(std::move(write));
}

}  // namespace

void VelmuteConfig::changeExpiry(BlockExpiry next, BlockingSettings& s, State& st, std::vector<Write>& writes) const {
  if (expiryUnreadable_) {
    return;  // what is stored stays as it is
  }
  s.expiry = std::make_shared<const BlockExpiry>(std::move(next));
  st.expiryValue = storedExpiryValue(*s.expiry);
  addWrite(writes, Write{keys::blockExpiry(), true, st.expiryValue, false});
}

void VelmuteConfig::removeDue(BlockingSettings& s, State& st, std::vector<Write>& writes) const {
  const Deadline now = clock_();
  if (!s.expiry->anyDueAt(now)) {
    return;
  }
  BlockExpiry next = *s.expiry;
  const auto due = [&](const ExpiryList::Entry& e) { return e.second <= now; };
  for (const NameListSlot& slot : kNameLists) {
    ExpiryList& deadlines = next.of(slot.kind);
    if (!deadlines.anyDueAt(now) || isUnreadable(slot.list)) {
      continue;  // an unreadable list keeps its deadlines with its stored value
    }
    std::unordered_set<std::string> gone;
    for (const ExpiryList::Entry& e : deadlines.entries()) {
      if (due(e)) {
        gone.insert(e.first);
      }
    }
    objc::StrongRef State::*array = slot.list == List::Room   ? &State::roomArray
                                    : slot.list == List::User ? &State::userArray
                                                              : &State::memberArray;
    id key = slot.list == List::Room   ? keys::roomList()
             : slot.list == List::User ? keys::userList()
                                       : keys::memberList();
    if (st.*array) {
      StoredNameList list = readStoredNameList(withoutEntries((st.*array).get(), gone).get(), StoredArray::Given);
      s.*(slot.names) = list.names;
      st.*array = list.array;
      addWrite(writes, Write{key, true, std::move(list.array), false});
    }
    deadlines = keptDeadlines(deadlines, [&](const ExpiryList::Entry& e) { return !due(e); });
  }
  ExpiryList& keywordDeadlines = next.of(ExpiryKind::Keywords);
  if (keywordDeadlines.anyDueAt(now) && !isUnreadable(List::Keywords)) {
    std::unordered_set<std::string> gone;
    for (const ExpiryList::Entry& e : keywordDeadlines.entries()) {
      if (due(e)) {
        gone.insert(e.first);
      }
    }
    if (st.keywordArray) {
      StoredKeywordList list =
          readStoredKeywordList(withoutEntries(st.keywordArray.get(), gone).get(), StoredArray::Given);
      s.keywords = list.keywords;
      st.keywordArray = list.array;
      addWrite(writes, Write{keys::keywordList(), true, std::move(list.array), false});
    }
    keywordDeadlines = keptDeadlines(keywordDeadlines, [&](const ExpiryList::Entry& e) { return !due(e); });
  }
  changeExpiry(std::move(next), s, st, writes);
}

namespace {

// Sets `key` to `array`, or to the switch `on` where there is no array.
void setValue(id key, id array, bool on) {
  if (array != nullptr) {
    objc::defaultsSetObject(key, array);
  } else {
    objc::defaultsSetBool(key, on);
  }
}

// Writes one value so that the next save stores it. GNUstep's save writes only the keys it
// saw change since its last save, and counts one that failed (a full disk) as done, so a
// value written again unchanged would never reach its file: where the defaults held an
// equal value, the key is taken out and set again. It is set once first, so a set that
// raises has taken nothing out, and the value held is put back if the second one raises:
// no reader of the defaults finds the key missing meanwhile.
void writeAsChange(id key, id array, bool on) {
  const objc::StrongRef held = objc::StrongRef::retain(objc::defaultsObject(key));
  setValue(key, array, on);
  if (!held || !objc::isEqual(held.get(), objc::defaultsObject(key))) {
    return;  // a change of its own
  }
  objc::defaultsRemove(key);
  try {
    setValue(key, array, on);
  } catch (...) {
    objc::defaultsSetObject(key, held.get());
    throw;
  }
}

}  // namespace

bool VelmuteConfig::writeUnsaved() noexcept {
  bool saved = false;
  try {
    std::array<objc::WrittenValue, kKeys> written{};
    std::size_t n = 0;
    bool allWritten = true;
    for (const Write& unsaved : unsaved_) {
      if ((unsaved.isList && !unsaved.array) || n == written.size()) {
        allWritten = false;  // nothing to store (no array could be made): the key is left alone
        continue;
      }
      writeAsChange(unsaved.key, unsaved.isList ? unsaved.array.get() : nullptr, unsaved.on);
      written.at(n++) = {unsaved.key, unsaved.array.get(), unsaved.on};
    }
    saved = objc::defaultsSaved(std::span(written.data(), n)) && allWritten;
  } catch (...) {
    saved = false;  // the defaults raised: what they hold is not known, so all is written again
  }
  if (saved) {
    unsaved_.clear();
  }
  hasUnsaved_.store(!saved, std::memory_order_release);
  return saved;
}

bool VelmuteConfig::saveUnsaved() {
  const objc::AutoreleasePool pool;
  const std::lock_guard writing(writeMutex_);
  return unsaved_.empty() || writeUnsaved();
}

void VelmuteConfig::setSwitch(bool BlockingSettings::*field, id key, bool on) {
  update([&](BlockingSettings& s, State&, std::vector<Write>& writes) {
    s.*field = on;
    writes.push_back(Write{key, false, {}, on});
  });
}

void VelmuteConfig::setList(List which, UserNameListPtr BlockingSettings::*field, objc::StrongRef State::*stored,
                            id key, id array) {
  if (isUnreadable(which)) {
    return;
  }
  StoredNameList list = readStoredNameList(givenArray(array).get(), StoredArray::Given);
  const ExpiryKind kind = which == List::Room   ? ExpiryKind::Rooms
                          : which == List::User ? ExpiryKind::Users
                                                : ExpiryKind::Members;
  update([&](BlockingSettings& s, State& st, std::vector<Write>& writes) {
    const UserNameListPtr before = s.*field;
    s.*field = list.names;
    st.*stored = list.array;
    writes.push_back(Write{key, true, list.array, false});
    // Deadlines hold only for entries the list held and still holds.
    const ExpiryList& deadlines = s.expiry->of(kind);
    ExpiryList kept = keptDeadlines(deadlines, [&](const ExpiryList::Entry& e) {
      return before->contains(e.first) && list.names->contains(e.first);
    });
    if (kept.entries().size() != deadlines.entries().size()) {
      BlockExpiry next = *s.expiry;
      next.of(kind) = std::move(kept);
      changeExpiry(std::move(next), s, st, writes);
    }
  });
}

void VelmuteConfig::setMemberStageOn(bool on) { setSwitch(&BlockingSettings::memberStageOn, keys::memberStage(), on); }
void VelmuteConfig::setNoticesOn(bool on) { setSwitch(&BlockingSettings::noticesOn, keys::notices(), on); }
void VelmuteConfig::setRoomStageOn(bool on) { setSwitch(&BlockingSettings::roomStageOn, keys::roomStage(), on); }
void VelmuteConfig::setPrivateStageOn(bool on) {
  setSwitch(&BlockingSettings::privateStageOn, keys::privateStage(), on);
}
void VelmuteConfig::setMemberList(id array) {
  setList(List::Member, &BlockingSettings::memberList, &State::memberArray, keys::memberList(), array);
}
void VelmuteConfig::setRoomList(id array) {
  setList(List::Room, &BlockingSettings::roomList, &State::roomArray, keys::roomList(), array);
}
void VelmuteConfig::setUserList(id array) {
  setList(List::User, &BlockingSettings::userList, &State::userArray, keys::userList(), array);
}

void VelmuteConfig::setKeywordStageOn(bool on) {
  setSwitch(&BlockingSettings::keywordStageOn, keys::keywordStage(), on);
}

void VelmuteConfig::setKeywordList(id array) {
  if (isUnreadable(List::Keywords)) {
    return;
  }
  // Read as the name lists are; the matcher is built here, before the writers' lock.
  StoredKeywordList list = readStoredKeywordList(givenArray(array).get(), StoredArray::Given);
  update([&](BlockingSettings& s, State& st, std::vector<Write>& writes) {
    const std::unordered_set<std::string> before = keywordSet(*s.keywords);
    const std::unordered_set<std::string> after = keywordSet(*list.keywords);
    s.keywords = list.keywords;
    st.keywordArray = list.array;
    writes.push_back(Write{keys::keywordList(), true, list.array, false});
    const ExpiryList& deadlines = s.expiry->of(ExpiryKind::Keywords);
    ExpiryList kept = keptDeadlines(
        deadlines, [&](const ExpiryList::Entry& e) { return before.contains(e.first) && after.contains(e.first); });
    if (kept.entries().size() != deadlines.entries().size()) {
      BlockExpiry next = *s.expiry;
      next.of(ExpiryKind::Keywords) = std::move(kept);
      changeExpiry(std::move(next), s, st, writes);
    }
  });
}

void VelmuteConfig::changeSettings(const SettingsChange& change) {
  // The lists are read (and the matcher built) before the writers' lock, as by their setters.
  const struct NameChange {
    List list{};
    ExpiryKind kind{};
    UserNameListPtr BlockingSettings::*names{};
    objc::StrongRef State::*stored{};
    id key{};
    std::optional<StoredNameList> read;
  } names[] = {
      {List::Room, ExpiryKind::Rooms, &BlockingSettings::roomList, &State::roomArray, keys::roomList(),
       change.roomList != nullptr && !isUnreadable(List::Room)
           ? std::optional(readStoredNameList(givenArray(change.roomList).get(), StoredArray::Given))
           : std::nullopt},
      {List::User, ExpiryKind::Users, &BlockingSettings::userList, &State::userArray, keys::userList(),
       change.userList != nullptr && !isUnreadable(List::User)
           ? std::optional(readStoredNameList(givenArray(change.userList).get(), StoredArray::Given))
           : std::nullopt},
      {List::Member, ExpiryKind::Members, &BlockingSettings::memberList, &State::memberArray, keys::memberList(),
       change.memberList != nullptr && !isUnreadable(List::Member)
           ? std::optional(readStoredNameList(givenArray(change.memberList).get(), StoredArray::Given))
           : std::nullopt},
  };
  const std::optional<StoredKeywordList> keywords =
      change.keywordList != nullptr && !isUnreadable(List::Keywords)
          ? std::optional(readStoredKeywordList(givenArray(change.keywordList).get(), StoredArray::Given))
          : std::nullopt;
  update([&](BlockingSettings& s, State& st, std::vector<Write>& writes) {
    const struct {
      const std::optional<bool>& on;
      bool BlockingSettings::*field;
      id key;
    } switches[] = {
        {change.memberStageOn, &BlockingSettings::memberStageOn, keys::memberStage()},
        {change.noticesOn, &BlockingSettings::noticesOn, keys::notices()},
        {change.roomStageOn, &BlockingSettings::roomStageOn, keys::roomStage()},
        {change.privateStageOn, &BlockingSettings::privateStageOn, keys::privateStage()},
        {change.keywordStageOn, &BlockingSettings::keywordStageOn, keys::keywordStage()},
    };
    for (const auto& sw : switches) {
      if (sw.on) {
        s.*sw.field = *sw.on;
        addWrite(writes, Write{sw.key, false, {}, *sw.on});
      }
    }
    const BlockingSettings before = s;
    const BlockExpiry& wanted = change.expiry ? *change.expiry : *s.expiry;
    BlockExpiry next;
    for (const NameChange& n : names) {
      if (n.read) {
        s.*n.names = n.read->names;
        st.*n.stored = n.read->array;
        addWrite(writes, Write{n.key, true, n.read->array, false});
      }
      const UserNameList& held = *(s.*n.names);
      const UserNameList& heldBefore = *(before.*n.names);
      next.of(n.kind) = keptDeadlines(wanted.of(n.kind), [&](const ExpiryList::Entry& e) {
        return held.contains(e.first) && (change.expiry || heldBefore.contains(e.first));
      });
    }
    if (keywords) {
      s.keywords = keywords->keywords;
      st.keywordArray = keywords->array;
      addWrite(writes, Write{keys::keywordList(), true, keywords->array, false});
    }
    const std::unordered_set<std::string> held = keywordSet(*s.keywords);
    const std::unordered_set<std::string> heldBefore = keywordSet(*before.keywords);
    next.of(ExpiryKind::Keywords) = keptDeadlines(wanted.of(ExpiryKind::Keywords), [&](const ExpiryList::Entry& e) {
      return held.contains(e.first) && (change.expiry || heldBefore.contains(e.first));
    });
    const bool same = std::equal(next.lists.begin(), next.lists.end(), s.expiry->lists.begin(),
                                 [](const ExpiryList& a, const ExpiryList& b) { return a.entries() == b.entries(); });
    if (!same) {
      changeExpiry(std::move(next), s, st, writes);
    }
  });
}

void VelmuteConfig::removeDueEntries() {
  if (settings()->expiry->anyDueAt(clock_())) {
    update([](BlockingSettings&, State&, std::vector<Write>&) {});
  }
}

void VelmuteConfig::setBlockExpiry(const BlockExpiry& expiry) {
  update([&](BlockingSettings& s, State& st, std::vector<Write>& writes) {
    BlockExpiry next;
    for (const NameListSlot& slot : kNameLists) {
      const UserNameList& names = *(s.*(slot.names));
      next.of(slot.kind) =
          keptDeadlines(expiry.of(slot.kind), [&](const ExpiryList::Entry& e) { return names.contains(e.first); });
    }
    const std::unordered_set<std::string> stored = keywordSet(*s.keywords);
    next.of(ExpiryKind::Keywords) = keptDeadlines(expiry.of(ExpiryKind::Keywords),
                                                  [&](const ExpiryList::Entry& e) { return stored.contains(e.first); });
    changeExpiry(std::move(next), s, st, writes);
  });
}

namespace {

// `deadlines` with `entry` given `deadline`, or without it for none.
ExpiryList withDeadline(const ExpiryList& deadlines, std::string_view entry, std::optional<Deadline> deadline) {
  std::vector<ExpiryList::Entry> entries;
  for (const ExpiryList::Entry& e : deadlines.entries()) {
    if (e.first != entry) {
      entries.push_back(e);
    }
  }
  if (deadline) {
    entries.emplace_back(std::string(entry), *deadline);
  }
  return ExpiryList(std::move(entries));
}

}  // namespace

void VelmuteConfig::setNameDeadline(std::string_view userName, std::optional<Deadline> deadline) {
  update([&](BlockingSettings& s, State& st, std::vector<Write>& writes) {
    BlockExpiry next = *s.expiry;
    bool any = false;
    for (const NameListSlot& slot : kNameLists) {
      if ((s.*(slot.names))->contains(userName) && !isUnreadable(slot.list)) {
        next.of(slot.kind) = withDeadline(next.of(slot.kind), userName, deadline);
        any = true;
      }
    }
    // Nothing to write for a name on no list, nor a first "for ever" before any deadline.
    if (any && (st.expiryValue || deadline)) {
      changeExpiry(std::move(next), s, st, writes);
    }
  });
}

void VelmuteConfig::setKeywordDeadline(std::string_view keyword, std::optional<Deadline> deadline) {
  update([&](BlockingSettings& s, State& st, std::vector<Write>& writes) {
    if (!keywordSet(*s.keywords).contains(std::string(keyword)) || (!st.expiryValue && !deadline)) {
      return;
    }
    BlockExpiry next = *s.expiry;
    next.of(ExpiryKind::Keywords) = withDeadline(next.of(ExpiryKind::Keywords), keyword, deadline);
    changeExpiry(std::move(next), s, st, writes);
  });
}

}  // namespace velmute
