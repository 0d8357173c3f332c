// A change the user defaults cannot save: where the device's defaults folder is a file until
// the test puts a folder back (UnsavedSettings), and on a full device, where Foundation says
// it synchronized but nothing reached the file (FullDisk). The change holds for the run, the
// log says so once, Velmute's screen says so while it lasts, and the next change that can be
// saved saves it too; a fresh run of the host shows only what was saved.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "integration/ScreenDriver.hpp"
#include "integration/SimHost.hpp"
#include "integration/StandardErrorCapture.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"
#include "sim_device.h"
#include "sim_ui.h"
#include "sim_ui_alert.h"
#include "support/ChildProcess.hpp"

namespace {

constexpr const char* kNotSavedLine =
    "Velmute: settings not saved: the user defaults could not be written; the change holds until the app quits and "
    "is written again with the next change";

std::string devicePath(const char* path) {
  std::vector<char> mapped(4096);
  return sim_device_map_path(path, mapped.data(), mapped.size()) == 0 ? std::string(mapped.data()) : std::string();
}

// Where the device keeps the user defaults. The test starts with a file there (put there by
// the unwritable_defaults fixture before this process started, as Foundation decides then
// whether it can write), and puts an empty folder back in its place.
std::string defaultsFolder() { return devicePath("/var/mobile/Library/Preferences"); }

bool isFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool makeDefaultsWritable() {
  const std::string folder = defaultsFolder();
  return std::remove(folder.c_str()) == 0 && mkdir(folder.c_str(), 0755) == 0;
}

// The settings screen's lines as a fresh run of the host draws it from the stored settings.
std::vector<std::string> drawnByAFreshRun() {
  const auto child = testing_support::runSelf(
      {"--settings=keep", std::string("--root=") + sim_device_root(), "--gtest_filter=ScreenChild.Draws"});
  std::vector<std::string> lines;
  std::size_t at = child.output.find("<<<\n");
  const std::size_t end = child.output.find(">>>\n");
  if (at == std::string::npos || end == std::string::npos) {
    return {"child failed: " + child.output};
  }
  for (at += 4; at < end;) {
    const std::size_t next = child.output.find('\n', at);
    lines.push_back(child.output.substr(at, next - at));
    at = next + 1;
  }
  return lines;
}

std::vector<std::string> flipping(const std::vector<const char*>& titles) {
  std::string log;
  sim::capturingStandardError(
      [&] {
        for (const char* title : titles) {
          EXPECT_EQ(sim_ui_flip(title), SIM_UI_OK) << title;
        }
        return 0;
      },
      log);
  return sim::velmuteLines(log);
}

bool shown(const std::vector<std::string>& lines, const char* line) { return sim::countLines(lines, line) == 1; }

// The line Velmute's screen shows, last, while a change is not stored.
constexpr const char* kUnsavedNotice = "  ~ 有更改未能保存，重启微信后将失效；再次更改设置或重新打开本页时会重试保存";

bool saysUnsaved() { return shown(sim::drawnLines(), kUnsavedNotice); }

// Adds a keyword through the keyword screen and comes back to Velmute's screen; what the
// library logged meanwhile.
std::vector<std::string> addingKeyword(const char* keyword) {
  std::string log;
  sim::capturingStandardError(
      [&] {
        EXPECT_EQ(sim_ui_tap("已屏蔽关键词"), SIM_UI_OK);
        EXPECT_EQ(sim_ui_tap("添加关键词"), SIM_UI_OK);
        EXPECT_EQ(sim_ui_type(keyword), SIM_UI_OK);
        EXPECT_EQ(sim_ui_tap("添加"), SIM_UI_OK);
        EXPECT_EQ(sim_ui_back(), SIM_UI_OK);
        return 0;
      },
      log);
  return sim::velmuteLines(log);
}

// Delivers one private message from alice; what reached the host in her chat.
std::vector<std::string> aliceSends(const char* text) {
  const objc::AutoreleasePool pool;
  sim::resetMessages();
  const objc::StrongRef handler = sim::newSyncHandler();
  sim::setPending(handler.get(), sim::arrayOf({sim::message({"alice", text})}));
  EXPECT_TRUE(sim::runEntryPoint(handler.get(), "BatchAddMsg:ShowPush:", true, false));
  return sim::received("alice");
}

TEST(UnsavedSettings, AChangeThatCannotBeSavedHoldsForTheRunAndIsSavedWithTheNextChange) {
  ASSERT_FALSE(isFolder(defaultsFolder())) << "run through ctest, which puts a file where the defaults folder is";
  // This run's profile: every switch off, one group on the room list.
  sim::openScreen();
  EXPECT_EQ(flipping({"开启群消息屏蔽", "开启私聊消息屏蔽"}), (std::vector<std::string>{kNotSavedLine}))
      << "one line when saving starts to fail, not one a change";
  EXPECT_TRUE(shown(sim::drawnLines(), "  开启群消息屏蔽  [on]")) << sim::drawn();
  EXPECT_TRUE(shown(sim::drawnLines(), "  开启私聊消息屏蔽  [on]")) << sim::drawn();
  {
    // This run blocks by it.
    const objc::AutoreleasePool pool;
    sim::resetMessages();
    const objc::StrongRef handler = sim::newSyncHandler();
    sim::setPending(handler.get(),
                    sim::arrayOf({sim::message({sim::kBlockedRoom, "a:1"}), sim::message({"alice", "2"})}));
    EXPECT_TRUE(sim::runEntryPoint(handler.get(), "BatchAddMsg:ShowPush:", true, false));
    EXPECT_EQ(sim::received(sim::kBlockedRoom), std::vector<std::string>{});
    EXPECT_EQ(sim::received("alice"), std::vector<std::string>{"2"});
  }

  // With the folder back (empty), a relaunch would find nothing saved.
  ASSERT_TRUE(makeDefaultsWritable());
  const std::vector<std::string> relaunched = drawnByAFreshRun();
  EXPECT_TRUE(shown(relaunched, "  开启群消息屏蔽  [off]")) << relaunched.front();
  EXPECT_TRUE(shown(relaunched, "  开启私聊消息屏蔽  [off]"));

  // The next change is saved, and with it the two that were not.
  EXPECT_EQ(flipping({"开启屏蔽提醒"}), std::vector<std::string>{});
  const std::vector<std::string> saved = drawnByAFreshRun();
  EXPECT_TRUE(shown(saved, "  开启群消息屏蔽  [on]")) << saved.front();
  EXPECT_TRUE(shown(saved, "  开启私聊消息屏蔽  [on]"));
  EXPECT_TRUE(shown(saved, "  开启屏蔽提醒  [on]"));
  EXPECT_TRUE(shown(saved, "  开启消息屏蔽  [off]"));
}

// The device's storage fills up: Foundation logs that it could not write its file, yet its
// synchronize answers YES. The library reads the file back, so it knows.
class FullDisk : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(sim_device_set_full(0), 0); }
  void TearDown() override { EXPECT_EQ(sim_device_set_full(0), 0); }
};

TEST_F(FullDisk, ChangesHoldForTheRunAreSaidOnScreenAndAreSavedOnceThereIsRoom) {
  // This run's profile: every switch off, no keywords.
  sim::openScreen();
  EXPECT_EQ(flipping({"开启群消息屏蔽"}), std::vector<std::string>{}) << "room left: saved";
  EXPECT_FALSE(saysUnsaved()) << sim::drawn();

  ASSERT_EQ(sim_device_set_full(1), 0);
  EXPECT_EQ(flipping({"开启关键词屏蔽"}), (std::vector<std::string>{kNotSavedLine}));
  EXPECT_EQ(addingKeyword("代购"), std::vector<std::string>{}) << "one line when saving starts to fail";
  EXPECT_TRUE(shown(sim::drawnLines(), "  开启关键词屏蔽  [on]")) << sim::drawn();
  EXPECT_TRUE(shown(sim::drawnLines(), "  已屏蔽关键词  1 个 >")) << sim::drawn();
  EXPECT_TRUE(saysUnsaved()) << sim::drawn();
  EXPECT_EQ(sim::drawnLines().back(), kUnsavedNotice) << "after everything else on the screen";
  EXPECT_EQ(aliceSends("正品代购"), std::vector<std::string>{}) << "in force for this run";

  // A relaunch would find neither; reopening the screen on the full device saves nothing.
  std::vector<std::string> relaunched = drawnByAFreshRun();
  EXPECT_TRUE(shown(relaunched, "  开启关键词屏蔽  [off]")) << relaunched.front();
  EXPECT_TRUE(shown(relaunched, "  已屏蔽关键词  未设置 >"));
  EXPECT_TRUE(shown(relaunched, "  开启群消息屏蔽  [on]"));
  EXPECT_FALSE(shown(relaunched, kUnsavedNotice));
  std::string log;
  sim::capturingStandardError(
      [] {
        sim::openScreen();
        return 0;
      },
      log);
  EXPECT_EQ(sim::velmuteLines(log), std::vector<std::string>{});
  EXPECT_TRUE(saysUnsaved()) << sim::drawn();

  // With room again, the next change saves the earlier ones too.
  ASSERT_EQ(sim_device_set_full(0), 0);
  EXPECT_EQ(flipping({"开启屏蔽提醒"}), std::vector<std::string>{});
  EXPECT_FALSE(saysUnsaved()) << sim::drawn();
  const std::vector<std::string> saved = drawnByAFreshRun();
  EXPECT_TRUE(shown(saved, "  开启关键词屏蔽  [on]")) << saved.front();
  EXPECT_TRUE(shown(saved, "  已屏蔽关键词  1 个 >"));
  EXPECT_TRUE(shown(saved, "  开启屏蔽提醒  [on]"));

  // Full again: a change waits; the screen opened once there is room saves it.
  ASSERT_EQ(sim_device_set_full(1), 0);
  EXPECT_EQ(flipping({"开启私聊消息屏蔽"}), (std::vector<std::string>{kNotSavedLine}));
  ASSERT_EQ(sim_device_set_full(0), 0);
  sim::openScreen();
  EXPECT_FALSE(saysUnsaved()) << sim::drawn();
  relaunched = drawnByAFreshRun();
  EXPECT_TRUE(shown(relaunched, "  开启私聊消息屏蔽  [on]")) << relaunched.front();
}

}  // namespace
