// Timed entries in the batch's verdicts: a hit on an entry past its deadline blocks no more,
// and the clock is read only for a hit on a timed entry.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Velmute/core/BlockExpiry.hpp"
#include "Velmute/core/BlockingStages.hpp"

namespace velmute {
namespace {

Deadline gNow = 1000;
// Set to zero right before the calls a test measures, so reads made earlier don't count.
int gClockReads = 0;
Deadline testClock() noexcept {
  ++gClockReads;
  return gNow;
}

// The deadlines lie around 1000, the clock's first value: 999 and 1000 are over, 1001 and 5000
// still ahead. The "ever" names are on their lists without a deadline.
BlockingSettings timedSettings() {
  BlockingSettings s;
  s.memberStageOn = s.roomStageOn = s.privateStageOn = true;
  s.roomList = makeUserNameList({"due@chatroom", "later@chatroom", "ever@chatroom"});
  s.userList = makeUserNameList({"due", "later", "ever"});
  s.memberList = makeUserNameList({"m-due", "m-later"});
  BlockExpiry e;
  e.of(ExpiryKind::Rooms) = ExpiryList({{"due@chatroom", 1000}, {"later@chatroom", 1001}});
  e.of(ExpiryKind::Users) = ExpiryList({{"due", 999}, {"later", 5000}});
  e.of(ExpiryKind::Members) = ExpiryList({{"m-due", 1000}, {"m-later", 1001}});
  s.expiry = std::make_shared<const BlockExpiry>(std::move(e));
  return s;
}

// An entry past its deadline acts as if it were not on its list, so later stages still get their
// say. For "due@chatroom" with "m-later" the room entry, 1000, is over at 1000, and the member
// entry, 1001, then drops the message; one clock read serves both.
TEST(TimedEntries, BlockUntilTheirDeadlineAndThenLeaveTheVerdictToTheNextStage) {
  struct Case {
    const char* fromUser;
    const char* member;  // nullptr: none
    Verdict expected;
    int clockReads;
  };
  const std::vector<Case> cases{
      {"due@chatroom", nullptr, Verdict::Keep, 1},  // the deadline itself no longer blocks
      {"later@chatroom", nullptr, Verdict::DroppedByRoomList, 1},
      {"ever@chatroom", nullptr, Verdict::DroppedByRoomList, 0},     // untimed: no clock read
      {"due@chatroom", "m-later", Verdict::DroppedByMemberList, 1},  // once a batch
      {"due@chatroom", "m-due", Verdict::Keep, 1},
      {"team@chatroom", "m-due", Verdict::Keep, 1},
      {"team@chatroom", "nobody", Verdict::Keep, 0},  // a miss: no clock read
      {"due", nullptr, Verdict::Keep, 1},
      {"later", nullptr, Verdict::DroppedByUserList, 1},
      {"ever", nullptr, Verdict::DroppedByUserList, 0},
  };
  const BlockingSettings s = timedSettings();
  for (const Case& c : cases) {
    // A plan keeps the time it read for a name hit, so a plan shared by the cases would show no
    // reads after the first timed one.
    const StagePlan plan(s, &testClock);  // one batch each
    gClockReads = 0;
    // Gives "m-due:\nhi", with the member before the colon, or plain "hi", which names nobody.
    const std::string content = c.member != nullptr ? std::string(c.member) + ":\nhi" : "hi";
    const Decision d = plan.decide(c.fromUser, [&] { return memberOf(content); });
    EXPECT_EQ(d.verdict, c.expected) << c.fromUser << " " << (c.member != nullptr ? c.member : "");
    EXPECT_EQ(gClockReads, c.clockReads) << c.fromUser;
  }
}

TEST(TimedEntries, AKeywordPastItsDeadlineMatchesNoMoreWhileTheOthersStillDo) {
  BlockingSettings s;
  s.keywordStageOn = true;
  s.keywords = std::make_shared<const KeywordList>(std::vector<std::string>{"sale", "promo", "spam"});
  BlockExpiry e;
  e.of(ExpiryKind::Keywords) = ExpiryList({{"sale", 1000}, {"promo", 2000}});
  s.expiry = std::make_shared<const BlockExpiry>(std::move(e));
  // Made from the same keywords and deadlines as the settings hold. It is not null here because
  // "sale" and "promo" have deadlines; "spam" has none and must match at every step.
  s.liveKeywords = makeLiveKeywords(s.keywords, s.expiry->of(ExpiryKind::Keywords));
  ASSERT_NE(s.liveKeywords, nullptr);
  // One plan serves all the steps, so its keyword verdicts have to follow the clock as it moves,
  // backwards as well, and can't rest on an earlier step's time.
  const StagePlan plan(s, &testClock);
  // Moves the clock first, then asks about a message with no member, so that only the text can
  // decide.
  const auto verdictAt = [&](Deadline now, std::string_view text) {
    gNow = now;
    return plan
        .decide(
            "friend", [] { return std::optional<std::string_view>{}; },
            [&] { return std::optional<std::string_view>(text); })
        .verdict;
  };
  // Each moment in turn, back again to show the list of live keywords is rebuilt as it must be.
  struct Step {
    Deadline now;
    const char* text;
    Verdict expected;
  };
  // "sale" matches at 999, whatever its case, and no more at 1000. From 2000 back to 1500 "promo"
  // is live again but "sale" is not; at 500 both are.
  const std::vector<Step> steps{
      {999, "big SALE", Verdict::DroppedByKeyword},
      {1000, "big SALE", Verdict::Keep},
      {1000, "promo code", Verdict::DroppedByKeyword},
      {2000, "promo code", Verdict::Keep},
      {2000, "spam here", Verdict::DroppedByKeyword},
      {1500, "promo code", Verdict::DroppedByKeyword},
      {1500, "big sale", Verdict::Keep},
      {500, "big sale", Verdict::DroppedByKeyword},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(verdictAt(step.now, step.text), step.expected) << step.now << " " << step.text;
  }
  // No keyword with a deadline: nothing is kept aside.
  EXPECT_EQ(makeLiveKeywords(s.keywords, ExpiryList({{"other", 1}})), nullptr);
}

TEST(TimedEntries, ABatchReadsTheClockOnceForAllItsTimedHits) {
  const BlockingSettings s = timedSettings();
  const StagePlan plan(s, &testClock);
  gClockReads = 0;
  // Four timed hits on two lists, one already over and one repeated: the first reads the clock and
  // the others reuse that time.
  for (const char* fromUser : {"later@chatroom", "later", "due", "later@chatroom"}) {
    (void)plan.decide(fromUser, [] { return std::optional<std::string_view>{}; });
  }
  EXPECT_EQ(gClockReads, 1);
}

// Many entries, so the index's probing and collisions are met; every one found whole.
TEST(ExpiryList, FindsEachOfManyEntriesAndNoOther) {
  std::vector<ExpiryList::Entry> entries;
  for (int i = 0; i < 5000; ++i) {
    // Each deadline is the entry's own number, so a lookup that lands on the wrong entry shows up
    // as a wrong value. Entry 0 has the deadline 0, which must not be taken for none.
    entries.emplace_back("wxid_" + std::to_string(i), i);
  }
  const ExpiryList list(entries);
  for (int i = 0; i < 5000; ++i) {
    ASSERT_EQ(list.deadlineOf("wxid_" + std::to_string(i)), std::optional<Deadline>(i)) << i;
    // A name one character longer than a real entry must miss, even though the entry is its
    // prefix.
    ASSERT_EQ(list.deadlineOf("wxid_" + std::to_string(i) + "x"), std::nullopt) << i;
  }
  EXPECT_EQ(ExpiryList().deadlineOf("wxid_1"), std::nullopt);
}

TEST(ExpiryList, KeepsTheLaterOfTwoDeadlinesForOneEntryAndFindsEachWhole) {
  // "b" comes with 5 and 7 and ends as one entry with 7, which leaves three. The length 3 is given
  // because a C string would end at the NUL and turn that entry into a second "a".
  const ExpiryList list({{"b", 5}, {"a", 9}, {"b", 7}, {std::string("a\0x", 3), 1}});
  EXPECT_EQ(list.entries().size(), 3U);
  EXPECT_EQ(list.deadlineOf("b"), std::optional<Deadline>(7));
  EXPECT_EQ(list.deadlineOf("a"), std::optional<Deadline>(9));
  EXPECT_EQ(list.deadlineOf(std::string_view("a\0x", 3)), std::optional<Deadline>(1));  // NULs included
  EXPECT_EQ(list.deadlineOf("c"), std::nullopt);
  // One due entry is enough: at 9 the deadlines 1, 7 and 9 have all come, while the 10 below has
  // not.
  EXPECT_TRUE(list.anyDueAt(9));
  EXPECT_FALSE(ExpiryList({{"x", 10}}).anyDueAt(9));
}

}  // namespace
}  // namespace velmute
