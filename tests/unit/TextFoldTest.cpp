// The fold against the references: ICU's NFKC_Casefold normalizer over every code point, and
// OpenCC's Traditional-to-Simplified converter over every character the fold simplifies; then
// what it makes of the tricks a keyword is dodged with.
#include <gtest/gtest.h>
#include <opencc.h>
#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Velmute/core/TextFold.hpp"

namespace velmute {
namespace {

struct SimplifiedPair {
  char32_t traditional;
  char32_t simplified;
};
// kSimplifiedPairs: Unihan's first simplified form of each character that has another one,
// generated beside the fold's tables, in code point order.
#include "UnicodeSimplified.inc"

std::string utf8(char32_t c) {
  std::string out;
  icu::UnicodeString(static_cast<UChar32>(c)).toUTF8String(out);
  return out;
}

std::string named(char32_t c) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
  return text;
}

char32_t simplified(char32_t c) {
  const auto* pair = std::lower_bound(std::begin(kSimplifiedPairs), std::end(kSimplifiedPairs), c,
                                      [](const SimplifiedPair& p, char32_t v) { return p.traditional < v; });
  return pair != std::end(kSimplifiedPairs) && pair->traditional == c ? pair->simplified : c;
}

TEST(TextFold, TheSimplifiedPairsAreInCodePointOrder) {
  EXPECT_TRUE(
      std::is_sorted(std::begin(kSimplifiedPairs), std::end(kSimplifiedPairs),
                     [](const SimplifiedPair& a, const SimplifiedPair& b) { return a.traditional < b.traditional; }));
  EXPECT_EQ(simplified(U'廣'), U'广');
}

// Every code point folds to ICU's NFKC_Casefold form of it, each of whose code points then
// takes its simplified form. ICU and Unicode's data files both come from Debian, of one
// Unicode version (the classes' test compares them).
TEST(TextFold, EveryCodePointFoldsAsICUsNfkcCasefoldThenSimplified) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfkcCf = icu::Normalizer2::getNFKCCasefoldInstance(status);
  ASSERT_TRUE(U_SUCCESS(status)) << u_errorName(status);
  std::vector<std::string> wrong;
  std::size_t compared = 0;
  std::size_t changed = 0;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) {
      continue;  // no UTF-8 holds them
    }
    const icu::UnicodeString folded = nfkcCf->normalize(icu::UnicodeString(static_cast<UChar32>(c)), status);
    ASSERT_TRUE(U_SUCCESS(status)) << named(c) << ": " << u_errorName(status);
    std::string expected;
    for (int32_t i = 0; i < folded.length(); i = folded.moveIndex32(i, 1)) {
      expected += utf8(simplified(static_cast<char32_t>(folded.char32At(i))));
    }
    const std::string ours = foldedText(utf8(c));
    ++compared;
    if (ours != utf8(c)) {
      ++changed;
    }
    if (ours != expected && wrong.size() < 50) {
      wrong.push_back(named(c));
    }
  }
  EXPECT_EQ(wrong, std::vector<std::string>{});
  EXPECT_EQ(compared, std::size_t{0x110000 - 0x800});
  // Not a fold of nothing: thousands of code points fold to something else.
  EXPECT_GT(changed, std::size(kSimplifiedPairs));
}

// Where the two references part: OpenCC's own choice over Unihan's first form. Any other
// difference fails.
struct Parting {
  char32_t traditional;
  char32_t openCC;
};
constexpr Parting kPartings[] = {
    // OpenCC takes another of the forms Unihan names, not the first.
    {U'靦', U'腼'},
    {U'鷿', U'𬸯'},
    // OpenCC takes the common character the Traditional one was merged into, which Unihan
    // does not name as its simplified form.
    {U'儁', U'俊'},
    {U'噁', U'恶'},
    {U'嚐', U'尝'},
    {U'奬', U'奖'},
    {U'崙', U'仑'},
    {U'嶽', U'岳'},
    {U'巖', U'岩'},
    {U'廕', U'荫'},
    {U'擣', U'捣'},
    {U'滷', U'卤'},
    {U'瀰', U'弥'},
    {U'穭', U'穞'},
    {U'糰', U'团'},
    {U'絃', U'弦'},
    {U'綵', U'彩'},
    {U'縴', U'纤'},
    {U'襬', U'摆'},
    {U'託', U'托'},
    {U'諮', U'咨'},
    {U'譟', U'噪'},
    {U'讚', U'赞'},
    {U'釦', U'扣'},
    {U'鉅', U'巨'},
    {U'鍊', U'炼'},
    {U'鍼', U'针'},
    {U'鎌', U'镰'},
    {U'鎚', U'锤'},
    {U'鑑', U'鉴'},
    {U'钁', U'镢'},
    {U'闇', U'暗'},
    {U'韝', U'鞲'},
    {U'餬', U'糊'},
    {U'餵', U'喂'},
    {U'鵰', U'雕'},
    {U'鹼', U'碱'},
    {U'麴', U'曲'},
    {U'齧', U'啮'},
};

// Every character the fold simplifies, one at a time through OpenCC's t2s converter (its
// Traditional-to-Simplified phrases and characters; a lone character meets only the
// characters): the same character, or none where OpenCC has no simplified form for it (it
// leaves the character as it is, mostly rare ones whose simplified forms are in the
// extension blocks), or one of the partings above.
TEST(TextFold, EverySimplifiedCharacterIsOpenCCsOrOpenCCHasNone) {
  const std::unique_ptr<std::remove_pointer_t<opencc_t>, int (*)(opencc_t)> converter(
      opencc_open(OPENCC_DEFAULT_CONFIG_TRAD_TO_SIMP), &opencc_close);
  ASSERT_NE(converter.get(), reinterpret_cast<opencc_t>(-1)) << opencc_error();
  std::map<char32_t, char32_t> partings;
  for (const Parting& p : kPartings) {
    partings.emplace(p.traditional, p.openCC);
  }
  std::vector<std::string> wrong;
  std::size_t same = 0;
  std::size_t none = 0;
  std::size_t parted = 0;
  for (const SimplifiedPair& pair : kSimplifiedPairs) {
    const std::string traditional = utf8(pair.traditional);
    char* converted = opencc_convert_utf8(converter.get(), traditional.data(), traditional.size());
    ASSERT_NE(converted, nullptr) << opencc_error();
    const std::string theirs(converted);
    opencc_convert_utf8_free(converted);
    const std::string ours = foldedText(traditional);
    const auto parting = partings.find(pair.traditional);
    if (ours == theirs) {
      ++same;
    } else if (theirs == traditional) {
      ++none;
    } else if (parting != partings.end() && theirs == utf8(parting->second) && ours == utf8(pair.simplified)) {
      ++parted;
    } else {
      wrong.push_back(named(pair.traditional) + " " + traditional + ": ours " + ours + ", OpenCC's " + theirs);
    }
  }
  EXPECT_EQ(wrong, std::vector<std::string>{});
  EXPECT_EQ(parted, std::size(kPartings));
  // The characters of everyday text are among those OpenCC agrees on.
  EXPECT_GT(same, std::size(kSimplifiedPairs) / 2);
  EXPECT_EQ(same + none + parted, std::size(kSimplifiedPairs));
}

struct FoldCase {
  std::string_view text;
  std::string_view folded;
};

TEST(TextFold, TheTricksAKeywordIsDodgedWithFoldAway) {
  const FoldCase cases[] = {
      // case, fully, in every script
      {"VIP Été ΣΟΦΊΑ РЕКЛАМА Ưu", "vip été σοφία реклама ưu"},
      {"Straße ﬁnal", "strasse final"},
      {"ἈΘΉΝΑ Ⴀ ᏸ ꭰ", "ἀθήνα ⴀ Ᏸ Ꭰ"},  // Greek Extended, Georgian, Cherokee (its fold is upper case)
      {"Ⓐⓑ Ⅻ ⅻ", "ab xii xii"},
      // width and compatibility forms
      {"ＶＩＰ！ｖｉｐ１２３", "vip!vip123"},
      {"ｶﾀｶﾅ", "カタカナ"},
      {"今天\u3000晚上", "今天 晚上"},
      {"①②⑩ ⑴ ㈱", "1210 (1) (株)"},
      // marks that show nothing
      {"广\u200B告 加\u200D微\u2060信 sp\u00ADam \uFEFFx", "广告 加微信 spam x"},
      {"❤\uFE0F 👨\u200D👩\u200D👧", "❤ 👨👩👧"},
      // Traditional characters
      {"廣告 加微信 領紅包", "广告 加微信 领红包"},
      {"豈", "岂"},  // a compatibility ideograph, then simplified
      // what stays: CJK already simplified, a combining accent after its letter, bytes of no
      // well-formed sequence
      {"欢迎加微信领红包", "欢迎加微信领红包"},
      {"e\u0301", "e\u0301"},
      {"A\xC3\xEF\xBC\xFF\xED\xA0\x80", "a\xC3\xEF\xBC\xFF\xED\xA0\x80"},
  };
  for (const FoldCase& c : cases) {
    EXPECT_EQ(foldedText(c.text), c.folded) << c.text;
  }
}

}  // namespace
}  // namespace velmute
