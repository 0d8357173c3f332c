#include "Velmute/core/NoticeText.hpp"

#include <array>
#include <initializer_list>

#include "Velmute/core/Immortal.hpp"

namespace velmute {
namespace {

// Scheme and authority of the host's in-app links; a profile is <prefix>/profile/<user>/.
constexpr std::string_view kInAppLinkPrefix = "weixin://contacts";

}  // namespace

std::string escapeMarkup(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string escapeLinkSegment(std::string_view text) {
  static constexpr std::array<char, 16> kHex{'0', '1', '2', '3', '4', '5', '6', '7',
                                             '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    const bool unreserved = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' ||
                            u == '_' || u == '.' || u == '~' || u == '@';
    if (unreserved) {
      out += c;
    } else {
      out += '%';
      out += kHex.at(u >> 4U);
      out += kHex.at(u & 0x0FU);
    }
  }
  return out;
}

const std::string& noticeTemplate() {
  // "⚠️" is U+26A0 U+FE0F. Reads: blocked for you: (name)'s (kind) message, then the
  // time in red on a second line.
  static Immortal<const std::string> templ(
      std::string("⚠️已为您屏蔽<a href=\"") + std::string(kInAppLinkPrefix) +
      "/profile/%@/\">%@</a>的%@消息⚠️\n<_wc_custom_link_ color=\"#FF0000\" href=\"\">%@</_wc_custom_link_>");
  return *templ;
}

std::string fillPlaceholders(std::string_view templ, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(templ.size() + 64);
  const auto* next = args.begin();
  std::size_t from = 0;
  for (std::size_t at = templ.find("%@"); at != std::string_view::npos; at = templ.find("%@", from)) {
    out.append(templ.substr(from, at - from));
    if (next != args.end()) {
      out.append(*next++);
    }
    from = at + 2;
  }
  out.append(templ.substr(from));
  return out;
}

std::string noticeText(const NoticeFields& fields) {
  return fillPlaceholders(noticeTemplate(), {escapeLinkSegment(fields.memberUserName), escapeMarkup(fields.displayName),
                                             escapeMarkup(fields.typeLabel), escapeMarkup(fields.timeText)});
}

}  // namespace velmute
