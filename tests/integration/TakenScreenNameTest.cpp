// A host where another party's class already holds the name VelmuteViewController, with the
// plugin manager installed: the library could not make its screen, so nothing of it leads
// to the other class. The settings page gets no entry, the manager no registration, and a
// picker that class opens no "完成" of ours; the host's own pages work as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "integration/ScreenDriver.hpp"
#include "integration/SimHost.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"
#include "sim_ui.h"

namespace {

TEST(TakenScreenName, NothingLeadsToTheOtherPartysClass) {
  EXPECT_EQ(sim_ui_plugin_registration_count(), 0) << "the manager is loaded and was handed nothing";
  EXPECT_EQ(sim::loadLogLines(), std::vector<std::string>{sim::kScreenNameTakenLine});

  ASSERT_EQ(sim_ui_launch(), SIM_UI_OK);
  ASSERT_EQ(sim_ui_open_plugin_list(), SIM_UI_OK);
  EXPECT_EQ(sim_ui_tap("消息屏蔽"), SIM_UI_NOT_FOUND) << sim::drawn();
  ASSERT_EQ(sim_ui_back(), SIM_UI_OK);

  ASSERT_EQ(sim_ui_open_settings(), SIM_UI_OK);
  EXPECT_EQ(sim_ui_tap("消息屏蔽"), SIM_UI_NOT_FOUND) << sim::drawn();
  EXPECT_EQ(sim::countLines(sim::drawnLines(), "  通用 >"), 1U) << "the host's page as the host made it\n"
                                                                << sim::drawn();
  sim::leaveAndReturn();
  EXPECT_EQ(sim_ui_tap("消息屏蔽"), SIM_UI_NOT_FOUND) << sim::drawn();
}

// The other class as a picker's delegate: the picker keeps the host's own buttons.
TEST(TakenScreenName, ItsPickerKeepsTheHostsButtons) {
  ASSERT_EQ(sim_ui_launch(), SIM_UI_OK);
  const objc::AutoreleasePool pool;
  const objc::StrongRef theirs = objc::StrongRef::adopt(objc::send<id>(
      objc::send<id>(objc::classNamed("VelmuteViewController"), objc::sel<"alloc">()), objc::sel<"init">()));
  ASSERT_NO_FATAL_FAILURE(sim::pushOnTop(theirs.get(), false));
  ASSERT_EQ(sim::topTitle(), "别人的页面");
  const objc::StrongRef picker = objc::StrongRef::adopt(
      objc::send<id>(objc::send<id>(objc::classNamed("MultiSelectContactsViewController"), objc::sel<"alloc">()),
                     objc::sel<"init">()));
  objc::send(picker.get(), objc::sel<"setM_delegate:">(), theirs.get());
  ASSERT_NO_FATAL_FAILURE(sim::pushOnTop(picker.get(), false));
  EXPECT_TRUE(sim::shows("right: 确定\n")) << sim::drawn();
}

}  // namespace
