// The simulated device when its storage is full: writes into files under its preferences
// folder fail with ENOSPC and leave nothing there, through write(2) and stdio alike, while
// other files and the same files once there is room again are written as usual.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "sim_device.h"

namespace {

std::string mapped(const char* devicePath) {
  char out[4096];
  return sim_device_map_path(devicePath, out, sizeof out) == 0 ? std::string(out) : std::string();
}

long sizeOf(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
}

struct Outcome {
  bool written;
  int error;  // errno after a failed write
};

// Writes "hello\n" to `path` through stdio, as Foundation writes a property list.
Outcome viaStdio(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) {
    return {false, errno};
  }
  errno = 0;
  const bool put = std::fwrite("hello\n", 1, 6, file) == 6;
  const int putError = errno;
  const bool closed = std::fclose(file) == 0;
  return {put && closed, put ? errno : putError};
}

Outcome viaWrite(const std::string& path) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) {
    return {false, errno};
  }
  errno = 0;
  const bool put = write(fd, "hello\n", 6) == 6;
  const int error = errno;
  close(fd);
  return {put, error};
}

class SimFullDevice : public testing::TestWithParam<Outcome (*)(const std::string&)> {
 protected:
  static void SetUpTestSuite() {
    char folder[] = "/tmp/sim-full-device-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    root_ = folder;
    setenv("SIM_DEVICE_ROOT", root_.c_str(), 1);  // a device without booting one
    ASSERT_EQ(mkdir((root_ + "/var").c_str(), 0755), 0);
    for (const char* sub : {"/var/mobile", "/var/mobile/Library", "/var/mobile/Library/Preferences"}) {
      ASSERT_EQ(mkdir((root_ + sub).c_str(), 0755), 0);
    }
  }
  static void TearDownTestSuite() {
    (void)sim_device_set_full(0);
    (void)std::system(("rm -rf '" + root_ + "'").c_str());
  }

  static std::string root_;
};
std::string SimFullDevice::root_;

TEST_P(SimFullDevice, RefusesWritesUnderThePreferencesFolderOnly) {
  const auto writeTo = GetParam();
  const std::string preference = mapped("/var/mobile/Library/Preferences/WeChat.plist");
  const std::string elsewhere = mapped("/var/mobile/Library/other.txt");
  ASSERT_EQ(sim_device_set_full(1), 0);
  EXPECT_EQ(sim_device_is_full(), 1);
  const Outcome refused = writeTo(preference);
  EXPECT_FALSE(refused.written);
  EXPECT_EQ(refused.error, ENOSPC);
  EXPECT_EQ(sizeOf(preference), 0) << "nothing of it reaches the file";
  EXPECT_TRUE(writeTo(elsewhere).written);
  EXPECT_EQ(sizeOf(elsewhere), 6);
  EXPECT_GE(sizeOf(root_ + "/.full"), 0) << "kept in the root, for a relaunched process";

  ASSERT_EQ(sim_device_set_full(0), 0);
  EXPECT_EQ(sim_device_is_full(), 0);
  EXPECT_TRUE(writeTo(preference).written);
  EXPECT_EQ(sizeOf(preference), 6);
  EXPECT_EQ(sizeOf(root_ + "/.full"), -1);
}

INSTANTIATE_TEST_SUITE_P(Writes, SimFullDevice, testing::Values(&viaStdio, &viaWrite),
                         [](const auto& param) { return param.index == 0 ? "Stdio" : "Write"; });

}  // namespace
