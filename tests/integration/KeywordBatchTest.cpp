// The keyword stage inside the simulated host, through the host's own entry points, with
// the staged library loaded by the device's loader. Profile "keywords" (KeywordProfiles.hpp).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "integration/SimHost.hpp"
#include "objc/AutoreleasePool.hpp"

namespace {

using sim::MessageFields;

class KeywordBatch : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { sim::resetMessages(); }

  void deliver(const std::vector<MessageFields>& specs) {
    std::vector<id> messages;
    for (const MessageFields& s : specs) {
      messages.push_back(sim::message(s));
    }
    const objc::StrongRef handler = sim::newSyncHandler();
    sim::setPending(handler.get(), sim::arrayOf(messages));
    EXPECT_TRUE(sim::runEntryPoint(handler.get(), GetParam(), true, false));
  }

  objc::AutoreleasePool pool_;
};

TEST_P(KeywordBatch, TextsHoldingAKeywordNeverReachTheHost) {
  sim::addContact("carol", "Carol");
  deliver({
      {"alice", "get vip now"},
      {"alice", "Ｐｒｏｍｏ code inside"},
      {"alice", "(an image)", 3},
      {"alice", "lunch?"},
      {sim::kOtherGroup, "carol:\n欢迎加微信"},
      {sim::kOtherGroup, "vip:\nhello"},
      {sim::kOtherGroup, "carol:\nsee you"},
  });
  EXPECT_EQ(sim::received("alice"), (std::vector<std::string>{"(an image)", "lunch?"}));
  EXPECT_EQ(sim::received(sim::kOtherGroup), (std::vector<std::string>{"vip:\nhello", "carol:\nsee you"}));
  // Reminders are on: the group's dropped text leaves the member notice, naming its sender.
  const std::vector<id> notices = sim::notices(sim::kOtherGroup);
  ASSERT_EQ(notices.size(), 1U);
  EXPECT_NE(sim::contentOf(notices[0]).find("/profile/carol/\">Carol</a>的[文本]消息"), std::string::npos);
  EXPECT_TRUE(sim::notices("alice").empty());
}

// The lists decide first: a message they drop gets what they give (a notice for a member,
// nothing for a room), never a second notice from the keyword stage.
TEST_P(KeywordBatch, WhatAListDropsGetsOnlyWhatTheListGives) {
  deliver({
      {sim::kBlockedRoom, "carol:\nvip"},
      {sim::kOtherGroup, "spammer:\nvip"},
      {sim::kBlockedUser, "vip"},
      {"alice", "hello"},
  });
  EXPECT_TRUE(sim::received(sim::kBlockedRoom).empty());
  EXPECT_TRUE(sim::received(sim::kOtherGroup).empty());
  EXPECT_TRUE(sim::received(sim::kBlockedUser).empty());
  EXPECT_EQ(sim::received("alice"), (std::vector<std::string>{"hello"}));
  EXPECT_TRUE(sim::notices(sim::kBlockedRoom).empty());
  EXPECT_EQ(sim::notices(sim::kOtherGroup).size(), 1U);
}

INSTANTIATE_TEST_SUITE_P(EntryPoints, KeywordBatch, ::testing::Values("BatchAddMsg:ShowPush:", "HandleBatch:ShowPush:"),
                         [](const auto& param) { return std::string(param.param).substr(0, 11); });

}  // namespace
