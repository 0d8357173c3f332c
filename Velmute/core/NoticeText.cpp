#include "Velmute/core/NoticeText.hpp"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <vector>

#include "Velmute/core/Immortal.hpp"

namespace velmute {
namespace {

// Scheme and authority of the host's in-app links; a profile is <prefix>/profile/<user>/.
constexpr std::string_view kInAppLinkPrefix = "weixin://contacts";

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kEllipsis = 0x2026;
constexpr char32_t kPopDirectionalFormatting = 0x202C;  // ends an embedding or override
constexpr char32_t kPopDirectionalIsolate = 0x2069;     // ends an isolate

// The code point at `at` of well-formed UTF-8, moving past it; a byte that does not start
// one (overlong forms and surrogates included) reads as U+FFFD on its own.
char32_t decodeAt(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) -> char32_t { return static_cast<unsigned char>(text[i]); };
  const char32_t lead = byte(at);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  std::size_t length = 0;
  char32_t least = 0;  // the smallest code point that needs this length; below it is overlong
  if (lead >= 0xC0 && lead < 0xE0) {
    length = 2;
    least = 0x80;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3;
    least = 0x800;
  } else if (lead >= 0xF0 && lead < 0xF8) {
    length = 4;
    least = 0x10000;
  }
  if (length == 0 || text.size() - at < length) {
    ++at;
    return kReplacement;
  }
  char32_t c = lead & (0x7FU >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0U) != 0x80U) {
      ++at;
      return kReplacement;
    }
    c = (c << 6U) | (byte(at + i) & 0x3FU);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++at;
    return kReplacement;
  }
  at += length;
  return c;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0U | (c >> 6U));
    out += static_cast<char>(0x80U | (c & 0x3FU));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0U | (c >> 12U));
    out += static_cast<char>(0x80U | ((c >> 6U) & 0x3FU));
    out += static_cast<char>(0x80U | (c & 0x3FU));
  } else {
    out += static_cast<char>(0xF0U | (c >> 18U));
    out += static_cast<char>(0x80U | ((c >> 12U) & 0x3FU));
    out += static_cast<char>(0x80U | ((c >> 6U) & 0x3FU));
    out += static_cast<char>(0x80U | (c & 0x3FU));
  }
}

// C0 and C1 controls, DEL, and the line and paragraph separators.
bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }

// What ends the embedding, override (LRE, RLE, LRO, RLO) or isolate (LRI, RLI, FSI) `c`
// starts, or 0 when it starts none.
char32_t endOf(char32_t c) {
  if (c == 0x202A || c == 0x202B || c == 0x202D || c == 0x202E) {
    return kPopDirectionalFormatting;
  }
  if (c >= 0x2066 && c <= 0x2068) {
    return kPopDirectionalIsolate;
  }
  return 0;
}

// The name's code points as shown, up to one past the limit: controls as spaces, every
// directional end matching a start before it. An isolate's end also ends what was started
// inside it, so those ends are written out before it.
std::vector<char32_t> shownCodePoints(std::string_view name) {
  std::vector<char32_t> shown;
  std::vector<char32_t> owed;  // the ends of what is open, innermost last
  for (std::size_t at = 0; at < name.size() && shown.size() <= kNoticeNameLimit;) {
    char32_t c = decodeAt(name, at);
    if (isControl(c)) {
      c = U' ';
    }
    if (const char32_t end = endOf(c); end != 0) {
      owed.push_back(end);
    } else if (c == kPopDirectionalFormatting) {
      if (owed.empty() || owed.back() != kPopDirectionalFormatting) {
        continue;
      }
      owed.pop_back();
    } else if (c == kPopDirectionalIsolate) {
      if (std::find(owed.begin(), owed.end(), kPopDirectionalIsolate) == owed.end()) {
        continue;
      }
      for (; owed.back() != kPopDirectionalIsolate; owed.pop_back()) {
        shown.push_back(owed.back());
      }
      owed.pop_back();
    }
    shown.push_back(c);
  }
  return shown;
}

}  // namespace

std::string noticeName(std::string_view name) {
  std::vector<char32_t> shown = shownCodePoints(name);
  const bool cut = shown.size() > kNoticeNameLimit;
  if (cut) {
    shown.resize(kNoticeNameLimit - 1);
  }
  std::string out;
  std::vector<char32_t> owed;
  for (const char32_t c : shown) {
    appendUtf8(out, c);
    if (const char32_t end = endOf(c); end != 0) {
      owed.push_back(end);
    } else if (c == kPopDirectionalFormatting || c == kPopDirectionalIsolate) {
      owed.pop_back();  // every end kept matches the innermost start
    }
  }
  // Nothing directional outlives the name.
  std::for_each(owed.rbegin(), owed.rend(), [&](char32_t end) { appendUtf8(out, end); });
  if (cut) {
    appendUtf8(out, kEllipsis);
  }
  return out;
}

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
  return fillPlaceholders(noticeTemplate(),
                          {escapeLinkSegment(fields.memberUserName), escapeMarkup(noticeName(fields.displayName)),
                           escapeMarkup(fields.typeLabel), escapeMarkup(fields.timeText)});
}

}  // namespace velmute
