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
#include "sim_ui_alert.h"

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
void pushScreen() {
  id page = static_cast<id>(sim_ui_top_controller());
  id navigation = objc::send<id>(page, objc::sel<"navigationController">());
  id screen = objc::send<id>(objc::send<id>(objc::classNamed("VelmuteViewController"), objc::sel<"alloc">()),
                             objc::sel<"init">());
  objc::send(navigation, objc::sel<"pushViewController:animated:">(), screen, objc::fromBool(false));
  objc::send(screen, objc::sel<"release">());
}

void openAndCloseScreen() {
  const objc::AutoreleasePool pool;
  pushScreen();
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

// The keyword list and its alerts: a keyword added through the add alert and removed
// through the removal alert, then both screens left. Nothing of the screens, their rows'
// targets, the alerts or their actions stays alive (the alert that is open is held only
// until one of its buttons is tapped), and the list ends as it began.
void addAndRemoveAKeyword() {
  const objc::AutoreleasePool pool;
  pushScreen();
  for (const char* title : {"已屏蔽关键词", "添加关键词"}) {
    ASSERT_EQ(sim_ui_tap(title), SIM_UI_OK) << title;
  }
  ASSERT_EQ(sim_ui_type("优惠券"), SIM_UI_OK);
  for (const char* title : {"添加", "优惠券", "移除"}) {
    ASSERT_EQ(sim_ui_tap(title), SIM_UI_OK) << title;
  }
  ASSERT_EQ(sim_ui_back(), SIM_UI_OK);
  ASSERT_EQ(sim_ui_back(), SIM_UI_OK);
}

TEST(Memory, AddingAndRemovingKeywordsKeepsNothing) {
  ASSERT_EQ(sim_ui_launch(), SIM_UI_OK);
  for (int i = 0; i < kWarmUp; ++i) {
    ASSERT_NO_FATAL_FAILURE(addAndRemoveAKeyword());
  }
  // Counted from here, after a first round: what the store and the defaults hold for the
  // latest list (replaced by each change) is made in the counted time.
  GSDebugAllocationActive(YES);
  for (int i = 0; i < kWarmUp; ++i) {
    ASSERT_NO_FATAL_FAILURE(addAndRemoveAKeyword());
  }
  const long liveBefore = liveObjects();
  for (int i = 0; i < kOpenings / 4; ++i) {
    ASSERT_NO_FATAL_FAILURE(addAndRemoveAKeyword());
  }
  const long liveAfter = liveObjects();
  for (const char* name : {"VelmuteViewController", "VelmuteKeywordViewController", "VelmuteKeywordRow",
                           "UIAlertController", "UIAlertAction", "UITextField", "WCTableViewCellManager"}) {
    EXPECT_EQ(GSDebugAllocationCount(objc::classNamed(name)), 0) << name << " left alive";
  }
  GSDebugAllocationActive(NO);
  EXPECT_LE(liveAfter, liveBefore) << "live Objective-C objects grew over " << kOpenings / 4 << " keywords";
  std::printf("live objects %ld -> %ld over %d keywords added and removed\n", liveBefore, liveAfter, kOpenings / 4);
}

}  // namespace
