// The library in hosts that lack something it uses: it loads, the rest works, the host's
// implementation always runs, and nothing is dropped that the settings do not block.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "integration/SimHost.hpp"
#include "objc/AutoreleasePool.hpp"

namespace {

struct Expectation {
  bool filters = true;      // blocked messages are dropped
  bool hostStores = true;   // the host's implementation stores what it is handed
  std::size_t notices = 1;  // notices for the one blocked member message
  const char* noticeName = "Spam King";
};

Expectation expectationFor(const std::string& variant) {
  static const std::map<std::string, Expectation> table{
      {"full", {}},
      {"nodefaultcenter", {}},  // services come through MMContext
      {"nocontext", {}},
      {"nosynchandler", {.filters = false, .hostStores = false, .notices = 0}},
      {"nomsglist", {.filters = false, .hostStores = false, .notices = 0}},
      {"nohandlebatch", {}},
      {"inheritedbatch", {}},
      {"nocontactmgr", {.noticeName = "spammer"}},  // no contacts: named by user name
      {"noaddlocalmsg", {.notices = 0}},
      {"nomessagewrapinit", {.notices = 0}},
  };
  const auto found = table.find(variant);
  return found == table.end() ? Expectation{} : found->second;
}

std::vector<id> mixedBatch() {
  return {sim::message({sim::kBlockedRoom, "a:1"}), sim::message({sim::kBlockedUser, "2"}),
          sim::message({sim::kOtherGroup, "spammer:3"}), sim::message({sim::kOtherGroup, "bob:4"}),
          sim::message({"alice", "5"})};
}

TEST(Variant, BlockingWorksWhereverTheHostAllowsAndTheHostAlwaysRuns) {
  const objc::AutoreleasePool pool;
  const std::string variant = sim::variant();
  const Expectation expect = expectationFor(variant);
  if (objc::cls<"SyncCmdHandler">() == nullptr) {
    EXPECT_FALSE(expect.hostStores) << variant;
    return;
  }
  sim::addContact(sim::kBlockedMember, "Spam King");
  for (const char* entry : {"BatchAddMsg:ShowPush:", "HandleBatch:ShowPush:"}) {
    SCOPED_TRACE(std::string(variant) + " " + entry);
    const SEL selector = sel_registerName(entry);
    if (!objc::classHasInstanceMethod(objc::cls<"SyncCmdHandler">(), selector)) {
      continue;
    }
    sim::resetMessages();
    objc::StrongRef handler = sim::newSyncHandler();
    sim::setPending(handler.get(), sim::arrayOf(mixedBatch()));
    EXPECT_TRUE(sim::runEntryPoint(handler.get(), entry, true, false));
    EXPECT_EQ(objc::send<objc::NSUInteger>(handler.get(), objc::sel<"sim_callCount">()), 1U);
    if (expect.hostStores) {
      EXPECT_EQ(sim::received("alice"), (std::vector<std::string>{"5"}));
      EXPECT_EQ(sim::received(sim::kOtherGroup), (std::vector<std::string>{"bob:4"}));
      EXPECT_TRUE(sim::received(sim::kBlockedRoom).empty());
      EXPECT_TRUE(sim::received(sim::kBlockedUser).empty());
    }
    const auto notices = sim::notices(sim::kOtherGroup);
    ASSERT_EQ(notices.size(), expect.notices);
    if (!notices.empty()) {
      EXPECT_NE(sim::contentOf(notices[0]).find(std::string(">") + expect.noticeName + "</a>"), std::string::npos)
          << sim::contentOf(notices[0]);
    }
  }
}

TEST(Variant, DefaultCenterServesWheneverTheHostHasServices) {
  const objc::AutoreleasePool pool;
  id center = objc::sendIfResponds<id>(objc::cls<"MMServiceCenter">(), objc::sel<"defaultCenter">());
  ASSERT_NE(center, nullptr) << sim::variant();
  EXPECT_EQ(objc::send<id>(center, objc::sel<"getService:">(), objc::cls<"CMessageMgr">()), sim::messageManager());
}

// Our override lives on the subclass only: the superclass the host shares is untouched.
TEST(Variant, AnInheritedEntryPointIsOverriddenOnTheSubclassOnly) {
  Class base = objc::classNamed("SyncCmdHandlerBase");
  if (base == nullptr) {
    GTEST_SKIP() << "only the inheritedbatch host splits its handler";
  }
  const objc::AutoreleasePool pool;
  sim::resetMessages();
  objc::StrongRef handler =
      objc::StrongRef::adopt(objc::send<id>(objc::send<id>(base, objc::sel<"alloc">()), objc::sel<"init">()));
  sim::setPending(handler.get(), sim::arrayOf({sim::message({sim::kBlockedUser, "unfiltered"})}));
  EXPECT_TRUE(sim::runEntryPoint(handler.get(), "BatchAddMsg:ShowPush:", false, false));
  EXPECT_EQ(sim::received(sim::kBlockedUser), (std::vector<std::string>{"unfiltered"}));
}

}  // namespace
