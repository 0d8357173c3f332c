// A contact's page after what our rows show changed: a switch flipped beside a timed block,
// a timed block that runs down or ends while the page is open, stages turned off and on
// again on the settings screen. Met as a user meets it, on the host that rebuilds the
// page's rows on each reload and on the one that keeps them (contactkeepsrows): the page
// shows our rows once each, from what is stored then, below the host's rows as the host
// keeps them. Profile pages-110-alice-absent-absent: member and private blocking on, alice
// on the member list.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "integration/ContactPages.hpp"
#include "integration/ScreenDriver.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"
#include "sim_device.h"
#include "sim_ui.h"

namespace {

using sim::drawn;
using sim::switchRow;
using sim::timedRow;

constexpr long long kHour = 60LL * 60;
constexpr const char* kStarred = "设为星标朋友";

// Alice's page with our rows `ours`, the host's star switch on as the user left it.
std::string alicePage(const std::string& ours) {
  std::string page = sim::personPage(ours);
  const std::string off = switchRow(kStarred, false);
  page.replace(page.find(off), off.size(), switchRow(kStarred, true));
  return page;
}

// Flips each switch titled in `titles` on the settings screen, opened over the top page
// as from the plugin manager, and goes back to the page.
void flipOnTheSettingsScreen(std::initializer_list<const char*> titles) {
  const objc::AutoreleasePool pool;
  Class screenClass = objc::classNamed("VelmuteViewController");
  ASSERT_NE(screenClass, nullptr);
  const objc::StrongRef screen =
      objc::StrongRef::adopt(objc::send<id>(objc::send<id>(screenClass, objc::sel<"alloc">()), objc::sel<"init">()));
  ASSERT_NO_FATAL_FAILURE(sim::pushOnTop(screen.get(), true));
  ASSERT_EQ(sim::topTitle(), "消息屏蔽");
  for (const char* title : titles) {
    ASSERT_EQ(sim_ui_flip(title), SIM_UI_OK) << title;
  }
  ASSERT_EQ(sim_ui_back(), SIM_UI_OK);
}

TEST(ContactPageReload, OurRowsShowWhatIsStoredNowOnEveryReloadOnce) {
  ASSERT_NO_FATAL_FAILURE(sim::openContact("alice"));
  ASSERT_EQ(sim_ui_flip(kStarred), SIM_UI_OK);
  const std::string memberOn = switchRow(sim::kMemberTitle, true);
  const std::string memberOff = switchRow(sim::kMemberTitle, false);
  const std::string userOn = switchRow(sim::kUserTitle, true);
  const std::string userOff = switchRow(sim::kUserTitle, false);
  EXPECT_EQ(drawn(), alicePage(memberOn + userOff + timedRow("永久")));

  // Each step, then the page as it reads after it and after two more reloads.
  const struct {
    const char* what;
    void (*change)();
    std::string ours;
  } steps[] = {
      {"eight hours chosen",
       [] {
         ASSERT_EQ(sim_ui_tap("限时屏蔽"), SIM_UI_OK);
         ASSERT_EQ(sim_ui_tap("8 小时"), SIM_UI_OK);
       },
       memberOn + userOff + timedRow("剩余 8 小时")},
      // A list that holds the name without a deadline blocks it for ever.
      {"the private-chat switch flipped on", [] { ASSERT_EQ(sim_ui_flip(sim::kUserTitle), SIM_UI_OK); },
       memberOn + userOn + timedRow("永久")},
      {"and off again", [] { ASSERT_EQ(sim_ui_flip(sim::kUserTitle), SIM_UI_OK); },
       memberOn + userOff + timedRow("剩余 8 小时")},
      {"an hour later, reloaded",
       [] {
         ASSERT_EQ(sim_device_advance_clock(kHour), 0);
         ASSERT_NO_FATAL_FAILURE(sim::leaveAndReturn());
       },
       memberOn + userOff + timedRow("剩余 7 小时")},
      {"the block ended while the page was open, reloaded",
       [] {
         ASSERT_EQ(sim_device_advance_clock(7 * kHour), 0);
         ASSERT_NO_FATAL_FAILURE(sim::leaveAndReturn());
       },
       memberOff + userOff},
      {"the private-chat switch flipped on again", [] { ASSERT_EQ(sim_ui_flip(sim::kUserTitle), SIM_UI_OK); },
       memberOff + userOn + timedRow("永久")},
      {"private blocking turned off on the settings screen",
       [] { ASSERT_NO_FATAL_FAILURE(flipOnTheSettingsScreen({"开启私聊消息屏蔽"})); }, memberOff},
      {"member blocking turned off there too",
       [] { ASSERT_NO_FATAL_FAILURE(flipOnTheSettingsScreen({"开启消息屏蔽"})); }, ""},
      {"both turned on again",
       [] {
         ASSERT_NO_FATAL_FAILURE(flipOnTheSettingsScreen({"开启消息屏蔽", "开启私聊消息屏蔽"}));
       },
       memberOff + userOn + timedRow("永久")},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    ASSERT_NO_FATAL_FAILURE(step.change());
    for (int reload = 0; reload < 3; ++reload) {
      EXPECT_EQ(drawn(), alicePage(step.ours)) << "reload " << reload;
      ASSERT_NO_FATAL_FAILURE(sim::leaveAndReturn());
    }
  }
}

}  // namespace
