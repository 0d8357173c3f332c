#include "Velmute/settings/VelmuteConfig.hpp"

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
// stored) reads as a missing one: the store starts without it, and nothing is written back,
// so the stored value stays as it is. For the name lists and the keyword list alike.
template <class List>
List readStoredList(List (*read)(id, StoredArray), id key) {
  try {
    return read(objc::defaultsObject(key), StoredArray::FromDefaults);
  } catch (...) {
    return {};
  }
}

// What a list setter reads: anything but an array, nil included, stands for an empty list
// (Foundation refuses to store nil).
objc::StrongRef givenArray(id array) {
  return objc::isArray(array) ? objc::StrongRef::retain(array) : objc::makeMutableArray(0);
}

// A list's write stores the array the store runs on (the immutable copy, strings alone),
// never the caller's: when it is made again later, the caller may have changed its own.
std::function<void()> writeList(id key, objc::StrongRef inForce) {
  return [key, inForce = std::move(inForce)] { objc::defaultsSetObject(key, inForce.get()); };
}

}  // namespace

VelmuteConfig& VelmuteConfig::sharedConfig() {
  static Immortal<VelmuteConfig> instance;
  return *instance;
}

VelmuteConfig::VelmuteConfig() {
  const objc::AutoreleasePool pool;
  auto s = std::make_shared<BlockingSettings>();
  s->memberStageOn = objc::defaultsBool(keys::isFiltEnbale());
  s->noticesOn = objc::defaultsBool(keys::isOpenFiltTips());
  s->roomStageOn = objc::defaultsBool(keys::isRoomFiltEnbale());
  s->privateStageOn = objc::defaultsBool(keys::isUserFiltEnbale());
  StoredNameList member = readStoredList(&readStoredNameList, keys::filtRoomUserListArr());
  StoredNameList room = readStoredList(&readStoredNameList, keys::filtRoomListArr());
  StoredNameList user = readStoredList(&readStoredNameList, keys::filtUserListArr());
  s->memberList = member.names;
  s->roomList = room.names;
  s->userList = user.names;
  s->keywordStageOn = objc::defaultsBool(keys::keywordBlocking());
  StoredKeywordList keywords = readStoredList(&readStoredKeywordList, keys::keywordList());
  s->keywords = keywords.keywords;
  state_ = State{std::move(s), std::move(member.array), std::move(room.array), std::move(user.array),
                 std::move(keywords.array)};
}

VelmuteConfig::State VelmuteConfig::snapshot() const {
  const std::lock_guard lock(mutex_);
  return state_;
}

std::shared_ptr<const BlockingSettings> VelmuteConfig::settings() const {
  const std::lock_guard lock(mutex_);
  return state_.settings;
}

objc::StrongRef VelmuteConfig::filtRoomUserListArr() const {
  const std::lock_guard lock(mutex_);
  return state_.memberArray;
}

objc::StrongRef VelmuteConfig::filtRoomListArr() const {
  const std::lock_guard lock(mutex_);
  return state_.roomArray;
}

objc::StrongRef VelmuteConfig::filtUserListArr() const {
  const std::lock_guard lock(mutex_);
  return state_.userArray;
}

objc::StrongRef VelmuteConfig::keywordList() const {
  const std::lock_guard lock(mutex_);
  return state_.keywordArray;
}

// Stores the new value (a new state built from the current one, swapped in whole), writes
// its key, then synchronizes. Writers take turns on their own lock, so the defaults always
// end up holding the latest state; readers only ever wait for a pointer copy or swap.
// When the defaults cannot be saved, the change still holds for this run; the keys not yet
// saved are written again with each change until one is saved, and one line is logged
// when saving starts to fail.
template <class Change>
void VelmuteConfig::update(Change&& change, id key, std::function<void()> write) {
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
  for (const UnsavedWrite& unsaved : unsaved_) {
    if (unsaved.key != key) {
      unsaved.write();
    }
  }
  write();
  if (objc::defaultsSynchronize()) {
    unsaved_.clear();
    return;
  }
  if (unsaved_.empty()) {
    objc::logLine(
        "Velmute: settings not saved: the user defaults could not be written; the change holds until the app "
        "quits and is written again with the next change");
  }
  std::erase_if(unsaved_, [&](const UnsavedWrite& unsaved) { return unsaved.key == key; });
  unsaved_.push_back({key, std::move(write)});
}

void VelmuteConfig::setSwitch(bool BlockingSettings::*field, id key, bool on) {
  update([&](BlockingSettings& s, State&) { s.*field = on; }, key, [key, on] { objc::defaultsSetBool(key, on); });
}

void VelmuteConfig::setList(UserNameListPtr BlockingSettings::*field, objc::StrongRef State::*stored, id key,
                            id array) {
  StoredNameList list = readStoredNameList(givenArray(array).get(), StoredArray::Given);
  update(
      [&](BlockingSettings& s, State& st) {
        s.*field = list.names;
        st.*stored = list.array;
      },
      key, writeList(key, list.array));
}

void VelmuteConfig::setIsFiltEnbale(bool on) { setSwitch(&BlockingSettings::memberStageOn, keys::isFiltEnbale(), on); }
void VelmuteConfig::setIsOpenFiltTips(bool on) { setSwitch(&BlockingSettings::noticesOn, keys::isOpenFiltTips(), on); }
void VelmuteConfig::setIsRoomFiltEnbale(bool on) {
  setSwitch(&BlockingSettings::roomStageOn, keys::isRoomFiltEnbale(), on);
}
void VelmuteConfig::setIsUserFiltEnbale(bool on) {
  setSwitch(&BlockingSettings::privateStageOn, keys::isUserFiltEnbale(), on);
}
void VelmuteConfig::setFiltRoomUserListArr(id array) {
  setList(&BlockingSettings::memberList, &State::memberArray, keys::filtRoomUserListArr(), array);
}
void VelmuteConfig::setFiltRoomListArr(id array) {
  setList(&BlockingSettings::roomList, &State::roomArray, keys::filtRoomListArr(), array);
}
void VelmuteConfig::setFiltUserListArr(id array) {
  setList(&BlockingSettings::userList, &State::userArray, keys::filtUserListArr(), array);
}

void VelmuteConfig::setKeywordBlocking(bool on) {
  setSwitch(&BlockingSettings::keywordStageOn, keys::keywordBlocking(), on);
}

void VelmuteConfig::setKeywordList(id array) {
  // Read as the name lists are; the matcher is built here, before the writers' lock.
  StoredKeywordList list = readStoredKeywordList(givenArray(array).get(), StoredArray::Given);
  update(
      [&](BlockingSettings& s, State& st) {
        s.keywords = list.keywords;
        st.keywordArray = list.array;
      },
      keys::keywordList(), writeList(keys::keywordList(), list.array));
}

}  // namespace velmute
