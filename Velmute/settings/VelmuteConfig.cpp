#include "Velmute/settings/VelmuteConfig.hpp"

#include <array>
#include <cstddef>
#include <span>
#include <utility>

#include "Velmute/core/Immortal.hpp"
#include "Velmute/settings/SettingsKeys.hpp"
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

// Keys the store writes: the seven and the keyword stage's two.
constexpr std::size_t kKeys = 9;

}  // namespace

VelmuteConfig& VelmuteConfig::sharedConfig() {
  static Immortal<VelmuteConfig> instance;
  return *instance;
}

VelmuteConfig::VelmuteConfig() {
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
  state_ = State{std::move(s), std::move(member.array), std::move(room.array), std::move(user.array),
                 std::move(keywords.array)};
  unsaved_.reserve(kKeys);  // so queueing a write never allocates once a change is in force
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
// state is in force nothing here throws: its write is queued first, so whatever the
// defaults do, the change is either known to be stored or written again later.
template <class Change>
void VelmuteConfig::update(Change&& change, Write write) {
  const objc::AutoreleasePool pool;
  const std::lock_guard writing(writeMutex_);
  State next = snapshot();
  auto settings = std::make_shared<BlockingSettings>(*next.settings);
  change(*settings, next);
  next.settings = std::move(settings);
  {
    const std::lock_guard lock(mutex_);
    std::swap(state_, next);
  }
  // `next` now holds the old state, released here outside the snapshot lock.
  const bool wasUnsaved = !unsaved_.empty();
  std::erase_if(unsaved_, [&](const Write& unsaved) { return unsaved.key == write.key; });
  unsaved_.push_back(std::move(write));  // room reserved: no allocation
  if (writeUnsaved() || wasUnsaved) {
    return;
  }
  objc::logLine(
      "Velmute: settings not saved: the user defaults could not be written; the change holds until the app "
      "quits and is written again with the next change");
}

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
      // Taken out first, so the write is seen as a change: GNUstep's save writes only the
      // keys it saw change since its last save, and counts one that failed (a full disk) as
      // done, so a value written again unchanged would never reach its file.
      objc::defaultsRemove(unsaved.key);
      if (unsaved.isList) {
        objc::defaultsSetObject(unsaved.key, unsaved.array.get());
      } else {
        objc::defaultsSetBool(unsaved.key, unsaved.on);
      }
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
  update([&](BlockingSettings& s, State&) { s.*field = on; }, Write{key, false, {}, on});
}

void VelmuteConfig::setList(List which, UserNameListPtr BlockingSettings::*field, objc::StrongRef State::*stored,
                            id key, id array) {
  if (isUnreadable(which)) {
    return;
  }
  StoredNameList list = readStoredNameList(givenArray(array).get(), StoredArray::Given);
  objc::StrongRef inForce = list.array;
  update(
      [&](BlockingSettings& s, State& st) {
        s.*field = list.names;
        st.*stored = list.array;
      },
      Write{key, true, std::move(inForce), false});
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
  objc::StrongRef inForce = list.array;
  update(
      [&](BlockingSettings& s, State& st) {
        s.keywords = list.keywords;
        st.keywordArray = list.array;
      },
      Write{keys::keywordList(), true, std::move(inForce), false});
}

}  // namespace velmute
