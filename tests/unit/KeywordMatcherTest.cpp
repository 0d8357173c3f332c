#include <gtest/gtest.h>
#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Velmute/core/KeywordMatcher.hpp"
#include "Velmute/core/TextFold.hpp"

namespace velmute {
namespace {

// Folding agrees with the C library's lower-case mapping wherever that maps a letter of the
// folded blocks, and goes beyond it only where folding is meant to (lower-case variants
// folded to the common form); İ has no one-letter folding and stays.
TEST(TextFold, AgreesWithTheCLibrarysLowerCaseInTheFoldedBlocks) {
  locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
  ASSERT_NE(utf8, nullptr);
  const std::set<char32_t> variants{0xB5, 0x17F, 0x345, 0x3C2, 0x3D0, 0x3D1, 0x3D5, 0x3D6, 0x3F0, 0x3F1, 0x3F5, 0x1E9B};
  for (const auto& [first, last] :
       std::vector<std::pair<char32_t, char32_t>>{{0x0000, 0x052F}, {0x0531, 0x0556}, {0x1E00, 0x1EFF}}) {
    for (char32_t c = first; c <= last; ++c) {
      const auto lower = static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), utf8));
      const char32_t expected = c == 0x130 || variants.contains(c) ? foldedCodePoint(c) : lower;
      EXPECT_EQ(foldedCodePoint(c), expected) << std::hex << static_cast<unsigned>(c);
    }
  }
  freelocale(utf8);
  EXPECT_EQ(foldedCodePoint(0x130), 0x130U);
  EXPECT_EQ(foldedCodePoint(0x3C2), 0x3C3U);  // final sigma
}

TEST(TextFold, FullWidthFormsAreTheirAsciiCounterparts) {
  for (char32_t c = 0xFF01; c <= 0xFF5E; ++c) {
    EXPECT_EQ(foldedCodePoint(c), foldedCodePoint(c - 0xFEE0)) << std::hex << static_cast<unsigned>(c);
  }
  EXPECT_EQ(foldedCodePoint(0xFF00), 0xFF00U);
  EXPECT_EQ(foldedCodePoint(0xFF5F), 0xFF5FU);
  EXPECT_EQ(foldedCodePoint(0x3000), 0x3000U);  // the ideographic space is not a full-width form
  EXPECT_EQ(foldedText("ＶＩＰ！ｖｉｐ１２３"), "vip!vip123");
  EXPECT_EQ(foldedText("ÉTÉ ΣΟΦΊΑ РЕКЛАМА Ưu ẞ"), "été σοφία реклама ưu ß");
  EXPECT_EQ(foldedText("今天ſ"), "今天s");
  // Bytes that are not well-formed UTF-8 pass as they are.
  EXPECT_EQ(foldedText("A\xC3\xEF\xBC\xFF"), "a\xC3\xEF\xBC\xFF");
}

struct MatchCase {
  std::vector<std::string> keywords;
  std::string text;
  bool matches;
};

TEST(KeywordMatcher, MatchesAsATable) {
  const std::vector<MatchCase> cases{
      // case, in every script folded
      {{"VIP"}, "get vip now", true},
      {{"vip"}, "GET VIP NOW", true},
      {{"été"}, "ÉTÉ", true},
      {{"РЕКЛАМА"}, "лучшая реклама", true},
      {{"σοφια"}, "ΣΟΦΙΑ", true},
      {{"ς"}, "Σ", true},
      {{"ưu đãi"}, "ƯU ĐÃI", true},
      {{"ạ"}, "Ạ", true},
      {{"ss"}, "ß", false},  // simple folding only: one letter stays one letter
      {{"i"}, "İ", false},
      // full-width forms
      {{"ＶＩＰ"}, "vip", true},
      {{"vip"}, "ｖｉｐ", true},
      {{"?"}, "吃饭吗？", true},
      {{"１２３"}, "call 123", true},
      {{" "}, "今天　晚上", false},  // the ideographic space stays itself
      // CJK as it is
      {{"加微信"}, "欢迎加微信领红包", true},
      {{"加微信"}, "欢迎加 微信领红包", false},
      {{"红包"}, "红", false},
      // where in the text
      {{"ad"}, "ad", true},
      {{"ad"}, "ad at the start", true},
      {{"ad"}, "at the end: ad", true},
      {{"abc"}, "ab", false},
      {{"abc"}, "", false},
      // overlapping keywords and failures
      {{"he", "she", "his", "hers"}, "ushers", true},
      {{"abcd", "bc"}, "abce", true},
      {{"abcd", "bcx"}, "abcx", true},
      {{"aab"}, "aaab", true},
      {{"abab"}, "abaabab", true},
      {{"abab"}, "abaaba", false},
      {{"xyz", "yzq"}, "xyzq", true},
      {{"ab", "b"}, "cb", true},
      {{"long keyword", "short"}, "a long keywor", false},
      // empty keywords are ignored
      {{}, "anything", false},
      {{""}, "anything", false},
      {{"", "spam"}, "no", false},
      {{"", "spam"}, "SPAM!", true},
      // bytes that are not well-formed UTF-8 match themselves
      {{"\xFF"},
       "a\xFF"
       "b",
       true},
      {{"\xE4\xBD"}, "\xE4\xBD\xA0", true},
  };
  for (const MatchCase& c : cases) {
    // The full table, only the start state dense, and a few dense rows: the same answers.
    for (const std::size_t budget : {KeywordMatcher::kDenseBudget, std::size_t{1}, std::size_t{400}}) {
      const KeywordMatcher matcher(c.keywords, budget);
      EXPECT_EQ(matcher.matches(c.text), c.matches) << "\"" << c.text << "\", budget " << budget;
      EXPECT_EQ(matcher.empty(),
                std::all_of(c.keywords.begin(), c.keywords.end(), [](const std::string& k) { return k.empty(); }));
    }
  }
}

TEST(KeywordMatcher, AThousandKeywordsMatchOnlyThemselves) {
  std::vector<std::string> keywords;
  for (int i = 0; i < 1000; ++i) {
    keywords.push_back("广告" + std::to_string(i * 7) + "号");
  }
  for (const std::size_t budget : {KeywordMatcher::kDenseBudget, std::size_t{1}}) {
    const KeywordMatcher matcher(keywords, budget);
    EXPECT_TRUE(matcher.matches("今天的广告6993号来了"));
    EXPECT_TRUE(matcher.matches("广告0号"));
    EXPECT_FALSE(matcher.matches("今天的广告6994号来了"));
    EXPECT_FALSE(matcher.matches("广告号"));
  }
}

TEST(KeywordMatcher, AMatcherOfNothingMatchesNothing) {
  const KeywordMatcher none;
  EXPECT_TRUE(none.empty());
  EXPECT_FALSE(none.matches(""));
  EXPECT_FALSE(none.matches("text"));
}

}  // namespace
}  // namespace velmute
