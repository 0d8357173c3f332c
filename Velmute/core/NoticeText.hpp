// The text of a block notice, in the host's chat markup.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace velmute {

// The kinds of message a notice tells apart; the sync path says which kind a host's type
// code is.
enum class MessageKind : std::uint8_t { kUnknown, kText, kImage, kVoice, kVideo, kAnimatedSticker, kFileOrOther };

// The notice's label of a kind: "[文本]" for text and so on, "[未知]" when not identified.
[[nodiscard]] constexpr std::string_view typeLabel(MessageKind kind) noexcept {
  switch (kind) {
    case MessageKind::kText:
      return "[文本]";
    case MessageKind::kImage:
      return "[图片]";
    case MessageKind::kVoice:
      return "[语音]";
    case MessageKind::kVideo:
      return "[视频]";
    case MessageKind::kAnimatedSticker:
      return "[动画表情]";
    case MessageKind::kFileOrOther:
      return "[文件或其它]";
    case MessageKind::kUnknown:
      break;
  }
  return "[未知]";
}

struct NoticeFields {
  std::string_view memberUserName;
  std::string_view displayName;
  std::string_view typeLabel;
  std::string_view timeText;
};

// Escapes text for a place between tags or inside a quoted attribute, so no outside
// text can close a tag, add a link or change a colour.
[[nodiscard]] std::string escapeMarkup(std::string_view text);

// Percent-encodes a user name for its place as one segment of a link path.
[[nodiscard]] std::string escapeLinkSegment(std::string_view text);

// The display name as a notice shows it, so that no nickname can change the notice's shape:
// line breaks and other control characters become a space; a directional embedding,
// override or isolate is kept only with its end, and one still open where the name ends is
// closed there, while an end without a start is dropped; and a name of more than
// kNoticeNameLimit characters (code points, directional ones included) keeps the first
// kNoticeNameLimit - 1 and ends in "…". Bytes that are not well-formed UTF-8 become U+FFFD.
inline constexpr std::size_t kNoticeNameLimit = 64;
[[nodiscard]] std::string noticeName(std::string_view name);

// The notice: the template below with its four placeholders filled, in order, by the
// member's user name (in the profile link), the display name as noticeName shapes it, the
// type label and the time text, each escaped for its place.
[[nodiscard]] std::string noticeText(const NoticeFields& fields);

// The template, with %@ for each placeholder.
[[nodiscard]] const std::string& noticeTemplate();

// Fills each %@ of `templ` with the next argument; extra placeholders stay empty.
[[nodiscard]] std::string fillPlaceholders(std::string_view templ, std::initializer_list<std::string_view> args);

}  // namespace velmute
