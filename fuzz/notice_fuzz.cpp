// The block notice's markup, whatever the member's user name, nickname, type label and time
// text hold: exactly the template's tags, nothing from the inputs that could open, close or
// quote markup, every field reading back as given (the name as a notice shows names), and
// the profile link naming the member.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Velmute/core/NoticeText.hpp"

namespace {

void require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "violated: %s\n", what);
    std::abort();
  }
}

constexpr std::string_view kLinkStart = "<a href=\"weixin://contacts/profile/";
constexpr std::string_view kLinkEnd = "/\">";
constexpr std::string_view kLinkClose = "</a>";
constexpr std::string_view kTimeOpen = "<_wc_custom_link_ color=\"#FF0000\" href=\"\">";
constexpr std::string_view kTimeClose = "</_wc_custom_link_>";

// Reads `part` at `at` and moves past it.
void expect(std::string_view text, std::size_t& at, std::string_view part, const char* what) {
  require(text.substr(at, part.size()) == part, what);
  at += part.size();
}

// The text up to the next `<`, which must be followed by `next`.
std::string_view until(std::string_view text, std::size_t& at, std::string_view next, const char* what) {
  const std::size_t end = text.find('<', at);
  require(end != std::string_view::npos && text.substr(end, next.size()) == next, what);
  const std::string_view field = text.substr(at, end - at);
  at = end;
  return field;
}

// Undoes the markup escaping; every '&' must start one of its entities.
std::string unescapeMarkup(std::string_view text) {
  static constexpr std::string_view kEntities[][2] = {
      {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}};
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    require(text[i] != '<' && text[i] != '>' && text[i] != '"', "raw markup from an input");
    if (text[i] != '&') {
      out += text[i++];
      continue;
    }
    bool known = false;
    for (const auto& entity : kEntities) {
      if (text.substr(i, entity[0].size()) == entity[0]) {
        out += entity[1];
        i += entity[0].size();
        known = true;
        break;
      }
    }
    require(known, "a bare '&' from an input");
  }
  return out;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return -1;
}

// Undoes the link-segment encoding; only unreserved characters may appear as themselves.
std::string percentDecode(std::string_view segment) {
  std::string out;
  for (std::size_t i = 0; i < segment.size(); ++i) {
    const char c = segment[i];
    if (c == '%') {
      require(i + 2 < segment.size(), "a cut-off escape in the profile link");
      const int hi = hexValue(segment[i + 1]);
      const int lo = hexValue(segment[i + 2]);
      require(hi >= 0 && lo >= 0, "a malformed escape in the profile link");
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
      continue;
    }
    const bool unreserved = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '_' || c == '.' || c == '~' || c == '@';
    require(unreserved, "an unescaped character in the profile link");
    out += c;
  }
  return out;
}

// The code points of well-formed UTF-8, or nothing when it is not.
std::optional<std::u32string> codePoints(std::string_view text) {
  std::u32string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t length = lead < 0x80    ? 1
                               : lead >= 0xF8 ? 0
                               : lead >= 0xF0 ? 4
                               : lead >= 0xE0 ? 3
                               : lead >= 0xC0 ? 2
                                              : 0;
    if (length == 0 || i + length > text.size()) {
      return std::nullopt;
    }
    char32_t c = length == 1 ? lead : lead & (0xFFU >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0U) != 0x80U) {
        return std::nullopt;
      }
      c = (c << 6U) | (next & 0x3FU);
    }
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kLeast[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      return std::nullopt;
    }
    out += c;
    i += length;
  }
  return out;
}

bool isControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029; }
bool isDirectional(char32_t c) { return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069); }

// The name as the notice shows it: no control characters; every directional embedding,
// override or isolate ended inside it; at most 64 characters, the closing ends aside; and a
// plain name as given, cut to 63 and an ellipsis when longer.
void requireShownAs(std::string_view given, std::string_view shownText) {
  const std::optional<std::u32string> shown = codePoints(shownText);
  require(shown.has_value(), "the name is not well-formed UTF-8");
  std::u32string open;
  std::size_t ends = 0;
  for (const char32_t c : *shown) {
    require(!isControl(c), "a control character in the name");
    if (c == 0x202C || c == 0x2069) {
      require(!open.empty() && open.back() == c, "a directional end that ends nothing of the name's");
      open.pop_back();
      ++ends;
    } else if (isDirectional(c)) {
      open += c >= 0x2066 ? U'\u2069' : U'\u202C';
    }
  }
  require(open.empty(), "a directional embedding or isolate outlives the name");
  require(shown->size() - ends <= 64, "a name longer than 64 characters");
  const std::optional<std::u32string> plain = codePoints(given);
  if (plain &&
      std::none_of(plain->begin(), plain->end(), [](char32_t c) { return isControl(c) || isDirectional(c); })) {
    require(*shown == (plain->size() <= 64 ? *plain : plain->substr(0, 63) + U"…"), "a plain name shown differently");
  }
}

std::size_t countOf(std::string_view text, char c) {
  std::size_t n = 0;
  for (const char t : text) {
    n += t == c ? 1U : 0U;
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string member = in.ConsumeRandomLengthString(40);
  const std::string display = in.ConsumeRandomLengthString(400);  // long enough to be cut
  const std::string label = in.ConsumeRandomLengthString(20);
  const std::string time = in.ConsumeRandomLengthString();

  const std::string notice =
      velmute::noticeText({.memberUserName = member, .displayName = display, .typeLabel = label, .timeText = time});
  const std::string_view text = notice;
  const std::string& templ = velmute::noticeTemplate();

  // The inputs add no markup characters: the tags and quotes are the template's own.
  for (const char c : {'<', '>', '"'}) {
    require(countOf(text, c) == countOf(templ, c), "markup characters beyond the template's");
  }

  const std::size_t intro = templ.find('<');
  std::size_t at = 0;
  expect(text, at, std::string_view(templ).substr(0, intro), "the text before the link changed");
  expect(text, at, kLinkStart, "the profile link does not open as in the template");
  const std::size_t segmentEnd = text.find(kLinkEnd, at);
  require(segmentEnd != std::string_view::npos, "the profile link is not closed");
  require(percentDecode(text.substr(at, segmentEnd - at)) == member, "the profile link names someone else");
  at = segmentEnd + kLinkEnd.size();
  requireShownAs(display, unescapeMarkup(until(text, at, kLinkClose, "the name is not followed by </a>")));
  expect(text, at, kLinkClose, "no </a>");
  const std::string middle = unescapeMarkup(until(text, at, kTimeOpen, "the type is not followed by the time tag"));
  constexpr std::string_view kBefore = "的";
  constexpr std::string_view kAfter = "消息⚠️\n";
  require(middle.size() >= kBefore.size() + kAfter.size() && std::string_view(middle).starts_with(kBefore) &&
              std::string_view(middle).ends_with(kAfter),
          "the text around the type changed");
  require(middle.substr(kBefore.size(), middle.size() - kBefore.size() - kAfter.size()) == label,
          "the type label reads back differently");
  expect(text, at, kTimeOpen, "no time tag");
  require(unescapeMarkup(until(text, at, kTimeClose, "the time is not followed by its closing tag")) == time,
          "the time reads back differently");
  expect(text, at, kTimeClose, "no closing time tag");
  require(at == text.size(), "text after the last tag");
  return 0;
}
