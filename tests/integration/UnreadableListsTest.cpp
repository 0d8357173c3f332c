// Stored lists the store cannot read (the raisinglists host: each raises when read) are
// never written over: the pickers' rows and the keyword screen say the list cannot be read
// and store nothing, and the contact page's switches leave the lists as stored. Profile
// "blocking+keywords": every list holds entries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "integration/ContactPages.hpp"
#include "integration/KeywordProfiles.hpp"
#include "integration/ScreenDriver.hpp"
#include "integration/SimHost.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"
#include "sim_ui.h"
#include "sim_ui_alert.h"
#include "sim_ui_pasteboard.h"
#include "support/Foundation.hpp"

namespace {

using Texts = std::vector<std::string>;

// The list under `key` as the defaults hold it, read past the host's raising read.
Texts stored(const char* key) {
  const objc::AutoreleasePool pool;
  return testing_support::strings(
      objc::send<id>(objc::standardUserDefaults(), objc::sel<"sim_storedObjectForKey:">(), objc::makeString(key)));
}

const Texts kMembers{sim::kBlockedMember, "wxid_<b>"};
const Texts kRooms{sim::kBlockedRoom};
const Texts kUsers{sim::kBlockedUser};
const Texts kStoredKeywords{std::begin(sim::kKeywords), std::end(sim::kKeywords)};

std::string unreadableAlert(const char* title) {
  return std::string("alert: ") + title +
         "\nmessage: 已保存的列表无法读取。为免将其覆盖，这里不作任何更改。\nbuttons: 好";
}

class UnreadableLists : public testing::Test {
 protected:
  void SetUp() override {
    const objc::AutoreleasePool pool;
    if (!objc::respondsTo(objc::standardUserDefaults(), objc::sel<"sim_storedObjectForKey:">())) {
      GTEST_SKIP() << "only the raisinglists host's lists raise";
    }
  }
  // Every list as stored, whatever the test did.
  void TearDown() override {
    EXPECT_EQ(stored(sim::kMemberKey), kMembers);
    EXPECT_EQ(stored(sim::kRoomKey), kRooms);
    EXPECT_EQ(stored(sim::kUserKey), kUsers);
    EXPECT_EQ(stored("VelmuteKeywordList"), kStoredKeywords);
  }
};

TEST_F(UnreadableLists, APickersRowSaysItsListCannotBeReadAndOpensNoPicker) {
  const struct {
    const char* row;
    const char* alertTitle;
  } rows[] = {{"已屏蔽群列表", "无法读取已屏蔽群列表"}, {"已屏蔽用户列表", "无法读取已屏蔽用户列表"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.row);
    sim::openScreen();
    ASSERT_EQ(sim_ui_tap(r.row), SIM_UI_OK);
    EXPECT_TRUE(sim::shows(unreadableAlert(r.alertTitle))) << sim::drawn();
    // Where a picker opened with nothing ticked, 完成 untouched stored an empty list.
    EXPECT_EQ(sim_ui_tap("完成"), SIM_UI_NOT_FOUND) << sim::drawn();
    EXPECT_EQ(sim_ui_tap("好"), SIM_UI_OK);
    EXPECT_EQ(sim::topTitle(), "消息屏蔽");
  }
}

TEST_F(UnreadableLists, TheKeywordScreenSaysItsListCannotBeReadAndAddsNothing) {
  sim::openScreen();
  ASSERT_EQ(sim_ui_tap("已屏蔽关键词"), SIM_UI_OK);
  EXPECT_EQ(sim::drawnLines().back(), "  ~ 已保存的关键词无法读取，为免将其覆盖，不能在此添加或移除关键词")
      << sim::drawn();
  ASSERT_EQ(sim_ui_tap("添加关键词"), SIM_UI_OK);
  EXPECT_TRUE(sim::shows(unreadableAlert("无法读取已屏蔽关键词"))) << sim::drawn();
  // Where the add alert opened, one keyword typed there was stored as the whole list.
  EXPECT_EQ(sim_ui_type("新"), SIM_UI_NOT_FOUND);
  EXPECT_EQ(sim_ui_tap("添加"), SIM_UI_NOT_FOUND);
  EXPECT_EQ(sim_ui_tap("好"), SIM_UI_OK);
  EXPECT_EQ(sim::topTitle(), "已屏蔽关键词");
}

// The store itself refuses: a contact page's switch stores nothing over a list it could not
// read.
TEST_F(UnreadableLists, TheContactPagesSwitchesLeaveTheListsAsStored) {
  const struct {
    const char* contact;
    const char* switchTitle;
  } flips[] = {{"alice", sim::kMemberTitle}, {"alice", sim::kUserTitle}, {sim::kOtherGroup, sim::kRoomTitle}};
  for (const auto& f : flips) {
    SCOPED_TRACE(f.switchTitle);
    sim::openContact(f.contact);
    EXPECT_EQ(sim_ui_flip(f.switchTitle), SIM_UI_OK) << sim::drawn();
  }
}

}  // namespace

namespace {

// A backup would miss such a list, and an import would write over it: both refuse, and a
// backup on the pasteboard stays unread.
TEST_F(UnreadableLists, TheBackupRowsRefuseAndStoreNothing) {
  const std::string backup =
      R"({"format": "velmute-settings-backup", "version": 1, "switches": {"memberBlocking": false, "notices": false,
          "roomBlocking": false, "privateBlocking": false, "keywordBlocking": false},
          "rooms": [], "users": [], "members": [], "keywords": []})";
  sim_ui_set_pasteboard(backup.c_str());
  sim::openScreen();
  ASSERT_EQ(sim_ui_tap("导出到剪贴板"), SIM_UI_OK);
  EXPECT_EQ(sim::drawn(), "alert: 无法导出\nmessage: 已屏蔽群列表无法读取，备份会缺少它\nbuttons: 好\n");
  ASSERT_EQ(sim_ui_tap("好"), SIM_UI_OK);
  EXPECT_EQ(sim::taken(sim_ui_pasteboard()), backup) << "the pasteboard is left as it was";
  ASSERT_EQ(sim_ui_tap("从剪贴板导入"), SIM_UI_OK);
  EXPECT_EQ(sim::drawn(), "alert: 无法导入\nmessage: 已屏蔽群列表无法读取，导入会把它覆盖\nbuttons: 好\n");
  ASSERT_EQ(sim_ui_tap("好"), SIM_UI_OK);
  EXPECT_EQ(sim::topTitle(), "消息屏蔽");
}

}  // namespace
