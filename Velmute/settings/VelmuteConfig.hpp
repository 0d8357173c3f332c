// The blocking settings store: four switches and three lists of user names, kept in the
// host's standard user defaults, and beyond them the keyword stage's switch and list.
//
// Readers take one immutable snapshot of all seven settings; every setter builds a new
// snapshot and swaps it in whole, so a sync thread never sees a torn or freed list while
// the main thread changes one. Each setter stores, writes its key and synchronizes before
// it returns; setters take turns on a lock of their own, so a reader never waits for the
// disk, only for a pointer copy or swap. A change the defaults could not save still holds
// for this run; its key is written again with the next change, until one is saved.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "Velmute/core/BlockingSettings.hpp"
#include "objc/StrongRef.hpp"

namespace velmute {

class VelmuteConfig {
 public:
  // The process's one store, created on first use (safe against concurrent first calls)
  // and never destroyed.
  static VelmuteConfig& sharedConfig();

  // A fresh store reading the defaults, as after a restart of the host.
  VelmuteConfig();
  VelmuteConfig(const VelmuteConfig&) = delete;
  VelmuteConfig& operator=(const VelmuteConfig&) = delete;
  VelmuteConfig(VelmuteConfig&&) = delete;
  VelmuteConfig& operator=(VelmuteConfig&&) = delete;
  ~VelmuteConfig() = default;

  // Everything a batch needs, from one instant.
  [[nodiscard]] std::shared_ptr<const BlockingSettings> settings() const;

  [[nodiscard]] bool isFiltEnbale() const { return settings()->memberStageOn; }
  [[nodiscard]] bool isOpenFiltTips() const { return settings()->noticesOn; }
  [[nodiscard]] bool isRoomFiltEnbale() const { return settings()->roomStageOn; }
  [[nodiscard]] bool isUserFiltEnbale() const { return settings()->privateStageOn; }
  [[nodiscard]] bool keywordBlocking() const { return settings()->keywordStageOn; }

  // The lists as arrays of NSString (nil when absent), each one nobody can change: a list
  // handed to a setter is kept as an immutable copy of its strings, and that copy is what the
  // defaults get, so its caller may change its own array afterwards.
  [[nodiscard]] objc::StrongRef filtRoomUserListArr() const;
  [[nodiscard]] objc::StrongRef filtRoomListArr() const;
  [[nodiscard]] objc::StrongRef filtUserListArr() const;
  // The keywords as an immutable array of NSString (nil when absent); the snapshot's
  // `keywords` holds the same list with its matcher.
  [[nodiscard]] objc::StrongRef keywordList() const;

  void setIsFiltEnbale(bool on);
  void setIsOpenFiltTips(bool on);
  void setIsRoomFiltEnbale(bool on);
  void setIsUserFiltEnbale(bool on);
  void setFiltRoomUserListArr(id array);
  void setFiltRoomListArr(id array);
  void setFiltUserListArr(id array);
  // "VelmuteKeywordBlocking" and "VelmuteKeywordList", stored like the seven.
  void setKeywordBlocking(bool on);
  void setKeywordList(id array);

 private:
  struct State {
    std::shared_ptr<const BlockingSettings> settings;
    objc::StrongRef memberArray;
    objc::StrongRef roomArray;
    objc::StrongRef userArray;
    objc::StrongRef keywordArray;
  };

  [[nodiscard]] State snapshot() const;
  // A key's write that the defaults have not saved yet.
  struct UnsavedWrite {
    id key;
    std::function<void()> write;
  };

  template <class Change>
  void update(Change&& change, id key, std::function<void()> write);
  void setSwitch(bool BlockingSettings::*field, id key, bool on);
  void setList(UserNameListPtr BlockingSettings::*field, objc::StrongRef State::*stored, id key, id array);

  std::mutex writeMutex_;              // one setter at a time, through its write and synchronize
  std::vector<UnsavedWrite> unsaved_;  // guarded by writeMutex_; one per key, in order
  mutable std::mutex mutex_;           // guards state_, held only to copy or swap it
  State state_;
};

}  // namespace velmute
