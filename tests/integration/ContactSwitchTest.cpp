// The switch "屏蔽此人消息" on a contact's page, as a user meets it: the page opened on the
// simulated device, drawn, its switch flipped by title, and the member list as the next
// run of the host reads it. Each test runs in a process of its own, under the profile its
// ctest entry names (MemberProfiles.hpp).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "integration/ScreenDriver.hpp"
#include "integration/StandardErrorCapture.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/ClassDefinition.hpp"
#include "objc/Foundation.hpp"
#include "sim_ui.h"
#include "support/ChildProcess.hpp"

namespace {

using sim::contactNamed;
using sim::drawn;
using Names = std::vector<std::string>;

constexpr const char* kSwitchTitle = "屏蔽此人消息";
constexpr const char* kMemberKey = "filtRoomUserListArrKey";

// A person's page as the host makes it; `blockSwitch` is the row we add to its first
// section ("" for none).
std::string personPage(const std::string& blockSwitch) {
  return "title: 资料设置\n"
         "back: 我\n"
         "\n#\n  设置备注和标签 >\n" +
         blockSwitch +
         "\n#\n  把他推荐给朋友 >\n"
         "\n#\n  设为星标朋友  [off]\n  加入黑名单  [off]\n";
}
std::string switchRow(bool on) { return std::string("  ") + kSwitchTitle + (on ? "  [on]\n" : "  [off]\n"); }

void openContact(const char* userName) {
  ASSERT_EQ(sim_ui_launch(), SIM_UI_OK);
  sim_ui_add_contact(userName, nullptr);
  ASSERT_EQ(sim_ui_open_contact(userName), SIM_UI_OK) << userName;
}

// The member list a fresh run of the host reads.
Names listOfAFreshRun() {
  const auto child = testing_support::runSelf({"--settings=keep", "--gtest_filter=MemberChild.PrintsTheList"});
  const std::string& out = child.output;
  const auto begin = out.find("<<<\n");
  const auto end = out.find(">>>\n");
  if (child.status != 0 || begin == std::string::npos || end == std::string::npos || end < begin) {
    return {"child failed: " + out};
  }
  Names names;
  for (std::size_t at = begin + 4; at < end;) {
    const std::size_t eol = out.find('\n', at);
    names.push_back(out.substr(at, eol - at));
    at = eol + 1;
  }
  return names;
}

// Only run by the tests below, in a process of its own.
TEST(MemberChild, PrintsTheList) {
  std::printf("<<<\n");
  for (const std::string& name : sim::storedList(kMemberKey)) {
    std::printf("%s\n", name.c_str());
  }
  std::printf(">>>\n");
  std::fflush(stdout);
}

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
void sendSwitchAction(bool on) {
  const objc::AutoreleasePool pool;
  id control = objc::StrongRef::adopt(objc::send<id>(objc::send<id>(objc::classNamed("UISwitch"), objc::sel<"alloc">()),
                                                     objc::sel<"init">()))
                   .autorelease();
  objc::send(control, objc::sel<"setOn:">(), objc::fromBool(on));
  objc::send(sim::topController(), objc::sel<"addUserForFiltList:">(), control);
}

// Profile members-0-alice: member blocking off.
TEST(ContactSwitch, MemberBlockingOffLeavesThePageAsTheHostMadeIt) {
  openContact("alice");
  EXPECT_EQ(drawn(), personPage(""));
  EXPECT_EQ(sim_ui_flip(kSwitchTitle), SIM_UI_NOT_FOUND);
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
    ASSERT_EQ(sim_ui_flip(kSwitchTitle), SIM_UI_OK) << step.person;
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
  ASSERT_EQ(sim_ui_flip(kSwitchTitle), SIM_UI_OK);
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

// A switch whose state raises when read, as a foreign control may.
BOOL raisingIsOn(id /*self*/, SEL /*cmd*/) {
  objc::send(objc::cls<"NSException">(), objc::sel<"raise:format:">(),
             objc::makeString("NSInternalInconsistencyException"), objc::makeString("no state"));
  return 0;
}
constexpr objc::ClassDefinition kRaisingSwitch{"ContactTestRaisingSwitch", "NSObject", objc::protocols(), objc::ivars(),
                                               objc::methods(objc::method<&raisingIsOn>("isOn"))};

// Profile members-1-alice: the switch's action fails while it reads the switch. Nothing is
// stored, the fault is logged once, and the page stays as it was.
TEST(ContactSwitch, ASwitchThatRaisesChangesNothing) {
  openContact("alice");
  const objc::AutoreleasePool pool;
  id control =
      objc::StrongRef::adopt(objc::send<id>(objc::definedClass<kRaisingSwitch>(), objc::sel<"new">())).autorelease();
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
                               "Objective-C exception or another foreign one); the host's own method ran instead"});
  EXPECT_EQ(drawn(), personPage(switchRow(true)));
  EXPECT_EQ(listOfAFreshRun(), Names{"alice"});
}

// Profile members-1-team@chatroom+alice.
TEST(ContactSwitch, PagesThatShowNoPersonGetNoSwitchAndStoreNothing) {
  openContact("team@chatroom");
  EXPECT_EQ(drawn().find(kSwitchTitle), std::string::npos) << "the member list holds people\n" << drawn();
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
    EXPECT_EQ(drawn().find(kSwitchTitle), std::string::npos) << p.what << "\n" << drawn();
    sendSwitchAction(true);
    sendSwitchAction(false);
    ASSERT_EQ(sim_ui_back(), SIM_UI_OK);
  }
  EXPECT_EQ(listOfAFreshRun(), (Names{"team@chatroom", "alice"})) << "nothing was stored";
}

}  // namespace
