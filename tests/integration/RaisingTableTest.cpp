// A host whose table model raises for every section added from outside (its own pages
// append theirs another way): the settings screen's three sections fail, each said once in
// the log, and the user meets an empty screen, never a crash. The host's pages go on
// working and no setting changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "integration/ScreenDriver.hpp"
#include "integration/StandardErrorCapture.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"
#include "sim_ui.h"

namespace {

// The seven settings as the user defaults hold them, one line each.
std::string storedSettings() {
  const objc::AutoreleasePool pool;
  std::string text;
  for (const char* key : {"isFileEnbaleKey", "isOpenFiltTipsKey", "filtRoomUserListArrKey", "isRoomFiltEnbaleKey",
                          "filtRoomListArrKey", "isUserFiltEnbaleKey", "filtUserListArrKey"}) {
    id value = objc::defaultsObject(objc::makeString(key));
    text += std::string(key) + "=" +
            (value != nullptr ? objc::utf8Copy(objc::send<id>(value, objc::sel<"description">()))
                              : std::string("(absent)")) +
            "\n";
  }
  return text;
}

std::string failedLine(const char* selector) {
  return std::string("Velmute: -[VelmuteViewController ") + selector +
         "] failed (an Objective-C exception or another foreign one); Velmute's part of it is left undone";
}

TEST(RaisingAddSection, TheScreenOpensEmptyAndTheHostsPagesWork) {
  const std::string before = storedSettings();
  ASSERT_EQ(sim_ui_launch(), SIM_UI_OK);
  sim_ui_add_contact("wxid_friend", "Friend");
  std::string log;
  for (int opening = 0; opening < 2; ++opening) {
    SCOPED_TRACE("opening " + std::to_string(opening));
    ASSERT_EQ(sim_ui_open_settings(), SIM_UI_OK);
    ASSERT_EQ(sim::capturingStandardError([] { return sim_ui_tap("消息屏蔽"); }, log), SIM_UI_OK);
    EXPECT_EQ(sim::topClass(), "VelmuteViewController");
    EXPECT_EQ(sim::drawn(), "title: 消息屏蔽\nback: 设置\n") << "the title, and no section";
    ASSERT_EQ(sim_ui_back(), SIM_UI_OK);
    EXPECT_EQ(sim::topTitle(), "设置");
    EXPECT_EQ(sim::countLines(sim::drawnLines(), "  消息屏蔽  版本1.0-3 >"), 1U) << sim::drawn();
    EXPECT_EQ(sim::countLines(sim::drawnLines(), "  通用 >"), 1U) << sim::drawn();
  }
  // Once per builder and process, however often the screen opens.
  EXPECT_EQ(sim::velmuteLines(log),
            (std::vector<std::string>{failedLine("addRoomUserFiltSection"), failedLine("addRoomFiltSection"),
                                      failedLine("addUserFiltSection"), failedLine("addKeywordFiltSection"),
                                      failedLine("addBackupSection"), failedLine("addFiltCountSection")}));

  ASSERT_EQ(sim_ui_open_contact("wxid_friend"), SIM_UI_OK);
  EXPECT_TRUE(sim::shows("  屏蔽此人消息  [off]\n")) << "the contact page adds its row without addSection:\n"
                                                     << sim::drawn();
  EXPECT_EQ(storedSettings(), before);
}

}  // namespace
