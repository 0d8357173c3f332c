// The settings screen's additions and the keyword list screen as a user meets them: drawn by
// the simulated device, rows tapped and switches flipped by title. Profile "keywords"
// (KeywordProfiles.hpp): every stage on, one entry on each list, four keywords stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "integration/ScreenDriver.hpp"
#include "integration/SimHost.hpp"
#include "objc/AutoreleasePool.hpp"
#include "sim_ui.h"

namespace {

using sim::drawnLines;
using sim::lineIndex;
using sim::MessageFields;

void deliver(const std::vector<MessageFields>& specs) {
  const objc::AutoreleasePool pool;
  std::vector<id> messages;
  for (const MessageFields& s : specs) {
    messages.push_back(sim::message(s));
  }
  const objc::StrongRef handler = sim::newSyncHandler();
  sim::setPending(handler.get(), sim::arrayOf(messages));
  EXPECT_TRUE(sim::runEntryPoint(handler.get(), "BatchAddMsg:ShowPush:", true, false));
}

// The last section's lines as drawn, from its header to its footer.
std::vector<std::string> countLines() {
  const std::vector<std::string> lines = drawnLines();
  const std::size_t header = lineIndex(lines, "# 屏蔽统计");
  return header < lines.size() ? std::vector<std::string>(lines.begin() + static_cast<long>(header), lines.end())
                               : std::vector<std::string>{};
}

std::vector<std::string> countsShowing(const std::vector<std::string>& rows) {
  std::vector<std::string> lines{"# 屏蔽统计"};
  lines.insert(lines.end(), rows.begin(), rows.end());
  lines.emplace_back("  ~ 本次启动微信以来，每项已开启的屏蔽拦下的消息数；点击一行可刷新");
  return lines;
}

TEST(KeywordScreen, TheCountsAreReadWhenTheScreenOpensOrReloads) {
  sim::openScreen();
  EXPECT_EQ(countLines(), countsShowing({"  群聊  0 条", "  私聊  0 条", "  群成员  0 条", "  关键词  0 条"}));
  // Two batches: each stage drops something; what a list drops is not counted again for a
  // keyword it holds.
  deliver({{sim::kBlockedRoom, "carol:\nhi"}, {sim::kBlockedRoom, "carol:\nVIP"}, {"alice", "lunch?"}});
  deliver({{sim::kOtherGroup, "spammer:\nhi"},
           {sim::kBlockedUser, "vip"},
           {"alice", "get VIP now"},
           {sim::kOtherGroup, "carol:\n加微信"},
           {"alice", "(an image)", 3}});
  EXPECT_EQ(countLines(), countsShowing({"  群聊  0 条", "  私聊  0 条", "  群成员  0 条", "  关键词  0 条"}))
      << "the screen shows what it read when it opened";
  ASSERT_EQ(sim_ui_tap("群成员"), SIM_UI_OK) << "a count row reads them again";
  EXPECT_EQ(countLines(), countsShowing({"  群聊  2 条", "  私聊  1 条", "  群成员  1 条", "  关键词  2 条"}));

  // A stage switched off leaves the section when the screen opens again; its count goes on
  // when it is on again, as the host app has not restarted.
  ASSERT_EQ(sim_ui_flip("开启群消息屏蔽"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_flip("开启关键词屏蔽"), SIM_UI_OK);
  deliver({{sim::kBlockedRoom, "carol:\nhi"}, {sim::kBlockedUser, "hi"}});
  sim::openScreen();
  EXPECT_EQ(countLines(), countsShowing({"  私聊  2 条", "  群成员  1 条"}));
  ASSERT_EQ(sim_ui_flip("开启群消息屏蔽"), SIM_UI_OK);
  sim::openScreen();
  EXPECT_EQ(countLines(), countsShowing({"  群聊  2 条", "  私聊  2 条", "  群成员  1 条"}));
}

}  // namespace
