// Opening and closing the settings screen many times keeps nothing behind: no screen, table
// model, section or row outlives its screen. Live instances are counted as GNUstep keeps
// them (see MemoryTest.cpp for why LeakSanitizer cannot see these).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"
#include "sim_ui.h"

extern "C" {
BOOL GSDebugAllocationActive(BOOL active);
int GSDebugAllocationCount(Class cls);
Class* GSDebugAllocationClassList();
}

namespace {

constexpr int kOpenings = 1000;
constexpr int kWarmUp = 50;

long liveObjects() {
  long live = 0;
  for (Class* c = GSDebugAllocationClassList(); c != nullptr && *c != nullptr; ++c) {
    live += GSDebugAllocationCount(*c);
  }
  return live;
}

// The screen as the plugin manager opens it: by class name, with a plain init, pushed.
void openAndCloseScreen() {
  const objc::AutoreleasePool pool;
  id page = static_cast<id>(sim_ui_top_controller());
  id navigation = objc::send<id>(page, objc::sel<"navigationController">());
  id screen = objc::send<id>(objc::send<id>(objc::classNamed("VelmuteViewController"), objc::sel<"alloc">()),
                             objc::sel<"init">());
  objc::send(navigation, objc::sel<"pushViewController:animated:">(), screen, objc::fromBool(false));
  objc::send(screen, objc::sel<"release">());
  std::free(sim_ui_draw());  // loads and shows it
  ASSERT_EQ(sim_ui_back(), SIM_UI_OK);
}

TEST(Memory, OpeningAndClosingTheScreenKeepsNothing) {
  ASSERT_EQ(sim_ui_launch(), SIM_UI_OK);
  ASSERT_NE(objc::classNamed("VelmuteViewController"), nullptr);
  for (int i = 0; i < kWarmUp; ++i) {
    openAndCloseScreen();
  }
  GSDebugAllocationActive(YES);
  const long liveBefore = liveObjects();
  for (int i = 0; i < kOpenings; ++i) {
    openAndCloseScreen();
  }
  const long liveAfter = liveObjects();
  const std::vector<const char*> watched{"VelmuteViewController",  "WCTableViewManager", "WCTableViewSectionManager",
                                         "WCTableViewCellManager", "UITableView",        "UISwitch"};
  for (const char* name : watched) {
    EXPECT_EQ(GSDebugAllocationCount(objc::classNamed(name)), 0) << name << " left alive";
  }
  GSDebugAllocationActive(NO);
  EXPECT_LE(liveAfter, liveBefore) << "live Objective-C objects grew over " << kOpenings << " openings";
  std::printf("live objects %ld -> %ld over %d openings\n", liveBefore, liveAfter, kOpenings);
}

}  // namespace
