// The keyword switch and list in the settings store: the same snapshot, persistence and
// reading rules as the seven settings, and no key written until the user changes one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Velmute/settings/SettingsKeys.hpp"
#include "Velmute/settings/VelmuteConfig.hpp"
#include "support/Foundation.hpp"

namespace velmute {
namespace {

using testing_support::stringArray;
using testing_support::strings;

class KeywordSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    for (id key : {keys::keywordStage(), keys::keywordList(), keys::memberStage(), keys::userList()}) {
      testing_support::removeDefaultsKey(key);
    }
  }
  void TearDown() override { SetUp(); }
  objc::AutoreleasePool pool_;
};

TEST_F(KeywordSettings, FirstRunReadsOffAndEmptyAndTheSevenSettersWriteNeitherKey) {
  VelmuteConfig config;
  EXPECT_FALSE(config.keywordStageOn());
  EXPECT_TRUE(config.settings()->keywords->empty());
  EXPECT_EQ(config.keywordArray().get(), nullptr);
  config.setMemberStageOn(true);
  config.setUserList(stringArray({"ex"}));
  EXPECT_EQ(objc::defaultsObject(keys::keywordStage()), nullptr);
  EXPECT_EQ(objc::defaultsObject(keys::keywordList()), nullptr);
}

TEST_F(KeywordSettings, TheSwitchPersistsAtOnceUnderItsKey) {
  VelmuteConfig config;
  config.setKeywordStageOn(true);
  EXPECT_TRUE(config.settings()->keywordStageOn);
  EXPECT_TRUE(objc::isNumber(objc::defaultsObject(objc::makeString("VelmuteKeywordBlocking"))));
  EXPECT_TRUE(VelmuteConfig().keywordStageOn());
  config.setKeywordStageOn(false);
  EXPECT_FALSE(VelmuteConfig().keywordStageOn());
  EXPECT_TRUE(objc::isNumber(objc::defaultsObject(keys::keywordStage())));
}

TEST_F(KeywordSettings, TheListPersistsAtOnceAndItsMatcherIsBuiltWithIt) {
  VelmuteConfig config;
  id given = objc::mutableCopyOf(stringArray({"VIP", "加微信", ""})).autorelease();
  config.setKeywordList(given);
  const std::vector<std::string> stored{"VIP", "加微信", ""};
  EXPECT_EQ(config.settings()->keywords->keywords(), stored);
  EXPECT_TRUE(config.settings()->keywords->matches("get vip now"));
  EXPECT_EQ(strings(objc::defaultsObject(objc::makeString("VelmuteKeywordList"))), stored);
  EXPECT_EQ(VelmuteConfig().settings()->keywords->keywords(), stored);
  EXPECT_TRUE(VelmuteConfig().settings()->keywords->matches("欢迎加微信"));

  // What the store hands out is its own copy: a caller changing its array later changes
  // neither that nor what matches.
  objc::send(given, objc::sel<"removeAllObjects">());
  objc::append(given, objc::makeString("hello"));
  EXPECT_NE(config.keywordArray().get(), given);
  EXPECT_EQ(strings(config.keywordArray().get()), stored);
  EXPECT_FALSE(config.settings()->keywords->matches("hello"));

  // An empty list is stored as an empty array; a missing one stands for it.
  config.setKeywordList(stringArray({}));
  ASSERT_TRUE(objc::isArray(objc::defaultsObject(keys::keywordList())));
  EXPECT_EQ(objc::count(objc::defaultsObject(keys::keywordList())), 0U);
  EXPECT_FALSE(VelmuteConfig().settings()->keywords->canMatch());
  config.setKeywordList(nullptr);
  EXPECT_TRUE(objc::isArray(objc::defaultsObject(keys::keywordList())));
  EXPECT_TRUE(config.settings()->keywords->empty());
}

TEST_F(KeywordSettings, AKeywordIsHeldInAnyCaseOrWidth) {
  VelmuteConfig config;
  config.setKeywordList(stringArray({"VIP", "加微信"}));
  const KeywordList& list = *config.settings()->keywords;
  EXPECT_TRUE(list.holds("vip"));
  EXPECT_TRUE(list.holds("ＶＩＰ"));
  EXPECT_TRUE(list.holds("加微信"));
  EXPECT_FALSE(list.holds("vi"));
  EXPECT_FALSE(list.holds("VIP "));
  EXPECT_EQ(list.count(), 2U);
}

}  // namespace
}  // namespace velmute
