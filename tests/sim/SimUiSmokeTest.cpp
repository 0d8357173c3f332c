// The simulated device's screens, as a user meets them: without Velmute loaded, the
// host's pages, a host-owned picker and the plugin manager's list behave as on the phone.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"
#include "objc/Names.hpp"
#include "objc/Send.hpp"
#include "sim_device.h"
#include "sim_ui.h"

extern "C" id NSProtocolFromString(id name);  // Foundation's, C linkage

namespace {

// Takes ownership of a buffer returned by the simulator: copies it, then frees it. Null becomes
// "(null)", so a missing value compares as plain text and stays distinct from an empty string.
std::string taken(char* text) {
  std::string copy = text != nullptr ? text : "(null)";
  std::free(text);
  return copy;
}

std::string drawn() { return taken(sim_ui_draw()); }
std::string topTitle() { return taken(sim_ui_top_title()); }

class SimUi : public ::testing::Test {
 protected:
  // Launching before each test body puts the host on its root page; if that fails, the fatal
  // assertion keeps the body from running.
  void SetUp() override { ASSERT_EQ(sim_ui_launch(), SIM_UI_OK); }
};

TEST_F(SimUi, SettingsPageOpensFromMePageAndGoesBack) {
  EXPECT_EQ(topTitle(), "我");
  ASSERT_EQ(sim_ui_open_settings(), SIM_UI_OK);
  EXPECT_EQ(taken(sim_ui_top_class()), "NewSettingViewController");
  EXPECT_EQ(drawn(),
            "title: 设置\n"
            "back: 我\n"
            "\n#\n  帐号与安全 >\n"
            "\n#\n  新消息通知 >\n  隐私 >\n  通用 >\n"
            "\n#\n  帮助与反馈 >\n  关于微信  版本8.0.0 >\n");
  // Leaving and coming back rebuilds the page: still one copy of each row.
  EXPECT_EQ(sim_ui_tap("我"), SIM_UI_OK);
  EXPECT_EQ(topTitle(), "我");
  ASSERT_EQ(sim_ui_open_settings(), SIM_UI_OK);
  // The first and last match share one position when the row is drawn once; a second copy would
  // pull them apart.
  EXPECT_EQ(drawn().find("通用 >\n"), drawn().rfind("通用 >\n"));
  EXPECT_EQ(sim_ui_back(), SIM_UI_OK);
  EXPECT_EQ(sim_ui_back(), SIM_UI_NOT_FOUND) << "nothing below the root page";
}

TEST_F(SimUi, TapAndFlipReportWhatDidNotMatch) {
  ASSERT_EQ(sim_ui_open_settings(), SIM_UI_OK);
  EXPECT_EQ(sim_ui_tap("no such row"), SIM_UI_NOT_FOUND);
  // This row exists but opens a page, so the result differs from that for a title no row has.
  EXPECT_EQ(sim_ui_flip("隐私"), SIM_UI_WRONG_KIND);
  EXPECT_EQ(sim_ui_flip("no such row"), SIM_UI_NOT_FOUND);
  EXPECT_EQ(sim_ui_tap(nullptr), SIM_UI_NOT_FOUND);
}

TEST_F(SimUi, ContactPageSwitchesKeepTheirState) {
  sim_ui_add_contact("alice", "Alice");
  EXPECT_EQ(sim_ui_open_contact("nobody"), SIM_UI_NOT_FOUND);
  ASSERT_EQ(sim_ui_open_contact("alice"), SIM_UI_OK);
  EXPECT_EQ(topTitle(), "资料设置");
  EXPECT_NE(drawn().find("  设为星标朋友  [off]\n"), std::string::npos) << drawn();
  EXPECT_EQ(sim_ui_tap("设为星标朋友"), SIM_UI_WRONG_KIND) << "a switch row is flipped, not tapped";
  ASSERT_EQ(sim_ui_flip("设为星标朋友"), SIM_UI_OK);
  EXPECT_NE(drawn().find("  设为星标朋友  [on]\n"), std::string::npos) << drawn();

  // A contact page pushed over it, then popped: the page reloads and keeps the state.
  ASSERT_EQ(sim_ui_open_contact("alice"), SIM_UI_OK);
  // Two contact pages are stacked here; one step back shows the first, whose switch was turned on
  // earlier.
  ASSERT_EQ(sim_ui_back(), SIM_UI_OK);
  EXPECT_NE(drawn().find("  设为星标朋友  [on]\n"), std::string::npos) << drawn();
}

TEST_F(SimUi, HostPickerTicksAndReportsToItsOwnDelegate) {
  sim_ui_add_contact("bob", "Bob");
  sim_ui_add_contact("carol", nullptr);
  // Added by the same call as the people, but with a user name ending in @chatroom: the friends
  // picker must leave it out and the group picker must list it.
  sim_ui_add_contact("team@chatroom", "Team");
  ASSERT_EQ(sim_ui_open_host_picker(SIM_UI_SCENE_FRIENDS), SIM_UI_OK);
  const std::string opened = drawn();
  EXPECT_NE(opened.find("title: 选择联系人\nback: 取消\nright: 确定\n"), std::string::npos) << opened;
  EXPECT_NE(opened.find("  [ ] Bob\n  [ ] carol\n"), std::string::npos)
      << "a contact without a nickname shows its user name";
  EXPECT_EQ(opened.find("Team"), std::string::npos) << "group chats are not friends";

  // carol is ticked before Bob, yet the choice read back below is bob then carol, so tap order
  // must not show in it.
  ASSERT_EQ(sim_ui_tap("carol"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("Bob"), SIM_UI_OK);
  // Each tap toggles the row: Bob goes on, off and on again, so with carol two stay ticked and the
  // button reads 确定(2).
  ASSERT_EQ(sim_ui_tap("Bob"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("Bob"), SIM_UI_OK);
  EXPECT_NE(drawn().find("right: 确定(2)\n"), std::string::npos) << "the buttons follow the selection";
  EXPECT_NE(drawn().find("  [x] Bob\n  [x] carol\n"), std::string::npos) << drawn();
  ASSERT_EQ(sim_ui_tap("确定(2)"), SIM_UI_OK);
  EXPECT_EQ(topTitle(), "我") << "the host's delegate dismissed the picker";
  EXPECT_EQ(taken(sim_ui_host_picker_choice()), "bob\ncarol") << "in the order of the list";

  ASSERT_EQ(sim_ui_open_host_picker(SIM_UI_SCENE_GROUP_CHATS), SIM_UI_OK);
  EXPECT_NE(drawn().find("title: 选择群聊\n"), std::string::npos);
  EXPECT_NE(drawn().find("  [ ] Team\n"), std::string::npos) << drawn();
  EXPECT_EQ(drawn().find("Bob"), std::string::npos) << "people are not group chats";
  // After cancelling, the choice confirmed in the first picker must no longer be read back.
  ASSERT_EQ(sim_ui_tap("取消"), SIM_UI_OK);
  EXPECT_EQ(topTitle(), "我");
  EXPECT_EQ(taken(sim_ui_host_picker_choice()), "(null)") << "cancelled";
}

TEST_F(SimUi, PickerDelegateProtocolIsKnownToTheRuntime) {
  objc::AutoreleasePool pool;
  EXPECT_NE(NSProtocolFromString(objc::makeString("MultiSelectContactsViewControllerDelegate")), nullptr);
}

TEST_F(SimUi, PluginListOpensARegisteredScreenByClassName) {
  // The checks on record 0 and on the drawn list assume a single entry, so a registration left
  // from earlier stops the test here.
  ASSERT_EQ(sim_ui_plugin_registration_count(), 0);
  {
    objc::AutoreleasePool pool;
    id manager = objc::send<id>(objc::cls<"WCPluginsMgr">(), objc::sel<"sharedInstance">());
    objc::send(manager, objc::sel<"registerControllerWithTitle:version:controller:">(), objc::makeString("设置页"),
               objc::makeString("2.0"), objc::makeString("NewSettingViewController"));
  }
  EXPECT_EQ(sim_ui_plugin_registration_count(), 1);
  // A record is title, version and class name joined by tabs; index 1 is past the only record and
  // gives null.
  EXPECT_EQ(taken(sim_ui_plugin_record(0)), "设置页\t2.0\tNewSettingViewController");
  EXPECT_EQ(taken(sim_ui_plugin_record(1)), "(null)");
  ASSERT_EQ(sim_ui_open_plugin_list(), SIM_UI_OK);
  EXPECT_EQ(drawn(), "title: 插件管理\nback: 我\n\n# 已安装插件\n  设置页  2.0 >\n");
  ASSERT_EQ(sim_ui_tap("设置页"), SIM_UI_OK);
  // The registered class is also the host's settings page, so the back title checked next is what
  // shows it was opened from the plugin list.
  EXPECT_EQ(taken(sim_ui_top_class()), "NewSettingViewController");
  EXPECT_NE(drawn().find("back: 插件管理\n"), std::string::npos);
}

}  // namespace

// The device must be booted and the plugin manager loaded before a test messages their classes,
// hence a main of its own. Setup failures exit with 2, apart from the 1 that RUN_ALL_TESTS returns
// for failed tests.
int main(int argc, char** argv) {
  if (sim_device_boot(SIM_UI_TEST_DEVICE_ROOT, argc, argv) != 0) {
    return 2;
  }
  // What Velmute does on the phone: open the plugin manager from its device path.
  if (sim_ui_install_plugin_manager() != 0 ||
      dlopen("/Library/MobileSubstrate/DynamicLibraries/wcplugins.dylib", RTLD_NOW | RTLD_GLOBAL) == nullptr) {
    std::fprintf(stderr, "cannot load the plugin manager: %s\n", dlerror());
    return 2;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
