// The settings screen's additions and the keyword list screen as a user meets them: drawn by
// the simulated device, rows tapped and switches flipped by title. Profile "keywords"
// (KeywordProfiles.hpp): every stage on, one entry on each list, four keywords stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "integration/KeywordProfiles.hpp"
#include "integration/ScreenDriver.hpp"
#include "integration/SimHost.hpp"
#include "integration/StandardErrorCapture.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"
#include "sim_ui.h"
#include "sim_ui_alert.h"
#include "support/Foundation.hpp"

namespace {

using sim::drawn;
using sim::drawnLines;
using sim::lineIndex;
using sim::MessageFields;

void deliver(const std::vector<MessageFields>& specs) {
  const objc::AutoreleasePool pool;
  std::vector<id> messages;
  for (const MessageFields& s : specs) {
    messages.push_back(sim::message(s));
  }
  const objc::StrongRef handler = sim::newSyncHandler();
  sim::setPending(handler.get(), sim::arrayOf(messages));
  EXPECT_TRUE(sim::runEntryPoint(handler.get(), "BatchAddMsg:ShowPush:", true, false));
}

// The last section's lines as drawn, from its header to its footer.
std::vector<std::string> countLines() {
  const std::vector<std::string> lines = drawnLines();
  const std::size_t header = lineIndex(lines, "# 屏蔽统计");
  return header < lines.size() ? std::vector<std::string>(lines.begin() + static_cast<long>(header), lines.end())
                               : std::vector<std::string>{};
}

std::vector<std::string> countsShowing(const std::vector<std::string>& rows) {
  std::vector<std::string> lines{"# 屏蔽统计"};
  lines.insert(lines.end(), rows.begin(), rows.end());
  lines.emplace_back("  ~ 本次启动微信以来，每项已开启的屏蔽拦下的消息数；点击一行可刷新");
  return lines;
}

TEST(KeywordScreen, TheCountsAreReadWhenTheScreenOpensOrReloads) {
  sim::openScreen();
  EXPECT_EQ(countLines(), countsShowing({"  群聊  0 条", "  私聊  0 条", "  群成员  0 条", "  关键词  0 条"}));
  // Two batches: each stage drops something; what a list drops is not counted again for a
  // keyword it holds.
  deliver({{sim::kBlockedRoom, "carol:\nhi"}, {sim::kBlockedRoom, "carol:\nVIP"}, {"alice", "lunch?"}});
  deliver({{sim::kOtherGroup, "spammer:\nhi"},
           {sim::kBlockedUser, "vip"},
           {"alice", "get VIP now"},
           {sim::kOtherGroup, "carol:\n加微信"},
           {"alice", "(an image)", 3}});
  EXPECT_EQ(countLines(), countsShowing({"  群聊  0 条", "  私聊  0 条", "  群成员  0 条", "  关键词  0 条"}))
      << "the screen shows what it read when it opened";
  ASSERT_EQ(sim_ui_tap("群成员"), SIM_UI_OK) << "a count row reads them again";
  EXPECT_EQ(countLines(), countsShowing({"  群聊  2 条", "  私聊  1 条", "  群成员  1 条", "  关键词  2 条"}));

  // A stage switched off leaves the section when the screen opens again; its count goes on
  // when it is on again, as the host app has not restarted.
  ASSERT_EQ(sim_ui_flip("开启群消息屏蔽"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_flip("开启关键词屏蔽"), SIM_UI_OK);
  deliver({{sim::kBlockedRoom, "carol:\nhi"}, {sim::kBlockedUser, "hi"}});
  sim::openScreen();
  EXPECT_EQ(countLines(), countsShowing({"  私聊  2 条", "  群成员  1 条"}));
  ASSERT_EQ(sim_ui_flip("开启群消息屏蔽"), SIM_UI_OK);
  sim::openScreen();
  EXPECT_EQ(countLines(), countsShowing({"  群聊  2 条", "  私聊  2 条", "  群成员  1 条"}));
}

// Every switch the screen shows builds it again: a stage turned on gets its count row at
// once, one turned off loses it, and the switch reads as flipped.
TEST(KeywordScreen, TheCountsSectionFollowsEachSwitchAtOnce) {
  sim::openScreen();
  deliver({{sim::kBlockedRoom, "carol:\nhi"}, {"alice", "get VIP now"}});
  const struct {
    const char* flipped;
    bool nowOn;
    std::vector<std::string> counts;
  } flips[] = {
      {"开启关键词屏蔽", false, {"  群聊  1 条", "  私聊  0 条", "  群成员  0 条"}},
      {"开启群消息屏蔽", false, {"  私聊  0 条", "  群成员  0 条"}},
      {"开启屏蔽提醒", false, {"  私聊  0 条", "  群成员  0 条"}},
      {"开启私聊消息屏蔽", false, {"  群成员  0 条"}},
      {"开启关键词屏蔽", true, {"  群成员  0 条", "  关键词  1 条"}},
      {"开启群消息屏蔽", true, {"  群聊  1 条", "  群成员  0 条", "  关键词  1 条"}},
  };
  for (const auto& flip : flips) {
    SCOPED_TRACE(std::string(flip.flipped) + (flip.nowOn ? " on" : " off"));
    ASSERT_EQ(sim_ui_flip(flip.flipped), SIM_UI_OK);
    EXPECT_EQ(countLines(), countsShowing(flip.counts));
    const std::vector<std::string> lines = drawnLines();
    EXPECT_LT(lineIndex(lines, std::string("  ") + flip.flipped + (flip.nowOn ? "  [on]" : "  [off]")), lines.size())
        << drawn();
  }
  // The row that came with its switch is there to tap.
  EXPECT_EQ(sim_ui_tap("关键词"), SIM_UI_OK);
  EXPECT_EQ(countLines(), countsShowing({"  群聊  1 条", "  群成员  0 条", "  关键词  1 条"}));
}

constexpr const char* kKeywordKey = "VelmuteKeywordList";

std::string keywordScreen(const std::vector<std::string>& keywords) {
  std::string text =
      "title: 已屏蔽关键词\n"
      "back: 消息屏蔽\n"
      "\n"
      "#\n"
      "  添加关键词\n"
      "  ~ 群聊和私聊中含有任一关键词的文字消息都会被屏蔽，不区分大小写、全角半角和繁简体，忽略不可见字符\n";
  if (!keywords.empty()) {
    text += "\n# 关键词列表\n";
    for (const std::string& keyword : keywords) {
      text += "  " + keyword + "\n";
    }
    text += "  ~ 点击关键词可将其移除\n";
  }
  return text;
}

constexpr const char* kAddAlert =
    "alert: 添加关键词\n"
    "message: 含有此关键词的文字消息将被屏蔽\n"
    "field: \"\" (关键词)\n"
    "buttons: 取消 | 添加 | 限时添加\n";

// Types `typed` into the add alert and taps 添加; returns what the screen on top draws then.
std::string addThroughTheAlert(const std::string& typed) {
  EXPECT_EQ(sim_ui_tap("添加关键词"), SIM_UI_OK);
  EXPECT_EQ(drawn(), kAddAlert);
  EXPECT_EQ(sim_ui_type(typed.c_str()), SIM_UI_OK);
  EXPECT_EQ(sim_ui_tap("添加"), SIM_UI_OK);
  return drawn();
}

std::string refusal(const std::string& message) { return "alert: 未添加\nmessage: " + message + "\nbuttons: 好\n"; }

// Profile "fresh": nothing stored.
TEST(KeywordScreen, KeywordsAreAddedOnceAndRemovedThroughAlertsEachChangeStoredAtOnce) {
  sim::openScreen();
  EXPECT_TRUE(sim::shows("  已屏蔽关键词  未设置 >\n")) << drawn();
  ASSERT_EQ(sim_ui_tap("已屏蔽关键词"), SIM_UI_OK);
  EXPECT_EQ(sim::topClass(), "VelmuteKeywordViewController");
  EXPECT_EQ(drawn(), keywordScreen({}));

  // Leaving the alert, or typing nothing but white space, stores nothing: no key is written.
  ASSERT_EQ(sim_ui_tap("添加关键词"), SIM_UI_OK);
  EXPECT_EQ(sim_ui_type("代购"), SIM_UI_OK);
  EXPECT_EQ(sim_ui_tap("取消"), SIM_UI_OK);
  EXPECT_EQ(drawn(), keywordScreen({}));
  for (const char* blank : {"", "   ", "\t\u3000\n"}) {
    EXPECT_EQ(addThroughTheAlert(blank), refusal("关键词不能为空")) << '"' << blank << '"';
    ASSERT_EQ(sim_ui_tap("好"), SIM_UI_OK);
    EXPECT_EQ(drawn(), keywordScreen({}));
  }
  EXPECT_EQ(sim::storedList(kKeywordKey), std::vector<std::string>{"(absent)"});

  // Each keyword taken is stored at once, without the white space at its ends.
  EXPECT_EQ(addThroughTheAlert("代购"), keywordScreen({"代购"}));
  EXPECT_EQ(sim::storedList(kKeywordKey), std::vector<std::string>{"代购"});
  EXPECT_EQ(addThroughTheAlert(" VIP\u3000"), keywordScreen({"代购", "VIP"}));
  EXPECT_EQ(sim::storedList(kKeywordKey), (std::vector<std::string>{"代购", "VIP"}));

  // One already listed, in any case, width or script form, or with an invisible mark, is
  // refused and says so.
  const struct {
    const char* typed;
    const char* named;  // as the refusal names it
  } again[] = {{"vip", "vip"}, {"ＶＩＰ", "ＶＩＰ"}, {" 代购 ", "代购"}, {"代購", "代購"}, {"V\u200BIP", "V\u200BIP"}};
  for (const auto& a : again) {
    EXPECT_EQ(
        addThroughTheAlert(a.typed),
        refusal(std::string("“") + a.named + "”已在关键词列表中（不区分大小写、全角半角和繁简体，忽略不可见字符）"))
        << a.typed;
    ASSERT_EQ(sim_ui_tap("好"), SIM_UI_OK);
  }
  EXPECT_EQ(drawn(), keywordScreen({"代购", "VIP"}));
  EXPECT_EQ(sim::storedList(kKeywordKey), (std::vector<std::string>{"代购", "VIP"}));

  // The settings screen below counts them.
  ASSERT_EQ(sim_ui_back(), SIM_UI_OK);
  EXPECT_TRUE(sim::shows("  已屏蔽关键词  2 个 >\n")) << drawn();

  // A tap on a keyword offers its removal; 取消 keeps it, 移除 removes it at once.
  ASSERT_EQ(sim_ui_tap("已屏蔽关键词"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("代购"), SIM_UI_OK);
  EXPECT_EQ(drawn(),
            "alert: 移除关键词\n"
            "message: 不再屏蔽含有“代购”的消息？\n"
            "buttons: 取消 | 移除\n");
  ASSERT_EQ(sim_ui_tap("取消"), SIM_UI_OK);
  EXPECT_EQ(drawn(), keywordScreen({"代购", "VIP"}));
  ASSERT_EQ(sim_ui_tap("代购"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("移除"), SIM_UI_OK);
  EXPECT_EQ(drawn(), keywordScreen({"VIP"}));
  EXPECT_EQ(sim::storedList(kKeywordKey), std::vector<std::string>{"VIP"});
  ASSERT_EQ(sim_ui_back(), SIM_UI_OK);
  EXPECT_TRUE(sim::shows("  已屏蔽关键词  1 个 >\n")) << drawn();

  // The last one removed leaves an empty list, stored as such.
  ASSERT_EQ(sim_ui_tap("已屏蔽关键词"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("VIP"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("移除"), SIM_UI_OK);
  EXPECT_EQ(drawn(), keywordScreen({}));
  EXPECT_EQ(sim::storedList(kKeywordKey), std::vector<std::string>{});
  ASSERT_EQ(sim_ui_back(), SIM_UI_OK);
  EXPECT_TRUE(sim::shows("  已屏蔽关键词  未设置 >\n")) << drawn();
}

// Profile "fresh". The alert refuses a keyword that would show nothing, one too long, and one
// it cannot read, each saying why; nothing is stored until one is taken.
TEST(KeywordScreen, TheAlertRefusesKeywordsThatShowNothingOrAreTooLong) {
  sim::openScreen();
  ASSERT_EQ(sim_ui_tap("已屏蔽关键词"), SIM_UI_OK);
  const std::string sixtyFour = [] {
    std::string k;
    for (int i = 0; i < 63; ++i) {
      k += "长";
    }
    return k + "🧧";
  }();
  const struct {
    std::string typed;
    const char* message;
  } refused[] = {
      {"\u200B", "关键词不能只含不可见的字符"},                      // a zero-width space
      {"\u202E", "关键词不能只含不可见的字符"},                      // a right-to-left override
      {" \u2066\u2069\uFEFF\u00AD ", "关键词不能只含不可见的字符"},  // isolates, a byte order mark, a soft hyphen
      {sixtyFour + "!", "关键词不能超过64个字"},
      {" \u200B" + sixtyFour + "\u200B ", "关键词不能超过64个字"},  // the marks count, the spaces at its ends not
  };
  for (const auto& r : refused) {
    EXPECT_EQ(addThroughTheAlert(r.typed), refusal(r.message)) << r.typed;
    ASSERT_EQ(sim_ui_tap("好"), SIM_UI_OK);
    EXPECT_EQ(drawn(), keywordScreen({}));
  }
  // Half a surrogate pair cannot be typed as UTF-8: it goes into the field as it is.
  ASSERT_EQ(sim_ui_tap("添加关键词"), SIM_UI_OK);
  {
    const objc::AutoreleasePool pool;
    id fields = objc::send<id>(sim::topController(), objc::sel<"textFields">());
    ASSERT_EQ(objc::count(fields), 1U);
    objc::send(objc::send<id>(fields, objc::sel<"objectAtIndex:">(), objc::NSUInteger{0}), objc::sel<"setText:">(),
               testing_support::halfEmojiString(" ", " "));
  }
  ASSERT_EQ(sim_ui_tap("添加"), SIM_UI_OK);
  EXPECT_EQ(drawn(), refusal("无法读取输入的关键词，请重新输入")) << "not taken for an empty one";
  ASSERT_EQ(sim_ui_tap("好"), SIM_UI_OK);
  EXPECT_EQ(sim::storedList(kKeywordKey), std::vector<std::string>{"(absent)"});

  // 64 characters are taken; so is a keyword with a mark inside what shows.
  EXPECT_EQ(addThroughTheAlert(sixtyFour), keywordScreen({sixtyFour}));
  EXPECT_EQ(addThroughTheAlert("x\u200B"), keywordScreen({sixtyFour, "x\u200B"}));
  EXPECT_EQ(sim::storedList(kKeywordKey), (std::vector<std::string>{sixtyFour, "x\u200B"}));
}

// Profile "keywords-unseen": around "VIP", keywords stored by another run that cannot match.
// They are neither listed nor counted, match nothing, and stay stored; the one too long is
// said once in the log, however often the list is read.
TEST(KeywordScreen, StoredKeywordsThatShowNothingOrAreTooLongAreIgnored) {
  const objc::AutoreleasePool pool;
  std::string log;
  sim::resetMessages();
  ASSERT_EQ(sim::capturingStandardError(
                [&] {
                  sim::openScreen();
                  deliver({{"alice", "see you at 7"},
                           {"alice", "a\u200Bb \u202Ec \u2066\u2069"},
                           {"alice", sim::tooLongKeyword() + "!"},
                           {"alice", "get vip now"}});
                  return 0;
                },
                log),
            0);
  EXPECT_EQ(sim::received("alice"),
            (std::vector<std::string>{"see you at 7", "a\u200Bb \u202Ec \u2066\u2069", sim::tooLongKeyword() + "!"}));
  EXPECT_TRUE(sim::shows("  开启关键词屏蔽  [on]\n  已屏蔽关键词  1 个 >\n")) << drawn();
  ASSERT_EQ(sim_ui_tap("已屏蔽关键词"), SIM_UI_OK);
  EXPECT_EQ(drawn(), keywordScreen({"VIP"}));

  // A change rewrites the list with them in it; the log says nothing more.
  ASSERT_EQ(sim::capturingStandardError(
                [&] {
                  return addThroughTheAlert("优惠") == keywordScreen({"VIP", "优惠"}) ? 0 : 1;
                },
                log),
            0)
      << drawn();
  const std::string tooLong = sim::tooLongKeyword();
  EXPECT_EQ(sim::storedList(kKeywordKey),
            (std::vector<std::string>{" ", "VIP", "\u200B", "\u202E", tooLong, "\u2066\u2069", "优惠"}));
  std::vector<std::string> lines;
  for (const auto& logged : {sim::loadLogLines(), sim::velmuteLines(log)}) {
    std::copy_if(logged.begin(), logged.end(), std::back_inserter(lines),
                 [](const std::string& line) { return line.find("keyword") != std::string::npos; });
  }
  EXPECT_EQ(lines,
            std::vector<std::string>{
                "Velmute: keywords longer than 64 characters are ignored (1 in the list read); they stay stored"});
}

// Profile "keywords": the list as another run stored it, an empty keyword included.
TEST(KeywordScreen, TheListShowsWhatIsStoredInItsOrder) {
  sim::openScreen();
  // The empty keyword, which matches nothing, is neither listed nor counted, and stays stored.
  EXPECT_TRUE(sim::shows("  开启关键词屏蔽  [on]\n  已屏蔽关键词  3 个 >\n")) << drawn();
  ASSERT_EQ(sim_ui_tap("已屏蔽关键词"), SIM_UI_OK);
  EXPECT_EQ(drawn(), keywordScreen({"VIP", "加微信", "ｐｒｏｍｏ"}));
  ASSERT_EQ(sim_ui_tap("加微信"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("移除"), SIM_UI_OK);
  EXPECT_EQ(sim::storedList(kKeywordKey), (std::vector<std::string>{"VIP", "", "ｐｒｏｍｏ"}));
  EXPECT_EQ(sim_ui_type("x"), SIM_UI_NOT_FOUND) << "no alert is open";
}

// Host "raisingaddsection": its table model raises for every section added from outside.
// The keyword list opens as an empty screen, says so once in the log however often it
// opens, and stores nothing.
TEST(KeywordScreenRaising, TheListOpensEmptyAndStoresNothing) {
  std::string log;
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE("opening " + std::to_string(opening));
    ASSERT_EQ(sim_ui_launch(), SIM_UI_OK);
    const objc::AutoreleasePool pool;
    Class screenClass = objc::classNamed("VelmuteKeywordViewController");
    ASSERT_NE(screenClass, nullptr) << "made when the library loads";
    const objc::StrongRef screen =
        objc::StrongRef::adopt(objc::send<id>(objc::send<id>(screenClass, objc::sel<"alloc">()), objc::sel<"init">()));
    ASSERT_EQ(sim::capturingStandardError(
                  [&] {
                    sim::pushOnTop(screen.get(), false);
                    return 0;
                  },
                  log),
              0);
    EXPECT_EQ(drawn(), "title: 已屏蔽关键词\nback: 我\n") << "the title, and no section";
    EXPECT_EQ(sim_ui_tap("添加关键词"), SIM_UI_NOT_FOUND);
  }
  EXPECT_EQ(
      sim::velmuteLines(log),
      std::vector<std::string>{"Velmute: -[VelmuteKeywordViewController reloadTableViewData] failed (an "
                               "Objective-C exception or another foreign one); Velmute's part of it is left undone"});
  EXPECT_EQ(sim::storedList(kKeywordKey), std::vector<std::string>{"(absent)"});
}

}  // namespace
