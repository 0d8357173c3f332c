// The entry on the host's settings page opens the settings screen as the user taps it.
#include <gtest/gtest.h>

#include <string>

#include "integration/ScreenDriver.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/StrongRef.hpp"
#include "sim_ui.h"

namespace {

// Each tap makes a new screen, and the screen shows the settings as they are stored when it
// opens, not as an earlier screen saw them.
TEST(Entry, EachTapOpensAFreshScreenShowingTheStoredSettings) {
  const objc::AutoreleasePool pool;
  ASSERT_EQ(sim_ui_launch(), SIM_UI_OK);
  ASSERT_EQ(sim_ui_open_settings(), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("消息屏蔽"), SIM_UI_OK);
  ASSERT_EQ(sim::topClass(), "VelmuteViewController");
  EXPECT_EQ(sim::topTitle(), "消息屏蔽");
  // Held, so the next screen cannot reuse its address.
  const objc::StrongRef first = objc::StrongRef::retain(sim::topController());
  EXPECT_EQ(sim::countLines(sim::drawnLines(), "  开启群消息屏蔽  [on]"), 1U) << sim::drawn();
  ASSERT_EQ(sim_ui_flip("开启群消息屏蔽"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_back(), SIM_UI_OK);
  ASSERT_EQ(sim::topTitle(), "设置");

  ASSERT_EQ(sim_ui_tap("消息屏蔽"), SIM_UI_OK);
  EXPECT_NE(sim::topController(), first.get());
  EXPECT_EQ(sim::topClass(), "VelmuteViewController");
  EXPECT_EQ(sim::countLines(sim::drawnLines(), "  开启群消息屏蔽  [off]"), 1U) << sim::drawn();
  ASSERT_EQ(sim_ui_flip("开启群消息屏蔽"), SIM_UI_OK);  // as the profile had it
}

}  // namespace
