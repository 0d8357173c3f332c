// Batch blocking inside the simulated host, through the host's own entry points, with the
// staged library loaded by the device's loader. Profile "blocking" (see IntegrationMain).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "integration/SimHost.hpp"
#include "objc/AutoreleasePool.hpp"

namespace {

using sim::MessageFields;

class HostBatch : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { sim::resetMessages(); }

  // Hands `specs` to a fresh handler through the entry point under test.
  void deliver(const std::vector<MessageFields>& specs, bool batchFlag = true, bool showPush = false) {
    std::vector<id> messages;
    for (const MessageFields& s : specs) {
      messages.push_back(sim::message(s));
    }
    deliverObjects(messages, batchFlag, showPush);
  }

  void deliverObjects(const std::vector<id>& objects, bool batchFlag = true, bool showPush = false) {
    handler_ = sim::newSyncHandler();
    sim::setPending(handler_.get(), sim::arrayOf(objects));
    result_ = sim::runEntryPoint(handler_.get(), GetParam(), batchFlag, showPush);
  }

  objc::AutoreleasePool pool_;
  objc::StrongRef handler_;
  bool result_ = false;
};

TEST_P(HostBatch, DropsWhatEachListBlocksAndKeepsTheRestInOrder) {
  deliver({
      {"alice", "hi"},
      {sim::kBlockedRoom, "alice:anyone?"},
      {sim::kOtherGroup, "spammer:buy now"},
      {sim::kBlockedUser, "miss you"},
      {sim::kOtherGroup, "ex:in the group"},
      {"spammer", "privately"},
      {sim::kBlockedRoom, "spammer:both"},
      {sim::kOtherGroup, "bob:lunch?"},
      {"alice", "bye"},
  });
  EXPECT_EQ(sim::received("alice"), (std::vector<std::string>{"hi", "bye"}));
  EXPECT_TRUE(sim::received(sim::kBlockedRoom).empty());
  EXPECT_TRUE(sim::received(sim::kBlockedUser).empty());
  // A person on the user list still speaks in groups; one on the member list still speaks
  // privately.
  EXPECT_EQ(sim::received(sim::kOtherGroup), (std::vector<std::string>{"ex:in the group", "bob:lunch?"}));
  EXPECT_EQ(sim::received("spammer"), (std::vector<std::string>{"privately"}));
}

TEST_P(HostBatch, RunsTheHostsImplementationOnceWithTheSameArgumentsAndReturnsItsResult) {
  for (const bool a : {false, true}) {
    for (const bool b : {false, true}) {
      deliver({{"alice", "hi"}, {sim::kBlockedUser, "x"}}, a, b);
      EXPECT_TRUE(result_);
      EXPECT_EQ(objc::send<objc::NSUInteger>(handler_.get(), objc::sel<"sim_callCount">()), 1U);
      EXPECT_EQ(objc::toBool(objc::send<BOOL>(handler_.get(), objc::sel<"sim_lastBatchFlag">())), a);
      EXPECT_EQ(objc::toBool(objc::send<BOOL>(handler_.get(), objc::sel<"sim_lastShowPush">())), b);
      const std::string entry = objc::utf8Copy(objc::send<id>(handler_.get(), objc::sel<"sim_lastEntryPoint">()));
      EXPECT_EQ(std::string(GetParam()).rfind(entry, 0), 0U) << entry;
    }
  }
}

TEST_P(HostBatch, ABatchOfOnlyBlockedMessagesReachesTheHostEmpty) {
  deliver({{sim::kBlockedRoom, "a:1"}, {sim::kBlockedUser, "2"}, {sim::kOtherGroup, "spammer:3"}});
  EXPECT_EQ(objc::send<objc::NSUInteger>(handler_.get(), objc::sel<"sim_callCount">()), 1U);
  EXPECT_EQ(objc::send<objc::NSUInteger>(sim::messageManager(), objc::sel<"sim_addMsgCount">()), 0U);
}

// A user name is compared whole: a NUL inside a sender or a member is one of its bytes, so
// none of these is the listed person, group or member the text before the NUL names.
TEST_P(HostBatch, NamesHoldingANulAreNotTheNameBeforeIt) {
  using namespace std::string_literals;
  deliver({
      {"ex\0z"s, "not ex"},
      {"ex\0@chatroom"s, "friend:a group, not ex's private chat"},
      {"noisy\0@chatroom"s, "friend:not the blocked group"},
      {sim::kOtherGroup, "spammer\0x:not the blocked member"},
      {sim::kBlockedUser, "gone"},
  });
  EXPECT_EQ(objc::send<objc::NSUInteger>(sim::messageManager(), objc::sel<"sim_addMsgCount">()), 4U);
  EXPECT_TRUE(sim::received(sim::kBlockedUser).empty());
}

// The member is the text before the first ':' of a group message, wherever that ':' falls
// and whatever comes before or after it; only the listed member's messages go, each with a
// notice naming that member.
TEST_P(HostBatch, TheMemberIsTheTextBeforeTheFirstColon) {
  using namespace std::string_literals;
  struct Row {
    std::string content;
    bool dropped;
  };
  const std::string pair = "\U0001F600";
  const std::vector<Row> rows{
      {":spammer", false},
      {"spammer", false},
      {"spammer:see: this", true},
      {"spammer::", true},
      {"friend:spammer:", false},
      {"spammer\0:x"s, false},
      {"\0spammer:x"s, false},
      {"spammer:\0:"s, true},
      {"张spammer:x", false},
      {"spammer:张三:", true},
      {std::string(24, 'y') + "spammer:x", false},
      {std::string(25, 'y') + "spammer:x", false},
      {std::string(64, 'y') + "spammer:x", false},
      {std::string(57, 'y') + "spammer:x", false},
      {"spammer:" + std::string(70, 'y') + ":x", true},
      {std::string(63, 'z') + pair + "spammer:x", false},
      {"spammer:" + std::string(55, 'z') + pair + ":x", true},
  };
  std::vector<MessageFields> specs;
  std::size_t dropped = 0;
  for (const Row& r : rows) {
    specs.push_back({sim::kOtherGroup, r.content});
    dropped += r.dropped ? 1 : 0;
  }
  deliver(specs);
  // Counted, not compared: the host's record of a text stops at a NUL in it.
  EXPECT_EQ(objc::send<objc::NSUInteger>(sim::messageManager(), objc::sel<"sim_addMsgCount">()), rows.size() - dropped);
  const std::vector<id> notices = sim::notices(sim::kOtherGroup);
  EXPECT_EQ(notices.size(), dropped);
  for (id n : notices) {
    EXPECT_NE(sim::contentOf(n).find("/profile/spammer/"), std::string::npos) << sim::contentOf(n);
  }
}

// Whatever we cannot read is the host's business: it is kept, and the rest is filtered.
TEST_P(HostBatch, MessagesWithUnreadableFieldsAreKept) {
  id nilSender = sim::message({"", "spammer:x"});
  objc::send(nilSender, objc::sel<"setM_nsFromUsr:">(), static_cast<id>(nullptr));
  id numberSender = sim::message({"", "spammer:x"});
  objc::send(numberSender, objc::sel<"setM_nsFromUsr:">(),
             objc::send<id>(objc::cls<"NSNumber">(), objc::sel<"numberWithInt:">(), 5));
  id numberContent = sim::message({sim::kOtherGroup, ""});
  objc::send(numberContent, objc::sel<"setM_nsContent:">(),
             objc::send<id>(objc::cls<"NSNumber">(), objc::sel<"numberWithInt:">(), 5));
  id blocked = sim::message({sim::kBlockedUser, "gone"});
  deliverObjects({nilSender, numberSender, numberContent, blocked});
  EXPECT_EQ(objc::send<objc::NSUInteger>(sim::messageManager(), objc::sel<"sim_addMsgCount">()), 3U);
  EXPECT_TRUE(sim::received(sim::kBlockedUser).empty());
}

// Whatever the host's list holds besides its own messages is handed on untouched.
TEST_P(HostBatch, ObjectsOfOtherKindsInTheListAreHandedOn) {
  auto number = [] { return objc::send<id>(objc::cls<"NSNumber">(), objc::sel<"numberWithInt:">(), 5); };
  id null = objc::send<id>(objc::cls<"NSNull">(), objc::sel<"null">());
  id nullSender = sim::message({"", "spammer:x"});
  objc::send(nullSender, objc::sel<"setM_nsFromUsr:">(), null);
  id arraySender = sim::message({"", "spammer:x"});
  objc::send(arraySender, objc::sel<"setM_nsFromUsr:">(), sim::arrayOf({objc::makeString(sim::kBlockedUser)}));
  id nullContent = sim::message({sim::kOtherGroup, ""});
  objc::send(nullContent, objc::sel<"setM_nsContent:">(), null);
  const std::vector<id> foreign{objc::makeString(sim::kBlockedUser),
                                number(),
                                null,
                                objc::send<id>(objc::cls<"NSDictionary">(), objc::sel<"dictionary">()),
                                nullSender,
                                arraySender,
                                nullContent};
  std::vector<id> batch = foreign;
  batch.push_back(sim::message({sim::kBlockedUser, "gone"}));
  batch.push_back(sim::message({"alice", "kept"}));
  deliverObjects(batch);
  id handedOn = objc::send<id>(handler_.get(), objc::sel<"sim_lastBatch">());
  ASSERT_EQ(objc::count(handedOn), foreign.size() + 1);
  for (std::size_t i = 0; i < foreign.size(); ++i) {
    EXPECT_EQ(objc::objectAt(handedOn, i), foreign[i]) << i;
  }
  EXPECT_EQ(sim::received("alice"), (std::vector<std::string>{"kept"}));
  EXPECT_TRUE(sim::received(sim::kBlockedUser).empty());
}

// A list of any other kind is the host's to deal with: we leave it exactly as it is.
TEST_P(HostBatch, APendingListOfAnotherKindIsLeftAsItIs) {
  const std::vector<std::pair<const char*, id>> cases{
      {"a string", objc::makeString("junk")},
      {"a dictionary", objc::send<id>(objc::cls<"NSDictionary">(), objc::sel<"dictionaryWithObject:forKey:">(),
                                      sim::message({sim::kBlockedUser, "x"}), objc::makeString("0"))},
      {"a number", objc::send<id>(objc::cls<"NSNumber">(), objc::sel<"numberWithInt:">(), 3)},
      {"a set",
       objc::send<id>(objc::cls<"NSSet">(), objc::sel<"setWithObject:">(), sim::message({sim::kBlockedUser, "x"}))},
  };
  for (const auto& [what, value] : cases) {
    SCOPED_TRACE(what);
    handler_ = sim::newSyncHandler();
    objc::setValueForKeyPath(handler_.get(), value, objc::makeString("m_arrMsgList"));
    EXPECT_TRUE(sim::runEntryPoint(handler_.get(), GetParam(), true, true));
    EXPECT_EQ(objc::send<objc::NSUInteger>(handler_.get(), objc::sel<"sim_callCount">()), 1U);
    EXPECT_EQ(objc::valueForKey(handler_.get(), objc::makeString("m_arrMsgList")), value);
  }
}

TEST_P(HostBatch, APendingListThatIsNotAnArrayStillReachesTheHost) {
  handler_ = sim::newSyncHandler();
  objc::setValueForKeyPath(handler_.get(), objc::makeString("junk"), objc::makeString("m_arrMsgList"));
  EXPECT_TRUE(sim::runEntryPoint(handler_.get(), GetParam(), true, true));
  EXPECT_EQ(objc::send<objc::NSUInteger>(handler_.get(), objc::sel<"sim_callCount">()), 1U);
  objc::setValueForKeyPath(handler_.get(), static_cast<id>(nullptr), objc::makeString("m_arrMsgList"));
  EXPECT_TRUE(sim::runEntryPoint(handler_.get(), GetParam(), true, true));
  EXPECT_EQ(objc::send<objc::NSUInteger>(handler_.get(), objc::sel<"sim_callCount">()), 2U);
}

INSTANTIATE_TEST_SUITE_P(EntryPoints, HostBatch, ::testing::Values("BatchAddMsg:ShowPush:", "HandleBatch:ShowPush:"),
                         [](const auto& param) { return std::string(param.param).substr(0, 11); });

TEST(ServiceCenter, DefaultCenterGivesTheLiveServices) {
  const objc::AutoreleasePool pool;
  id center = objc::send<id>(objc::cls<"MMServiceCenter">(), objc::sel<"defaultCenter">());
  ASSERT_NE(center, nullptr);
  EXPECT_EQ(objc::send<id>(center, objc::sel<"getService:">(), objc::cls<"CMessageMgr">()), sim::messageManager());
  EXPECT_EQ(objc::send<id>(center, objc::sel<"getService:">(), objc::cls<"CContactMgr">()), sim::contactManager());
}

}  // namespace
