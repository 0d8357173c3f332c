#include <gtest/gtest.h>
#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Velmute/core/KeywordMatcher.hpp"
#include "Velmute/core/KeywordText.hpp"
#include "Velmute/core/TextFold.hpp"

namespace velmute {
namespace {

// The full-width forms are their ASCII counterparts, on both sides of a match alike.
TEST(TextFold, FullWidthFormsAreTheirAsciiCounterparts) {
  for (char32_t c = 0xFF01; c <= 0xFF5E; ++c) {
    const std::string wide{static_cast<char>(0xEF), static_cast<char>(0xBC + ((c - 0xFF00) >> 6U)),
                           static_cast<char>(0x80 + ((c - 0xFF00) & 0x3FU))};
    const std::string ascii(1, static_cast<char>(asciiFolded(static_cast<unsigned char>(c - 0xFEE0))));
    EXPECT_EQ(foldedText(wide), ascii) << std::hex << static_cast<unsigned>(c);
    EXPECT_TRUE(KeywordMatcher({wide}).matches("x" + ascii + "y")) << std::hex << static_cast<unsigned>(c);
  }
  EXPECT_EQ(foldedText("＀｟"), "＀⦅");  // on either side of the range
}

std::string repeated(std::string_view text, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) {
    out += text;
  }
  return out;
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
      {{"ss"}, "ß", true},  // full folding: one letter may become two
      {{"ß"}, "STRASSE", true},
      {{"i"}, "İ", true},
      {{"ἀθήνα"}, "ἈΘΉΝΑ", true},  // Greek Extended
      {{"ⴀ"}, "Ⴀ", true},          // Georgian
      {{"ꭰ"}, "Ꭰ", true},        // Cherokee
      {{"xii"}, "Ⅻ", true},        // Roman numerals
      {{"a1"}, "Ⓐ①", true},        // circled letters and digits
      // full-width forms
      {{"ＶＩＰ"}, "vip", true},
      {{"vip"}, "ｖｉｐ", true},
      {{"?"}, "吃饭吗？", true},
      {{"１２３"}, "call 123", true},
      {{"x　"}, "x 晚上", true},  // the ideographic space is a space
      {{"x "}, "x　晚上", true},
      {{"ｶﾀｶﾅ"}, "カタカナ", true},
      {{"fi"}, "ﬁnal", true},
      {{"(株)"}, "㈱", true},
      // marks that show nothing, on either side
      {{"广告"}, "广​告", true},
      {{"广⁠告"}, "广告", true},
      {{"spam"}, "sp­am", true},
      {{"❤️"}, "❤", true},
      {{"👨‍👩"}, "👨👩👧", true},
      // Traditional and Simplified characters
      {{"广告"}, "廣告", true},
      {{"廣告"}, "今天的广告", true},
      {{"領紅包"}, "加微信领红包", true},
      // a code point whose own bytes start no keyword but whose folded form does, among
      // neighbours that fold to none (the start state skips those)
      {{"们"}, "我們", true},
      {{"们好"}, "你們好", true},
      {{"们"}, "我倆", false},
      {{"1"}, "今天①号", true},
      {{"1"}, "今天②号", false},
      {{"ss"}, "groß", true},
      {{"ss"}, "groè", false},
      {{"a"}, "今天\xE2\x91", false},  // cut short: the lead alone
      {{"a"},
       "\xE2\x91"
       "a",
       true},
      // CJK otherwise as it is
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
      // keywords sharing their start, one holding another, the same one twice
      {{"abcd", "ab"}, "xabx", true},
      {{"ab", "abcd"}, "abc", true},
      {{"abcx", "abcy", "abd"}, "abcz abx", false},
      {{"abcx", "abcy", "abd"}, "ab abcy", true},
      {{"abcx", "abcy", "abd"}, "abd", true},
      {{"spam", "SPAM", "spam"}, "Spam", true},
      {{"bcd", "abce"}, "abcd", true},
      {{"bcd", "abce"}, "abcb", false},
      // keywords that cannot match are ignored: empty ones, those that show nothing, those
      // over the length limit
      {{}, "anything", false},
      {{""}, "anything", false},
      {{" "}, "a b", false},
      {{"\u200B"}, "a\u200Bb", false},
      {{"\u202E", "\u2066\u2069", "\uFEFF"}, "\u202E\u2066\u2069\uFEFF", false},
      {{"x\u200B"}, "ax\u200Bb", true},
      {{std::string(64, 'a')}, std::string(70, 'a'), true},
      {{std::string(65, 'a')}, std::string(70, 'a'), false},
      {{repeated("红", 64)}, repeated("红", 64), true},
      {{repeated("红", 65)}, repeated("红", 70), false},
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
      EXPECT_EQ(matcher.empty(), std::none_of(c.keywords.begin(), c.keywords.end(),
                                              [](const std::string& k) { return isUsableKeyword(k); }));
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

// Lists of hundreds of keywords over a few letters share their starts at every depth, so
// nodes have many children and siblings in every word of the sibling bits: each answer is
// the plain search's, with every state dense, none but the start, and some.
TEST(KeywordMatcher, ManyKeywordsSharingTheirStartsAgreeWithAPlainSearch) {
  std::uint32_t seed = 7;
  const auto random = [&](std::uint32_t below) {
    seed = seed * 1103515245U + 12345U;
    return (seed >> 16U) % below;
  };
  const auto word = [&](std::size_t length) {
    static constexpr std::string_view kLetters[] = {"a", "B", "c", "é", "Ｄ", "红"};
    std::string w;
    for (std::size_t i = 0; i < length; ++i) {
      w += kLetters[random(std::size(kLetters))];
    }
    return w;
  };
  int matched = 0;
  for (int list = 0; list < 8; ++list) {
    std::vector<std::string> keywords;
    for (int k = 0; k < 300; ++k) {
      keywords.push_back(word(5 + random(5)));
    }
    std::vector<std::string> folded;
    for (const std::string& k : keywords) {
      folded.push_back(foldedText(k));
    }
    for (const std::size_t budget : {KeywordMatcher::kDenseBudget, std::size_t{1}, std::size_t{400}}) {
      const KeywordMatcher matcher(keywords, budget);
      for (int t = 0; t < 300; ++t) {
        // Often a keyword, whole or with its last letter cut, between random letters.
        std::string inside;
        if (random(2) == 0) {
          inside = keywords[random(static_cast<std::uint32_t>(keywords.size()))];
          if (random(2) == 0) {
            inside.pop_back();
          }
        }
        const std::string text = word(random(12)) + inside + word(random(12));
        const std::string foldedText = velmute::foldedText(text);
        const bool expected = std::any_of(folded.begin(), folded.end(), [&](const std::string& k) {
          return foldedText.find(k) != std::string::npos;
        });
        matched += expected ? 1 : 0;
        EXPECT_EQ(matcher.matches(text), expected) << "list " << list << ", budget " << budget << ": " << text;
      }
    }
  }
  // Both answers are common.
  EXPECT_GT(matched, 8 * 3 * 300 / 4);
  EXPECT_LT(matched, 8 * 3 * 300 * 3 / 4);
}

TEST(KeywordMatcher, AMatcherOfNothingMatchesNothing) {
  const KeywordMatcher none;
  EXPECT_TRUE(none.empty());
  EXPECT_FALSE(none.matches(""));
  EXPECT_FALSE(none.matches("text"));
}

}  // namespace
}  // namespace velmute
