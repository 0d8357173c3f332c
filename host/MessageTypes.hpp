// The host's message type codes, and the values of the local notice the library posts.
#pragma once

#include <cstdint>

namespace host {

enum MessageType : std::uint32_t {
  kMessageTypeText = 1,
  kMessageTypeImage = 3,
  kMessageTypeVoice = 34,
  kMessageTypeVideo = 43,
  kMessageTypeAnimatedSticker = 47,
  kMessageTypeAppOrFile = 49,  // files and every other app message
  kMessageTypeSystemNotice = 10000,
};

// A local notice the library posts: shown as a system line of the chat.
constexpr std::uint32_t kNoticeMessageType = kMessageTypeSystemNotice;
// The status of a message that is already delivered and read, so it raises no badge.
constexpr std::uint32_t kNoticeStatus = 4;

}  // namespace host
