// Choosing the room and user lists in the host's contact picker, as a user meets it: the
// settings screen's list row opens the picker with the list chosen, entries are ticked by
// name, "完成" or "取消" is tapped, and the screen and the stored list show the result. Each
// test runs in a process of its own under the screen profile its ctest entry names: two
// group chats (room0@chatroom, room1@chatroom) and two people (user0, user1) on the lists.
// room1@chatroom and user1 are unknown to the host's contact service.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "integration/ScreenDriver.hpp"
#include "integration/StandardErrorCapture.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/ClassDefinition.hpp"
#include "objc/Foundation.hpp"
#include "sim_ui.h"

namespace {

using sim::contactNamed;
using sim::drawn;
using sim::shows;
using sim::taken;
using sim::topClass;
using Names = std::vector<std::string>;

constexpr const char* kRoomKey = "filtRoomListArrKey";
constexpr const char* kUserKey = "filtUserListArrKey";

// The strip of chosen contacts on the open picker, which the host draws from the records
// its selection holds.
Names chosenPanel() {
  Names names;
  objc::forEach(objc::send<id>(sim::topController(), objc::sel<"sim_chosenPanel">()),
                [&](id name) { names.emplace_back(objc::utf8View(name)); });
  return names;
}

// The host's contacts, then the settings screen.
void openScreenWithContacts() {
  sim::openScreen();
  sim_ui_add_contact("room0@chatroom", "Room Zero");
  sim_ui_add_contact("room2@chatroom", "Room Two");
  sim_ui_add_contact("room5@chatroom", "Room Five");
  sim_ui_add_contact("user0", "User Zero");
  sim_ui_add_contact("user2", "User Two");
}

// Profile screen-0000-2-2.
TEST(Picker, OpensWithTheListChosenAndDoneUntouchedKeepsIt) {
  openScreenWithContacts();
  ASSERT_EQ(sim_ui_tap("已屏蔽群列表"), SIM_UI_OK);
  EXPECT_EQ(topClass(), "MultiSelectContactsViewController");
  EXPECT_EQ(drawn(),
            "title: 选择群聊\n"
            "back: 取消\n"
            "right: 完成\n"
            "\n#\n  [x] Room Zero\n  [ ] Room Two\n  [ ] Room Five\n");
  EXPECT_EQ(chosenPanel(), Names{"Room Zero"}) << "the selection holds the host's records, and only those";
  ASSERT_EQ(sim_ui_tap("完成"), SIM_UI_OK);
  EXPECT_EQ(topClass(), "VelmuteViewController");
  EXPECT_TRUE(shows("  已屏蔽群列表  已选 2 个群 >\n")) << drawn();
  EXPECT_EQ(sim::storedList(kRoomKey), (Names{"room0@chatroom", "room1@chatroom"}))
      << "the entry the contact service does not know stays, after the chosen one";

  ASSERT_EQ(sim_ui_tap("已屏蔽用户列表"), SIM_UI_OK);
  EXPECT_EQ(drawn(),
            "title: 选择联系人\n"
            "back: 取消\n"
            "right: 完成\n"
            "\n#\n  [x] User Zero\n  [ ] User Two\n");
  ASSERT_EQ(sim_ui_tap("完成"), SIM_UI_OK);
  EXPECT_TRUE(shows("  已屏蔽用户列表  已选 2 位好友 >\n")) << drawn();
  EXPECT_EQ(sim::storedList(kUserKey), (Names{"user0", "user1"}));
  EXPECT_EQ(sim::storedList(kRoomKey), (Names{"room0@chatroom", "room1@chatroom"})) << "the other list stays";
}

// Profile screen-unsorted: "完成" untouched stores the chosen entries once each, in the
// picker's order, then the one it could not show.
TEST(Picker, DoneUntouchedStoresEachChosenEntryOnceThenTheOneItCouldNotShow) {
  openScreenWithContacts();
  ASSERT_EQ(sim_ui_tap("已屏蔽群列表"), SIM_UI_OK);
  EXPECT_TRUE(shows("  [x] Room Zero\n  [x] Room Two\n  [ ] Room Five\n")) << drawn();
  ASSERT_EQ(sim_ui_tap("完成"), SIM_UI_OK);
  EXPECT_EQ(sim::storedList(kRoomKey), (Names{"room0@chatroom", "room2@chatroom", "room1@chatroom"}));
  ASSERT_EQ(sim_ui_tap("已屏蔽用户列表"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("完成"), SIM_UI_OK);
  EXPECT_EQ(sim::storedList(kUserKey), (Names{"user0", "user2", "user1"}));
}

// Profile screen-unsorted: an untick removes every copy; the list is the picker's choice,
// then what it could not show.
TEST(Picker, UntickingRemovesEveryCopyAndTheChoiceComesFirst) {
  openScreenWithContacts();
  ASSERT_EQ(sim_ui_tap("已屏蔽群列表"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("Room Two"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("Room Five"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("完成"), SIM_UI_OK);
  EXPECT_EQ(sim::storedList(kRoomKey), (Names{"room0@chatroom", "room5@chatroom", "room1@chatroom"}));
  ASSERT_EQ(sim_ui_tap("已屏蔽用户列表"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("User Zero"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("完成"), SIM_UI_OK);
  EXPECT_EQ(sim::storedList(kUserKey), (Names{"user2", "user1"}));
}

// Profile screen-0000-2-2.
TEST(Picker, StoresTheChosenNamesInThePickersOrder) {
  openScreenWithContacts();
  ASSERT_EQ(sim_ui_tap("已屏蔽群列表"), SIM_UI_OK);
  for (const char* row : {"Room Zero", "Room Five", "Room Two"}) {
    ASSERT_EQ(sim_ui_tap(row), SIM_UI_OK) << row;
    EXPECT_TRUE(shows("right: 完成\n")) << "the button stays ours as the selection changes\n" << drawn();
  }
  EXPECT_TRUE(shows("  [ ] Room Zero\n  [x] Room Two\n  [x] Room Five\n")) << drawn();
  ASSERT_EQ(sim_ui_tap("完成"), SIM_UI_OK);
  EXPECT_TRUE(shows("  已屏蔽群列表  已选 3 个群 >\n")) << drawn();
  // The picker reports its choice in its own order; what it does not list comes after.
  EXPECT_EQ(sim::storedList(kRoomKey), (Names{"room2@chatroom", "room5@chatroom", "room1@chatroom"}));
}

// Profile screen-picker-order: each list holds an entry the contact service does not know,
// then a known one. The other known contact ticked as well, the picker reports the two in
// its order, and the list is stored in that order, then the entry kept aside. A picker that
// reports its choice in another order (as the ticks came, say) is followed just the same.
TEST(Picker, TheChoiceIsStoredInThePickersOrderThenWhatItCouldNotShow) {
  openScreenWithContacts();
  struct Case {
    const char* row;
    const char* tick;
    const char* key;
    Names stored;
  };
  for (const Case& c :
       {Case{"已屏蔽群列表", "Room Two", kRoomKey, {"room2@chatroom", "room5@chatroom", "room1@chatroom"}},
        Case{"已屏蔽用户列表", "User Zero", kUserKey, {"user0", "user2", "user1"}}}) {
    SCOPED_TRACE(c.row);
    ASSERT_EQ(sim_ui_tap(c.row), SIM_UI_OK);
    ASSERT_EQ(sim_ui_tap(c.tick), SIM_UI_OK);
    ASSERT_EQ(sim_ui_tap("完成"), SIM_UI_OK);
    EXPECT_EQ(sim::storedList(c.key), c.stored);
  }

  ASSERT_EQ(sim_ui_tap("已屏蔽群列表"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("取消"), SIM_UI_OK);
  id screen = sim::topController();
  ASSERT_EQ(sim_ui_tap("已屏蔽群列表"), SIM_UI_OK);
  const objc::AutoreleasePool pool;
  id chosen = objc::makeMutableArray(3).autorelease();
  for (const char* name : {"room5@chatroom", "room0@chatroom", "room5@chatroom"}) {
    objc::append(chosen, contactNamed(objc::makeString(name)));
  }
  objc::send(screen, objc::sel<"onMultiSelectContactReturnForSns:">(), chosen);
  EXPECT_EQ(topClass(), "VelmuteViewController") << "the picker is dismissed";
  EXPECT_EQ(sim::storedList(kRoomKey), (Names{"room5@chatroom", "room0@chatroom", "room1@chatroom"}))
      << "each chosen name once, in the order reported";
}

// Profile screen-0000-2-2.
TEST(Picker, CancelChangesNothing) {
  openScreenWithContacts();
  ASSERT_EQ(sim_ui_tap("已屏蔽用户列表"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("User Two"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("User Zero"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("取消"), SIM_UI_OK);
  EXPECT_EQ(topClass(), "VelmuteViewController");
  EXPECT_TRUE(shows("  已屏蔽用户列表  已选 2 位好友 >\n")) << drawn();
  EXPECT_EQ(sim::storedList(kUserKey), (Names{"user0", "user1"}));
  // Opened again, it shows the list as stored, not the cancelled ticks.
  ASSERT_EQ(sim_ui_tap("已屏蔽用户列表"), SIM_UI_OK);
  EXPECT_TRUE(shows("  [x] User Zero\n  [ ] User Two\n")) << drawn();
}

// Profile screen-0000-1-0: room0@chatroom alone, known to the contact service.
TEST(Picker, NothingChosenStoresAnEmptyList) {
  openScreenWithContacts();
  ASSERT_EQ(sim_ui_tap("已屏蔽群列表"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("Room Zero"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("完成"), SIM_UI_OK);
  EXPECT_TRUE(shows("  已屏蔽群列表  未选择 >\n")) << drawn();
  EXPECT_EQ(sim::storedList(kRoomKey), Names{}) << "stored as an empty list, not removed";
}

// Profile screen-0000-2-2.
TEST(Picker, ChosenRecordsWithoutAUserNameAreSkipped) {
  openScreenWithContacts();
  ASSERT_EQ(sim_ui_tap("已屏蔽用户列表"), SIM_UI_OK);
  id screen = nullptr;
  {
    // The screen is the picker's delegate: the one below the presentation.
    ASSERT_EQ(sim_ui_tap("取消"), SIM_UI_OK);
    screen = sim::topController();
    ASSERT_EQ(sim_ui_tap("已屏蔽用户列表"), SIM_UI_OK);
  }
  const objc::AutoreleasePool pool;
  id chosen = objc::makeMutableArray(4).autorelease();
  objc::append(chosen, contactNamed(nullptr));
  objc::append(chosen, contactNamed(objc::makeString("")));
  objc::append(chosen, contactNamed(objc::send<id>(objc::cls<"NSNumber">(), objc::sel<"numberWithInt:">(), 7)));
  objc::append(chosen, contactNamed(objc::makeString("user2")));
  objc::append(chosen, objc::send<id>(objc::cls<"NSObject">(), objc::sel<"new">()));
  (void)objc::send<id>(objc::send<id>(chosen, objc::sel<"lastObject">()), objc::sel<"autorelease">());
  objc::send(screen, objc::sel<"onMultiSelectContactReturnForSns:">(), chosen);
  EXPECT_EQ(topClass(), "VelmuteViewController") << "the picker is dismissed";
  EXPECT_TRUE(shows("  已屏蔽用户列表  已选 2 位好友 >\n")) << drawn();
  EXPECT_EQ(sim::storedList(kUserKey), (Names{"user2", "user1"}))
      << "user1, whom the picker could not show, stays, after the choice";
}

// Profile screen-0000-2-2: the user unticks every group the picker shows; the one it could
// not show stays, since nobody could untick it.
TEST(Picker, WhatThePickerCouldNotShowOutlivesUntickingEverything) {
  openScreenWithContacts();
  ASSERT_EQ(sim_ui_tap("已屏蔽群列表"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("Room Zero"), SIM_UI_OK);
  EXPECT_EQ(chosenPanel(), Names{});
  ASSERT_EQ(sim_ui_tap("完成"), SIM_UI_OK);
  EXPECT_TRUE(shows("  已屏蔽群列表  已选 1 个群 >\n")) << drawn();
  EXPECT_EQ(sim::storedList(kRoomKey), Names{"room1@chatroom"});
  // Opened again, nothing is kept aside twice.
  ASSERT_EQ(sim_ui_tap("已屏蔽群列表"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("Room Two"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("完成"), SIM_UI_OK);
  EXPECT_EQ(sim::storedList(kRoomKey), (Names{"room2@chatroom", "room1@chatroom"}));
}

// A contact record whose user name raises, as a host object may.
id raisingUserName(id /*self*/, SEL /*cmd*/) {
  objc::send(objc::cls<"NSException">(), objc::sel<"raise:format:">(),
             objc::makeString("NSInternalInconsistencyException"), objc::makeString("no user name"));
  return nullptr;
}
constexpr objc::ClassDefinition kRaisingContact{"PickerTestRaisingContact", "NSObject", objc::protocols(),
                                                objc::ivars(),
                                                objc::methods(objc::method<&raisingUserName>("m_nsUsrName"))};

// Profile screen-0000-2-2: a chosen record raises while its name is read. Nothing is
// stored, the fault is logged once, and the picker still closes.
TEST(Picker, ARecordThatRaisesStoresNothingAndThePickerCloses) {
  openScreenWithContacts();
  ASSERT_EQ(sim_ui_tap("已屏蔽用户列表"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("取消"), SIM_UI_OK);
  id screen = sim::topController();
  ASSERT_EQ(sim_ui_tap("已屏蔽用户列表"), SIM_UI_OK);
  const objc::AutoreleasePool pool;
  id chosen = objc::makeMutableArray(2).autorelease();
  objc::append(chosen, contactNamed(objc::makeString("user2")));
  objc::append(
      chosen,
      objc::StrongRef::adopt(objc::send<id>(objc::definedClass<kRaisingContact>(), objc::sel<"new">())).autorelease());
  std::string log;
  sim::capturingStandardError(
      [&] {
        objc::send(screen, objc::sel<"onMultiSelectContactReturnForSns:">(), chosen);
        return 0;
      },
      log);
  EXPECT_EQ(
      sim::velmuteLines(log),
      std::vector<std::string>{"Velmute: -[VelmuteViewController onMultiSelectContactReturnForSns:] failed (an "
                               "Objective-C exception or another foreign one); Velmute's part of it is left undone"});
  EXPECT_EQ(topClass(), "VelmuteViewController") << "the picker is dismissed";
  EXPECT_TRUE(shows("  已屏蔽用户列表  已选 2 位好友 >\n")) << drawn();
  EXPECT_EQ(sim::storedList(kUserKey), (Names{"user0", "user1"}));
}

// Profile screen-0000-2-2.
TEST(Picker, AResultWithNoPickerOfOursOpenIsIgnored) {
  openScreenWithContacts();
  const objc::AutoreleasePool pool;
  id chosen = objc::makeMutableArray(1).autorelease();
  objc::append(chosen, contactNamed(objc::makeString("user2")));
  objc::send(sim::topController(), objc::sel<"onMultiSelectContactReturnForSns:">(), chosen);
  objc::send(sim::topController(), objc::sel<"onMultiSelectContactCancelForSns">());
  EXPECT_EQ(topClass(), "VelmuteViewController") << "the screen itself is not dismissed";
  EXPECT_EQ(sim::storedList(kUserKey), (Names{"user0", "user1"}));
  EXPECT_EQ(sim::storedList(kRoomKey), (Names{"room0@chatroom", "room1@chatroom"}));
}

// Profile screen-0000-2-2.
TEST(Picker, OnlyOurPickersGetTheDoneButton) {
  openScreenWithContacts();
  ASSERT_EQ(sim_ui_open_host_picker(SIM_UI_SCENE_FRIENDS), SIM_UI_OK);
  EXPECT_TRUE(shows("right: 确定\n")) << drawn();
  ASSERT_EQ(sim_ui_tap("User Two"), SIM_UI_OK);
  EXPECT_TRUE(shows("right: 确定(1)\n")) << "as the host made it\n" << drawn();
  ASSERT_EQ(sim_ui_tap("确定(1)"), SIM_UI_OK);
  EXPECT_EQ(taken(sim_ui_host_picker_choice()), "user2") << "the host's own choice goes to the host";
  EXPECT_EQ(sim::storedList(kUserKey), (Names{"user0", "user1"})) << "and not to our lists";

  ASSERT_EQ(sim_ui_tap("已屏蔽用户列表"), SIM_UI_OK);
  EXPECT_TRUE(shows("right: 完成\n")) << drawn();
}

// Profile screen-0000-2-2, on a host without ContactSettingViewController.
TEST(WithoutContactPage, ThePickerKeepsItsButtonAndItsChoice) {
  openScreenWithContacts();
  EXPECT_EQ(sim_ui_open_contact("user0"), SIM_UI_MISSING);
  ASSERT_EQ(sim_ui_tap("已屏蔽群列表"), SIM_UI_OK);
  EXPECT_TRUE(shows("right: 完成\n")) << drawn();
  ASSERT_EQ(sim_ui_tap("Room Two"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("完成"), SIM_UI_OK);
  EXPECT_EQ(sim::storedList(kRoomKey), (Names{"room0@chatroom", "room2@chatroom", "room1@chatroom"}));
}

}  // namespace
