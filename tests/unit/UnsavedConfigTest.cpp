// The settings store where the user defaults cannot be saved, as on a full disk: this
// program's defaults folder is a file (the velmute_config_unsaved entry's environment).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Velmute/settings/SettingsKeys.hpp"
#include "Velmute/settings/VelmuteConfig.hpp"
#include "support/Foundation.hpp"

namespace velmute {
namespace {

using testing_support::number;
using testing_support::strings;

struct ListSetter {
  id key;
  void (VelmuteConfig::*set)(id);
  objc::StrongRef (VelmuteConfig::*get)() const;
};

// An unsaved list is written again with the next change: the list in force, as an array of
// strings, whatever its caller's mutable array has held since.
TEST(UnsavedConfig, AListWrittenAgainIsTheOneInForce) {
  const objc::AutoreleasePool pool;
  const std::vector<ListSetter> setters{
      {keys::memberList(), &VelmuteConfig::setMemberList, &VelmuteConfig::memberArray},
      {keys::roomList(), &VelmuteConfig::setRoomList, &VelmuteConfig::roomArray},
      {keys::userList(), &VelmuteConfig::setUserList, &VelmuteConfig::userArray},
      {keys::keywordList(), &VelmuteConfig::setKeywordList, &VelmuteConfig::keywordArray},
  };
  for (const ListSetter& s : setters) {
    SCOPED_TRACE(objc::utf8Copy(s.key));
    VelmuteConfig config;
    const objc::StrongRef given = objc::makeMutableArray(3);
    for (id entry : {objc::makeString("alice"), number(3), objc::makeString("bob")}) {
      objc::append(given.get(), entry);
    }
    (config.*s.set)(given.get());
    ASSERT_FALSE(objc::defaultsSynchronize()) << "run through ctest, which makes the defaults folder a file";
    const std::vector<std::string> inForce{"alice", "bob"};
    EXPECT_EQ(strings((config.*s.get)().get()), inForce);
    EXPECT_TRUE(
        testing_support::objectsEqual(objc::defaultsObject(s.key), testing_support::stringArray({"alice", "bob"})))
        << "the first write holds the strings alone";

    objc::send(given.get(), objc::sel<"removeAllObjects">());
    objc::append(given.get(), objc::makeString("mallory"));
    objc::append(given.get(), number(5));
    config.setNoticesOn(true);  // another change: the list is written again
    EXPECT_EQ(strings((config.*s.get)().get()), inForce);
    EXPECT_TRUE(
        testing_support::objectsEqual(objc::defaultsObject(s.key), testing_support::stringArray({"alice", "bob"})))
        << "written again as it is in force";
  }
}

// The deadlines' key is one of the changes kept for writing again: unsaved, it is written
// again with the next change, as it is in force.
TEST(UnsavedConfig, DeadlinesNotSavedAreWrittenAgainWithTheNextChange) {
  const objc::AutoreleasePool pool;
  VelmuteConfig config;
  config.setUserList(testing_support::stringArray({"alice"}));
  config.setNameDeadline("alice", 4'000'000'000);
  ASSERT_FALSE(objc::defaultsSynchronize()) << "run through ctest, which makes the defaults folder a file";
  EXPECT_TRUE(config.hasUnsavedChanges());
  objc::defaultsRemove(keys::blockExpiry());  // as if the value had never reached the defaults
  config.setNoticesOn(true);
  id stored = objc::defaultsObject(keys::blockExpiry());
  ASSERT_TRUE(objc::isDictionary(stored));
  id users = objc::objectForKey(stored, objc::makeString("users"));
  ASSERT_TRUE(objc::isDictionary(users));
  EXPECT_EQ(objc::doubleValue(objc::objectForKey(users, objc::makeString("alice"))), 4'000'000'000.0);
  EXPECT_FALSE(config.saveUnsaved());
}

}  // namespace
}  // namespace velmute
