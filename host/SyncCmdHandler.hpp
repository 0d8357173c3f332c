// The host's sync handler: both batch entry points handle exactly what m_arrMsgList holds.
#pragma once

#include "objc/Foundation.hpp"

namespace host {

struct SyncCmdHandler {
  // The pending list: an instance variable reached by key-value access on its name.
  static constexpr const char* kPendingList = "m_arrMsgList";
  [[nodiscard]] static id pendingListKey() { return objc::str<"m_arrMsgList">(); }
};

}  // namespace host
