// Block notices as the host stores and shows them. Profile "blocking": reminders on.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "integration/SimHost.hpp"
#include "objc/AutoreleasePool.hpp"

namespace {

using sim::MessageFields;

// Changes the default zone of the whole process, which outlasts the test that set it, so the
// fixture sets it again before each test.
void setTimeZone(const char* name) {
  id zone = objc::send<id>(objc::cls<"NSTimeZone">(), objc::sel<"timeZoneWithName:">(), objc::makeString(name));
  objc::send(objc::cls<"NSTimeZone">(), objc::sel<"setDefaultTimeZone:">(), zone);
}

// Steps on by one byte after a match, not by the length of `part`, so overlapping matches count
// too: "aa" is found twice in "aaa".
std::size_t occurrences(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++n;
  }
  return n;
}

// Each test starts from cleared messages and a fixed time zone, so expected times do not depend on
// the machine or on the test that ran before.
class Notice : public ::testing::Test {
 protected:
  void SetUp() override {
    sim::resetMessages();
    setTimeZone("Asia/Shanghai");
  }

  // Runs one batch through a fresh handler and returns the notices of `chat` alone. A test that
  // delivers twice clears the messages in between, so that its count is of the second batch only.
  std::vector<id> deliver(const std::vector<id>& messages, const char* chat = sim::kOtherGroup) {
    objc::StrongRef handler = sim::newSyncHandler();
    sim::setPending(handler.get(), sim::arrayOf(messages));
    (void)sim::runEntryPoint(handler.get(), "BatchAddMsg:ShowPush:", true, true);
    return sim::notices(chat);
  }

  // Lives as long as the fixture, so autoreleased objects held as plain `id` in a test stay usable
  // until it ends.
  objc::AutoreleasePool pool_;
};

TEST_F(Notice, EachDroppedMemberMessageLeavesOneNoticeInItsGroup) {
  sim::addContact(sim::kBlockedMember, "Spam King");
  // A kept message sits between two dropped ones that differ in type and are 60 seconds apart, so
  // each notice can be matched to its own message.
  const auto notices = deliver({sim::message({sim::kOtherGroup, "spammer:buy", 1, 1735629300}),
                                sim::message({sim::kOtherGroup, "bob:hi", 1, 1735629301}),
                                sim::message({sim::kOtherGroup, "spammer:\n(image)", 3, 1735629360})});
  ASSERT_EQ(notices.size(), 2U);
  // 1735629300 is 07:15 UTC and 15:15 in Shanghai. The notice writes it as 03:15, on a 12-hour
  // clock with no morning or afternoon mark.
  EXPECT_EQ(sim::contentOf(notices[0]),
            "⚠️已为您屏蔽<a href=\"weixin://contacts/profile/spammer/\">Spam King</a>的[文本]消息⚠️\n"
            "<_wc_custom_link_ color=\"#FF0000\" href=\"\">2024-12-31 03:15:00</_wc_custom_link_>");
  EXPECT_NE(sim::contentOf(notices[1]).find("的[图片]消息"), std::string::npos);
  EXPECT_NE(sim::contentOf(notices[1]).find(">2024-12-31 03:16:00<"), std::string::npos);
  for (id n : notices) {
    EXPECT_EQ(objc::utf8Copy(objc::send<id>(n, objc::sel<"m_nsToUsr">())), sim::kOtherGroup);
    EXPECT_EQ(objc::send<id>(n, objc::sel<"m_nsFromUsr">()), nullptr);  // a notice has no sender
    EXPECT_EQ(objc::send<unsigned>(n, objc::sel<"m_uiMessageType">()), 10000U);
    EXPECT_EQ(objc::send<unsigned>(n, objc::sel<"m_uiStatus">()), 4U);
  }
  // A notice carries the create time of the message it stands for, not the time of delivery.
  EXPECT_EQ(objc::send<unsigned>(notices[0], objc::sel<"m_uiCreateTime">()), 1735629300U);
  EXPECT_EQ(objc::send<unsigned>(notices[1], objc::sel<"m_uiCreateTime">()), 1735629360U);
  EXPECT_EQ(sim::received(sim::kOtherGroup), (std::vector<std::string>{"bob:hi"}));
}

// One instant is shown in two zones: 07:15 in UTC, and five hours earlier in New York's winter
// time. The number stored in the message is the same both times.
TEST_F(Notice, TimeTextFollowsTheDevicesTimeZone) {
  setTimeZone("UTC");
  auto notices = deliver({sim::message({sim::kOtherGroup, "spammer:a", 1, 1735629300})});
  ASSERT_EQ(notices.size(), 1U);
  EXPECT_NE(sim::contentOf(notices[0]).find(">2024-12-31 07:15:00<"), std::string::npos);
  sim::resetMessages();
  setTimeZone("America/New_York");  // 02:15 in the morning, same calendar day
  notices = deliver({sim::message({sim::kOtherGroup, "spammer:a", 1, 1735629300})});
  ASSERT_EQ(notices.size(), 1U);
  EXPECT_NE(sim::contentOf(notices[0]).find(">2024-12-31 02:15:00<"), std::string::npos);
}

TEST_F(Notice, TypeLabelsFollowTheHostsCodes) {
  // The last two codes, 42 and 0, have no label of their own and get the catch-all one.
  const std::vector<std::pair<unsigned, std::string>> cases{{1, "[文本]"},  {3, "[图片]"},      {34, "[语音]"},
                                                            {43, "[视频]"}, {47, "[动画表情]"}, {49, "[文件或其它]"},
                                                            {42, "[未知]"}, {0, "[未知]"}};
  for (const auto& [type, label] : cases) {
    sim::resetMessages();
    const auto notices = deliver({sim::message({sim::kOtherGroup, "spammer:x", type})});
    ASSERT_EQ(notices.size(), 1U);
    EXPECT_NE(sim::contentOf(notices[0]).find("的" + label + "消息"), std::string::npos) << type;
  }
}

// No contact is added for this sender, so no nickname comes first. The prefix "Sam: " loses its
// trailing separators and gives "Sam"; without a prefix the user name itself is shown.
TEST_F(Notice, AStrangerIsNamedByThePushPrefixElseByUserName) {
  id withPrefix = sim::message({"stranger@chatroom", "wxid_<b>:hi"});
  objc::send(withPrefix, objc::sel<"setM_nsPushPrefix:">(), objc::makeString("Sam: "));
  auto notices = deliver({withPrefix}, "stranger@chatroom");
  ASSERT_EQ(notices.size(), 1U);
  const std::string named = sim::contentOf(notices[0]);
  EXPECT_NE(named.find(">Sam</a>"), std::string::npos) << named;
  // The user name is escaped for its place in the link.
  EXPECT_NE(named.find("href=\"weixin://contacts/profile/wxid_%3Cb%3E/\""), std::string::npos) << named;

  sim::resetMessages();
  notices = deliver({sim::message({"stranger@chatroom", "wxid_<b>:hi"})}, "stranger@chatroom");
  ASSERT_EQ(notices.size(), 1U);
  // The shown name is escaped as markup text while the link is percent-encoded, so the same user
  // name appears in two forms within one notice.
  EXPECT_NE(sim::contentOf(notices[0]).find(">wxid_&lt;b&gt;</a>"), std::string::npos);
}

// What the host stores as a name may be anything: what is not text is passed over.
TEST_F(Notice, NamesThatAreNotTextFallBackToTheNextName) {
  // The values are made by functions, so each case builds its objects when it runs. The array
  // holds a proper text, "Boss", which must not be taken out and used as the name.
  auto number = [] { return objc::send<id>(objc::cls<"NSNumber">(), objc::sel<"numberWithInt:">(), 7); };
  auto array = [] { return sim::arrayOf({objc::makeString("Boss")}); };
  auto null = [] { return objc::send<id>(objc::cls<"NSNull">(), objc::sel<"null">()); };
  // The inner function keeps only the pointer, which is enough because the texts passed are
  // literals.
  auto text = [](const char* t) { return [t] { return objc::makeString(t); }; };
  auto none = [] { return static_cast<id>(nullptr); };
  struct Case {
    const char* what;
    std::function<id()> nick;
    std::function<id()> prefix;
    const char* named;
  };
  // The order is nickname, push prefix, user name. An empty nickname counts as none, and so does "
  // : ", of which nothing is left once the separators are trimmed.
  const std::vector<Case> cases{
      {"number nickname", number, text("Sam: "), "Sam"},
      {"array nickname", array, text("Sam: "), "Sam"},
      {"empty nickname", text(""), text("Sam: "), "Sam"},
      {"null nickname, number prefix", null, number, "spammer"},
      {"number nickname, array prefix", number, array, "spammer"},
      {"number nickname, prefix of only separators", number, text(" : "), "spammer"},
      {"number nickname, no prefix", number, none, "spammer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    sim::resetMessages();
    sim::addContact(sim::kBlockedMember, c.nick());
    id dropped = sim::message({sim::kOtherGroup, "spammer:x"});
    objc::send(dropped, objc::sel<"setM_nsPushPrefix:">(), c.prefix());
    // Bob's message shows that an unusable name does not stop the rest of the batch from being
    // delivered.
    const auto notices = deliver({dropped, sim::message({sim::kOtherGroup, "bob:hi"})});
    ASSERT_EQ(notices.size(), 1U);
    EXPECT_NE(sim::contentOf(notices[0]).find(std::string(">") + c.named + "</a>"), std::string::npos)
        << sim::contentOf(notices[0]);
    EXPECT_EQ(sim::received(sim::kOtherGroup), (std::vector<std::string>{"bob:hi"}));
  }
  // The last case leaves a number as the nickname, so a text is put back for whatever runs next.
  sim::addContact(sim::kBlockedMember, "Spam King");
}

// A nickname is chosen by a stranger: whatever it holds, the markup keeps its shape.
TEST_F(Notice, HostileNicknamesCannotChangeTheMarkup) {
  // Ampersands are escaped even where they already begin an entity, so a nickname typed as an
  // entity is shown literally. Text without special characters passes unchanged.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"</a><a href=\"weixin://evil\">Admin", "&lt;/a&gt;&lt;a href=&quot;weixin://evil&quot;&gt;Admin"},
      {"<_wc_custom_link_ color=\"#00FF00\">", "&lt;_wc_custom_link_ color=&quot;#00FF00&quot;&gt;"},
      {"Tom & Jerry", "Tom &amp; Jerry"},
      {"it's", "it&#39;s"},
      {"&lt;already&gt;", "&amp;lt;already&amp;gt;"},
      {"普通名字", "普通名字"},
  };
  for (const auto& [nick, escaped] : cases) {
    sim::resetMessages();
    sim::addContact(sim::kBlockedMember, nick);
    const auto notices = deliver({sim::message({sim::kOtherGroup, "spammer:x"})});
    ASSERT_EQ(notices.size(), 1U);
    const std::string text = sim::contentOf(notices[0]);
    // Matching from the tag's end to the closing tag proves the escaped nickname is the whole link
    // text, not just part of it.
    EXPECT_NE(text.find(">" + escaped + "</a>"), std::string::npos) << text;
    // The notice's own markup accounts for exactly one of each piece counted here; a nickname that
    // got through unescaped would raise a count to two.
    EXPECT_EQ(occurrences(text, "<a "), 1U) << text;
    EXPECT_EQ(occurrences(text, "</a>"), 1U) << text;
    EXPECT_EQ(occurrences(text, "<_wc_custom_link_ "), 1U) << text;
    EXPECT_EQ(occurrences(text, "#FF0000"), 1U) << text;
  }
}

// The sender is on the member list and the chat on the group list. The group's block decides, and
// it leaves no notice.
TEST_F(Notice, AMemberInsideABlockedGroupIsDroppedWithoutNotice) {
  const auto notices = deliver({sim::message({sim::kBlockedRoom, "spammer:x"})}, sim::kBlockedRoom);
  EXPECT_TRUE(notices.empty());
  // Without this check, the missing notice could also mean that the message was let through.
  EXPECT_TRUE(sim::received(sim::kBlockedRoom).empty());
}

}  // namespace
