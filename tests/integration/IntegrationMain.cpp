// Boots the simulated device, stores the settings profile named by --settings=NAME as the
// user would have left them ("keep" leaves the defaults as an earlier run left them,
// "fresh" empties them, "blocking+keywords" is "blocking" with the keyword stage on and
// kKeywords listed; screen profiles in ScreenProfiles.hpp, contact-page ones in
// MemberProfiles.hpp, the keyword one in KeywordProfiles.hpp), installs the plugin manager where
// --plugin-manager=classic or =rootless says (into the root given by --root=DIR), loads the tweaks the way the device's
// loader does (so the staged Velmute.dylib is really loaded), keeps what the library logged
// while loading, then runs the tests.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "integration/KeywordProfiles.hpp"
#include "integration/MemberProfiles.hpp"
#include "integration/ScreenProfiles.hpp"
#include "integration/SimHost.hpp"
#include "integration/StandardErrorCapture.hpp"
#include "objc/AutoreleasePool.hpp"
#include "sim_device.h"
#include "sim_ui.h"

namespace {

std::string capturedLoadLog;
std::string pluginManager = "none";

void storeProfile(const std::string& profile) {
  if (profile == "keep") {
    return;  // whatever an earlier run left
  }
  sim_defaults_clear();
  if (sim::storeScreenProfile(profile) || sim::storeMemberProfile(profile) || sim::storeKeywordProfile(profile) ||
      profile == "fresh") {
    return;
  }
  const bool on = profile != "off";
  const bool keywords = profile == "blocking+keywords";
  sim_defaults_set_bool("isFileEnbaleKey", on ? 1 : 0);
  sim_defaults_set_bool("isRoomFiltEnbaleKey", on ? 1 : 0);
  sim_defaults_set_bool("isUserFiltEnbaleKey", on ? 1 : 0);
  sim_defaults_set_bool("isOpenFiltTipsKey", profile == "blocking" || keywords ? 1 : 0);
  const char* members[] = {sim::kBlockedMember, "wxid_<b>"};
  const char* rooms[] = {sim::kBlockedRoom};
  const char* users[] = {sim::kBlockedUser};
  sim_defaults_set_string_array("filtRoomUserListArrKey", members, 2);
  sim_defaults_set_string_array("filtRoomListArrKey", rooms, 1);
  sim_defaults_set_string_array("filtUserListArrKey", users, 1);
  if (keywords) {
    sim_defaults_set_bool("VelmuteKeywordBlocking", 1);
    sim_defaults_set_string_array("VelmuteKeywordList", sim::kKeywords, std::size(sim::kKeywords));
  }
}

bool pluginManagerPresent() {
  for (const char* devicePath : {"/Library/MobileSubstrate/DynamicLibraries/wcplugins.dylib",
                                 "/var/jb/Library/MobileSubstrate/DynamicLibraries/wcplugins.dylib"}) {
    char path[4096];
    if (sim_device_map_path(devicePath, path, sizeof path) == 0 && access(path, F_OK) == 0) {
      return true;
    }
  }
  return false;
}

std::string_view optionValue(const char* arg, std::string_view name) {
  const std::string_view text(arg);
  return text.starts_with(name) ? text.substr(name.size()) : std::string_view{};
}

}  // namespace

namespace sim {

std::vector<std::string> loadLogLines() { return velmuteLines(capturedLoadLog); }

std::string pluginManagerLayout() { return pluginManager; }

}  // namespace sim

int main(int argc, char** argv) {
  // A run started by another test's process (a relaunch) boots the device its parent booted.
  const char* parentRoot = std::getenv("SIM_DEVICE_ROOT");
  std::string root = parentRoot != nullptr ? parentRoot : VELMUTE_TEST_DEVICE_ROOT;
  std::string profile = "blocking";
  for (int i = 1; i < argc; ++i) {
    if (auto settings = optionValue(argv[i], "--settings="); !settings.empty()) {
      profile = settings;
    } else if (auto dir = optionValue(argv[i], "--root="); !dir.empty()) {
      root = dir;
    } else if (auto layout = optionValue(argv[i], "--plugin-manager="); !layout.empty()) {
      pluginManager = layout;
    }
  }
  if (sim_device_boot(root.c_str(), argc, argv) != 0) {
    return 2;
  }
  {
    const objc::AutoreleasePool pool;
    storeProfile(profile);
    if (pluginManager == "none" && pluginManagerPresent()) {
      std::fprintf(stderr, "the device root %s has a plugin manager, the tests expect none\n", root.c_str());
      return 2;
    }
    if (pluginManager != "none" &&
        sim_ui_install_plugin_manager_under(pluginManager == "rootless" ? "/var/jb" : "") != 0) {
      std::fprintf(stderr, "could not install the plugin manager (%s)\n", pluginManager.c_str());
      return 2;
    }
    const int loaded =
        sim::capturingStandardError([] { return sim_load_tweaks(sim_host_bundle_identifier()); }, capturedLoadLog);
    if (loaded != 1) {
      std::fprintf(stderr, "expected the loader to load Velmute, it loaded %d\n", loaded);
      return 2;
    }
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
