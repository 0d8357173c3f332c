// The plugin manager, another party's library, installed at the classic path, at the
// rootless one, or not at all (--plugin-manager): the screen is registered once wherever it
// is, nothing breaks where it is not, and the load-time log says only what was missing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "integration/ScreenDriver.hpp"
#include "integration/SimHost.hpp"
#include "objc/Names.hpp"
#include "sim_ui.h"

namespace {

bool managerInstalled() { return sim::pluginManagerLayout() != "none"; }

std::string record(int index) {
  char* text = sim_ui_plugin_record(index);
  std::string copy = text != nullptr ? text : "";
  std::free(text);
  return copy;
}

TEST(PluginManager, RegistersTheScreenOnceWhereverItIsInstalled) {
  if (!managerInstalled()) {
    EXPECT_EQ(sim_ui_plugin_registration_count(), -1) << "the manager is not loaded, nothing registers";
    return;
  }
  ASSERT_EQ(sim_ui_plugin_registration_count(), 1) << sim::pluginManagerLayout();
  EXPECT_EQ(record(0), "消息屏蔽\t1.0-3\tVelmuteViewController");
}

TEST(PluginManager, LoadLogSaysOnlyWhatCouldNotBeReached) {
  // Every row installs into the full host.
  const std::vector<std::string> expected =
      managerInstalled() ? std::vector<std::string>{} : std::vector<std::string>{sim::kPluginManagerMissingLine};
  EXPECT_EQ(sim::loadLogLines(), expected) << sim::pluginManagerLayout();
}

TEST(PluginManager, ItsListOpensTheScreenByClassName) {
  ASSERT_EQ(sim_ui_launch(), SIM_UI_OK);
  if (!managerInstalled()) {
    EXPECT_EQ(sim_ui_open_plugin_list(), SIM_UI_MISSING);
    return;
  }
  ASSERT_EQ(sim_ui_open_plugin_list(), SIM_UI_OK);
  EXPECT_EQ(sim::countLines(sim::drawnLines(), "  消息屏蔽  1.0-3 >"), 1U) << sim::drawn();
  ASSERT_EQ(sim_ui_tap("消息屏蔽"), SIM_UI_OK);
  EXPECT_EQ(sim::topClass(), "VelmuteViewController");
  EXPECT_EQ(sim::topTitle(), "消息屏蔽") << sim::drawn();
}

}  // namespace
