// The settings screen's backup section as a user meets it: rows tapped by title, the
// pasteboard filled as another app leaves it, alerts read as the device draws them, and the
// settings read back from the user defaults. Profile "keywords" (KeywordProfiles.hpp): every
// stage on, kBlockedRoom, kBlockedUser and kBlockedMember listed, four keywords stored, one
// of them ("") one that cannot match.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "integration/KeywordProfiles.hpp"
#include "integration/ScreenDriver.hpp"
#include "integration/SimHost.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"
#include "sim_ui.h"
#include "sim_ui_pasteboard.h"
#include "support/Foundation.hpp"

namespace {

using sim::drawn;

constexpr const char* kSwitchKeys[] = {"isFileEnbaleKey", "isOpenFiltTipsKey", "isRoomFiltEnbaleKey",
                                       "isUserFiltEnbaleKey", "VelmuteKeywordBlocking"};
constexpr const char* kListKeys[] = {"filtRoomListArrKey", "filtUserListArrKey", "filtRoomUserListArrKey",
                                     "VelmuteKeywordList"};

// Every stored setting, as text: the switches ("on", "off", "(absent)"), then the lists.
std::vector<std::string> storedSettings() {
  const objc::AutoreleasePool pool;
  std::vector<std::string> out;
  for (const char* key : kSwitchKeys) {
    id value = objc::defaultsObject(objc::makeString(key));
    out.emplace_back(std::string(key) + "=" +
                     (value == nullptr                            ? "(absent)"
                      : objc::defaultsBool(objc::makeString(key)) ? "on"
                                                                  : "off"));
  }
  for (const char* key : kListKeys) {
    std::string line = std::string(key) + "=";
    for (const std::string& entry : sim::storedList(key)) {
      line += "[" + entry + "]";
    }
    out.push_back(line);
  }
  return out;
}

std::string pasteboard() { return sim::taken(sim_ui_pasteboard()); }

std::string notice(const std::string& title, const std::string& message) {
  return "alert: " + title + "\nmessage: " + message + "\nbuttons: 好\n";
}

// A backup of version 1 with `body` after its format and version (the switches and lists).
std::string backup(const std::string& body) {
  return R"({"format": "velmute-settings-backup", "version": 1, )" + body + "}";
}
const std::string kAllOff =
    R"("switches": {"memberBlocking": false, "notices": false, "roomBlocking": false, "privateBlocking": false, "keywordBlocking": false})";

std::string offerOf(const std::string& contents) {
  return "alert: 从剪贴板导入\nmessage: 备份中有 " + contents +
         "。\n合并：保留现有的设置，加入备份中没有的项；\n替换：全部改为备份中的设置，开关也一样\nbuttons: 合并 | 替换 "
         "| 取消\n";
}

TEST(BackupScreen, TheSectionComesAfterTheKeywordsAndBeforeTheCounts) {
  sim::openScreen();
  const std::vector<std::string> lines = sim::drawnLines();
  const std::size_t keywords = sim::lineIndex(lines, "# 关键词屏蔽");
  const std::size_t backupHeader = sim::lineIndex(lines, "# 备份与恢复");
  const std::size_t counts = sim::lineIndex(lines, "# 屏蔽统计");
  ASSERT_LT(backupHeader, lines.size()) << drawn();
  EXPECT_LT(keywords, backupHeader);
  EXPECT_LT(backupHeader, counts);
  EXPECT_EQ(
      std::vector<std::string>(lines.begin() + static_cast<long>(backupHeader),
                               lines.begin() + static_cast<long>(backupHeader) + 4),
      (std::vector<std::string>{
          "# 备份与恢复", "  导出到剪贴板", "  从剪贴板导入",
          "  ~ 备份是一段文字，含开关、名单和关键词，可粘贴到别处保存；导入时先显示备份中有什么，再选择合并或替换"}));
}

TEST(BackupScreen, ExportPutsEverySettingOnThePasteboardAndStoresNothing) {
  const std::vector<std::string> before = storedSettings();
  sim_ui_set_pasteboard("what another app copied");
  sim::openScreen();
  ASSERT_EQ(sim_ui_tap("导出到剪贴板"), SIM_UI_OK);
  EXPECT_EQ(drawn(), notice("备份已放到剪贴板", "已导出 1 个群、1 位好友、1 位群成员、3 个关键词"))
      << "the keyword that cannot match is not exported";
  ASSERT_EQ(sim_ui_tap("好"), SIM_UI_OK);
  EXPECT_EQ(sim::topTitle(), "消息屏蔽");
  EXPECT_EQ(storedSettings(), before);

  // Foundation's own parser reads it back.
  const objc::AutoreleasePool pool;
  const std::string text = pasteboard();
  id data = objc::send<id>(objc::makeString(text), objc::sel<"dataUsingEncoding:">(), objc::kUTF8StringEncoding);
  id error = nullptr;
  id document = objc::send<id>(objc::cls<"NSJSONSerialization">(), objc::sel<"JSONObjectWithData:options:error:">(),
                               data, objc::NSUInteger{0}, &error);
  ASSERT_TRUE(objc::isDictionary(document)) << text;
  const auto field = [&](const char* name) { return objc::objectForKey(document, objc::makeString(name)); };
  EXPECT_EQ(objc::utf8Copy(field("format")), "velmute-settings-backup");
  EXPECT_EQ(objc::longLongValue(field("version")), 1);
  EXPECT_EQ(objc::count(document), 8U) << text;
  EXPECT_TRUE(objc::isDictionary(field("expiry")) && objc::count(field("expiry")) == 0) << "no timed entries";
  for (const char* name : {"memberBlocking", "notices", "roomBlocking", "privateBlocking", "keywordBlocking"}) {
    id on = objc::objectForKey(field("switches"), objc::makeString(name));
    EXPECT_TRUE(objc::isBoolNumber(on) && objc::toBool(objc::send<BOOL>(on, objc::sel<"boolValue">()))) << name;
  }
  EXPECT_EQ(testing_support::strings(field("rooms")), std::vector<std::string>{sim::kBlockedRoom});
  EXPECT_EQ(testing_support::strings(field("users")), std::vector<std::string>{sim::kBlockedUser});
  EXPECT_EQ(testing_support::strings(field("members")), std::vector<std::string>{sim::kBlockedMember});
  EXPECT_EQ(testing_support::strings(field("keywords")), (std::vector<std::string>{"VIP", "加微信", "ｐｒｏｍｏ"}));
}

TEST(BackupScreen, ImportRefusesAnythingButAWholeBackupAndChangesNothing) {
  const std::vector<std::string> before = storedSettings();
  const std::string lists = R"("rooms": [], "users": [], "members": [], "keywords": [])";
  const std::string tooLong = sim::tooLongKeyword();
  const struct {
    const char* what;
    std::string text;
    std::string reason;
  } cases[] = {
      {"no text", "", "剪贴板中没有文字"},
      {"not JSON", "hello", "剪贴板中的文字不是 JSON"},
      {"cut short", backup(kAllOff + ", " + lists).substr(0, 60), "剪贴板中的文字不是 JSON"},
      {"a comma before a closing bracket",
       backup(kAllOff + R"(, "rooms": ["a@chatroom",], "users": [], "members": [], "keywords": [])"),
       "剪贴板中的文字不是 JSON"},
      {"text after the backup", backup(kAllOff + ", " + lists) + "\nand more", "剪贴板中的文字不是 JSON"},
      {"a second backup after the first", backup(kAllOff + ", " + lists) + backup(kAllOff + ", " + lists),
       "剪贴板中的文字不是 JSON"},
      {"an array", "[1, 2]", "剪贴板中的文字不是 Velmute 的备份"},
      {"another format", R"({"format": "other", "version": 1})", "剪贴板中的文字不是 Velmute 的备份"},
      {"a later version", R"({"format": "velmute-settings-backup", "version": 2})", "备份的版本不受支持（支持版本 1）"},
      {"a version as text", R"({"format": "velmute-settings-backup", "version": "1"})",
       "备份的版本不受支持（支持版本 1）"},
      {"a version that is no whole number", R"({"format": "velmute-settings-backup", "version": 1.5})",
       "备份的版本不受支持（支持版本 1）"},
      {"a field it does not know", backup(kAllOff + ", " + lists + R"(, "extra": [])"), "备份中有不认识的项“extra”"},
      {"no switches", backup(lists), "备份中缺少“switches”"},
      {"a switch as a number",
       backup(
           R"("switches": {"memberBlocking": 1, "notices": false, "roomBlocking": false, "privateBlocking": false, "keywordBlocking": false}, )" +
           lists),
       "“switches”中的“memberBlocking”应为 true 或 false"},
      {"a switch missing",
       backup(
           R"("switches": {"memberBlocking": true, "notices": false, "roomBlocking": false, "privateBlocking": false}, )" +
           lists),
       "“switches”中的“keywordBlocking”应为 true 或 false"},
      {"a switch it does not know",
       backup(
           R"("switches": {"memberBlocking": true, "notices": false, "roomBlocking": false, "privateBlocking": false, "keywordBlocking": false, "more": true}, )" +
           lists),
       "“switches”中有不认识的开关"},
      {"a list missing", backup(kAllOff + R"(, "rooms": [], "users": [], "members": [])"), "备份中缺少“keywords”"},
      {"a list that is text",
       backup(kAllOff + R"(, "rooms": "a@chatroom", "users": [], "members": [], "keywords": [])"),
       "“rooms”应为由文字组成的列表"},
      {"an entry that is a number",
       backup(kAllOff + R"(, "rooms": [], "users": ["bob", 7], "members": [], "keywords": [])"),
       "“users”的第 2 项不是文字"},
      {"an entry that is null", backup(kAllOff + R"(, "rooms": [], "users": [], "members": [null], "keywords": [])"),
       "“members”的第 1 项不是文字"},
      {"an entry that is a number too large to hold",
       backup(kAllOff + R"(, "rooms": [], "users": ["bob", 1e999], "members": [], "keywords": [])"),
       "“users”的第 2 项不是文字"},
      {"an empty keyword", backup(kAllOff + R"(, "rooms": [], "users": [], "members": [], "keywords": ["VIP", ""])"),
       "“keywords”的第 2 项：关键词不能为空"},
      {"a keyword of a zero-width space",
       backup(kAllOff + R"(, "rooms": [], "users": [], "members": [], "keywords": ["\u200b"])"),
       "“keywords”的第 1 项：关键词不能只含不可见的字符"},
      {"a keyword too long",
       backup(kAllOff + R"(, "rooms": [], "users": [], "members": [], "keywords": [")" + tooLong + R"("])"),
       "“keywords”的第 1 项：关键词不能超过64个字"},
      {"a keyword with white space at its end",
       backup(kAllOff + R"(, "rooms": [], "users": [], "members": [], "keywords": ["VIP "])"),
       "“keywords”的第 1 项：关键词首尾不能有空白"},
      {"two keywords that fold alike",
       backup(kAllOff + R"(, "rooms": [], "users": [], "members": [], "keywords": ["promo", "VIP", "ｖｉｐ"])"),
       "“keywords”的第 3 项与第 2 项相同（不区分大小写、全角半角和繁简体，忽略不可见字符）"},
      {"deadlines that are no table", backup(kAllOff + ", " + lists + R"(, "expiry": [])"), "“expiry”应为各名单的期限"},
      {"deadlines of a list it does not know", backup(kAllOff + ", " + lists + R"(, "expiry": {"groups": {}})"),
       "“expiry”中有不认识的名单"},
      {"a deadline for an entry not on its list",
       backup(
           kAllOff +
           R"(, "rooms": ["a@chatroom"], "users": [], "members": [], "keywords": [], "expiry": {"rooms": {"b@chatroom": 4102444800}})"),
       "“expiry”中的“rooms”中有不在“rooms”里的项“b@chatroom”"},
      {"a deadline as text",
       backup(
           kAllOff +
           R"(, "rooms": [], "users": [], "members": [], "keywords": ["VIP"], "expiry": {"keywords": {"VIP": "tomorrow"}})"),
       "“expiry”中的“keywords”中“VIP”的期限应为自 1970 年起的整秒数"},
      {"a deadline of a fraction of a second",
       backup(
           kAllOff +
           R"(, "rooms": [], "users": ["bob"], "members": [], "keywords": [], "expiry": {"users": {"bob": 4102444800.5}})"),
       "“expiry”中的“users”中“bob”的期限应为自 1970 年起的整秒数"},
  };
  sim::openScreen();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sim_ui_set_pasteboard(c.text.empty() ? nullptr : c.text.c_str());
    ASSERT_EQ(sim_ui_tap("从剪贴板导入"), SIM_UI_OK);
    EXPECT_EQ(drawn(), notice("无法导入", c.reason));
    ASSERT_EQ(sim_ui_tap("好"), SIM_UI_OK);
    EXPECT_EQ(sim::topTitle(), "消息屏蔽");
    EXPECT_EQ(storedSettings(), before);
  }
}

// A backup that differs from the profile in every switch and list.
const std::string kOther = backup(
    R"("switches": {"memberBlocking": false, "notices": true, "roomBlocking": false, "privateBlocking": true, "keywordBlocking": false},
       "rooms": ["team@chatroom", "noisy@chatroom", "team@chatroom"], "users": ["ann"], "members": ["spammer", "troll"],
       "keywords": ["vip", "广告", "ＰＲＯＭＯ!"])");

TEST(BackupScreen, MergeAddsWhatIsNewAfterTheListsAndKeepsTheSwitches) {
  sim_ui_set_pasteboard(kOther.c_str());
  sim::openScreen();
  ASSERT_EQ(sim_ui_tap("从剪贴板导入"), SIM_UI_OK);
  EXPECT_EQ(drawn(), offerOf("3 个群、1 位好友、2 位群成员、3 个关键词"));
  ASSERT_EQ(sim_ui_tap("合并"), SIM_UI_OK);
  EXPECT_EQ(storedSettings(),
            (std::vector<std::string>{"isFileEnbaleKey=on", "isOpenFiltTipsKey=on", "isRoomFiltEnbaleKey=on",
                                      "isUserFiltEnbaleKey=on", "VelmuteKeywordBlocking=on",
                                      "filtRoomListArrKey=[noisy@chatroom][team@chatroom]",
                                      "filtUserListArrKey=[ex][ann]", "filtRoomUserListArrKey=[spammer][troll]",
                                      "VelmuteKeywordList=[VIP][加微信][][ｐｒｏｍｏ][广告][ＰＲＯＭＯ!]"}))
      << "\"vip\" folds as \"VIP\" does; \"ＰＲＯＭＯ!\" is a keyword of its own";
  EXPECT_EQ(sim::topTitle(), "消息屏蔽");
  EXPECT_TRUE(sim::shows("  已屏蔽群列表  已选 2 个群")) << drawn();
  EXPECT_TRUE(sim::shows("  已屏蔽关键词  5 个")) << drawn();
}

TEST(BackupScreen, ReplaceStoresEverythingAsInTheBackupEvenIfThePasteboardChangedSince) {
  sim_ui_set_pasteboard(kOther.c_str());
  sim::openScreen();
  ASSERT_EQ(sim_ui_tap("从剪贴板导入"), SIM_UI_OK);
  sim_ui_set_pasteboard("copied meanwhile");
  ASSERT_EQ(sim_ui_tap("替换"), SIM_UI_OK);
  EXPECT_EQ(storedSettings(),
            (std::vector<std::string>{"isFileEnbaleKey=off", "isOpenFiltTipsKey=on", "isRoomFiltEnbaleKey=off",
                                      "isUserFiltEnbaleKey=on", "VelmuteKeywordBlocking=off",
                                      "filtRoomListArrKey=[team@chatroom][noisy@chatroom][team@chatroom]",
                                      "filtUserListArrKey=[ann]", "filtRoomUserListArrKey=[spammer][troll]",
                                      "VelmuteKeywordList=[vip][广告][ＰＲＯＭＯ!]"}));
  EXPECT_TRUE(sim::shows("  开启消息屏蔽  [off]")) << drawn();
  EXPECT_TRUE(sim::shows("  开启私聊消息屏蔽  [on]")) << drawn();
  EXPECT_EQ(pasteboard(), "copied meanwhile") << "an import leaves the pasteboard alone";
}

TEST(BackupScreen, CancelStoresNothingAndAnExportImportsAsItWas) {
  const std::vector<std::string> before = storedSettings();
  sim_ui_set_pasteboard(kOther.c_str());
  sim::openScreen();
  ASSERT_EQ(sim_ui_tap("从剪贴板导入"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("取消"), SIM_UI_OK);
  EXPECT_EQ(storedSettings(), before);

  // Export, replace with something else, then replace with the export again: as before, but
  // for the keyword that cannot match, which the export left out.
  ASSERT_EQ(sim_ui_tap("导出到剪贴板"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("好"), SIM_UI_OK);
  const std::string exported = pasteboard();
  sim_ui_set_pasteboard(kOther.c_str());
  ASSERT_EQ(sim_ui_tap("从剪贴板导入"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("替换"), SIM_UI_OK);
  ASSERT_NE(storedSettings(), before);
  sim_ui_set_pasteboard(exported.c_str());
  ASSERT_EQ(sim_ui_tap("从剪贴板导入"), SIM_UI_OK);
  EXPECT_EQ(drawn(), offerOf("1 个群、1 位好友、1 位群成员、3 个关键词"));
  ASSERT_EQ(sim_ui_tap("替换"), SIM_UI_OK);
  std::vector<std::string> expected = before;
  expected.back() = "VelmuteKeywordList=[VIP][加微信][ｐｒｏｍｏ]";
  EXPECT_EQ(storedSettings(), expected);
}

// The stored deadlines table, as text: "kind:entry=deadline" in the stored order of kinds,
// entries sorted; "(absent)" when there is none.
std::vector<std::string> storedDeadlines() {
  const objc::AutoreleasePool pool;
  id table = objc::defaultsObject(objc::makeString("VelmuteBlockExpiry"));
  if (!objc::isDictionary(table)) {
    return {"(absent)"};
  }
  std::vector<std::string> out;
  for (const char* kind : {"rooms", "users", "members", "keywords"}) {
    id deadlines = objc::objectForKey(table, objc::makeString(kind));
    if (deadlines == nullptr) {
      continue;
    }
    std::vector<std::string> entries;
    objc::forEachEntry(deadlines, [&](id entry, id deadline) {
      entries.push_back(std::string(kind) + ":" + objc::utf8Copy(entry) + "=" +
                        std::to_string(objc::longLongValue(deadline)));
    });
    std::sort(entries.begin(), entries.end());
    out.insert(out.end(), entries.begin(), entries.end());
  }
  return out;
}

// Deadlines far ahead (2100) and long past (1970).
const std::string kTimed = backup(
    R"("switches": {"memberBlocking": true, "notices": true, "roomBlocking": true, "privateBlocking": true, "keywordBlocking": true},
       "rooms": ["noisy@chatroom", "team@chatroom", "old@chatroom"], "users": ["ann"], "members": [], "keywords": ["vip", "广告"],
       "expiry": {"rooms": {"team@chatroom": 4102444800, "old@chatroom": 1000, "noisy@chatroom": 4102444801},
                  "users": {"ann": 4102444802}, "keywords": {"vip": 4102444803, "广告": 4102444804}})");

TEST(BackupScreen, ReplaceTakesTheDeadlinesAndAnEntryPastItsDeadlineIsGoneAtOnce) {
  sim_ui_set_pasteboard(kTimed.c_str());
  sim::openScreen();
  ASSERT_EQ(sim_ui_tap("从剪贴板导入"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("替换"), SIM_UI_OK);
  EXPECT_EQ(sim::storedList("filtRoomListArrKey"), (std::vector<std::string>{"noisy@chatroom", "team@chatroom"}));
  EXPECT_EQ(storedDeadlines(),
            (std::vector<std::string>{"rooms:noisy@chatroom=4102444801", "rooms:team@chatroom=4102444800",
                                      "users:ann=4102444802", "keywords:vip=4102444803", "keywords:广告=4102444804"}));
  // And an export carries them again.
  ASSERT_EQ(sim_ui_tap("导出到剪贴板"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("好"), SIM_UI_OK);
  const objc::AutoreleasePool pool;
  const objc::StrongRef document = objc::jsonValue(objc::makeString(pasteboard()));
  id expiry = objc::objectForKey(document.get(), objc::makeString("expiry"));
  ASSERT_TRUE(objc::isDictionary(expiry)) << pasteboard();
  std::vector<std::size_t> sizes;
  for (const char* kind : {"rooms", "users", "members", "keywords"}) {
    id table = objc::objectForKey(expiry, objc::makeString(kind));
    sizes.push_back(table != nullptr ? objc::count(table) : 0);
  }
  EXPECT_EQ(sizes, (std::vector<std::size_t>{2, 1, 0, 2})) << pasteboard();
}

TEST(BackupScreen, MergeKeepsTheDeadlinesInForceAndTakesTheBackupsForWhatItAdds) {
  // In force: noisy@chatroom for ever, "VIP" for ever, both again in the backup with deadlines.
  sim_ui_set_pasteboard(kTimed.c_str());
  sim::openScreen();
  ASSERT_EQ(sim_ui_tap("从剪贴板导入"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("合并"), SIM_UI_OK);
  EXPECT_EQ(sim::storedList("filtRoomListArrKey"), (std::vector<std::string>{"noisy@chatroom", "team@chatroom"}))
      << "old@chatroom's deadline has passed";
  EXPECT_EQ(sim::storedList("VelmuteKeywordList"),
            (std::vector<std::string>{"VIP", "加微信", "", "ｐｒｏｍｏ", "广告"}));
  EXPECT_EQ(storedDeadlines(), (std::vector<std::string>{"rooms:team@chatroom=4102444800", "users:ann=4102444802",
                                                         "keywords:广告=4102444804"}));

  // An export carries the deadlines of what it exports, and a replace with it changes nothing.
  ASSERT_EQ(sim_ui_tap("导出到剪贴板"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("好"), SIM_UI_OK);
  const objc::AutoreleasePool pool;
  const objc::StrongRef document = objc::jsonValue(objc::makeString(pasteboard()));
  id expiry = objc::objectForKey(document.get(), objc::makeString("expiry"));
  ASSERT_TRUE(objc::isDictionary(expiry)) << pasteboard();
  EXPECT_EQ(objc::longLongValue(objc::objectForKey(objc::objectForKey(expiry, objc::makeString("rooms")),
                                                   objc::makeString("team@chatroom"))),
            4102444800);
  const std::vector<std::string> before = storedSettings();
  ASSERT_EQ(sim_ui_tap("从剪贴板导入"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("替换"), SIM_UI_OK);
  std::vector<std::string> expected = before;
  expected.back() = "VelmuteKeywordList=[VIP][加微信][ｐｒｏｍｏ][广告]";
  EXPECT_EQ(storedSettings(), expected);
  EXPECT_EQ(storedDeadlines(), (std::vector<std::string>{"rooms:team@chatroom=4102444800", "users:ann=4102444802",
                                                         "keywords:广告=4102444804"}));
}

TEST(BackupScreen, ANewInstallWritesNothingUntilAnImportIsChosen) {
  const std::vector<std::string> before = storedSettings();
  ASSERT_EQ(before.front(), "isFileEnbaleKey=(absent)");
  sim::openScreen();
  ASSERT_EQ(sim_ui_tap("导出到剪贴板"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("好"), SIM_UI_OK);
  ASSERT_EQ(sim_ui_tap("从剪贴板导入"), SIM_UI_OK);
  EXPECT_EQ(drawn(), offerOf("0 个群、0 位好友、0 位群成员、0 个关键词"));
  ASSERT_EQ(sim_ui_tap("合并"), SIM_UI_OK);
  EXPECT_EQ(storedSettings(), before) << "merging what is in force changes nothing, so nothing is written";
  EXPECT_EQ(storedDeadlines(), std::vector<std::string>{"(absent)"});
}

}  // namespace
