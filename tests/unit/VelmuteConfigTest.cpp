#include <gtest/gtest.h>
#include <sys/wait.h>

#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Velmute/settings/SettingsKeys.hpp"
#include "Velmute/settings/VelmuteConfig.hpp"
#include "support/ChildProcess.hpp"
#include "support/Foundation.hpp"

namespace velmute {
namespace {

using testing_support::number;
using testing_support::stringArray;
using testing_support::strings;

// Whether `list` holds exactly `names` (as many entries, each of them found).
bool holdsExactly(const UserNameList& list, const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (!list.contains(name)) {
      return false;
    }
  }
  // With every name found, an equal count leaves no room for an extra entry. This holds only while
  // `names` has no duplicates: {a, a} would also match a list of a and b.
  return list.count() == names.size();
}

std::vector<id> allKeys() {
  return {keys::memberStage(), keys::notices(),      keys::memberList(), keys::roomStage(),
          keys::roomList(),    keys::privateStage(), keys::userList()};
}

// Clears before each test rather than after it, so values left by a test that stopped early on a
// fatal assertion cannot reach the next one.
class VelmuteConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (id key : allKeys()) {
      testing_support::removeDefaultsKey(key);
    }
  }
  // Made before SetUp runs and destroyed with the fixture, so autoreleased objects held as plain
  // `id` stay valid through the whole test body.
  objc::AutoreleasePool pool_;
};

TEST_F(VelmuteConfigTest, FirstRunReadsEverythingOffAndEmpty) {
  const VelmuteConfig config;
  const auto s = config.settings();
  EXPECT_FALSE(s->memberStageOn || s->noticesOn || s->roomStageOn || s->privateStageOn);
  EXPECT_TRUE(s->memberList->empty() && s->roomList->empty() && s->userList->empty());
  EXPECT_EQ(config.roomArray().get(), nullptr);
  // Reading writes nothing back.
  for (id key : allKeys()) {
    EXPECT_EQ(objc::defaultsObject(key), nullptr);
  }
}

struct SwitchCase {
  // Spelled out as text instead of taken from `keys::`, so changing a key constant fails the test:
  // settings already stored under the old name would no longer be found.
  const char* key;
  void (VelmuteConfig::*set)(bool);
  bool BlockingSettings::*field;
};

TEST_F(VelmuteConfigTest, EverySwitchSetterPersistsUnderItsOwnKey) {
  const std::vector<SwitchCase> cases{
      {"isFileEnbaleKey", &VelmuteConfig::setMemberStageOn, &BlockingSettings::memberStageOn},
      {"isOpenFiltTipsKey", &VelmuteConfig::setNoticesOn, &BlockingSettings::noticesOn},
      {"isRoomFiltEnbaleKey", &VelmuteConfig::setRoomStageOn, &BlockingSettings::roomStageOn},
      {"isUserFiltEnbaleKey", &VelmuteConfig::setPrivateStageOn, &BlockingSettings::privateStageOn},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.key);
    VelmuteConfig config;
    (config.*c.set)(true);
    EXPECT_TRUE(config.settings().get()->*c.field);
    id stored = objc::defaultsObject(objc::makeString(c.key));
    ASSERT_TRUE(objc::isNumber(stored));
    EXPECT_TRUE(VelmuteConfig().settings().get()->*c.field);
    (config.*c.set)(false);
    EXPECT_FALSE(VelmuteConfig().settings().get()->*c.field);
  }
}

// Ties one list's key to its setter, its name index in the snapshot and the getter for its array,
// so all views of the list can be compared.
struct ListCase {
  const char* key;
  void (VelmuteConfig::*set)(id);
  UserNameListPtr BlockingSettings::*field;
  objc::StrongRef (VelmuteConfig::*get)() const;
};

// What the store hands out is an array nobody can change: not the caller's (maybe mutable)
// one, nor one of its own a reader could change.
bool changeable(id array) { return objc::isKindOf(array, objc::cls<"NSMutableArray">()); }

TEST_F(VelmuteConfigTest, EveryListSetterPersistsTheArrayItIsGiven) {
  const std::vector<ListCase> cases{
      {"filtRoomUserListArrKey", &VelmuteConfig::setMemberList, &BlockingSettings::memberList,
       &VelmuteConfig::memberArray},
      {"filtRoomListArrKey", &VelmuteConfig::setRoomList, &BlockingSettings::roomList, &VelmuteConfig::roomArray},
      {"filtUserListArrKey", &VelmuteConfig::setUserList, &BlockingSettings::userList, &VelmuteConfig::userArray},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.key);
    VelmuteConfig config;
    id given = stringArray({"a", "b@chatroom"});
    (config.*c.set)(given);
    const objc::StrongRef handedOut = (config.*c.get)();
    EXPECT_NE(handedOut.get(), given);
    EXPECT_FALSE(changeable(handedOut.get()));
    EXPECT_EQ(strings(handedOut.get()), (std::vector<std::string>{"a", "b@chatroom"}));
    EXPECT_TRUE((config.settings().get()->*c.field)->contains("b@chatroom"));
    EXPECT_EQ(strings(objc::defaultsObject(objc::makeString(c.key))), (std::vector<std::string>{"a", "b@chatroom"}));
    EXPECT_TRUE(holdsExactly(*(VelmuteConfig().settings().get()->*c.field), {"a", "b@chatroom"}));

    // Names read in place beside ones too long or too unusual for that read, in order.
    const std::string longName(300, 'w');
    (config.*c.set)(stringArray({"a", longName, "中文@chatroom", "b"}));
    EXPECT_TRUE(holdsExactly(*(VelmuteConfig().settings().get()->*c.field), {"a", longName, "中文@chatroom", "b"}));

    // An empty list is stored as an empty array, not as an absent key.
    (config.*c.set)(stringArray({}));
    id stored = objc::defaultsObject(objc::makeString(c.key));
    ASSERT_TRUE(objc::isArray(stored));
    EXPECT_EQ(objc::count(stored), 0U);
    EXPECT_NE((VelmuteConfig().*c.get)().get(), nullptr);

    // A missing array stands for an empty one rather than raising in Foundation.
    (config.*c.set)(nullptr);
    EXPECT_TRUE(objc::isArray(objc::defaultsObject(objc::makeString(c.key))));
  }
}

// The lists read their names back from the array they were built from: a caller that empties
// or refills its mutable array afterwards changes neither what they hold, nor their safety,
// nor the array the store hands out.
TEST_F(VelmuteConfigTest, AListKeepsItsNamesWhenTheGivenArrayChangesLater) {
  VelmuteConfig config;
  id given = stringArray({"alice", "bob@chatroom", "carol"});
  config.setUserList(given);
  config.setRoomList(given);
  objc::send(given, objc::sel<"removeAllObjects">());
  objc::append(given, objc::makeString("mallory"));
  for (const UserNameListPtr& list : {config.settings()->userList, config.settings()->roomList}) {
    EXPECT_TRUE(list->contains("alice"));
    EXPECT_TRUE(list->contains("bob@chatroom"));
    EXPECT_TRUE(list->contains("carol"));
    EXPECT_FALSE(list->contains("mallory"));
    EXPECT_EQ(list->count(), 3U);
  }
  for (const objc::StrongRef& array : {config.userArray(), config.roomArray()}) {
    EXPECT_EQ(strings(array.get()), (std::vector<std::string>{"alice", "bob@chatroom", "carol"}));
  }
}

// Lists read from the defaults find exactly their names at sizes where slots pack positions
// and hash bits differently, duplicates and names beyond the short read included.
TEST_F(VelmuteConfigTest, StoredListsAgreeWithTheirArraysAtEverySize) {
  for (const std::size_t size : {1U, 3U, 100U, 5000U}) {
    SCOPED_TRACE(size);
    objc::StrongRef array = objc::makeMutableArray(size + 2);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < size; ++i) {
      names.push_back((i % 7 == 3 ? std::string(200, 'x') : "wxid_") + std::to_string(i));
      objc::append(array.get(), objc::makeString(names.back()));
    }
    objc::append(array.get(), objc::makeString(names.front()));  // a duplicate
    objc::defaultsSetObject(keys::userList(), array.get());
    const VelmuteConfig config;
    const UserNameList& list = *config.settings()->userList;
    EXPECT_EQ(list.count(), size + 1);
    for (const std::string& name : names) {
      EXPECT_TRUE(list.contains(name)) << name;
      EXPECT_FALSE(list.contains(name + "@chatroom")) << name;
    }
    EXPECT_FALSE(list.contains("wxid_"));
  }
}

TEST_F(VelmuteConfigTest, MemberSwitchIsReadOnlyFromItsHistoricKey) {
  objc::defaultsSetBool(objc::makeString("isFiltEnbaleKey"), true);
  objc::defaultsSetBool(objc::makeString("isFiltEnableKey"), true);
  EXPECT_FALSE(VelmuteConfig().memberStageOn());
  objc::defaultsSetBool(objc::makeString("isFileEnbaleKey"), true);
  EXPECT_TRUE(VelmuteConfig().memberStageOn());
  testing_support::removeDefaultsKey(objc::makeString("isFiltEnbaleKey"));
  testing_support::removeDefaultsKey(objc::makeString("isFiltEnableKey"));
}

// Values another party may have stored: read as the default, and left as they are.
TEST_F(VelmuteConfigTest, WrongTypedValuesReadAsDefaultsAndAreNotRewritten) {
  struct Case {
    const char* what;
    std::function<id()> value;
    std::vector<std::string> expectedNames;
  };
  const std::vector<Case> listCases{
      {"a string", [] { return objc::makeString("alice"); }, {}},
      {"a number", [] { return number(7); }, {}},
      {"a dictionary", [] { return testing_support::emptyDictionary(); }, {}},
      {"an array with non-strings",
       [] {
         objc::StrongRef a = objc::makeMutableArray(3);
         objc::append(a.get(), objc::makeString("alice"));
         objc::append(a.get(), number(3));
         objc::append(a.get(), objc::makeString("bob"));
         return a.autorelease();
       },
       {"alice", "bob"}},
  };
  for (id key : {keys::memberList(), keys::roomList(), keys::userList()}) {
    for (const Case& c : listCases) {
      SCOPED_TRACE(objc::utf8Copy(key) + " holding " + c.what);
      id value = c.value();
      objc::defaultsSetObject(key, value);
      const VelmuteConfig config;
      const auto s = config.settings();
      const UserNameList& read = key == keys::memberList() ? *s->memberList
                                 : key == keys::roomList() ? *s->roomList
                                                           : *s->userList;
      EXPECT_TRUE(holdsExactly(read, c.expectedNames));
      EXPECT_EQ(s->memberList->count() + s->roomList->count() + s->userList->count(), c.expectedNames.size());
      // The strings alone, in an array no reader can change under the list's index.
      std::vector<std::string> handedOut;
      for (const objc::StrongRef& array : {config.memberArray(), config.roomArray(), config.userArray()}) {
        EXPECT_FALSE(changeable(array.get()));
        const std::vector<std::string> names = strings(array.get());
        handedOut.insert(handedOut.end(), names.begin(), names.end());
      }
      EXPECT_EQ(handedOut, c.expectedNames);
      EXPECT_TRUE(testing_support::objectsEqual(objc::defaultsObject(key), value));
      testing_support::removeDefaultsKey(key);
    }
  }
  for (id key : {keys::memberStage(), keys::notices(), keys::roomStage(), keys::privateStage()}) {
    SCOPED_TRACE(objc::utf8Copy(key));
    for (id value : {stringArray({"YES"}), testing_support::emptyDictionary()}) {
      objc::defaultsSetObject(key, value);
      const auto s = VelmuteConfig().settings();
      EXPECT_FALSE(s->memberStageOn || s->noticesOn || s->roomStageOn || s->privateStageOn);
      EXPECT_TRUE(testing_support::objectsEqual(objc::defaultsObject(key), value));
    }
    testing_support::removeDefaultsKey(key);
  }
}

// The calls race to create the instance only if nothing earlier in the process has called
// sharedConfig.
TEST_F(VelmuteConfigTest, SharedConfigIsOneInstanceEvenUnderConcurrentFirstCalls) {
  std::vector<std::thread> threads;
  std::vector<const VelmuteConfig*> seen(8, nullptr);
  for (std::size_t i = 0; i < seen.size(); ++i) {
    // Each thread writes its own element of a vector that is never resized, so no lock is needed.
    // `i` is captured by value because the loop goes on changing it.
    threads.emplace_back([&seen, i] { seen[i] = &VelmuteConfig::sharedConfig(); });
  }
  // Joining makes every write to `seen` visible here before the addresses are compared.
  for (std::thread& t : threads) {
    t.join();
  }
  EXPECT_EQ(std::set<const VelmuteConfig*>(seen.begin(), seen.end()).size(), 1U);
}

TEST_F(VelmuteConfigTest, SeveralSettingsChangeAtOnceAndOnlyThoseGivenAreWritten) {
  const std::vector<id> ours{keys::keywordStage(), keys::keywordList(), keys::blockExpiry()};
  for (id key : ours) {
    testing_support::removeDefaultsKey(key);
  }
  VelmuteConfig config;
  config.setMemberList(stringArray({"spammer"}));
  VelmuteConfig::SettingsChange change;
  change.roomStageOn = true;
  change.keywordStageOn = false;
  change.roomList = stringArray({"a@chatroom", "b@chatroom"});
  change.keywordList = stringArray({"VIP"});
  BlockExpiry deadlines;
  deadlines.of(ExpiryKind::Rooms) = ExpiryList({{"a@chatroom", 4102444800}, {"c@chatroom", 4102444800}});
  deadlines.of(ExpiryKind::Members) = ExpiryList({{"spammer", 4102444801}});
  change.expiry = deadlines;
  config.changeSettings(change);

  const VelmuteConfig fresh;  // as the next start reads them
  const auto s = fresh.settings();
  EXPECT_TRUE(s->roomStageOn);
  EXPECT_FALSE(s->keywordStageOn);
  EXPECT_TRUE(holdsExactly(*s->roomList, {"a@chatroom", "b@chatroom"}));
  EXPECT_TRUE(holdsExactly(*s->memberList, {"spammer"})) << "a list not given stays";
  EXPECT_EQ(s->keywords->keywords(), std::vector<std::string>{"VIP"});
  using Entries = std::vector<ExpiryList::Entry>;
  EXPECT_EQ(s->expiry->of(ExpiryKind::Rooms).entries(), (Entries{{"a@chatroom", 4102444800}}))
      << "no deadline for an entry its list does not hold";
  EXPECT_EQ(s->expiry->of(ExpiryKind::Members).entries(), (Entries{{"spammer", 4102444801}}));
  EXPECT_EQ(objc::defaultsObject(keys::notices()), nullptr) << "a switch not given is not written";
  EXPECT_EQ(objc::defaultsObject(keys::userList()), nullptr) << "a list not given is not written";
  EXPECT_FALSE(fresh.hasUnsavedChanges());
  EXPECT_FALSE(fresh.isExpiryUnreadable());

  // Given nothing, it writes nothing.
  testing_support::removeDefaultsKey(keys::keywordStage());
  VelmuteConfig again;
  again.changeSettings({});
  EXPECT_EQ(objc::defaultsObject(keys::keywordStage()), nullptr);
  for (id key : ours) {
    testing_support::removeDefaultsKey(key);
  }
}

// The store keeps room for one write per key of keys::kAll: every key a change of every
// setting at once writes is in that table, and so each is saved.
TEST_F(VelmuteConfigTest, EveryKeyWrittenIsInTheKeyTable) {
  std::set<std::string> table;
  for (id (*key)() : keys::kAll) {
    testing_support::removeDefaultsKey(key());
    table.insert(objc::utf8Copy(key()));
  }
  EXPECT_EQ(table.size(), keys::kAll.size()) << "each key once";
  const auto domainKeys = [] {
    std::set<std::string> found;
    id domain = objc::send<id>(objc::standardUserDefaults(), objc::sel<"dictionaryRepresentation">());
    objc::forEachEntry(domain, [&](id key, id /*value*/) { found.insert(objc::utf8Copy(key)); });
    return found;
  };
  const std::set<std::string> before = domainKeys();
  VelmuteConfig config;
  VelmuteConfig::SettingsChange change;
  change.memberStageOn = change.noticesOn = change.roomStageOn = change.privateStageOn = change.keywordStageOn = true;
  change.memberList = stringArray({"spammer"});
  change.roomList = stringArray({"a@chatroom"});
  change.userList = stringArray({"alice"});
  change.keywordList = stringArray({"VIP"});
  BlockExpiry deadlines;
  deadlines.of(ExpiryKind::Users) = ExpiryList({{"alice", 4102444800}});
  change.expiry = deadlines;
  config.changeSettings(change);
  EXPECT_FALSE(config.hasUnsavedChanges());
  std::set<std::string> written;
  for (const std::string& key : domainKeys()) {
    if (!before.contains(key)) {
      written.insert(key);
    }
  }
  EXPECT_EQ(written, table);
  for (id (*key)() : keys::kAll) {
    testing_support::removeDefaultsKey(key());
  }
}

TEST_F(VelmuteConfigTest, ASecondProcessReadsWhatASetterStored) {
  VelmuteConfig config;
  config.setRoomStageOn(true);
  config.setUserList(stringArray({"ex", "中文"}));
  const auto child = testing_support::runSelf({"--print-settings"});
  ASSERT_TRUE(WIFEXITED(child.status));
  EXPECT_EQ(child.output, "member=0 tips=0 room=1 user=0\n[]\n[]\n[ex,中文,]\n");
}

TEST_F(VelmuteConfigTest, AValueStoredJustBeforeTheProcessIsKilledSurvives) {
  // The kill comes after the child prints its marker, so the setter must have stored the value by
  // then and cannot leave it to a normal exit.
  const auto killed = testing_support::runSelfAndKillAfter({"--set-member-list-and-wait", "spammer"}, "stored\n");
  // Confirms that the child died from a signal. Had it exited by itself, the test would prove
  // nothing about a kill.
  ASSERT_TRUE(WIFSIGNALED(killed.status));
  // A third process does the reading, so neither the killed child nor this one can supply the
  // value from memory.
  const auto reader = testing_support::runSelf({"--print-settings"});
  EXPECT_EQ(reader.output, "member=0 tips=0 room=0 user=0\n[spammer,]\n[]\n[]\n");
}

}  // namespace
}  // namespace velmute
