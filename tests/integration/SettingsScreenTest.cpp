// The settings screen as a user meets it on the simulated device: pushed as the plugin
// manager and the settings page do (created by its class name), drawn, its switches
// flipped by title, and read back by a fresh run of the host.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "integration/ScreenDriver.hpp"
#include "integration/ScreenProfiles.hpp"
#include "integration/SimHost.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"
#include "sim_ui.h"
#include "support/ChildProcess.hpp"

namespace {

using sim::Creation;
using sim::drawn;
using sim::openScreen;

struct Shown {
  bool memberOn, tipsOn, roomOn, userOn;
  std::string roomRight, userRight;
  bool disclosure = true;
};

// What the screen shows after the three sections: the keyword stage (off, no keywords, in
// every run here) and a count for each stage that is on (nothing dropped yet).
std::string addedSections(const Shown& s) {
  std::string counts;
  for (const auto& [on, row] : {std::pair{s.roomOn, "  群聊  0 条\n"}, std::pair{s.userOn, "  私聊  0 条\n"},
                                std::pair{s.memberOn, "  群成员  0 条\n"}}) {
    counts += on ? row : "";
  }
  return "\n"
         "# 关键词屏蔽\n"
         "  开启关键词屏蔽  [off]\n"
         "  已屏蔽关键词  未设置" +
         std::string(s.disclosure ? " >" : "") +
         "\n"
         "  ~ "
         "针对含有关键词的文字消息屏蔽，群聊和私聊中含有任一关键词的文字消息都会被屏蔽（不区分大小写、全角半角和繁简体"
         "，忽略不可见字符）\n"
         "\n"
         "# 备份与恢复\n"
         "  导出到剪贴板\n"
         "  从剪贴板导入\n"
         "  ~ 备份是一段文字，含开关、名单和关键词，可粘贴到别处保存；导入时先显示备份中有什么，再选择合并或替换\n"
         "\n"
         "# 屏蔽统计\n" +
         counts + "  ~ 本次启动微信以来，每项已开启的屏蔽拦下的消息数；点击一行可刷新\n";
}

// The whole screen as the device draws it, a count shown for each stage that is on.
std::string expectedScreen(const Shown& s) {
  auto sw = [](bool on) { return on ? std::string("[on]") : std::string("[off]"); };
  const std::string mark = s.disclosure ? " >" : "";
  return "title: 消息屏蔽\n"
         "back: 我\n"
         "\n"
         "# 群内消息屏蔽\n"
         "  开启消息屏蔽  " +
         sw(s.memberOn) +
         "\n"
         "  开启屏蔽提醒  " +
         sw(s.tipsOn) +
         "\n"
         "  ~ "
         "针对群聊内个人消息屏蔽，开启后需前往用户资料页面开启屏蔽此人消息（资料页面的屏蔽此人消息是屏蔽在群内的消息，"
         "非私聊消息，屏蔽私聊请开启屏蔽私聊消息）\n"
         "  ~ 默认什么都不显示，开启屏蔽提醒后会提醒已为您屏蔽XX的消息\n"
         "\n"
         "# 群消息屏蔽\n"
         "  开启群消息屏蔽  " +
         sw(s.roomOn) +
         "\n"
         "  已屏蔽群列表  " +
         s.roomRight + mark +
         "\n"
         "  ~ 针对群消息屏蔽，不想接收消息又不方便退的群可以使用此功能屏蔽\n"
         "\n"
         "# 私聊消息屏蔽\n"
         "  开启私聊消息屏蔽  " +
         sw(s.userOn) +
         "\n"
         "  已屏蔽用户列表  " +
         s.userRight + mark +
         "\n"
         "  ~ 针对个人私聊消息屏蔽，不想接收消息又不想拉黑的人可以使用此功能屏蔽\n" +
         addedSections(s);
}

// Runs the host again under `profile` and returns the screen that run draws.
std::string drawnByAFreshRun(const std::string& profile) {
  const auto child = testing_support::runSelf({"--settings=" + profile, "--gtest_filter=ScreenChild.Draws"});
  const std::string& out = child.output;
  const auto begin = out.find("<<<\n");
  const auto end = out.find(">>>\n");
  if (child.status != 0 || begin == std::string::npos || end == std::string::npos || end < begin) {
    return "child failed (status " + std::to_string(child.status) + "):\n" + out;
  }
  return out.substr(begin + 4, end - begin - 4);
}

// Only run by the tests below, in a process of its own.
TEST(ScreenChild, Draws) {
  openScreen();
  std::printf("<<<\n%s>>>\n", drawn().c_str());
  std::fflush(stdout);
}

TEST(Screen, ShowsTheStoredSettings) {
  struct Case {
    std::string profile;
    Shown shown;
  };
  using P = sim::ScreenProfile;
  const std::vector<Case> cases{
      {"fresh", {false, false, false, false, "未选择", "未选择"}},
      {P{}.name(), {false, false, false, false, "未选择", "未选择"}},  // lists stored empty
      {P{true, false, false, false, 1, 2, false}.name(), {true, false, false, false, "已选 1 个群", "已选 2 位好友"}},
      {P{false, true, true, false, 0, 1, false}.name(), {false, true, true, false, "未选择", "已选 1 位好友"}},
      {P{false, false, false, true, 12, 0, false}.name(), {false, false, false, true, "已选 12 个群", "未选择"}},
      {P{true, true, true, true, 3, 1, true}.name(), {true, true, true, true, "已选 3 个群", "已选 1 位好友"}},
      {P{false, false, false, false, 0, 0, true}.name(), {false, false, false, false, "未选择", "未选择"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(drawnByAFreshRun(c.profile), expectedScreen(c.shown)) << c.profile;
  }
}

TEST(Screen, CreatedEitherWayItShowsTheSame) {
  // This run's profile: every switch on, one group and one person on the lists.
  const std::string expected = expectedScreen({true, true, true, true, "已选 1 个群", "已选 1 位好友"});
  openScreen(Creation::PlainInit);
  EXPECT_EQ(drawn(), expected);
  openScreen(Creation::InitWithNibName);
  EXPECT_EQ(drawn(), expected);
  EXPECT_EQ(sim::topTitle(), "消息屏蔽");

  // What the host's picker and the plugin manager rely on.
  Class screenClass = objc::classNamed("VelmuteViewController");
  id screen = sim::topController();
  EXPECT_TRUE(objc::isKindOf(screen, objc::cls<"UIViewController">()));
  EXPECT_TRUE(objc::toBool(objc::send<BOOL>(screenClass, objc::sel<"conformsToProtocol:">(),
                                            objc_getProtocol("MultiSelectContactsViewControllerDelegate"))));
  EXPECT_TRUE(objc::isKindOf(objc::send<id>(screen, objc::sel<"conontact">()), objc::cls<"CContactMgr">()))
      << "the host's contact service, fetched when the view loads";
}

TEST(Screen, FlippedSwitchesAreWhatTheNextRunShows) {
  // Each step flips some switches, then a fresh run of the host must show exactly the new
  // states; the steps never flip all four alike, so two switches writing each other's
  // setting would show.
  struct Step {
    std::vector<const char*> flips;
    Shown after;
  };
  const std::vector<Step> steps{
      {{"开启消息屏蔽", "开启群消息屏蔽"}, {false, true, false, true, "已选 1 个群", "已选 1 位好友"}},
      {{"开启屏蔽提醒"}, {false, false, false, true, "已选 1 个群", "已选 1 位好友"}},
      {{"开启私聊消息屏蔽", "开启消息屏蔽"}, {true, false, false, false, "已选 1 个群", "已选 1 位好友"}},
  };
  // Children of the test before this one left other settings on disk: put back this run's.
  const Shown opened{true, true, true, true, "已选 1 个群", "已选 1 位好友"};
  ASSERT_EQ(drawnByAFreshRun("blocking"), expectedScreen(opened));
  openScreen();
  for (const Step& step : steps) {
    for (const char* title : step.flips) {
      ASSERT_EQ(sim_ui_flip(title), SIM_UI_OK) << title;
    }
    // Each flip built the screen again: the counts follow the switches.
    EXPECT_EQ(drawn(), expectedScreen(step.after));
    EXPECT_EQ(drawnByAFreshRun("keep"), expectedScreen(step.after));
  }
  // Reopened in this run, the screen reads the store again.
  openScreen();
  EXPECT_EQ(drawn(), expectedScreen(steps.back().after));
}

TEST(Screen, ListRowsOpenThePickerForTheirList) {
  openScreen();
  const struct {
    const char* row;
    const char* pickerTitle;
  } rows[] = {{"已屏蔽群列表", "选择群聊"}, {"已屏蔽用户列表", "选择联系人"}};
  for (const auto& r : rows) {
    ASSERT_EQ(sim_ui_tap(r.row), SIM_UI_OK) << r.row;
    EXPECT_EQ(sim::topClass(), "MultiSelectContactsViewController") << r.row;
    EXPECT_EQ(sim::topTitle(), r.pickerTitle) << r.row;
    ASSERT_EQ(sim_ui_tap("取消"), SIM_UI_OK) << r.row;
    EXPECT_EQ(sim::topClass(), "VelmuteViewController") << r.row;
  }
  EXPECT_EQ(sim_ui_flip("已屏蔽群列表"), SIM_UI_WRONG_KIND);
}

// What the host lacks changes only its own piece: the screen always shows.
TEST(ScreenVariant, TheScreenFitsThisHost) {
  const std::string host = sim::variant();
  openScreen();
  EXPECT_EQ(drawn(), expectedScreen({true, true, true, true, "已选 1 个群", "已选 1 位好友", host != "nodisclosure"}))
      << host;

  const objc::AutoreleasePool pool;
  id screen = sim::topController();
  id manager = objc::send<id>(screen, objc::sel<"tableViewManager">());
  id table = objc::send<id>(manager, objc::sel<"getTableView">());
  ASSERT_NE(table, nullptr);
  // The table is placed below the bars by its own frame, so nothing may shift its content.
  if (host == "ios10") {
    EXPECT_FALSE(objc::toBool(objc::send<BOOL>(screen, objc::sel<"automaticallyAdjustsScrollViewInsets">())));
  } else {
    EXPECT_EQ(objc::send<objc::NSInteger>(table, objc::sel<"contentInsetAdjustmentBehavior">()), 2) << "never";
    EXPECT_TRUE(objc::toBool(objc::send<BOOL>(screen, objc::sel<"automaticallyAdjustsScrollViewInsets">())))
        << "left alone where the table view offers its own setting";
  }
  const auto frame = objc::send<objc::CGRect>(table, objc::sel<"frame">());
  id colour = objc::send<id>(table, objc::sel<"backgroundColor">());
  if (host == "nouiutil") {
    EXPECT_EQ(frame.origin.y, 0.0) << "no bar heights to go by: the frame stays";
    EXPECT_EQ(colour, nullptr);
  } else {
    EXPECT_EQ(frame.origin.y, 64.0) << "below the status bar (20) and the navigation bar (44)";
    EXPECT_EQ(frame.origin.y + frame.size.height, 667.0) << "down to the screen's bottom edge";
    EXPECT_TRUE(objc::isKindOf(colour, objc::cls<"UIColor">()));
  }
}

}  // namespace
