/*
 * Checks which stage, if any, drops a message, given the switches, the lists, the sender and the
 * content. Settings become a StagePlan, whose decide takes the sender's name and a callable that
 * hands over the member's name when a stage needs it. The parameterized cases cover the switches
 * and the reading of the member's name. The tests after them cover empty lists, when the content
 * is read at all, and names on the list meant for the other kind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Velmute/core/BlockingStages.hpp"

namespace velmute {
namespace {

UserNameListPtr list(std::vector<std::string> names) { return makeUserNameList(std::move(names)); }

// All are off by default, so a case names only the stages it turns on.
struct Switches {
  bool member = false;
  bool room = false;
  bool user = false;
};

// The lists are filled whatever the switches say. A message kept with a stage off is therefore
// kept because of the switch, not because the list was empty.
BlockingSettings settingsWith(Switches on) {
  BlockingSettings s;
  s.memberStageOn = on.member;
  s.roomStageOn = on.room;
  s.privateStageOn = on.user;
  s.memberList = list({"spammer"});
  s.roomList = list({"noisy@chatroom"});
  s.userList = list({"ex"});
  return s;
}

struct Case {
  const char* what;
  Switches on;
  const char* fromUser;
  // No value stands for content that could not be read, which is not the same as text that names
  // no member.
  std::optional<std::string> content;
  Verdict expected;
};

// The decision as the batch asks it: the content handed over only when asked for.
Decision decide(const BlockingSettings& s, std::string_view fromUser, std::optional<std::string_view> content,
                bool* contentRead = nullptr) {
  // A new plan is made for each call, so changes to the settings between two calls take effect.
  // The flag is only ever set here, never cleared; the caller has to start it at false.
  return StagePlan(s).decide(fromUser, [&] {
    if (contentRead != nullptr) {
      *contentRead = true;
    }
    return content ? memberOf(*content) : std::nullopt;
  });
}

class VerdictTest : public ::testing::TestWithParam<Case> {};

TEST_P(VerdictTest, MatchesTheStagesThatAreOn) {
  const Case& c = GetParam();
  const BlockingSettings s = settingsWith(c.on);
  // A view into the case's own string, which lives as long as the test, so nothing is copied.
  std::optional<std::string_view> content;
  if (c.content) {
    content = *c.content;
  }
  const Decision d = decide(s, c.fromUser, content);
  EXPECT_EQ(d.verdict, c.expected) << c.what;
  // Only a member drop names the member, exactly as the content spells it.
  EXPECT_EQ(d.member, c.expected == Verdict::DroppedByMemberList ? "spammer" : "") << c.what;
  // Read only through the member, the content decides the same.
  if (content) {
    // Cuts "spammer:\nsee: this" down to "spammer:". The colon has to stay, because "spammer"
    // alone names no member and would be kept. Content without a colon is passed whole, so it goes
    // on naming nobody.
    const std::size_t colon = content->find(':');
    const std::string_view through = colon == std::string_view::npos ? *content : content->substr(0, colon + 1);
    EXPECT_EQ(decide(s, c.fromUser, through).verdict, c.expected) << c.what;
  }
}

constexpr Switches kAllOn{true, true, true};
constexpr Switches kAllOff{};

// Several cases differ from a dropped one in a single point, so that it alone explains the
// verdict: "spammer2" for "spammer", a colon at the start, or "chatroom" without the "@" that
// would make it a group. With all stages on, "noisy@chatroom" is dropped by the room list before
// its member is looked at.
INSTANTIATE_TEST_SUITE_P(
    Cases, VerdictTest,
    ::testing::Values(
        Case{"all off keeps a blocked group", kAllOff, "noisy@chatroom", "a:hi", Verdict::Keep},
        Case{"all off keeps a blocked member", kAllOff, "team@chatroom", "spammer:hi", Verdict::Keep},
        Case{"all off keeps a blocked person", kAllOff, "ex", "hi", Verdict::Keep},
        Case{"room list drops every member of the group",
             {.room = true},
             "noisy@chatroom",
             "friend:hi",
             Verdict::DroppedByRoomList},
        Case{"room list leaves other groups", {.room = true}, "team@chatroom", "friend:hi", Verdict::Keep},
        Case{"room list leaves private chats", {.room = true}, "ex", "hi", Verdict::Keep},
        Case{"user list drops a private chat", {.user = true}, "ex", "hi", Verdict::DroppedByUserList},
        Case{"user list leaves the person inside groups", {.user = true}, "team@chatroom", "ex:hi", Verdict::Keep},
        Case{"member list drops in any group",
             {.member = true},
             "team@chatroom",
             "spammer:hi",
             Verdict::DroppedByMemberList},
        Case{"member list leaves private chats", {.member = true}, "spammer", "hi", Verdict::Keep},
        Case{"member match is exact, not a prefix", {.member = true}, "team@chatroom", "spammer2:hi", Verdict::Keep},
        Case{"member is the text before the first colon",
             {.member = true},
             "team@chatroom",
             "spammer:\nsee: this",
             Verdict::DroppedByMemberList},
        Case{"member off ignores the member list",
             {.room = true, .user = true},
             "team@chatroom",
             "spammer:hi",
             Verdict::Keep},
        Case{"content without a colon names no member", {.member = true}, "team@chatroom", "spammer", Verdict::Keep},
        Case{"content starting with a colon names no member",
             {.member = true},
             "team@chatroom",
             ":spammer",
             Verdict::Keep},
        Case{"unreadable content is kept", {.member = true}, "team@chatroom", std::nullopt, Verdict::Keep},
        Case{"a blocked room wins over its blocked member, so no notice", kAllOn, "noisy@chatroom", "spammer:hi",
             Verdict::DroppedByRoomList},
        Case{"a suffix alone is not a group", {.member = true}, "chatroom", "spammer:hi", Verdict::Keep},
        Case{"empty sender is kept", kAllOn, "", "spammer:hi", Verdict::Keep}));

// A stage needs both its switch and at least one name. With the lists never filled, the plan
// reports nothing active, and even a group message with the member switch on doesn't have its
// content asked for.
TEST(BlockingStages, OnWithEmptyListsDropsNothingAndSkipsTheBatch) {
  BlockingSettings s;
  s.memberStageOn = s.roomStageOn = s.privateStageOn = true;
  EXPECT_FALSE(StagePlan(s).anyActive());
  bool read = false;
  EXPECT_EQ(decide(s, "team@chatroom", "spammer:hi", &read).verdict, Verdict::Keep);
  EXPECT_FALSE(read);
  // The counterpart: one switch with a name on its list makes the plan active.
  EXPECT_TRUE(StagePlan(settingsWith({.room = true})).anyActive());
}

// Each case but the first takes away one condition for reading. "spammer" as a private sender is
// on the member list, yet that list counts only inside groups, so the content stays unread.
TEST(BlockingStages, ContentIsReadOnlyForGroupMessagesWhileTheMemberStageCanDrop) {
  struct ReadCase {
    const char* what;
    Switches on;
    const char* fromUser;
    bool read;
  };
  for (const ReadCase& c : {ReadCase{"a group message, member stage on", {.member = true}, "team@chatroom", true},
                            ReadCase{"a private message", {.member = true}, "spammer", false},
                            ReadCase{"member stage off", {.room = true, .user = true}, "team@chatroom", false}}) {
    // Starts at false for each case, or a read in the first would carry over to the others.
    bool read = false;
    (void)decide(settingsWith(c.on), c.fromUser, "spammer:hi", &read);
    EXPECT_EQ(read, c.read) << c.what;
  }
}

// A person put on the room list, or a group on the user list, is still blocked.
TEST(BlockingStages, ListsHoldingTheOtherKindOfNameStillBlock) {
  // The member stage stays off, so no verdict here depends on content and none is given.
  BlockingSettings s;
  s.roomStageOn = s.privateStageOn = true;
  // The lists are crossed: a person on the room list, a group on the user list. The verdict names
  // the list that holds the name, not the kind of name it is.
  s.roomList = list({"ex"});
  s.userList = list({"noisy@chatroom"});
  EXPECT_EQ(decide(s, "ex", std::nullopt).verdict, Verdict::DroppedByRoomList);
  EXPECT_EQ(decide(s, "noisy@chatroom", std::nullopt).verdict, Verdict::DroppedByUserList);
  EXPECT_EQ(decide(s, "team@chatroom", std::nullopt).verdict, Verdict::Keep);

  // Lists holding both kinds block both.
  s.roomList = list({"ex", "noisy@chatroom"});
  // "team@chatroom" was kept above and is dropped now that the user list holds it. The last two
  // names, one group and one person, are on neither list and show that a mixed list doesn't block
  // a whole kind.
  s.userList = list({"bob", "team@chatroom"});
  EXPECT_EQ(decide(s, "ex", std::nullopt).verdict, Verdict::DroppedByRoomList);
  EXPECT_EQ(decide(s, "noisy@chatroom", std::nullopt).verdict, Verdict::DroppedByRoomList);
  EXPECT_EQ(decide(s, "bob", std::nullopt).verdict, Verdict::DroppedByUserList);
  EXPECT_EQ(decide(s, "team@chatroom", std::nullopt).verdict, Verdict::DroppedByUserList);
  EXPECT_EQ(decide(s, "other@chatroom", std::nullopt).verdict, Verdict::Keep);
  EXPECT_EQ(decide(s, "alice", std::nullopt).verdict, Verdict::Keep);
}

}  // namespace
}  // namespace velmute
