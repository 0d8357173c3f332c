// Boots the simulated device, stores the settings profile named by --settings=NAME as the
// user would have left them ("keep" leaves the defaults as an earlier run left them,
// "fresh" empties them; screen profiles in ScreenProfiles.hpp, contact-page ones in
// MemberProfiles.hpp), loads the tweaks the way the device's loader does (so
// the staged Velmute.dylib is really loaded), then runs the tests.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "integration/MemberProfiles.hpp"
#include "integration/ScreenProfiles.hpp"
#include "integration/SimHost.hpp"
#include "objc/AutoreleasePool.hpp"
#include "sim_device.h"

namespace {

void storeProfile(const std::string& profile) {
  if (profile == "keep") {
    return;  // whatever an earlier run left
  }
  sim_defaults_clear();
  if (sim::storeScreenProfile(profile) || sim::storeMemberProfile(profile) || profile == "fresh") {
    return;
  }
  const bool on = profile != "off";
  sim_defaults_set_bool("isFileEnbaleKey", on ? 1 : 0);
  sim_defaults_set_bool("isRoomFiltEnbaleKey", on ? 1 : 0);
  sim_defaults_set_bool("isUserFiltEnbaleKey", on ? 1 : 0);
  sim_defaults_set_bool("isOpenFiltTipsKey", profile == "blocking" ? 1 : 0);
  const char* members[] = {sim::kBlockedMember, "wxid_<b>"};
  const char* rooms[] = {sim::kBlockedRoom};
  const char* users[] = {sim::kBlockedUser};
  sim_defaults_set_string_array("filtRoomUserListArrKey", members, 2);
  sim_defaults_set_string_array("filtRoomListArrKey", rooms, 1);
  sim_defaults_set_string_array("filtUserListArrKey", users, 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (sim_device_boot(VELMUTE_TEST_DEVICE_ROOT, argc, argv) != 0) {
    return 2;
  }
  std::string profile = "blocking";
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--settings=", 11) == 0) {
      profile = argv[i] + 11;
    }
  }
  {
    const objc::AutoreleasePool pool;
    storeProfile(profile);
    const int loaded = sim_load_tweaks(sim_host_bundle_identifier());
    if (loaded != 1) {
      std::fprintf(stderr, "expected the loader to load Velmute, it loaded %d\n", loaded);
      return 2;
    }
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
