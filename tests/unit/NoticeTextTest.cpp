#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Velmute/core/NoticeText.hpp"

namespace velmute {
namespace {

TEST(NoticeText, PlainNamesGiveTheHostsMarkupExactly) {
  EXPECT_EQ(noticeText({"wxid_a1", "Anna", "[语音]", "2024-01-02 09:05:00"}),
            "⚠️已为您屏蔽<a href=\"weixin://contacts/profile/wxid_a1/\">Anna</a>的[语音]消息⚠️\n"
            "<_wc_custom_link_ color=\"#FF0000\" href=\"\">2024-01-02 09:05:00</_wc_custom_link_>");
}

TEST(NoticeText, TemplateHasFourPlaceholdersFilledInOrder) {
  EXPECT_EQ(fillPlaceholders(noticeTemplate(), {"1", "2", "3", "4"}).find("%@"), std::string::npos);
  EXPECT_EQ(fillPlaceholders("%@-%@-%@", {"a", "b"}), "a-b-");
  EXPECT_EQ(fillPlaceholders("%@", {"%@"}), "%@");  // a value is never read as a placeholder
}

TEST(NoticeText, UserNamesAreSafeAsALinkSegment) {
  const std::vector<std::pair<std::string, std::string>> cases{{"wxid_abc-1.2~x", "wxid_abc-1.2~x"},
                                                               {"a/b", "a%2Fb"},
                                                               {"a\"b", "a%22b"},
                                                               {"../x", "..%2Fx"},
                                                               {"a b", "a%20b"},
                                                               {"名", "%E5%90%8D"},
                                                               {"a?b#c", "a%3Fb%23c"},
                                                               {"x@chatroom", "x@chatroom"}};
  for (const auto& [name, encoded] : cases) {
    EXPECT_EQ(escapeLinkSegment(name), encoded) << name;
  }
}

std::string repeated(std::string_view piece, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) {
    out += piece;
  }
  return out;
}

// Directional formatting: LRE, RLO and PDF; LRI, RLI and PDI.
constexpr std::string_view kLRE = "\u202A";
constexpr std::string_view kRLO = "\u202E";
constexpr std::string_view kPDF = "\u202C";
constexpr std::string_view kLRI = "\u2066";
constexpr std::string_view kRLI = "\u2067";
constexpr std::string_view kPDI = "\u2069";

TEST(NoticeText, NamesCannotChangeTheNoticesShape) {
  const auto cat = [](std::initializer_list<std::string_view> parts) {
    std::string out;
    for (const std::string_view part : parts) {
      out += part;
    }
    return out;
  };
  const std::vector<std::pair<std::string, std::string>> cases{
      {"Anna", "Anna"},
      {"名字 😀 Ω", "名字 😀 Ω"},
      // A forged second line, and every other control, becomes a space.
      {"Bob\n⚠️已为您屏蔽", "Bob ⚠️已为您屏蔽"},
      {"a\r\nb\tc\001d", "a  b c d"},
      {std::string("x\0y", 3), "x y"},
      {"\x7f\u0085\u009fx", "   x"},
      {"a\u2028b\u2029c", "a b c"},
      // Marks that open nothing stay.
      {"\u200Fabc\u200E", "\u200Fabc\u200E"},
      // What is opened and closed stays; what is left open is closed where the name ends.
      {cat({kLRE, "a", kPDF, "b"}), cat({kLRE, "a", kPDF, "b"})},
      {cat({kRLO, "evil"}), cat({kRLO, "evil", kPDF})},
      {cat({kRLI, "x"}), cat({kRLI, "x", kPDI})},
      {cat({kRLO, kRLI, kLRE, "x"}), cat({kRLO, kRLI, kLRE, "x", kPDF, kPDI, kPDF})},
      // An end with nothing to end is dropped: it would end what encloses the name.
      {cat({"x", kPDF, kPDI, "y"}), "xy"},
      {cat({kRLI, kPDF, "x"}), cat({kRLI, "x", kPDI})},  // a PDF cannot reach out of an isolate
      {cat({kLRE, kLRI, "x", kPDF}), cat({kLRE, kLRI, "x", kPDI, kPDF})},
      // An isolate's end also ends what was opened inside it.
      {cat({kLRI, kLRE, "x", kPDI, "y"}), cat({kLRI, kLRE, "x", kPDF, kPDI, "y"})},
      // At most 64 characters: a longer name keeps 63 and ends in an ellipsis.
      {repeated("名", 64), repeated("名", 64)},
      {repeated("名", 65), repeated("名", 63) + "…"},
      {repeated("😀", 500), repeated("😀", 63) + "…"},
      {cat({kRLO, repeated("a", 70)}), cat({kRLO, repeated("a", 62), kPDF, "…"})},
      {repeated(kLRE, 1000), repeated(kLRE, 63) + repeated(kPDF, 63) + "…"},
      // Bytes that are not UTF-8 (a stray byte, an overlong '/', an encoded surrogate).
      {"\xff\xc0\xafok", "\uFFFD\uFFFD\uFFFDok"},
      {"\xed\xa0\x80", "\uFFFD\uFFFD\uFFFD"},
      {"cut\xe5\x90", "cut\uFFFD\uFFFD"},
  };
  for (const auto& [name, shown] : cases) {
    EXPECT_EQ(noticeName(name), shown) << name;
  }
}

TEST(NoticeText, TheNameIsShapedInTheNotice) {
  const std::string forged =
      noticeText({"wxid_a", "Eve\n⚠️已为您屏蔽<a href=\"x\">Boss</a>的[文本]消息⚠️", "[文本]", "t"});
  EXPECT_EQ(std::count(forged.begin(), forged.end(), '\n'), 1) << forged;
  EXPECT_NE(forged.find(">Eve ⚠️已为您屏蔽&lt;a"), std::string::npos) << forged;
  // A nickname of half a megabyte makes a notice of ordinary size.
  EXPECT_LT(noticeText({"wxid_a", std::string(500000, '<'), "[文本]", "t"}).size(), 600U);
}

}  // namespace
}  // namespace velmute
