// The local notice left in a group chat for each message the member stage drops.
#pragma once

#include <string_view>

#include "Velmute/BlockingSettings.hpp"
#include "objc/Runtime.hpp"

namespace velmute {

// Makes and posts the notice for one dropped message while reminders are on.
void postBlockNotice(id droppedMessage, std::string_view group, std::string_view member,
                     const BlockingSettings& settings);

}  // namespace velmute
