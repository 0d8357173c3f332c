// The keyword rules' character classes against ICU's, over every code point, and what they
// make of keywords as a user may type or store them.
#include <gtest/gtest.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "Velmute/core/KeywordText.hpp"

namespace velmute {
namespace {

std::string icuVersion() {
  UVersionInfo version;
  u_getUnicodeVersion(version);
  char text[U_MAX_VERSION_STRING_LENGTH];
  u_versionToString(version, text);
  return text;
}

// Both come from Debian: a newer one of either would set them apart without any fault of
// ours, so the versions are compared first (ICU writes 15.0, Unicode's files 15.0.0).
TEST(KeywordText, TheClassesAreICUsForEveryCodePoint) {
  const std::string ours(unicodeClassesVersion());
  std::string icu = icuVersion();
  while (std::count(icu.begin(), icu.end(), '.') < 2) {
    icu += ".0";
  }
  ASSERT_EQ(ours, icu) << "the Unicode data files and ICU are of different versions";
  std::vector<std::string> wrong;
  for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
    const int8_t type = u_charType(c);
    const bool white = u_hasBinaryProperty(c, UCHAR_WHITE_SPACE) != 0;
    const bool invisible = white || type == U_CONTROL_CHAR || type == U_FORMAT_CHAR ||
                           u_hasBinaryProperty(c, UCHAR_BIDI_CONTROL) != 0 ||
                           u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT) != 0;
    const auto code = static_cast<char32_t>(c);
    if (isWhiteSpace(code) != white || isInvisible(code) != invisible) {
      char text[16];
      std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
      wrong.emplace_back(text);
    }
  }
  EXPECT_EQ(wrong, std::vector<std::string>{});
  // A few a reader knows, so the comparison above is not of two empty classes.
  for (const char32_t c : {U' ', U'\t', U'\u3000', U'\u00A0'}) {
    EXPECT_TRUE(isWhiteSpace(c) && isInvisible(c)) << static_cast<unsigned>(c);
  }
  for (const char32_t c :
       {U'\u200B', U'\u200D', U'\u202E', U'\u2066', U'\uFEFF', U'\u00AD', U'\u0001', U'\U000E0041'}) {
    EXPECT_TRUE(isInvisible(c) && !isWhiteSpace(c)) << static_cast<unsigned>(c);
  }
  for (const char32_t c : {U'a', U'红', U'\U0001F9E7', U'\u0301'}) {
    EXPECT_FALSE(isInvisible(c)) << static_cast<unsigned>(c);
  }
}

TEST(KeywordText, AKeywordCanMatchWhenItShowsSomethingAndIsAtMost64Characters) {
  const auto times = [](std::string_view text, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
      out += text;
    }
    return out;
  };
  const struct {
    std::string keyword;
    std::size_t characters;
    bool shows;
  } cases[] = {
      {"", 0, false},
      {" ", 1, false},
      {"\u200B", 1, false},                 // zero-width space
      {"\u202E", 1, false},                 // right-to-left override
      {"\u2066\u2069\u200E", 3, false},     // isolates and a mark
      {" \u3000\uFEFF\u00AD\t", 5, false},  // white space, a byte order mark, a soft hyphen
      {"\U000E0041\U000E007F", 2, false},   // tag characters
      {"\u3164", 1, false},                 // the Hangul filler shows nothing either
      {"\uFE0F", 1, false},                 // a variation selector alone
      {"a", 1, true},
      {"x\u200B", 2, true},
      {"\u200B\U0001F9E7", 2, true},  // an emoji is one character
      {"\xFF", 1, true},              // a byte of no character shows as one
      {"\xE4\xBD", 2, true},          // so do the bytes of a cut sequence
      {"\xED\xA0\x80", 3, true},      // a surrogate's bytes are no character
      {times("红", 64), 64, true},
      {times("a", 65), 65, true},
      {times("\U0001F9E7", 64), 64, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(characterCount(c.keyword), c.characters) << c.keyword;
    EXPECT_EQ(showsAnything(c.keyword), c.shows) << c.keyword;
    EXPECT_EQ(isUsableKeyword(c.keyword), c.shows && c.characters <= kMaxKeywordCharacters) << c.keyword;
  }
}

}  // namespace
}  // namespace velmute
