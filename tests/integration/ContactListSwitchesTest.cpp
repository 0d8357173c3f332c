// The switches for the user and room lists on a contact's page, beside the member list's
// "屏蔽此人消息": "屏蔽此人私聊" on a person's page while private blocking is on, and
// "屏蔽此群消息" on a group chat's page while room blocking is on. Met as a user meets them:
// the page opened on the simulated device and drawn, each switch flipped by its title, and
// every list as the next run of the host reads it. Each test runs in a process of its own,
// under the "pages-..." profile its ctest entry names (MemberProfiles.hpp).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "integration/ContactPages.hpp"
#include "integration/ScreenDriver.hpp"
#include "integration/StandardErrorCapture.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"
#include "sim_ui.h"

namespace {

using sim::drawn;
using sim::groupPage;
using sim::listOfAFreshRun;
using sim::Names;
using sim::openContact;
using sim::personPage;
using sim::switchRow;

bool storedOn(const char* key) {
  const objc::AutoreleasePool pool;
  return objc::defaultsBool(objc::makeString(key));
}
bool storedHas(const char* key, const std::string& name) {
  const Names list = sim::storedList(key);
  return std::find(list.begin(), list.end(), name) != list.end();
}

// A page as it should read under the stored settings: the host's rows, and in its first
// section each switch whose stage is on, on when its list holds the page's user name.
std::string expectedPage(const std::string& userName) {
  struct Switch {
    const char* stage;
    const char* list;
    const char* title;
    bool onGroupPages;
  };
  const Switch switches[] = {{"isFileEnbaleKey", sim::kMemberKey, sim::kMemberTitle, false},
                             {"isUserFiltEnbaleKey", sim::kUserKey, sim::kUserTitle, false},
                             {"isRoomFiltEnbaleKey", sim::kRoomKey, sim::kRoomTitle, true}};
  const bool group = userName.ends_with("@chatroom");
  std::string ours;
  for (const Switch& s : switches) {
    if (s.onGroupPages == group && storedOn(s.stage)) {
      ours += switchRow(s.title, storedHas(s.list, userName));
    }
  }
  return group ? groupPage("", ours) : personPage(ours);
}

// Profiles pages-000, -010, -001, -110 and -111, each with the lists
// alice (members), bob (users) and team@chatroom (rooms).
TEST(ContactPageSwitches, EachShowsExactlyWhileItsStageIsOnAndTellsWhetherTheNameIsListed) {
  for (const char* userName : {"alice", "bob", "carol", "team@chatroom", "family@chatroom"}) {
    openContact(userName);
    EXPECT_EQ(drawn(), expectedPage(userName)) << userName;
  }
  // What the page does not show cannot be flipped.
  openContact("alice");
  if (!storedOn("isUserFiltEnbaleKey")) {
    EXPECT_EQ(sim_ui_flip(sim::kUserTitle), SIM_UI_NOT_FOUND);
  }
  EXPECT_EQ(sim_ui_flip(sim::kRoomTitle), SIM_UI_NOT_FOUND) << "a person's page has no room switch";
  openContact("team@chatroom");
  if (!storedOn("isRoomFiltEnbaleKey")) {
    EXPECT_EQ(sim_ui_flip(sim::kRoomTitle), SIM_UI_NOT_FOUND);
  }
  EXPECT_EQ(sim_ui_flip(sim::kUserTitle), SIM_UI_NOT_FOUND) << "a group chat's page has no private-chat switch";
}

// One switch's list, flipped page after page: each step opens a page, finds the switch as
// the list says, flips it, and reads the list back as the next run of the host does.
struct FlipStep {
  const char* userName;
  bool shownOn;     // as the page opens
  Names afterFlip;  // the list after flipping the switch once
};

void flipThrough(const char* title, const char* key, const std::vector<FlipStep>& steps) {
  for (const FlipStep& step : steps) {
    SCOPED_TRACE(step.userName);
    openContact(step.userName);
    const std::string page = drawn();
    EXPECT_NE(page.find(switchRow(title, step.shownOn)), std::string::npos) << page;
    ASSERT_EQ(sim_ui_flip(title), SIM_UI_OK);
    EXPECT_NE(drawn().find(switchRow(title, !step.shownOn)), std::string::npos) << drawn();
    // Stored and flushed before the switch's action returned.
    EXPECT_EQ(listOfAFreshRun(key), step.afterFlip);
    // Coming back to the page shows the stored state.
    ASSERT_EQ(sim_ui_open_contact(step.userName), SIM_UI_OK);
    ASSERT_EQ(sim_ui_back(), SIM_UI_OK);
    EXPECT_NE(drawn().find(switchRow(title, !step.shownOn)), std::string::npos) << drawn();
  }
}

// Profile pages-010-absent-spammer+bob+spammer-absent.
TEST(UserSwitch, ShowsWhetherThePersonIsListedAndFlippingRewritesTheUserList) {
  flipThrough(sim::kUserTitle, sim::kUserKey,
              {
                  {"alice", false, {"spammer", "bob", "spammer", "alice"}},  // appended at the end, once
                  {"spammer", true, {"bob", "alice"}},                       // every copy taken off
                  {"bob", true, {"alice"}},
                  {"carol", false, {"alice", "carol"}},
                  {"alice", true, {"carol"}},
                  {"carol", true, {}},  // an empty list, not an absent one
              });
  EXPECT_EQ(listOfAFreshRun(sim::kMemberKey), Names{"(absent)"}) << "the member list is not the user list";
  EXPECT_EQ(listOfAFreshRun(sim::kRoomKey), Names{"(absent)"});
}

// Profile pages-001-absent-absent-spam@chatroom+team@chatroom+spam@chatroom.
TEST(RoomSwitch, ShowsWhetherTheGroupIsListedAndFlippingRewritesTheRoomList) {
  flipThrough(sim::kRoomTitle, sim::kRoomKey,
              {
                  {"family@chatroom", false, {"spam@chatroom", "team@chatroom", "spam@chatroom", "family@chatroom"}},
                  {"spam@chatroom", true, {"team@chatroom", "family@chatroom"}},  // every copy taken off
                  {"team@chatroom", true, {"family@chatroom"}},
                  {"family@chatroom", true, {}},  // an empty list, not an absent one
                  {"team@chatroom", false, {"team@chatroom"}},
              });
  EXPECT_EQ(listOfAFreshRun(sim::kMemberKey), Names{"(absent)"});
  EXPECT_EQ(listOfAFreshRun(sim::kUserKey), Names{"(absent)"});
}

// Profile pages-110-alice-alice-absent: both switches on a person's page, the member
// list's first, each rewriting its own list alone.
TEST(PersonPageSwitches, TheMemberSwitchComesFirstAndEachRewritesItsOwnList) {
  openContact("alice");
  EXPECT_EQ(drawn(), personPage(switchRow(sim::kMemberTitle, true) + switchRow(sim::kUserTitle, true)));
  ASSERT_EQ(sim_ui_flip(sim::kUserTitle), SIM_UI_OK);
  EXPECT_EQ(listOfAFreshRun(sim::kUserKey), Names{});
  EXPECT_EQ(listOfAFreshRun(sim::kMemberKey), Names{"alice"});
  ASSERT_EQ(sim_ui_flip(sim::kMemberTitle), SIM_UI_OK);
  EXPECT_EQ(listOfAFreshRun(sim::kMemberKey), Names{});
  ASSERT_EQ(sim_ui_flip(sim::kUserTitle), SIM_UI_OK);
  EXPECT_EQ(listOfAFreshRun(sim::kUserKey), Names{"alice"});
  EXPECT_EQ(listOfAFreshRun(sim::kMemberKey), Names{});
  EXPECT_EQ(drawn(), personPage(switchRow(sim::kMemberTitle, false) + switchRow(sim::kUserTitle, true)));
}

// Profile pages-011-absent-absent-absent: no list was ever stored. The first switch-on
// makes a list of one; an on switch for a name already listed (a page left showing an old
// state) adds no second copy.
TEST(ListSwitches, TheFirstSwitchOnMakesAListOfOneAndAListedNameIsNotAddedAgain) {
  const struct {
    const char* userName;
    const char* title;
    const char* key;
    SEL action;
  } cases[] = {{"alice", sim::kUserTitle, sim::kUserKey, objc::sel<"addUserForUserFiltList:">()},
               {"team@chatroom", sim::kRoomTitle, sim::kRoomKey, objc::sel<"addRoomForRoomFiltList:">()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    openContact(c.userName);
    ASSERT_EQ(sim_ui_flip(c.title), SIM_UI_OK);
    EXPECT_EQ(listOfAFreshRun(c.key), Names{c.userName});
    sim::sendSwitchAction(c.action, true);
    EXPECT_EQ(listOfAFreshRun(c.key), Names{c.userName});
  }
  EXPECT_EQ(listOfAFreshRun(sim::kMemberKey), Names{"(absent)"});
}

// Profile pages-111-alice-alice-team@chatroom: an action sent to a page it does not belong
// on, or by a switch whose state raises, stores nothing; each raising action is logged
// once, under its own name.
TEST(ListSwitches, AnActionOnTheWrongPageOrFromARaisingSwitchStoresNothing) {
  openContact("bob");
  sim::sendSwitchAction(objc::sel<"addRoomForRoomFiltList:">(), true);
  openContact("family@chatroom");
  sim::sendSwitchAction(objc::sel<"addUserForUserFiltList:">(), true);
  sim::sendSwitchAction(objc::sel<"addUserForFiltList:">(), true);

  std::string log;
  for (const char* userName : {"alice", "team@chatroom"}) {
    openContact(userName);
    const objc::AutoreleasePool pool;
    id control = sim::raisingSwitch();
    sim::capturingStandardError(
        [&] {
          for (int time = 0; time < 2; ++time) {
            objc::send(sim::topController(), objc::sel<"addUserForUserFiltList:">(), control);
            objc::send(sim::topController(), objc::sel<"addRoomForRoomFiltList:">(), control);
          }
          return 0;
        },
        log);
  }
  const auto failed = [](const char* selector) {
    return std::string("Velmute: -[ContactSettingViewController ") + selector +
           "] failed (an Objective-C exception or another foreign one); Velmute's part of it is left undone";
  };
  EXPECT_EQ(sim::velmuteLines(log),
            (std::vector<std::string>{failed("addUserForUserFiltList:"), failed("addRoomForRoomFiltList:")}));
  EXPECT_EQ(listOfAFreshRun(sim::kMemberKey), Names{"alice"});
  EXPECT_EQ(listOfAFreshRun(sim::kUserKey), Names{"alice"});
  EXPECT_EQ(listOfAFreshRun(sim::kRoomKey), Names{"team@chatroom"});
  openContact("team@chatroom");
  EXPECT_EQ(drawn(), groupPage("", switchRow(sim::kRoomTitle, true)));
}

}  // namespace
