// Screens drawn as PNGs, checked by what a person would see in them: the picture's size,
// the table's rows, and pixels that only a drawn switch, mark or text gives.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"
#include "screenshot/Picture.hpp"
#include "sim_screenshot.h"

namespace {

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

using screenshot_test::Band;
using screenshot_test::isBlue;
using screenshot_test::isDark;
using screenshot_test::isGreen;
using screenshot_test::isGrey;
using screenshot_test::isInk;
using screenshot_test::isRed;
using screenshot_test::isWhite;
using screenshot_test::Picture;
using screenshot_test::Rect;

constexpr int kWidth = 750;
constexpr int kRowPixels = 88;
// Where the right-hand accessory (switch, chevron, check mark) sits: the last 90 points.
constexpr int kAccessoryLeft = kWidth - 180;
// The navigation bar, below the status bar.
constexpr Rect kTitleBar{0, 40, kWidth, 128};

// Models come as JSON, read by Foundation into the NSDictionary the renderer takes.
id model(std::string_view json) {
  id data = objc::send<id>(objc::cls<"NSData">(), objc::sel<"dataWithBytes:length:">(),
                           static_cast<const void*>(json.data()), static_cast<objc::NSUInteger>(json.size()));
  id object = objc::send<id>(objc::cls<"NSJSONSerialization">(), objc::sel<"JSONObjectWithData:options:error:">(), data,
                             objc::NSUInteger{0}, static_cast<id*>(nullptr));
  EXPECT_NE(object, nullptr) << json;
  return object;
}

std::string outputPath(const std::string& name) { return std::string(VELMUTE_SCREENSHOT_DIR) + "/" + name + ".png"; }

bool exists(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0;
}

// Renders and keeps the picture in the build folder, for a person to look at.
std::string render(std::string_view json, const std::string& name) {
  const std::string path = outputPath(name);
  const int code = sim_screenshot_png(model(json), path.c_str());
  EXPECT_EQ(code, SIM_SCREENSHOT_OK) << sim_screenshot_error();
  return path;
}

const char* const kLongFooter =
    "开启后，被屏蔽的群成员在任何群聊里发出的消息都不会显示，"
    "群里会留下一条提示，说明有一条消息已被屏蔽。\n"
    "关闭后消息照常显示。屏蔽名单保存在本机，卸载后自动清除，不会上传到服务器，也不会通知对方。";

// A settings-like screen: a switch on, a value row with a chevron, a switch off under a
// long footer.
const std::string kSettings = std::string(R"({
  "title": "消息屏蔽", "back": "设置",
  "sections": [
    {"header": "群聊", "rows": [
      {"title": "屏蔽群消息", "kind": "switch", "on": true},
      {"title": "屏蔽的群聊", "kind": "value", "right": "3 个", "disclosure": true}]},
    {"rows": [{"title": "群成员屏蔽提示", "kind": "switch", "on": false}],
     "footer": ")") + kLongFooter +
                              R"("}]})";

const char* const kPicker = R"({
  "title": "选择群聊", "back": "取消", "right": "完成",
  "sections": [
    {"header": "群聊", "rows": [
      {"title": "工作群", "kind": "check", "checked": true},
      {"title": "家人", "kind": "check", "checked": false},
      {"title": "Weekend hiking", "kind": "check", "checked": true}]}]})";

class Screenshot : public testing::Test {
 protected:
  objc::AutoreleasePool pool_;
};

Rect accessoryOf(Band row) { return {kAccessoryLeft, row.top, kWidth - 20, row.bottom}; }
Rect titleOf(Band row) { return {20, row.top, kWidth / 2, row.bottom}; }

TEST_F(Screenshot, SettingsScreenShowsItsRowsSwitchesAndValues) {
  Picture picture(render(kSettings, "settings"));
  ASSERT_TRUE(picture.loaded());
  EXPECT_EQ(picture.width(), kWidth);

  const auto rows = picture.rows();
  ASSERT_EQ(rows.size(), 3U);
  for (Band row : rows) {
    EXPECT_NEAR(row.bottom - row.top, kRowPixels, 1);
    EXPECT_GT(picture.count(titleOf(row), isDark), 100) << "row title at y " << row.top;
  }

  // On: a green pill whose right end holds the white knob.
  const Rect on = picture.extent(accessoryOf(rows[0]), isGreen);
  ASSERT_GT(on.right - on.left, 80) << "no green switch in the first row";
  EXPECT_NEAR(on.right - on.left, 102, 4);  // 51 points
  EXPECT_NEAR(on.bottom - on.top, 62, 4);   // 31 points
  const int midY = (on.top + on.bottom) / 2;
  const int quarter = (on.right - on.left) / 4;
  EXPECT_GT(picture.count({on.right - 2 * quarter, on.top, on.right, on.bottom}, isWhite), 1000) << "no knob";
  EXPECT_EQ(picture.count({on.left + 4, midY - 8, on.left + quarter, midY + 8}, isWhite), 0) << "knob on the left";

  // The value row: grey value text, a chevron, no switch.
  EXPECT_EQ(picture.count(accessoryOf(rows[1]), isGreen), 0);
  EXPECT_GT(picture.count({kWidth - 60, rows[1].top, kWidth - 20, rows[1].bottom}, isGrey), 20) << "no chevron";
  EXPECT_GT(picture.count({kWidth / 2, rows[1].top, kWidth - 60, rows[1].bottom}, isGrey), 50) << "no value";

  // Off: no green, a grey outline, and the knob at the left end.
  const Rect off = picture.extent(accessoryOf(rows[2]), isGrey);
  EXPECT_EQ(picture.count(accessoryOf(rows[2]), isGreen), 0);
  ASSERT_NEAR(off.right - off.left, 102, 6) << "no outlined switch in the last row";
  const int offQuarter = (off.right - off.left) / 4;
  EXPECT_GT(picture.count({off.left + 4, off.top + 4, off.left + 2 * offQuarter, off.bottom - 4}, isWhite), 1000);
  // Along the middle line, inside the outline, the only grey is the knob's far edge: just
  // right of the centre when the knob sits at the left end, left of it at the right end.
  const int offMidY = (off.top + off.bottom) / 2;
  const Rect rim = picture.extent({off.left + 8, offMidY - 3, off.right - 8, offMidY + 3}, isGrey);
  ASSERT_GT(rim.right - rim.left, 0) << "no knob";
  EXPECT_GT(rim.left, (off.left + off.right) / 2) << "knob not at the left end";
  EXPECT_LT(rim.right, off.right - 2 * offQuarter / 3);

  // The title bar: the title in dark text about the centre, the back button in the tint.
  const Rect title = picture.extent(kTitleBar, isDark);
  EXPECT_NEAR((title.left + title.right) / 2, kWidth / 2, 8);
  EXPECT_GT(picture.count({0, 40, 200, 128}, isBlue), 200) << "no back button";
  EXPECT_EQ(picture.count({kWidth - 200, 40, kWidth, 128}, isBlue), 0) << "a right button nobody asked for";
}

TEST_F(Screenshot, LongFooterWrapsWithinTheMarginsBelowItsSection) {
  Picture picture(render(kSettings, "settings"));
  ASSERT_TRUE(picture.loaded());
  const auto rows = picture.rows();
  ASSERT_EQ(rows.size(), 3U);
  const Rect below{0, rows.back().bottom + 2, kWidth, picture.height()};
  const Rect footer = picture.extent(below, isInk);
  ASSERT_GT(footer.bottom - footer.top, 0) << "no footer";
  EXPECT_GE(footer.left, 28);
  EXPECT_LE(footer.right, kWidth - 28);
  // Three wrapped lines at least and a paragraph break: well over 100 pixels of text.
  EXPECT_GT(footer.bottom - footer.top, 100);
  EXPECT_GT(picture.height() - footer.bottom, 8) << "the footer runs off the picture";
}

TEST_F(Screenshot, PickerMarksCheckedRowsAndShowsBothButtons) {
  Picture picture(render(kPicker, "picker"));
  ASSERT_TRUE(picture.loaded());
  const auto rows = picture.rows();
  ASSERT_EQ(rows.size(), 3U);
  const bool checked[] = {true, false, true};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int blue = picture.count(accessoryOf(rows[i]), isBlue);
    if (checked[i]) {
      EXPECT_GT(blue, 50) << "row " << i << " lacks its check mark";
    } else {
      EXPECT_EQ(blue, 0) << "row " << i << " is marked";
    }
    EXPECT_EQ(picture.count(accessoryOf(rows[i]), isGreen), 0);
  }
  EXPECT_GT(picture.count({0, 40, 200, 128}, isBlue), 200) << "no cancel button";
  EXPECT_GT(picture.count({kWidth - 200, 40, kWidth, 128}, isBlue), 200) << "no done button";
}

TEST_F(Screenshot, HeightGrowsWithTheContent) {
  const char* const fewer = R"({"title": "T", "sections": [{"rows": [
      {"title": "a", "kind": "check"}]}]})";
  const char* const more = R"({"title": "T", "sections": [{"rows": [
      {"title": "a", "kind": "check"}, {"title": "b", "kind": "check"},
      {"title": "c", "kind": "check"}, {"title": "d", "kind": "check"}]}]})";
  const char* const footed = R"({"title": "T", "sections": [{"rows": [
      {"title": "a", "kind": "check"}], "footer": "一行\n两行\n三行"}]})";
  Picture one(render(fewer, "one-row"));
  Picture four(render(more, "four-rows"));
  Picture footer(render(footed, "footer"));
  ASSERT_TRUE(one.loaded() && four.loaded() && footer.loaded());
  EXPECT_EQ(four.width(), kWidth);
  EXPECT_EQ(four.height() - one.height(), 3 * kRowPixels);
  EXPECT_GT(footer.height() - one.height(), 3 * 26);  // three lines of 13-point text
  EXPECT_EQ(four.rows().size(), 4U);
}

TEST_F(Screenshot, LongTextStopsShortOfTheSwitch) {
  const char* const json = R"({"title": "一个非常非常长的标题，长到放不下，必须截断才行啊", "back": "返回",
    "sections": [{"rows": [
      {"title": "这是一个很长很长很长很长很长很长很长很长的开关标题", "kind": "switch", "on": true}]}]})";
  Picture picture(render(json, "long-text"));
  ASSERT_TRUE(picture.loaded());
  const auto rows = picture.rows();
  ASSERT_EQ(rows.size(), 1U);
  const Rect on = picture.extent(accessoryOf(rows[0]), isGreen);
  ASSERT_GT(on.right - on.left, 80);
  EXPECT_LT(picture.extent({0, rows[0].top, kWidth, rows[0].bottom}, isDark).right, on.left - 8);
  // The title keeps clear of the back button.
  EXPECT_GT(picture.extent(kTitleBar, isDark).left, picture.extent(kTitleBar, isBlue).right);
}

// A real glyph of "一" is one flat stroke; a character the font lacks draws as a box of
// the full text height.
TEST_F(Screenshot, ChineseTextIsDrawnWithAFontThatHasIt) {
  Picture han(render(R"({"title": "一一一", "sections": []})", "cjk-glyph"));
  Picture missing(render(R"({"title": "\uE000\uE001\uE002", "sections": []})", "missing-glyph"));
  ASSERT_TRUE(han.loaded() && missing.loaded());
  const Rect stroke = han.extent(kTitleBar, isDark);
  const Rect box = missing.extent(kTitleBar, isDark);
  ASSERT_GT(stroke.right - stroke.left, 40) << "no title drawn";
  EXPECT_LT(stroke.bottom - stroke.top, 8) << "tall ink where one flat stroke belongs";
  EXPECT_GT(box.bottom - box.top, 12) << "the comparison no longer tells glyphs from boxes";

  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(SIM_SCREENSHOT_FONT));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  ASSERT_NE(match, nullptr);
  FcChar8* family = nullptr;
  FcCharSet* charset = nullptr;
  ASSERT_EQ(FcPatternGetString(match, FC_FAMILY, 0, &family), FcResultMatch);
  EXPECT_STREQ(reinterpret_cast<const char*>(family), SIM_SCREENSHOT_FONT) << "the font is not installed";
  ASSERT_EQ(FcPatternGetCharSet(match, FC_CHARSET, 0, &charset), FcResultMatch);
  for (FcChar32 c : {0x5C4FU, 0x853DU, 0x5B8CU, 0x6210U}) {  // 屏蔽完成
    EXPECT_TRUE(FcCharSetHasChar(charset, c)) << std::hex << c;
  }
  FcPatternDestroy(match);
  FcPatternDestroy(pattern);
}

std::string manyRows(int n) {
  std::string json = R"({"title": "T", "sections": [{"rows": [)";
  for (int i = 0; i < n; ++i) {
    json += std::string(i > 0 ? "," : "") + R"({"title": "r", "kind": "value"})";
  }
  return json + "]}]}";
}

// A group chat: two members' messages, and between them a notice whose second line is red.
const char* const kChat = R"({"title": "家人群", "back": "微信", "messages": [
    {"kind": "message", "sender": "Alice", "text": "晚上一起吃饭吗？"},
    {"kind": "notice", "runs": [{"text": "已为您屏蔽"}, {"text": "Bob", "link": true},
                                {"text": "的消息\n"}, {"text": "2025-12-22 10:40:01", "colour": "#FF0000"}]},
    {"kind": "message", "text": "a message long enough to wrap onto a second line of its bubble, and a third"}]})";

TEST_F(Screenshot, ChatShowsMessagesAtTheLeftAndNoticesCentredInTheirColours) {
  Picture picture(render(kChat, "chat"));
  ASSERT_TRUE(picture.loaded());
  EXPECT_EQ(picture.width(), kWidth);
  EXPECT_GT(picture.count(kTitleBar, isDark), 200) << "a title drawn in the bar";
  const Rect below{0, 130, kWidth, picture.height()};
  // The bubbles: white, starting right of the sender's picture and ending well short of the
  // right edge for a short text.
  const auto bubbles = picture.bands({130, below.top, 140, below.bottom}, isWhite, 0);
  ASSERT_EQ(bubbles.size(), 2U);
  const Rect first = picture.extent({0, bubbles[0].top, kWidth, bubbles[0].bottom}, isWhite);
  EXPECT_NEAR(first.left, 120, 14);
  EXPECT_LT(first.right, kWidth / 2 + 100) << "a short message in a narrow bubble";
  EXPECT_GT(bubbles[1].bottom - bubbles[1].top, 3 * 40) << "the long message wraps in its bubble";
  EXPECT_GT(picture.count({0, bubbles[0].top, 100, bubbles[0].bottom}, [](auto c) { return !isWhite(c); }), 0);
  // The notice: between the bubbles, its red part red and centred on the screen.
  const auto red = picture.bands(below, isRed, 4);
  ASSERT_EQ(red.size(), 1U);
  EXPECT_GT(red[0].top, bubbles[0].bottom);
  EXPECT_LT(red[0].bottom, bubbles[1].top);
  const Rect redText = picture.extent(below, isRed);
  EXPECT_NEAR((redText.left + redText.right) / 2, kWidth / 2, 6);
  EXPECT_GT(picture.count(below, isRed), 300);
  EXPECT_EQ(picture.count({0, bubbles[0].top, kWidth, bubbles[0].bottom}, isRed), 0) << "a message in red";
}

struct BadCase {
  const char* name;
  std::string json;  // empty: no model at all
  int code;
  const char* message;
};

// Each failure names the place and leaves no file behind.
TEST_F(Screenshot, RejectsWhatItCannotDrawAndWritesNothing) {
  const BadCase cases[] = {
      {"no model", "", SIM_SCREENSHOT_BAD_ARGUMENT, "no model"},
      {"not a dictionary", R"(["title"])", SIM_SCREENSHOT_BAD_MODEL, "model: not a dictionary"},
      {"no title", R"({"sections": []})", SIM_SCREENSHOT_BAD_MODEL, "model: \"title\" is missing"},
      {"title not a string", R"({"title": 3, "sections": []})", SIM_SCREENSHOT_BAD_MODEL, "\"title\" is not a string"},
      {"no sections", R"({"title": "T"})", SIM_SCREENSHOT_BAD_MODEL, "\"sections\" is missing"},
      {"sections not an array", R"({"title": "T", "sections": {}})", SIM_SCREENSHOT_BAD_MODEL,
       "\"sections\" is not an array"},
      {"section not a dictionary", R"({"title": "T", "sections": ["x"]})", SIM_SCREENSHOT_BAD_MODEL,
       "sections[0]: not a dictionary"},
      {"footer not a string", R"({"title": "T", "sections": [{"rows": [], "footer": []}]})", SIM_SCREENSHOT_BAD_MODEL,
       "sections[0]: \"footer\" is not a string"},
      {"unknown kind", R"({"title": "T", "sections": [{"rows": []}, {"rows": [{"title": "a", "kind": "toggle"}]}]})",
       SIM_SCREENSHOT_BAD_MODEL, "sections[1].rows[0]: kind \"toggle\" is not switch, value or check"},
      {"row without title", R"({"title": "T", "sections": [{"rows": [{"kind": "value"}]}]})", SIM_SCREENSHOT_BAD_MODEL,
       "sections[0].rows[0]: \"title\" is missing"},
      {"switch state not a number", R"({"title": "T", "sections": [{"rows": [{"title": "a", "kind": "switch",
       "on": "yes"}]}]})",
       SIM_SCREENSHOT_BAD_MODEL, "sections[0].rows[0]: \"on\" is not a number"},
      {"taller than an image can be", manyRows(400), SIM_SCREENSHOT_TOO_TALL, "pixels tall"},
      {"messages not an array", R"({"title": "T", "messages": {}})", SIM_SCREENSHOT_BAD_MODEL,
       "model: \"messages\" is not an array"},
      {"unknown chat item", R"({"title": "T", "messages": [{"kind": "photo"}]})", SIM_SCREENSHOT_BAD_MODEL,
       "messages[0]: kind \"photo\" is not message or notice"},
      {"message without text", R"({"title": "T", "messages": [{"kind": "message", "sender": "A"}]})",
       SIM_SCREENSHOT_BAD_MODEL, "messages[0]: \"text\" is missing"},
      {"notice without runs", R"({"title": "T", "messages": [{"kind": "notice", "text": "x"}]})",
       SIM_SCREENSHOT_BAD_MODEL, "messages[0]: \"runs\" is missing"},
      {"unknown alert style", R"({"title": "T", "sections": [], "alert": {"title": "A", "style": "popover",
       "fields": [], "actions": []}})",
       SIM_SCREENSHOT_BAD_MODEL, "alert: style \"popover\" is not alert or sheet"},
      {"colour not a string", R"({"title": "T", "messages": [{"kind": "notice", "runs": [{"text": "x",
       "colour": 1}]}]})",
       SIM_SCREENSHOT_BAD_MODEL, "messages[0].runs[0]: \"colour\" is not a string"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = outputPath("rejected");
    unlink(path.c_str());
    EXPECT_EQ(sim_screenshot_png(c.json.empty() ? nullptr : model(c.json), path.c_str()), c.code);
    EXPECT_NE(std::string(sim_screenshot_error()).find(c.message), std::string::npos) << sim_screenshot_error();
    EXPECT_FALSE(exists(path));
  }
}

TEST_F(Screenshot, FailedWriteKeepsThePreviousPictureAndLeavesNoPartialFile) {
  const char* const json = R"({"title": "T", "sections": []})";
  EXPECT_EQ(sim_screenshot_png(model(json), nullptr), SIM_SCREENSHOT_BAD_ARGUMENT);
  EXPECT_EQ(sim_screenshot_png(model(json), ""), SIM_SCREENSHOT_BAD_ARGUMENT);

  const std::string missingFolder = std::string(VELMUTE_SCREENSHOT_DIR) + "/no-such-folder/x.png";
  EXPECT_EQ(sim_screenshot_png(model(json), missingFolder.c_str()), SIM_SCREENSHOT_WRITE_FAILED);
  EXPECT_NE(std::string(sim_screenshot_error()).find("no-such-folder"), std::string::npos);

  // A folder in the way: the write succeeds, the rename into place does not.
  const std::string folder = outputPath("in-the-way");
  mkdir(folder.c_str(), 0755);
  EXPECT_EQ(sim_screenshot_png(model(json), folder.c_str()), SIM_SCREENSHOT_WRITE_FAILED);
  EXPECT_FALSE(exists(folder + ".partial"));

  // A bad model leaves the last good picture as it was.
  const std::string path = render(json, "kept");
  const std::string bytes = fileBytes(path);
  EXPECT_EQ(sim_screenshot_png(model(R"({"title": 1})"), path.c_str()), SIM_SCREENSHOT_BAD_MODEL);
  EXPECT_EQ(fileBytes(path), bytes);
  EXPECT_EQ(sim_screenshot_error(), std::string("model: \"title\" is not a string"));

  EXPECT_EQ(sim_screenshot_png(model(json), path.c_str()), SIM_SCREENSHOT_OK);
  EXPECT_STREQ(sim_screenshot_error(), "");
}

}  // namespace
