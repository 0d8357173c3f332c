// The host's message type codes, and the label a block notice gives each kind.
#pragma once

#include <cstdint>
#include <string_view>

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

// "[文本]" for text and so on; a code outside the table is "[未知]".
[[nodiscard]] constexpr std::string_view typeLabelFor(std::uint32_t type) noexcept {
  switch (type) {
    case kMessageTypeText:
      return "[文本]";
    case kMessageTypeImage:
      return "[图片]";
    case kMessageTypeVoice:
      return "[语音]";
    case kMessageTypeVideo:
      return "[视频]";
    case kMessageTypeAnimatedSticker:
      return "[动画表情]";
    case kMessageTypeAppOrFile:
      return "[文件或其它]";
    default:
      return "[未知]";
  }
}

// A local notice the library posts: shown as a system line of the chat.
constexpr std::uint32_t kNoticeMessageType = kMessageTypeSystemNotice;
// The status of a message that is already delivered and read, so it raises no badge.
constexpr std::uint32_t kNoticeStatus = 4;
// Scheme and authority of the host's in-app links; a profile is <prefix>/profile/<user>/.
constexpr std::string_view kInAppLinkPrefix = "weixin://contacts";

}  // namespace host
