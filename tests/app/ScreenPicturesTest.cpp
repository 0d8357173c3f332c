// Each screen drawn by the WeChat program as a PNG, checked for what only a drawn screen
// gives: the phone's width, one band per row, dark text in the title bar and rows, and a
// switch's green where one is on (not pixel by pixel against a stored picture).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "screenshot/Picture.hpp"

namespace {

using screenshot_test::isBlue;
using screenshot_test::isDark;
using screenshot_test::isGreen;
using screenshot_test::isGrey;
using screenshot_test::isRed;
using screenshot_test::isWhite;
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
  const char* name;
  const char* screen;  // as the command line names it, with the options it needs before
  std::size_t rows;    // rows the table shows
  bool switchOn;       // a switch drawn on (green) in some row
  bool greyAccessory;  // an off switch's outline or a chevron, in grey, in some row
};

class ScreenPicture : public testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenPicture, IsDrawnWithItsRowsTextAndSwitches) {
  const ScreenCase& c = GetParam();
  const std::string dir = freshRoot(c.name);
  const std::string png = dir + "/screen.png";
  const std::string screen = c.screen;
  const std::size_t options = screen.rfind("--", 0) == 0 ? screen.find(' ') + 1 : 0;
  ASSERT_EQ(run(dir, screen.substr(0, options) + "screenshot " + screen.substr(options) + " --png '" + png + "'"), 0)
      << dir << "/out.txt";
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
// Velmute's screen four switches off and two list rows, then the keyword stage's switch and
// row, the backup section's two rows (and no count while no stage is on); the group picker the three groups
// and the friend picker the six friends, none ticked; the plugin manager's list Velmute's
// row with its chevron; Alice's contact page the host's rows and switches (no Velmute switch
// while member blocking is off).
INSTANTIATE_TEST_SUITE_P(Screens, ScreenPicture,
                         testing::Values(ScreenCase{"settings", "settings", 7, false, true},
                                         ScreenCase{"velmute", "velmute", 10, false, true},
                                         ScreenCase{"picker", "picker", 3, false, false},
                                         ScreenCase{"picker_rooms", "picker rooms", 3, false, false},
                                         ScreenCase{"picker_users", "picker users", 6, false, false},
                                         ScreenCase{"plugins", "--plugin-manager plugins", 1, false, true},
                                         ScreenCase{"contact", "contact Alice", 4, false, true}),
                         [](const auto& screenCase) { return std::string(screenCase.param.name); });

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
  ASSERT_EQ(rows.size(), 11U) << "the six, the keyword stage's two, the backup's two and the member stage's count";
  EXPECT_GT(picture.count({kAccessoryLeft, rows[0].top, kWidth, rows[0].bottom}, isGreen), 500)
      << "开启消息屏蔽 is drawn on";
  EXPECT_EQ(picture.count({kAccessoryLeft, rows[1].top, kWidth, rows[1].bottom}, isGreen), 0)
      << "开启屏蔽提醒 is drawn off";
}

// Each list's picker opens with the stored list ticked: a check mark in that row alone.
TEST(ScreenPictureFromScenario, EachPickerTicksItsStoredList) {
  struct PickerCase {
    const char* screen;
    const char* settings;
    std::size_t rows;
    std::size_t ticked;
  };
  const PickerCase cases[] = {{"picker rooms", R"({"room-list": ["Deals & Coupons"]})", 3, 1},
                              {"picker users", R"({"user-list": ["李雷"]})", 6, 4}};
  for (const PickerCase& c : cases) {
    SCOPED_TRACE(c.screen);
    const std::string dir = freshRoot("ticked");
    const std::string png = dir + "/picker.png";
    std::ofstream(dir + "/picker.json") << R"({"settings": )" << c.settings << R"(, "steps": ["screenshot )" << c.screen
                                        << " --png " << png << R"("]})";
    ASSERT_EQ(run(dir, "run '" + dir + "/picker.json'"), 0) << dir << "/out.txt";
    Picture picture(png);
    ASSERT_TRUE(picture.loaded());
    const auto rows = picture.rows();
    ASSERT_EQ(rows.size(), c.rows);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const bool marked = picture.count({kAccessoryLeft, rows[i].top, kWidth, rows[i].bottom}, isBlue) > 50;
      EXPECT_EQ(marked, i == c.ticked) << "row " << i;
    }
  }
}

// A person's page and a group chat's page with their stages on: each switch of ours drawn in
// its row of the first section, green exactly where its list holds the page's user name.
TEST(ScreenPictureFromScenario, ContactPagesDrawTheirListSwitches) {
  struct PageCase {
    const char* folder;
    const char* name;
    const char* settings;
    std::size_t rows;
    std::size_t greenRow;  // the one switch drawn on
  };
  // 设置备注和标签, 屏蔽此人消息 (off), 屏蔽此人私聊 (on), 限时屏蔽, then the host's three rows.
  // 群聊名称, 屏蔽此群消息 (on), 限时屏蔽, then the host's two switches, off.
  const PageCase cases[] = {{"contact_person_switches", R"(\"Promo Bot\")",
                             R"({"member-blocking": true, "user-blocking": true, "user-list": ["Promo Bot"]})", 7, 2},
                            {"contact_group_switches", R"(\"Deals & Coupons\")",
                             R"({"room-blocking": true, "room-list": ["Deals & Coupons"]})", 5, 1}};
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = freshRoot(c.folder);
    const std::string png = dir + "/contact.png";
    std::ofstream(dir + "/contact.json") << R"({"settings": )" << c.settings << R"(, "steps": ["screenshot contact )"
                                         << c.name << " --png " << png << R"("]})";
    ASSERT_EQ(run(dir, "run '" + dir + "/contact.json'"), 0) << dir << "/out.txt";
    Picture picture(png);
    ASSERT_TRUE(picture.loaded());
    const auto rows = picture.rows();
    ASSERT_EQ(rows.size(), c.rows);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      EXPECT_GT(picture.count({0, rows[i].top, kAccessoryLeft, rows[i].bottom}, isDark), 100) << "row " << i;
      const bool green = picture.count({kAccessoryLeft, rows[i].top, kWidth, rows[i].bottom}, isGreen) > 500;
      EXPECT_EQ(green, i == c.greenRow) << "row " << i;
    }
  }
}

// A group chat after a batch in which a blocked member spoke twice, with reminders on: the
// picture shows what reached the host, the other members' two messages, with a notice with
// its red line for each dropped one between them, and nothing of the dropped messages.
TEST(ChatPicture, ShowsWhatReachedTheHostAndARedNoticePerDroppedMessage) {
  const std::string dir = freshRoot("chat");
  const std::string png = dir + "/chat.png";
  std::ofstream(dir + "/chat.json")
      << R"({"settings": {"member-blocking": true, "notices": true, "member-list": ["Bob"]}, "steps": [
      "batch Family Alice: 晚上一起吃饭吗？ | Family Bob: 我也来 | Family Carol: 好的 | Family Bob: 在吗",
      {"expect": {"chat": "Family", "reached": ["晚上一起吃饭吗？", "好的"], "dropped": ["我也来", "在吗"]}},
      "screenshot chat Family --png )"
      << png << R"("]})";
  ASSERT_EQ(run(dir, "run '" + dir + "/chat.json'"), 0) << dir << "/out.txt";
  Picture picture(png);
  ASSERT_TRUE(picture.loaded());
  EXPECT_EQ(picture.width(), kWidth);
  EXPECT_GT(picture.count(kTitleBar, isDark), 200) << "the chat's name in the bar";
  const Rect below{0, kTitleBar.bottom + 2, kWidth, picture.height()};
  const auto bubbles = picture.bands({130, below.top, 140, below.bottom}, isWhite, 0);
  const auto notices = picture.bands(below, isRed, 4);
  ASSERT_EQ(bubbles.size(), 2U) << "two messages reached the host";
  ASSERT_EQ(notices.size(), 2U) << "two were dropped, each leaving a notice";
  // In the order they came: a message, the notice for Bob's, the next message, the notice.
  EXPECT_LT(bubbles[0].bottom, notices[0].top);
  EXPECT_LT(notices[0].bottom, bubbles[1].top);
  EXPECT_LT(bubbles[1].bottom, notices[1].top);
  for (const auto& notice : notices) {
    const Rect red = picture.extent({0, notice.top, kWidth, notice.bottom}, isRed);
    EXPECT_NEAR((red.left + red.right) / 2, kWidth / 2, 8) << "a notice is centred";
  }
}

}  // namespace

namespace {

// The keyword list screen and its two alerts, drawn by the shell's screenshot of the top
// screen: the list's rows; an alert as a white box in the screen's middle over the dimmed
// screen, with its title and typed text in black, its buttons in the tint, a destructive
// button in red.
TEST(KeywordPictures, TheListAndItsAlertsAreDrawn) {
  const std::string dir = freshRoot("keywords");
  std::ofstream(dir + "/keywords.json") << R"({"steps": [
      "open velmute", "tap 已屏蔽关键词", "tap 添加关键词", "type 代购", "tap 添加",
      "screenshot --png )" << dir << R"(/list.png",
      "tap 添加关键词", "type 优惠券", "screenshot --png )"
                                        << dir << R"(/add.png", "tap 取消",
      "tap 代购", "screenshot --png )" << dir
                                        << R"(/remove.png"]})";
  ASSERT_EQ(run(dir, "run '" + dir + "/keywords.json'"), 0) << dir << "/out.txt";

  Picture list(dir + "/list.png");
  ASSERT_TRUE(list.loaded());
  EXPECT_EQ(list.rows().size(), 2U) << "the add row and the one keyword";

  struct AlertCase {
    const char* file;
    bool red;  // a destructive button
  };
  for (const AlertCase& c : {AlertCase{"add.png", false}, AlertCase{"remove.png", true}}) {
    SCOPED_TRACE(c.file);
    Picture picture(dir + "/" + c.file);
    ASSERT_TRUE(picture.loaded());
    EXPECT_EQ(picture.width(), kWidth);
    EXPECT_GE(picture.height(), 1334) << "at least a screen's height";
    EXPECT_TRUE(picture.rows().empty()) << "the screen below is dimmed";
    const Rect box = picture.extent({0, kTitleBar.bottom, kWidth, picture.height()}, isWhite);
    EXPECT_NEAR(box.right - box.left, 540, 4) << "270 points wide";
    EXPECT_NEAR((box.left + box.right) / 2, kWidth / 2, 2) << "centred";
    EXPECT_NEAR((box.top + box.bottom) / 2, 1334 / 2, 4) << "in the screen's middle";
    EXPECT_GT(picture.count(box, isDark), 300) << "the title and the text";
    EXPECT_GT(picture.count(box, isBlue), 300) << "the buttons in the tint";
    EXPECT_EQ(picture.count(box, isRed) > 100, c.red);
  }
}

// The timed block's action sheet, drawn as the phone draws one: not a box in the middle but
// white panels at the bottom of the screen, 8 points from its sides and bottom, the title
// in grey over the five durations in the tint, and 取消 apart in a panel of its own below.
TEST(SheetPicture, TheDurationSheetRisesFromTheBottomWithCancelApart) {
  const std::string dir = freshRoot("sheet");
  std::ofstream(dir + "/sheet.json") << R"({"settings": {"user-blocking": true, "user-list": ["Promo Bot"]}, "steps": [
      "contact \"Promo Bot\"", "tap 限时屏蔽",
      {"expect": {"screen": ["sheet: 屏蔽多久？"]}},
      "screenshot --png )" << dir << R"(/sheet.png"]})";
  ASSERT_EQ(run(dir, "run '" + dir + "/sheet.json'"), 0) << dir << "/out.txt";
  Picture picture(dir + "/sheet.png");
  ASSERT_TRUE(picture.loaded());
  EXPECT_EQ(picture.width(), kWidth);
  ASSERT_EQ(picture.height(), 1334) << "the page is shorter than a screen";
  EXPECT_TRUE(picture.rows().empty()) << "the page below is dimmed";

  // Down a column inside the panels' left edge, clear of their text and rounded corners.
  const auto panels = picture.bands({40, 0, 44, picture.height()}, isWhite, 2);
  ASSERT_EQ(panels.size(), 2U) << "the durations' panel and the cancel panel";
  const auto& durations = panels[0];
  const auto& cancel = panels[1];
  EXPECT_NEAR(cancel.bottom, 1334 - 16, 2) << "8 points above the screen's bottom";
  EXPECT_NEAR(cancel.bottom - cancel.top, 114, 2) << "one button, 57 points";
  EXPECT_NEAR(cancel.top - durations.bottom, 16, 2) << "8 points apart";
  EXPECT_GT(durations.bottom - durations.top, 5 * 114) << "the title over five buttons";
  EXPECT_GT(durations.top, 1334 / 3) << "in the screen's lower part";
  for (const auto& band : panels) {
    const Rect panel = picture.extent({0, band.top, kWidth, band.bottom}, isWhite);
    EXPECT_NEAR(panel.left, 16, 2);
    EXPECT_NEAR(panel.right, kWidth - 16, 2);
    EXPECT_GT(picture.count(panel, isBlue), 300) << "buttons in the tint";
  }
  EXPECT_GT(picture.count({0, durations.top, kWidth, durations.top + 80}, isGrey), 100) << "the grey title on top";
}

}  // namespace
