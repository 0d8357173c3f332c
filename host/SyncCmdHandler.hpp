// The host's sync handler: both batch entry points handle exactly what m_arrMsgList holds.
#pragma once

#include "objc/Foundation.hpp"

namespace host {

struct SyncCmdHandler {
  id raw = nullptr;

  // The pending list: an instance variable reached by key-value access on its name, which
  // raises in Foundation where the class has no such key.
  [[nodiscard]] bool hasPendingList() const noexcept { return objc::hasKey(raw, "m_arrMsgList"); }
  [[nodiscard]] id m_arrMsgList() const { return objc::valueForKey(raw, objc::str<"m_arrMsgList">()); }
  void setM_arrMsgList(id list) const { objc::setValueForKeyPath(raw, list, objc::str<"m_arrMsgList">()); }
};

}  // namespace host
