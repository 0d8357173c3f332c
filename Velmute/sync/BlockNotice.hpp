// The local notice left in a group chat for each message the member stage drops.
#pragma once

#include <string>
#include <string_view>

#include "Velmute/core/BlockingSettings.hpp"
#include "host/CMessageWrap.hpp"

namespace velmute {

// The name a notice shows for `member`: the contact's nickname, else the name the message
// carries in its push prefix, else the user name itself.
[[nodiscard]] std::string displayNameFor(host::CMessageWrap droppedMessage, std::string_view member);

// Makes and posts the notice for one dropped message while reminders are on.
void postBlockNotice(host::CMessageWrap droppedMessage, std::string_view group, std::string_view member,
                     const BlockingSettings& settings);

}  // namespace velmute
