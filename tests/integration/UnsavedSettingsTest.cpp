// A change the user defaults cannot save, as on a full disk: the device's defaults folder is
// a file until the test puts a folder back. The change holds for the run, the log says so once, and the next change
// that can be saved saves it too; a fresh run of the host shows only what was saved.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

#include "integration/ScreenDriver.hpp"
#include "integration/SimHost.hpp"
#include "integration/StandardErrorCapture.hpp"
#include "objc/AutoreleasePool.hpp"
#include "sim_device.h"
#include "sim_ui.h"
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

}  // namespace
