// The settings screen's added sections and the keyword list screen's rules, as plain data.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Velmute/screencontent/KeywordScreenContent.hpp"
#include "Velmute/screencontent/SettingsScreenAdditions.hpp"

namespace velmute {
namespace {

TEST(SettingsScreenAdditions, RightValuesCountOrSayNoneSet) {
  EXPECT_EQ(screen::keywordRightValue(0), "未设置");
  EXPECT_EQ(screen::keywordRightValue(1), "1 个");
  EXPECT_EQ(screen::keywordRightValue(1000), "1000 个");
  EXPECT_EQ(screen::droppedRightValue(0), "0 条");
  // The largest 64-bit count must print in full: passing through a signed type would show -1.
  EXPECT_EQ(screen::droppedRightValue(18446744073709551615ULL), "18446744073709551615 条");
}

TEST(SettingsScreenAdditions, TheKeywordSectionShowsTheSwitchAndTheListsCount) {
  BlockingSettings s;
  s.keywordStageOn = true;
  // Two entries differing only in case both count and the empty one does not, hence the 2 expected
  // below.
  s.keywords = std::make_shared<const KeywordList>(std::vector<std::string>{"vip", "", "VIP"});
  const screen::Section section = screen::keywordSection(s);
  EXPECT_EQ(section.header, "关键词屏蔽");
  ASSERT_EQ(section.rows.size(), 2U);
  EXPECT_EQ(section.rows[0].kind, screen::Row::Kind::Switch);
  EXPECT_EQ(section.rows[0].title, "开启关键词屏蔽");
  EXPECT_EQ(section.rows[0].action, screen::Action::KeywordFiltEnable);
  EXPECT_TRUE(section.rows[0].on);
  EXPECT_EQ(section.rows[1].kind, screen::Row::Kind::List);
  EXPECT_EQ(section.rows[1].title, "已屏蔽关键词");
  EXPECT_EQ(section.rows[1].action, screen::Action::KeywordList);
  EXPECT_EQ(section.rows[1].rightValue, "2 个")
      << "counted as the keyword screen lists them: the empty one matches nothing";
}

TEST(SettingsScreenAdditions, OneCountRowPerStageThatIsOnInTheStagesOrder) {
  // Four different values, so a row showing another stage's count fails the comparison.
  const DropCounts counts{.room = 1, .privateChat = 2, .member = 3, .keyword = 4};
  struct Case {
    bool room, user, member, keyword;
    std::vector<std::string> rows;  // "title right"
  };
  // The counts are nonzero for every stage, so a missing row can only come from its switch being
  // off, not from a count of zero.
  const std::vector<Case> cases{
      {false, false, false, false, {}},
      {true, true, true, true, {"群聊 1 条", "私聊 2 条", "群成员 3 条", "关键词 4 条"}},
      {false, true, false, true, {"私聊 2 条", "关键词 4 条"}},
      {true, false, true, false, {"群聊 1 条", "群成员 3 条"}},
  };
  for (const Case& c : cases) {
    BlockingSettings s;
    s.roomStageOn = c.room;
    s.privateStageOn = c.user;
    s.memberStageOn = c.member;
    s.keywordStageOn = c.keyword;
    const screen::Section section = screen::filtCountSection(s, counts);
    EXPECT_EQ(section.header, "屏蔽统计");
    std::vector<std::string> rows;
    // Title and value are joined into one string, so a single comparison checks the text, the
    // number of rows and their order.
    for (const screen::Row& row : section.rows) {
      EXPECT_EQ(row.kind, screen::Row::Kind::Value);
      EXPECT_EQ(row.action, screen::Action::RefreshFiltCount);
      rows.push_back(std::string(row.title) + " " + row.rightValue);
    }
    EXPECT_EQ(rows, c.rows);
  }
}

TEST(KeywordScreenContent, ATypedKeywordIsTakenTrimmedOrRefusedWithItsReason) {
  // The list itself holds an empty keyword and an invisible one. Typing either must still give
  // Empty or Invisible, which shows that those reasons come before AlreadyListed.
  const KeywordList list(std::vector<std::string>{"VIP", "加微信", "", "\u200B"});
  const auto times = [](std::string_view text, std::size_t n) {
    std::string out;
    for (std::size_t i = 0; i < n; ++i) {
      out += text;
    }
    return out;
  };
  // The keyword is the trimmed text, and it is handed back even when refused: " vip " gives "vip"
  // with AlreadyListed.
  struct Case {
    std::optional<std::string> typed;
    std::string keyword;
    keywords::Refusal refusal;
  };
  // The length limit is 64 characters, not bytes: 64 times "红" is 192 bytes of UTF-8 and passes.
  // It is measured after trimming, so a space at each end costs nothing, while one more "!" makes
  // 65 and "vip" 22 times makes 66, both TooLong.
  const std::vector<Case> cases{
      {"promo", "promo", keywords::Refusal::None},
      {"  promo code \t", "promo code", keywords::Refusal::None},
      {"\u3000优惠券\u3000", "优惠券", keywords::Refusal::None},  // full-width spaces
      {"\u00a0a b\u2003", "a b", keywords::Refusal::None},
      {"", "", keywords::Refusal::Empty},
      {" \t\n\u3000\u2028 ", "", keywords::Refusal::Empty},
      {std::nullopt, "", keywords::Refusal::Unreadable},
      {"\u200B", "\u200B", keywords::Refusal::Invisible},  // held by the list, yet refused as showing nothing
      {" \u202E\u2066\u2069 ", "\u202E\u2066\u2069", keywords::Refusal::Invisible},
      {"x\u200B", "x\u200B", keywords::Refusal::None},
      {times("红", 64), times("红", 64), keywords::Refusal::None},
      {std::string(" ").append(times("红", 64)).append(" "), times("红", 64), keywords::Refusal::None},
      {times("红", 64) + "!", times("红", 64) + "!", keywords::Refusal::TooLong},
      {times("vip", 22), times("vip", 22), keywords::Refusal::TooLong},
      {"VIP", "VIP", keywords::Refusal::AlreadyListed},
      {" vip ", "vip", keywords::Refusal::AlreadyListed},      // any case
      {"ＶＩＰ", "ＶＩＰ", keywords::Refusal::AlreadyListed},  // any width
      {"加微信", "加微信", keywords::Refusal::AlreadyListed},
      {"VIP!", "VIP!", keywords::Refusal::None},
  };
  for (const Case& c : cases) {
    // The optional is rebuilt by hand to keep no text at all apart from empty text: nullopt must
    // give Unreadable, "" must give Empty. The view points into the case's own string, which
    // outlives the call.
    const keywords::NewKeyword got =
        keywords::newKeyword(list, c.typed ? std::optional<std::string_view>(*c.typed) : std::nullopt);
    EXPECT_EQ(got.keyword, c.keyword) << c.typed.value_or("(unreadable)");
    EXPECT_EQ(got.refusal, c.refusal) << c.typed.value_or("(unreadable)");
    // A message exists exactly when there is a refusal, so an empty message can stand for
    // acceptance.
    EXPECT_EQ(keywords::refusalMessage(got).empty(), c.refusal == keywords::Refusal::None);
  }
  // The message quotes the keyword as typed, "vip", not the "VIP" already in the list.
  EXPECT_EQ(keywords::refusalMessage(keywords::newKeyword(list, "vip")),
            "“vip”已在关键词列表中（不区分大小写、全角半角和繁简体，忽略不可见字符）");
  EXPECT_EQ(keywords::refusalMessage(keywords::newKeyword(list, " ")), "关键词不能为空");
  EXPECT_EQ(keywords::refusalMessage(keywords::newKeyword(list, "\u202E")), "关键词不能只含不可见的字符");
  EXPECT_EQ(keywords::refusalMessage(keywords::newKeyword(list, times("a", 65))), "关键词不能超过64个字");
}

TEST(KeywordScreenContent, TrimmingLeavesBrokenOrInnerTextAlone) {
  // Trimming has to work on whole code points. U+3000 is the bytes E3 80 80, so the first two
  // alone are not a space and stay, and a lone 0x85 stays because U+0085 is C2 85 in UTF-8. In
  // "\x80 x \x80" the stray bytes are the outermost characters, so they shield the spaces inside
  // them. The emoji ends in 0x80, as U+3000 does, yet only the space after it may go.
  const struct {
    std::string_view text, trimmed;
  } cases[] = {
      {"", ""},
      {"abc", "abc"},
      {" a  b ", "a  b"},
      {"\xe3\x80", "\xe3\x80"},                   // half of U+3000: not white space
      {" \xe3\x80", "\xe3\x80"},                  // the space before it goes
      {"\x80 x \x80", "\x80 x \x80"},             // stray continuation bytes at both ends
      {"\x85x\x85", "\x85x\x85"},                 // 0x85 alone is no U+0085
      {"x\xe3\x80\x80", "x"},                     // U+3000 at the end
      {"\xf0\x9f\x98\x80 ", "\xf0\x9f\x98\x80"},  // an emoji stays whole
  };
  for (const auto& c : cases) {
    EXPECT_EQ(keywords::trimmedText(c.text), c.trimmed);
  }
}

}  // namespace
}  // namespace velmute
