// The user name index: exact, whole-name lookups at every size, and the verdicts that ask it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Velmute/core/BlockingStages.hpp"

namespace velmute {
namespace {

using namespace std::string_literals;

TEST(UserNameList, FindsByExactStringAndCountsDuplicates) {
  const UserNameListPtr names = makeUserNameList({"b", "a", "b", "中文@chatroom"});
  EXPECT_TRUE(names->contains("a"));
  EXPECT_TRUE(names->contains("b"));
  EXPECT_TRUE(names->contains("中文@chatroom"));
  EXPECT_FALSE(names->contains("A"));
  EXPECT_FALSE(names->contains(""));
  EXPECT_EQ(names->count(), 4U);
}

TEST(UserNameList, AgreesWithALinearSearchAtEverySize) {
  // 853 and 854 give 1,024 and 1,025 names with their duplicates: the names placed a batch
  // at a time fill one batch exactly, and one more.
  for (const std::size_t size : {1U, 2U, 7U, 8U, 9U, 64U, 853U, 854U, 1000U, 100000U}) {
    std::vector<std::string> names;
    for (std::size_t i = 0; i < size; ++i) {
      // Lengths across the hash's short cases and its sixteen-byte steps, group chats and
      // people mixed; every fifth name twice, as a list edited by hand may hold it.
      names.push_back(std::string(i % 41, 'x') + std::to_string(i) + (i % 3 == 0 ? "@chatroom" : ""));
      if (i % 5 == 0) {
        names.push_back(names.back());
      }
    }
    const UserNameListPtr list = makeUserNameList(names);
    for (const std::string& name : names) {
      ASSERT_TRUE(list->contains(name)) << size << " " << name;
    }
    for (std::size_t i = 0; i < 2000; ++i) {
      const std::string absent = std::string(i % 41, 'x') + std::to_string(i + size) + "!";
      ASSERT_FALSE(list->contains(absent)) << size << " " << absent;
    }
  }
}

// Copies of one name fill its bucket and are then compared away; names that share that bucket
// go on to the buckets after it, and are still found there.
TEST(UserNameList, ManyCopiesOfANameLeaveTheOthersFound) {
  for (const std::size_t others : {0U, 5U, 40U}) {
    std::vector<std::string> names(1000, "wxid_same");
    for (std::size_t i = 0; i < others; ++i) {
      names.push_back("wxid_other" + std::to_string(i));
    }
    const UserNameListPtr list = makeUserNameList(names);
    EXPECT_EQ(list->count(), names.size());
    for (const std::string& name : names) {
      ASSERT_TRUE(list->contains(name)) << others << " " << name;
    }
    for (std::size_t i = others; i < others + 200; ++i) {
      ASSERT_FALSE(list->contains("wxid_other" + std::to_string(i))) << others;
    }
    EXPECT_FALSE(list->contains("wxid_sam"));
  }
}

TEST(UserNameList, EdgeNamesAreFoundExactly) {
  const UserNameListPtr list = makeUserNameList({"", "a\0b"s, "12345678", "123456789"});
  EXPECT_TRUE(list->contains(""));
  EXPECT_TRUE(list->contains("a\0b"s));
  EXPECT_FALSE(list->contains("a"));
  EXPECT_TRUE(list->contains("12345678"));
  EXPECT_FALSE(list->contains("1234567"));
  EXPECT_TRUE(list->contains("123456789"));
  EXPECT_FALSE(emptyUserNameList()->contains(""));
  EXPECT_FALSE(makeUserNameList({})->contains(""));

  // Names that differ only in a byte two overlapping loads both cover, or just past a
  // sixteen-byte step.
  const UserNameListPtr steps = makeUserNameList({"abc", "abcd1234", "0123456789abcdef", "0123456789abcdefg"});
  for (const char* absent :
       {"abd", "abce1234", "abcd1235", "0123456789abcdeF", "0123456789abcdefh", "0123456789abcde"}) {
    EXPECT_FALSE(steps->contains(absent)) << absent;
  }
  for (const char* present : {"abc", "abcd1234", "0123456789abcdef", "0123456789abcdefg"}) {
    EXPECT_TRUE(steps->contains(present)) << present;
  }
}

// A source that raises when a name is read back, as a foreign array may: the lookup lets
// it through to the caller's catch instead of ending the process.
TEST(UserNameList, ASourceThatRaisesReachesTheCaller) {
  struct Raising final : NameSource {
    [[nodiscard]] std::string_view nameAt(std::size_t /*position*/, NameBuffer& /*buffer*/) const override {
      throw std::runtime_error("unreadable");
    }
  };
  const UserNameListPtr list = UserNameList::build(std::make_unique<const Raising>(), 1,
                                                   [](UserNameList::Indexer& indexer) { indexer.add("wxid_bob"); });
  EXPECT_THROW((void)list->contains("wxid_bob"), std::runtime_error);
  EXPECT_FALSE(list->contains("wxid_alice"));  // a miss reads no name back
}

// A user name is compared whole: a NUL inside one is one of its bytes, not its end.
TEST(UserNameList, NamesHoldingANulAreComparedWhole) {
  enum class Stage { Member, Room, User };
  struct Case {
    const char* what;
    std::vector<std::string> list;  // on the stage's list
    Stage on;
    std::string fromUser;
    std::string member;  // the group message's, before its colon
    Verdict expected;
  };
  const std::vector<Case> cases{
      {"an entry longer than the person does not block him",
       {"wxid_bob\0z"s},
       Stage::User,
       "wxid_bob",
       "",
       Verdict::Keep},
      {"the entry blocks the name it is",
       {"wxid_bob\0z"s},
       Stage::User,
       "wxid_bob\0z"s,
       "",
       Verdict::DroppedByUserList},
      {"a sender ending in @chatroom after a NUL is no private chat of his",
       {"wxid_bob"},
       Stage::User,
       "wxid_bob\0@chatroom"s,
       "",
       Verdict::Keep},
      {"nor the room cut at the NUL", {"wxid_bob"}, Stage::Room, "wxid_bob\0@chatroom"s, "", Verdict::Keep},
      {"a member cut at a NUL is not the listed member",
       {"wxid_bob"},
       Stage::Member,
       "team@chatroom",
       "wxid_bob\0x"s,
       Verdict::Keep},
      {"the listed member with a NUL is blocked",
       {"wxid_bob\0x"s},
       Stage::Member,
       "team@chatroom",
       "wxid_bob\0x"s,
       Verdict::DroppedByMemberList},
  };
  for (const Case& c : cases) {
    BlockingSettings s;
    s.memberStageOn = c.on == Stage::Member;
    s.roomStageOn = c.on == Stage::Room;
    s.privateStageOn = c.on == Stage::User;
    s.memberList = s.roomList = s.userList = makeUserNameList(c.list);
    const std::string content = c.member + ":hi";
    const Decision d = StagePlan(s).decide(c.fromUser, [&] { return memberOf(content); });
    EXPECT_EQ(d.verdict, c.expected) << c.what;
  }
}

}  // namespace
}  // namespace velmute
