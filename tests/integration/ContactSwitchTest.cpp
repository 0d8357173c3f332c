// The switch "屏蔽此人消息" on a contact's page, as a user meets it: the page opened on the
// simulated device, drawn, its switch flipped by title, and the member list as the next
// run of the host reads it. Each test runs in a process of its own, under the profile its
// ctest entry names (MemberProfiles.hpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "integration/ContactPages.hpp"
#include "integration/ScreenDriver.hpp"
#include "integration/StandardErrorCapture.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"
#include "sim_ui.h"

namespace {

using sim::contactNamed;
using sim::drawn;
using sim::Names;
using sim::openContact;
using sim::personPage;

std::string switchRow(bool on) { return sim::switchRow(sim::kMemberTitle, on); }
Names listOfAFreshRun() { return sim::listOfAFreshRun(sim::kMemberKey); }

// A page of the host's, pushed over the top screen, showing `contact` (nil for none).
void openPageOf(id contact) {
  const objc::AutoreleasePool pool;
  Class pageClass = objc::classNamed("ContactSettingViewController");
  ASSERT_NE(pageClass, nullptr);
  const objc::StrongRef page = objc::StrongRef::adopt(
      objc::send<id>(objc::send<id>(pageClass, objc::sel<"alloc">()), objc::sel<"initWithContact:">(), contact));
  ASSERT_NO_FATAL_FAILURE(sim::pushOnTop(page.get(), false));
}

// What a switch that reads `on` sends the top page, as a page left showing an old state would.
void sendSwitchAction(bool on) { sim::sendSwitchAction(objc::sel<"addUserForFiltList:">(), on); }

// Profile members-0-alice: member blocking off.
TEST(ContactSwitch, MemberBlockingOffLeavesThePageAsTheHostMadeIt) {
  openContact("alice");
  EXPECT_EQ(drawn(), personPage(""));
  EXPECT_EQ(sim_ui_flip(sim::kMemberTitle), SIM_UI_NOT_FOUND);
}

// Profile members-1-spammer+bob+spammer.
TEST(ContactSwitch, ShowsWhetherThePersonIsListedAndFlippingRewritesTheList) {
  struct Step {
    const char* person;
    bool shownOn;     // as the page opens
    Names afterFlip;  // the list after flipping the switch once
  };
  const std::vector<Step> steps{
      {"alice", false, {"spammer", "bob", "spammer", "alice"}},  // appended at the end, once
      {"spammer", true, {"bob", "alice"}},                       // every copy taken off
      {"bob", true, {"alice"}},
      {"carol", false, {"alice", "carol"}},
      {"alice", true, {"carol"}},
      {"carol", true, {}},  // an empty list, not an absent one
  };
  for (const Step& step : steps) {
    openContact(step.person);
    EXPECT_EQ(drawn(), personPage(switchRow(step.shownOn))) << step.person;
    ASSERT_EQ(sim_ui_flip(sim::kMemberTitle), SIM_UI_OK) << step.person;
    EXPECT_NE(drawn().find(switchRow(!step.shownOn)), std::string::npos) << step.person;
    // Stored and flushed before the switch's action returned.
    EXPECT_EQ(listOfAFreshRun(), step.afterFlip) << step.person;
    // Coming back to the page shows the stored state.
    ASSERT_EQ(sim_ui_open_contact(step.person), SIM_UI_OK);
    ASSERT_EQ(sim_ui_back(), SIM_UI_OK);
    EXPECT_EQ(drawn(), personPage(switchRow(!step.shownOn))) << step.person;
  }
}

// Profile members-1-absent: no member list was ever stored.
TEST(ContactSwitch, TheFirstSwitchOnMakesAListOfOne) {
  openContact("alice");
  EXPECT_EQ(drawn(), personPage(switchRow(false)));
  ASSERT_EQ(sim_ui_flip(sim::kMemberTitle), SIM_UI_OK);
  EXPECT_EQ(listOfAFreshRun(), Names{"alice"});
}

// Profile members-1-alice.
TEST(ContactSwitch, AnOnSwitchForAListedPersonAddsNoSecondCopy) {
  openContact("alice");
  EXPECT_EQ(drawn(), personPage(switchRow(true)));
  sendSwitchAction(true);
  EXPECT_EQ(listOfAFreshRun(), Names{"alice"});
  sendSwitchAction(false);
  EXPECT_EQ(listOfAFreshRun(), Names{});
}

// Profile members-1-alice: the switch's action fails while it reads the switch. Nothing is
// stored, the fault is logged once, and the page stays as it was.
TEST(ContactSwitch, ASwitchThatRaisesChangesNothing) {
  openContact("alice");
  const objc::AutoreleasePool pool;
  id control = sim::raisingSwitch();
  std::string log;
  sim::capturingStandardError(
      [&] {
        objc::send(sim::topController(), objc::sel<"addUserForFiltList:">(), control);
        objc::send(sim::topController(), objc::sel<"addUserForFiltList:">(), control);
        return 0;
      },
      log);
  EXPECT_EQ(
      sim::velmuteLines(log),
      std::vector<std::string>{"Velmute: -[ContactSettingViewController addUserForFiltList:] failed (an "
                               "Objective-C exception or another foreign one); Velmute's part of it is left undone"});
  EXPECT_EQ(drawn(), personPage(switchRow(true)));
  EXPECT_EQ(listOfAFreshRun(), Names{"alice"});
}

// Profile members-1-team@chatroom+alice.
TEST(ContactSwitch, PagesThatShowNoPersonGetNoSwitchAndStoreNothing) {
  openContact("team@chatroom");
  EXPECT_EQ(drawn().find(sim::kMemberTitle), std::string::npos) << "the member list holds people\n" << drawn();
  EXPECT_NE(drawn().find("消息免打扰"), std::string::npos) << "the host's rows are all there\n" << drawn();

  const objc::AutoreleasePool pool;
  const struct {
    const char* what;
    id contact;
  } pages[] = {
      {"no contact", nullptr},
      {"no user name", contactNamed(nullptr)},
      {"an empty user name", contactNamed(objc::makeString(""))},
      {"a user name that is no string",
       contactNamed(objc::send<id>(objc::cls<"NSNumber">(), objc::sel<"numberWithInt:">(), 7))},
  };
  for (const auto& p : pages) {
    openPageOf(p.contact);
    EXPECT_EQ(sim::topClass(), "ContactSettingViewController") << p.what;
    EXPECT_EQ(drawn().find(sim::kMemberTitle), std::string::npos) << p.what << "\n" << drawn();
    sendSwitchAction(true);
    sendSwitchAction(false);
    ASSERT_EQ(sim_ui_back(), SIM_UI_OK);
  }
  EXPECT_EQ(listOfAFreshRun(), (Names{"team@chatroom", "alice"})) << "nothing was stored";
}

}  // namespace
