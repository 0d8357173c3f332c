// The glue between the host's sync handler and the blocking stages.
#pragma once

#include <string_view>

#include "Velmute/core/BlockingSettings.hpp"
#include "host/CMessageWrap.hpp"
#include "host/SyncCmdHandler.hpp"

namespace velmute {

// Called for each group message the member stage or the keyword stage drops, with its group
// chat and member.
using MemberDropHandler = void (*)(host::CMessageWrap message, std::string_view group, std::string_view member,
                                   const BlockingSettings& settings);

// Reads the handler's pending list (m_arrMsgList), drops what `settings` block and writes
// the kept messages back, in order, then adds the drops to the process's counts. Whatever
// the host hands over that we do not expect (no such instance variable, a list that is not
// an array) leaves the list as it was; a message whose fields cannot be read is kept.
void filterPendingMessages(host::SyncCmdHandler handler, const BlockingSettings& settings,
                           MemberDropHandler onMemberDrop);

}  // namespace velmute
