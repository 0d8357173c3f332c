// The keyword stage through the batch filter, with the simulated host's classes in this
// process and the settings as a fresh store reads them from the defaults (each test stores
// what an earlier run, or another party, left there).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Velmute/counts/ProcessDropCounts.hpp"
#include "Velmute/settings/SettingsKeys.hpp"
#include "Velmute/settings/VelmuteConfig.hpp"
#include "Velmute/sync/BatchFilter.hpp"
#include "Velmute/sync/BlockNotice.hpp"
#include "host/MessageTypes.hpp"
#include "integration/SimHost.hpp"
#include "support/Foundation.hpp"

namespace velmute {
namespace {

using sim::MessageFields;
using testing_support::number;
using testing_support::stringArray;
using testing_support::strings;

std::vector<id> allKeys() {
  return {keys::memberStage(),  keys::notices(),  keys::memberList(),   keys::roomStage(),  keys::roomList(),
          keys::privateStage(), keys::userList(), keys::keywordStage(), keys::keywordList()};
}

id mixedArray() {
  objc::StrongRef a = objc::makeMutableArray(3);
  objc::append(a.get(), number(3));
  objc::append(a.get(), objc::makeString("vip"));
  objc::append(a.get(), testing_support::emptyDictionary());
  return a.autorelease();
}

class KeywordStage : public ::testing::Test {
 protected:
  void SetUp() override {
    for (id key : allKeys()) {
      testing_support::removeDefaultsKey(key);
    }
    sim::resetMessages();
  }
  void TearDown() override { SetUp(); }

  // Stores the keyword switch and list as given (nil leaves a key absent).
  static void store(id on, id list) {
    for (const auto& [key, value] : {std::pair{keys::keywordStage(), on}, std::pair{keys::keywordList(), list}}) {
      if (value != nullptr) {
        objc::defaultsSetObject(key, value);
      }
    }
  }

  // The contents the host is handed after the filter, in order.
  static std::vector<std::string> kept(const std::vector<MessageFields>& batch) {
    std::vector<id> messages;
    for (const MessageFields& m : batch) {
      messages.push_back(sim::message(m));
    }
    return kept(messages);
  }
  static std::vector<std::string> kept(const std::vector<id>& messages) {
    const objc::StrongRef handler = sim::newSyncHandler();
    sim::setPending(handler.get(), sim::arrayOf(messages));
    const VelmuteConfig config;
    (void)filterPendingMessages({handler.get()}, *config.settings(), &postBlockNotice);
    std::vector<std::string> out;
    objc::forEach(objc::valueForKey(handler.get(), objc::str<"m_arrMsgList">()),
                  [&](id m) { out.push_back(sim::contentOf(m)); });
    return out;
  }

  objc::AutoreleasePool pool_;
};

TEST_F(KeywordStage, DropsTextMessagesHoldingAKeywordAsATable) {
  store(number(1), stringArray({"VIP", "加微信", "ｐｒｏｍｏ", "", "РЕКЛАМА", "σοφια", "ｂｏｂ"}));
  struct Case {
    const char* what;
    MessageFields message;
    bool dropped;
  };
  const std::vector<Case> cases{
      {"case ignored", {"alice", "get vip now"}, true},
      {"a full-width text", {"alice", "ＶＩＰ专享"}, true},
      {"a full-width keyword", {"alice", "PROMO code"}, true},
      {"CJK", {"alice", "欢迎加微信领红包"}, true},
      {"CJK with a break", {"alice", "欢迎加 微信"}, false},
      {"Cyrillic case", {"alice", "лучшая реклама"}, true},
      {"Greek case", {"alice", "ΣΟΦΙΑ"}, true},
      {"no keyword (the empty one matches nothing)", {"alice", "lunch?"}, false},
      {"an empty text", {"alice", ""}, false},
      {"a group text after the member prefix", {"team@chatroom", "carol:\nvip only"}, true},
      {"a group text without one", {"team@chatroom", "carol:\nlunch?"}, false},
      {"a keyword only in the member prefix", {"team@chatroom", "bob:\nlunch?"}, false},
      {"a prefix without a line break", {"team@chatroom", "carol:vip"}, true},
      {"a group message naming no member", {"team@chatroom", "vip for all"}, true},
      {"an image", {"alice", "vip", host::kMessageTypeImage}, false},
      {"a file or app message", {"alice", "vip", host::kMessageTypeAppOrFile}, false},
      {"a voice message in a group", {"team@chatroom", "carol:\nvip", host::kMessageTypeVoice}, false},
      {"a system notice", {"alice", "vip", host::kMessageTypeSystemNotice}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(kept({c.message}).empty(), c.dropped);
  }
}

TEST_F(KeywordStage, StoredValuesOfTheWrongTypeReadAsTheDefaultsAndStayAsTheyAre) {
  struct Case {
    const char* what;
    std::function<id()> on;
    std::function<id()> list;
    bool dropped;                        // "vip deal" in a private chat
    std::vector<std::string> handedOut;  // keywordArray()
  };
  const auto none = []() -> id { return nullptr; };
  const auto yes = [] { return number(1); };
  const auto vip = [] { return stringArray({"vip"}); };
  const std::vector<Case> cases{
      {"both absent", none, none, false, {}},
      {"the list absent", yes, none, false, {}},
      {"the switch absent", none, vip, false, {"vip"}},
      {"the list a string", yes, [] { return objc::makeString("vip"); }, false, {}},
      {"the list a number", yes, [] { return number(7); }, false, {}},
      {"the list a dictionary", yes, [] { return testing_support::emptyDictionary(); }, false, {}},
      {"the list with entries of other kinds", yes, mixedArray, true, {"vip"}},
      {"the switch an array", [] { return stringArray({"YES"}); }, vip, false, {"vip"}},
      {"the switch a dictionary", [] { return testing_support::emptyDictionary(); }, vip, false, {"vip"}},
      // What the host's boolean read makes of a string, as for the seven.
      {"the switch the string YES", [] { return objc::makeString("YES"); }, vip, true, {"vip"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    id on = c.on();
    id list = c.list();
    store(on, list);
    EXPECT_EQ(kept({{"alice", "vip deal"}}).empty(), c.dropped);
    EXPECT_EQ(strings(VelmuteConfig().keywordArray().get()), c.handedOut);
    // Read, never rewritten.
    EXPECT_TRUE(objc::isEqual(objc::defaultsObject(keys::keywordStage()), on));
    EXPECT_TRUE(objc::isEqual(objc::defaultsObject(keys::keywordList()), list));
  }
}

// After the three lists, each message is counted once, by the first stage that drops it.
TEST_F(KeywordStage, RunsAfterTheListsAndCountsEachDropOnce) {
  objc::defaultsSetBool(keys::memberStage(), true);
  objc::defaultsSetBool(keys::roomStage(), true);
  objc::defaultsSetBool(keys::privateStage(), true);
  objc::defaultsSetObject(keys::memberList(), stringArray({"spammer"}));
  objc::defaultsSetObject(keys::roomList(), stringArray({"noisy@chatroom"}));
  objc::defaultsSetObject(keys::userList(), stringArray({"ex"}));
  store(number(1), stringArray({"vip"}));
  const std::vector<MessageFields> batch{
      {"noisy@chatroom", "carol:\nvip"},   // room
      {"team@chatroom", "spammer:\nvip"},  // member
      {"ex", "vip"},                       // private
      {"team@chatroom", "carol:\nvip"},    // keyword
      {"alice", "VIP"},                    // keyword
      {"alice", "hello"},
      {"team@chatroom", "carol:\nhello"},
  };
  const DropCounts before = dropCounts();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(kept(batch), (std::vector<std::string>{"hello", "carol:\nhello"}));
  }
  const DropCounts after = dropCounts();
  EXPECT_EQ(after.room - before.room, 3U);
  EXPECT_EQ(after.member - before.member, 3U);
  EXPECT_EQ(after.privateChat - before.privateChat, 3U);
  EXPECT_EQ(after.keyword - before.keyword, 6U);

  // A batch that drops nothing counts nothing.
  EXPECT_EQ(kept({{"alice", "hello"}}).size(), 1U);
  const DropCounts unchanged = dropCounts();
  EXPECT_EQ(unchanged.keyword, after.keyword);
  EXPECT_EQ(unchanged.room + unchanged.member + unchanged.privateChat, after.room + after.member + after.privateChat);
}

// With reminders on, a group message the keyword stage drops leaves the member notice,
// naming its sender; a private one, or one with reminders off, leaves nothing.
TEST_F(KeywordStage, AGroupDropGetsTheMemberNoticeWhileRemindersAreOn) {
  store(number(1), stringArray({"vip"}));
  sim::addContact("carol", "Carol");
  objc::defaultsSetBool(keys::notices(), false);
  EXPECT_TRUE(kept({{"team@chatroom", "carol:\nvip"}, {"alice", "vip"}}).empty());
  EXPECT_TRUE(sim::notices("team@chatroom").empty());

  objc::defaultsSetBool(keys::notices(), true);
  EXPECT_TRUE(kept({{"team@chatroom", "carol:\nvip"}, {"alice", "vip"}}).empty());
  const std::vector<id> notices = sim::notices("team@chatroom");
  ASSERT_EQ(notices.size(), 1U);
  // The time text after the line break is the device's time zone's; the rest is fixed.
  EXPECT_EQ(
      sim::contentOf(notices[0])
          .rfind("⚠️已为您屏蔽<a href=\"weixin://contacts/profile/carol/\">Carol</a>的[文本]消息⚠️\n",
                 0),
      0U);
  EXPECT_TRUE(sim::notices("alice").empty());
}

// Half an emoji, as cutting a text through one leaves: a text with no UTF-8 form is kept, as
// any message we cannot read is; such a keyword keeps its place and matches nothing.
TEST_F(KeywordStage, TextsAndKeywordsWithoutAUtf8FormMatchNothing) {
  store(number(1), stringArray({"vip"}));
  id unreadable = sim::message({"alice", ""});
  objc::send(unreadable, objc::sel<"setM_nsContent:">(), testing_support::halfEmojiString("vip ", " deal"));
  EXPECT_EQ(kept(std::vector<id>{unreadable, sim::message({"alice", "vip"})}).size(), 1U);

  objc::StrongRef list = objc::makeMutableArray(2);
  objc::append(list.get(), testing_support::halfEmojiString("spam", ""));
  objc::append(list.get(), objc::makeString("vip"));
  store(number(1), list.get());
  EXPECT_EQ(VelmuteConfig().settings()->keywords->count(), 2U);
  EXPECT_EQ(objc::count(VelmuteConfig().keywordArray().get()), 2U);
  EXPECT_EQ(kept({{"alice", "spam"}, {"alice", "vip"}}), (std::vector<std::string>{"spam"}));
}

TEST_F(KeywordStage, OffOrEmptyDropsNothingAndReadsNoText) {
  for (id list : {stringArray({}), stringArray({"", ""})}) {
    store(number(1), list);
    EXPECT_EQ(kept({{"alice", "vip"}, {"team@chatroom", "carol:\n"}}).size(), 2U);
  }
  store(number(0), stringArray({"vip"}));
  EXPECT_EQ(kept({{"alice", "vip"}}).size(), 1U);
}

}  // namespace
}  // namespace velmute
