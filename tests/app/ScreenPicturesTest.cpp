// Each screen drawn by the WeChat program as a PNG, checked for what only a drawn screen
// gives: the phone's width, one band per row, dark text in the title bar and rows, and a
// switch's green where one is on (not pixel by pixel against a stored picture).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "screenshot/Picture.hpp"

namespace {

using screenshot_test::isDark;
using screenshot_test::isGreen;
using screenshot_test::isGrey;
using screenshot_test::Picture;
using screenshot_test::Rect;

constexpr int kWidth = 750;
constexpr Rect kTitleBar{0, 40, kWidth, 128};
constexpr int kAccessoryLeft = kWidth - 180;

// A device root of its own for `name`, from the staged one.
std::string freshRoot(const std::string& name) {
  const std::string dir = std::string(WECHAT_PICTURE_DIR) + "/" + name;
  const std::string command = "rm -rf '" + dir + "' && mkdir -p '" + dir +
                              "/root' && cp -a '" WECHAT_TEST_DEVICE_ROOT "/Library' '" + dir + "/root/'";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return dir;
}

int run(const std::string& dir, const std::string& args) {
  const std::string command =
      "'" WECHAT_PROGRAM "' --root '" + dir + "/root' " + args + " > '" + dir + "/out.txt' 2>&1";
  return std::system(command.c_str());
}

struct ScreenCase {
  const char* screen;  // as the command line names it
  std::size_t rows;    // rows the table shows
  bool switchOn;       // a switch drawn on (green) in some row
  bool greyAccessory;  // an off switch's outline or a chevron, in grey, in some row
};

class ScreenPicture : public testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenPicture, IsDrawnWithItsRowsTextAndSwitches) {
  const ScreenCase& c = GetParam();
  const std::string dir = freshRoot(c.screen);
  const std::string png = dir + "/screen.png";
  ASSERT_EQ(run(dir, std::string("screenshot ") + c.screen + " --png '" + png + "'"), 0) << dir << "/out.txt";
  Picture picture(png);
  ASSERT_TRUE(picture.loaded()) << png;
  EXPECT_EQ(picture.width(), kWidth);
  const auto rows = picture.rows();
  ASSERT_EQ(rows.size(), c.rows) << png;
  EXPECT_GT(picture.height(), rows.back().bottom) << "the picture ends below its last row";
  EXPECT_GT(picture.count(kTitleBar, isDark), 200) << "a title drawn in the bar";
  int greenRows = 0;
  int greyRows = 0;
  for (const auto& row : rows) {
    EXPECT_GT(picture.count({0, row.top, kAccessoryLeft, row.bottom}, isDark), 100) << "each row's title is drawn";
    const Rect accessory{kAccessoryLeft, row.top, kWidth, row.bottom};
    greenRows += picture.count(accessory, isGreen) > 500 ? 1 : 0;
    greyRows += picture.count(accessory, isGrey) > 50 ? 1 : 0;
  }
  EXPECT_EQ(greenRows > 0, c.switchOn) << png;
  EXPECT_EQ(greyRows > 0, c.greyAccessory) << "off switches and chevrons are grey";
}

// Fresh settings: the host's settings page has plain rows with chevrons and Velmute's entry;
// Velmute's screen four switches off and two list rows; the group picker the three groups,
// none ticked; the contact page the host's rows and switches (no Velmute switch while
// member blocking is off).
INSTANTIATE_TEST_SUITE_P(Screens, ScreenPicture,
                         testing::Values(ScreenCase{"settings", 7, false, true}, ScreenCase{"velmute", 6, false, true},
                                         ScreenCase{"picker", 3, false, false}, ScreenCase{"contact", 4, false, true}),
                         [](const auto& screenCase) { return std::string(screenCase.param.screen); });

// The shell's own screenshot command, on a screen whose switches the stored settings turn on.
TEST(ScreenPictureFromScenario, ShowsAStoredSwitchOnAsGreen) {
  const std::string dir = freshRoot("scenario");
  const std::string png = dir + "/velmute.png";
  std::ofstream(dir + "/pictures.json") << R"({"settings": {"member-blocking": true}, "steps": [
      "open velmute", "screenshot --png )"
                                        << png << R"("]})";
  ASSERT_EQ(run(dir, "run '" + dir + "/pictures.json'"), 0) << dir << "/out.txt";
  Picture picture(png);
  ASSERT_TRUE(picture.loaded());
  const auto rows = picture.rows();
  ASSERT_EQ(rows.size(), 6U);
  EXPECT_GT(picture.count({kAccessoryLeft, rows[0].top, kWidth, rows[0].bottom}, isGreen), 500)
      << "开启消息屏蔽 is drawn on";
  EXPECT_EQ(picture.count({kAccessoryLeft, rows[1].top, kWidth, rows[1].bottom}, isGreen), 0)
      << "开启屏蔽提醒 is drawn off";
}

}  // namespace
