// Names and texts with no UTF-8 form (cut through an emoji, as a host comes by them): the
// one field that cannot be read decides only its own message, and the rest of the batch is
// filtered as ever. Profile "blocking": every stage and reminders on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "integration/SimHost.hpp"
#include "objc/AutoreleasePool.hpp"
#include "support/Foundation.hpp"

namespace {

using testing_support::halfEmojiString;
using Texts = std::vector<std::string>;

id messageOf(id from, id content) {
  return objc::send<id>(objc::cls<"CMessageWrap">(), objc::sel<"sim_messageFrom:content:type:time:">(), from, content,
                        1U, 1735629300U);
}

// What reached the host in a chat named by an object we may not be able to read.
std::size_t receivedIn(id chat) {
  return objc::count(objc::send<id>(sim::messageManager(), objc::sel<"sim_receivedMessagesInChat:">(), chat));
}

class HostBatchUnreadableText : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::resetMessages();
    sim::addContact(sim::kBlockedMember, "Spam King");
  }
  void TearDown() override { sim::addContact(sim::kBlockedMember, "Spam King"); }

  // Delivers `messages` after two the settings block and one they keep, so each test also
  // shows the batch was still filtered.
  void deliver(std::vector<id> messages) {
    messages.push_back(sim::message({sim::kBlockedUser, "blocked"}));
    messages.push_back(sim::message({sim::kOtherGroup, "spammer:blocked"}));
    messages.push_back(sim::message({"alice", "kept"}));
    objc::StrongRef handler = sim::newSyncHandler();
    sim::setPending(handler.get(), sim::arrayOf(messages));
    EXPECT_TRUE(sim::runEntryPoint(handler.get(), "BatchAddMsg:ShowPush:", true, false));
    EXPECT_EQ(sim::received(sim::kBlockedUser), Texts{});
    EXPECT_EQ(sim::received("alice"), Texts{"kept"});
  }

  // The name each notice in the group shows.
  static std::vector<std::string> noticeNames() {
    std::vector<std::string> names;
    for (id n : sim::notices(sim::kOtherGroup)) {
      const std::string text = sim::contentOf(n);
      const std::size_t end = text.find("</a>");
      const std::size_t start = text.rfind('>', end);
      names.push_back(end == std::string::npos ? text : text.substr(start + 1, end - start - 1));
    }
    return names;
  }

  objc::AutoreleasePool pool_;
};

TEST_F(HostBatchUnreadableText, AMessageWhoseSenderCannotBeReadIsKept) {
  id person = halfEmojiString(sim::kBlockedUser, "");            // "ex" and half an emoji
  id group = halfEmojiString("noisy", "@chatroom");              // inside a blocked room's name
  id cutAtStart = halfEmojiString("", sim::kBlockedUser, true);  // the other half, first
  deliver({messageOf(person, objc::makeString("hi")), messageOf(group, objc::makeString("spammer:hi")),
           messageOf(cutAtStart, objc::makeString("hi"))});
  EXPECT_EQ(receivedIn(person), 1U);
  EXPECT_EQ(receivedIn(group), 1U);
  EXPECT_EQ(receivedIn(cutAtStart), 1U);
  EXPECT_EQ(noticeNames(), Texts{"Spam King"});
}

// The member is the text before the first ':': only that part has to be readable.
TEST_F(HostBatchUnreadableText, AGroupMessageWhoseMemberCannotBeReadIsKept) {
  id group = objc::makeString(sim::kOtherGroup);
  deliver({messageOf(group, halfEmojiString("spam", "mer:hi")),
           messageOf(group, halfEmojiString("spammer:see ", " this")),
           messageOf(objc::makeString(sim::kBlockedRoom), halfEmojiString("spam", "mer:hi"))});
  // The unreadable member's message is kept; the readable one's, broken after its ':', is
  // dropped with a notice; a blocked room is blocked whatever its members' names.
  ASSERT_EQ(sim::received(sim::kOtherGroup).size(), 1U);
  EXPECT_EQ(noticeNames(), (Texts{"Spam King", "Spam King"}));
  EXPECT_EQ(receivedIn(objc::makeString(sim::kBlockedRoom)), 0U);
}

// A blocked member whose names cannot be read is still blocked; the notice names him by the
// next name that can be read, as when one is missing.
TEST_F(HostBatchUnreadableText, ABlockedMemberWithUnreadableNamesIsStillBlockedAndNamedByTheNext) {
  struct Case {
    const char* what;
    id nick;
    id prefix;
    const char* named;
  };
  const std::vector<Case> cases{
      {"nickname", halfEmojiString("Spam", " King"), objc::makeString("Sam: "), "Sam"},
      {"nickname and push prefix", halfEmojiString("Spam", ""), halfEmojiString("Sam", ": "), "spammer"},
      {"push prefix, no nickname", nullptr, halfEmojiString("", "Sam: ", true), "spammer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sim::resetMessages();
    sim::addContact(sim::kBlockedMember, c.nick);
    id dropped = sim::message({sim::kOtherGroup, "spammer:x"});
    objc::send(dropped, objc::sel<"setM_nsPushPrefix:">(), c.prefix);
    deliver({dropped});
    EXPECT_EQ(sim::received(sim::kOtherGroup), Texts{});
    // The batch's own blocked message from him has no push prefix.
    EXPECT_EQ(noticeNames(), (Texts{c.named, "spammer"}));
  }
}

}  // namespace
