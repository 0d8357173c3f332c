// The store's deadlines: the one key they live under, written only once the user gives an
// entry a deadline; due entries taken out at the start and with any change; a list change
// keeping deadlines only for entries it still holds; stored values of any type read safely.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Velmute/backup/SettingsBackupStore.hpp"
#include "Velmute/settings/SettingsKeys.hpp"
#include "Velmute/settings/StoredExpiry.hpp"
#include "Velmute/settings/VelmuteConfig.hpp"
#include "objc/Runtime.hpp"
#include "support/Foundation.hpp"

namespace velmute {
namespace {

using testing_support::number;
using testing_support::stringArray;
using testing_support::strings;

// Time moves only when a test changes this number. Every config in these tests is built with
// testClock, so a deadline such as gNow + 60 is passed without waiting.
Deadline gNow = 1'800'000'000;
Deadline testClock() noexcept { return gNow; }

// The fixture clears all of these before each test. A key that the tests write but this list lacks
// would carry its value over into the next test.
std::vector<id> everyKey() {
  return {keys::memberStage(),  keys::notices(),  keys::memberList(),   keys::roomStage(),   keys::roomList(),
          keys::privateStage(), keys::userList(), keys::keywordStage(), keys::keywordList(), keys::blockExpiry()};
}

// Entries are given as key, then value, while setObjectForKey takes the value first. The copy is
// owned by this function, so the autorelease balances it, and the mutable original goes with its
// StrongRef. A pool must be in place in the caller.
id dictionary(std::initializer_list<std::pair<id, id>> entries) {
  const objc::StrongRef d = objc::makeMutableDictionary();
  for (const auto& [key, value] : entries) {
    objc::setObjectForKey(d.get(), value, key);
  }
  return objc::send<id>(objc::send<id>(d.get(), objc::sel<"copy">()), objc::sel<"autorelease">());
}
id longNumber(long long n) { return objc::makeNumber(n); }
id text(const char* s) { return objc::makeString(s); }

class BlockExpiryStoreTest : public ::testing::Test {
 protected:
  // User defaults are shared by the whole process, so what one test stored would be read by the
  // next config. The clock is put back too, since a test may move it forward.
  void SetUp() override {
    for (id key : everyKey()) {
      testing_support::removeDefaultsKey(key);
    }
    gNow = 1'800'000'000;
  }
  // Being a member, it lives through SetUp and the whole test body, so the autoreleased
  // dictionaries and arrays stay valid until the last check.
  objc::AutoreleasePool pool_;
};

TEST_F(BlockExpiryStoreTest, NoKeyIsWrittenUntilAnEntryGetsADeadline) {
  VelmuteConfig config(&testClock);
  config.setPrivateStageOn(true);
  config.setUserList(stringArray({"alice", "bob"}));
  config.setKeywordList(stringArray({"sale"}));
  config.setNameDeadline("alice", std::nullopt);  // for ever, as it already is
  config.setKeywordDeadline("sale", std::nullopt);
  config.setNameDeadline("nobody", gNow + 60);  // on no list
  // Three lists' worth of writes and three deadline calls have left the key absent: clearing a
  // deadline that was never set, or setting one for a name on no list, must not create even an
  // empty table.
  EXPECT_EQ(objc::defaultsObject(keys::blockExpiry()), nullptr);

  config.setNameDeadline("alice", gNow + 3600);
  // The whole stored value is compared: a table per list, then the entry's name with its deadline,
  // here 1'800'003'600. An entry for "bob", who has no deadline, or an empty table for the other
  // lists would fail it.
  EXPECT_TRUE(testing_support::objectsEqual(
      objc::defaultsObject(keys::blockExpiry()),
      dictionary({{text("users"), dictionary({{text("alice"), longNumber(gNow + 3600)}})}})));
  // The seven keys keep their format.
  EXPECT_EQ(strings(objc::defaultsObject(keys::userList())), (std::vector<std::string>{"alice", "bob"}));
}

// setNameDeadline is told no list, so it has to look through the name lists itself. "alice" is on
// two of them and gets the deadline in both, while the room list, which holds only the group, must
// stay without any.
TEST_F(BlockExpiryStoreTest, ADeadlineAppliesToTheNameOnEveryListThatHoldsIt) {
  VelmuteConfig config(&testClock);
  config.setMemberList(stringArray({"alice"}));
  config.setUserList(stringArray({"alice", "bob"}));
  config.setRoomList(stringArray({"team@chatroom"}));
  config.setNameDeadline("alice", gNow + 60);
  const auto e = config.blockExpiry();
  EXPECT_EQ(e->of(ExpiryKind::Members).deadlineOf("alice"), std::optional<Deadline>(gNow + 60));
  EXPECT_EQ(e->of(ExpiryKind::Users).deadlineOf("alice"), std::optional<Deadline>(gNow + 60));
  EXPECT_TRUE(e->of(ExpiryKind::Rooms).empty());
  // For ever again: the deadline goes from every list.
  config.setNameDeadline("alice", std::nullopt);
  EXPECT_TRUE(config.blockExpiry()->empty());
}

TEST_F(BlockExpiryStoreTest, AListChangeKeepsDeadlinesOnlyForEntriesItHeldAndStillHolds) {
  VelmuteConfig config(&testClock);
  config.setUserList(stringArray({"alice", "bob"}));
  config.setNameDeadline("alice", gNow + 60);
  config.setNameDeadline("bob", gNow + 60);
  // The setter gets only the new list, so it must compare it with the deadlines held: "bob" is in
  // both and keeps his, "alice" is gone and loses hers.
  config.setUserList(stringArray({"bob"}));  // alice's switch off
  EXPECT_EQ(config.blockExpiry()->of(ExpiryKind::Users).deadlineOf("alice"), std::nullopt);
  EXPECT_EQ(config.blockExpiry()->of(ExpiryKind::Users).deadlineOf("bob"), std::optional<Deadline>(gNow + 60));
  // The deadline went with the removal, so it can't come back with the name; otherwise a person
  // blocked anew would be let through after a minute.
  config.setUserList(stringArray({"bob", "alice"}));  // and on again: for ever
  EXPECT_EQ(config.blockExpiry()->of(ExpiryKind::Users).deadlineOf("alice"), std::nullopt);
  // A fresh run reads the same.
  const VelmuteConfig fresh(&testClock);
  // A second config knows only what is in the defaults, so equal entries show that the dropped
  // deadline was removed there too and not just in memory.
  EXPECT_EQ(fresh.blockExpiry()->of(ExpiryKind::Users).entries(),
            config.blockExpiry()->of(ExpiryKind::Users).entries());

  config.setKeywordList(stringArray({"sale", "promo"}));
  config.setKeywordDeadline("sale", gNow + 60);
  config.setKeywordList(stringArray({"promo"}));
  EXPECT_TRUE(config.blockExpiry()->of(ExpiryKind::Keywords).empty());
}

TEST_F(BlockExpiryStoreTest, DueEntriesLeaveTheirListsAtTheStartAndWithTheNextChange) {
  // Stored directly, before any config exists, as an earlier run would leave it. "due" stands in
  // the list twice, and both must go.
  objc::defaultsSetObject(keys::userList(), stringArray({"due", "later", "due", "ever"}));
  objc::defaultsSetObject(keys::keywordList(), stringArray({"sale", "promo"}));
  // At the start "due" has reached its deadline exactly and "sale" passed it a second ago; both
  // count as due. "later" still has ten seconds.
  objc::defaultsSetObject(
      keys::blockExpiry(),
      dictionary(
          {{text("users"), dictionary({{text("due"), longNumber(gNow)}, {text("later"), longNumber(gNow + 10)}})},
           {text("keywords"), dictionary({{text("sale"), longNumber(gNow - 1)}})}}));
  {
    // The config is const, so no setter can run: the constructor alone has to take the due entries
    // out and store the result.
    const VelmuteConfig started(&testClock);
    EXPECT_EQ(strings(started.userArray().get()), (std::vector<std::string>{"later", "ever"}));
    EXPECT_EQ(strings(started.keywordArray().get()), (std::vector<std::string>{"promo"}));
  }
  // Written as well: the next run reads them so, and the table holds what is still ahead.
  EXPECT_EQ(strings(objc::defaultsObject(keys::userList())), (std::vector<std::string>{"later", "ever"}));
  // With "sale" gone the keyword table has no entries left, and it is dropped whole instead of
  // being stored empty.
  EXPECT_TRUE(testing_support::objectsEqual(
      objc::defaultsObject(keys::blockExpiry()),
      dictionary({{text("users"), dictionary({{text("later"), longNumber(gNow + 10)}})}})));

  VelmuteConfig config(&testClock);
  // The clock now stands exactly on the deadline of "later".
  gNow += 10;
  // Until a change the list stays, but "later" blocks no more.
  EXPECT_FALSE(config.blockExpiry()->of(ExpiryKind::Users).stillBlocks("later", &testClock));
  // This switch touches no list and no deadline, yet setting it is enough to take "later" out, in
  // memory and in the defaults.
  config.setNoticesOn(true);
  EXPECT_EQ(strings(config.userArray().get()), (std::vector<std::string>{"ever"}));
  EXPECT_EQ(strings(objc::defaultsObject(keys::userList())), (std::vector<std::string>{"ever"}));
  EXPECT_TRUE(config.blockExpiry()->empty());
}

// Values of any other type are skipped, never a crash; a deadline that is not a number is for
// ever.
TEST(StoredExpiry, ReadsWhatItCanOfAValueOfAnyType) {
  // There is no fixture here, so the test needs its own pool, declared before the cases because
  // their values are autoreleased and read until the loop ends.
  const objc::AutoreleasePool pool;
  struct Case {
    const char* what;
    id value;
    std::vector<ExpiryList::Entry> users;
  };
  // One bad part must not cost the good ones: the key 5 is skipped but "b" beside it is read, and
  // the number under "groups" leaves "users" alone. A fraction is cut, 7.9 to 7. 1e300 is far
  // beyond a long long, so the entry counts as having no deadline.
  const std::vector<Case> cases{
      {"nil", nullptr, {}},
      {"an array", stringArray({"users"}), {}},
      {"users not a dictionary", dictionary({{text("users"), stringArray({"a"})}}), {}},
      {"a deadline that is text", dictionary({{text("users"), dictionary({{text("a"), text("soon")}})}}), {}},
      {"an entry that is a number",
       dictionary({{text("users"), dictionary({{number(5), longNumber(9)}, {text("b"), longNumber(7)}})}}),
       {{"b", 7}}},
      {"a fraction of a second",
       dictionary({{text("users"), dictionary({{text("a"), objc::send<id>(objc::cls<"NSNumber">(),
                                                                          objc::sel<"numberWithDouble:">(), 7.9)}})}}),
       {{"a", 7}}},
      {"not finite",
       dictionary(
           {{text("users"), dictionary({{text("a"), objc::send<id>(objc::cls<"NSNumber">(),
                                                                   objc::sel<"numberWithDouble:">(), 1e300)}})}}),
       {}},
      {"an unknown list beside",
       dictionary({{text("groups"), number(1)}, {text("users"), dictionary({{text("a"), longNumber(3)}})}}),
       {{"a", 3}}},
  };
  for (const Case& c : cases) {
    const BlockExpiry read = readStoredExpiry(c.value);
    EXPECT_EQ(read.of(ExpiryKind::Users).entries(), c.users) << c.what;
    EXPECT_TRUE(read.of(ExpiryKind::Rooms).empty() && read.of(ExpiryKind::Keywords).empty()) << c.what;
  }
}

}  // namespace
}  // namespace velmute

namespace velmute {
namespace {

// The implementation that the test replaces. It has to be filled before any other key is read,
// since raisingForExpiry passes those reads on through it.
IMP gObjectForKey = nullptr;
// Takes the place of objectForKey: and raises for the deadlines' key alone, by asking an empty
// array for index 3. The lists and switches still load, so only the table is unreadable.
id raisingForExpiry(id self, SEL cmd, id key) {
  if (objc::isEqual(key, keys::blockExpiry())) {
    (void)objc::send<id>(objc::send<id>(objc::cls<"NSArray">(), objc::sel<"array">()), objc::sel<"objectAtIndex:">(),
                         objc::NSUInteger{3});  // NSRangeException, as a broken store might raise
  }
  // An IMP has to be called through a pointer of the method's real signature, receiver and
  // selector included.
  return reinterpret_cast<id (*)(id, SEL, id)>(gObjectForKey)(self, cmd, key);
}

// A stored table that raises when read stands for no deadlines and is never written over.
TEST_F(BlockExpiryStoreTest, AStoredTableThatRaisesWhenReadIsNeverWrittenOver) {
  objc::defaultsSetObject(keys::userList(), stringArray({"alice"}));
  id table = dictionary({{text("users"), dictionary({{text("alice"), longNumber(gNow + 99)}})}});
  objc::defaultsSetObject(keys::blockExpiry(), table);
  // The replacement acts on the class, so every defaults object in the process that uses this
  // method is affected until it is put back.
  Method m = class_getInstanceMethod(object_getClass(objc::standardUserDefaults()), sel_registerName("objectForKey:"));
  gObjectForKey = method_setImplementation(m, objc::asImp(&raisingForExpiry));
  // An optional lets the constructor run inside EXPECT_NO_THROW while the config lives on for the
  // checks after it.
  std::optional<VelmuteConfig> config;
  EXPECT_NO_THROW(config.emplace(&testClock));
  // Put back before the first ASSERT, which would leave the test early with the replacement still
  // in place. From here on the table can be read again, so the config must remember that it could
  // not be read at the start.
  method_setImplementation(m, gObjectForKey);
  ASSERT_TRUE(config.has_value());
  EXPECT_TRUE(config->blockExpiry()->empty());
  EXPECT_TRUE(config->isExpiryUnreadable());
  EXPECT_EQ(backup::unreadableList(*config), std::optional<std::string_view>("限时屏蔽的期限"))
      << "a backup would miss the deadlines, an import write over them";
  // Two changes that would normally rewrite the table: a new deadline for "alice", then a list
  // without her. The table must keep her old deadline, gNow + 99, while the list itself is stored
  // as usual.
  config->setNameDeadline("alice", gNow + 5);
  config->setUserList(stringArray({"bob"}));
  EXPECT_TRUE(testing_support::objectsEqual(objc::defaultsObject(keys::blockExpiry()), table));
  EXPECT_EQ(strings(objc::defaultsObject(keys::userList())), (std::vector<std::string>{"bob"}));
}

}  // namespace
}  // namespace velmute
