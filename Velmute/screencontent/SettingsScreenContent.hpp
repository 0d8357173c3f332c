// What the settings screen shows, as plain data built from one settings snapshot: its
// title, and per section the header, footer and rows. The screen only renders this through
// the host's table classes.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "Velmute/core/BlockingSettings.hpp"

namespace velmute::screen {

inline constexpr std::string_view kTitle = "消息屏蔽";

// What a row calls on the screen when the user flips or taps it.
enum class Action {
  FiltEnable,      // settingFiltEnable:
  TipsEnable,      // settingTipsEnable:
  RoomFiltEnable,  // settingRoomFiltEnable:
  RoomList,        // settingRoomListController
  UserFiltEnable,  // settingUserFiltEnable:
  UserList,        // settingUserListController
  // The rows the screen shows after the three sections above (SettingsScreenAdditions.hpp).
  KeywordFiltEnable,  // settingKeywordFiltEnable:
  KeywordList,        // settingKeywordListController
  RefreshFiltCount,   // refreshFiltCount
  ExportBackup,       // settingExportToPasteboard (BackupScreenContent.hpp)
  ImportBackup,       // settingImportFromPasteboard
};

struct Row {
  // List: a right value and the mark of a row that opens another screen; Value: a right
  // value alone.
  enum class Kind { Switch, List, Value };
  Kind kind;
  std::string_view title;
  Action action;
  bool on = false;         // switch rows
  std::string rightValue;  // list and value rows
};

struct Section {
  std::string_view header;
  std::string_view footer;
  std::vector<Row> rows;
};

enum class ListKind { Rooms, Users };

// "已选 n 个群" / "已选 n 位好友" for n entries, "未选择" for none.
[[nodiscard]] std::string listRightValue(ListKind kind, std::size_t entries);

[[nodiscard]] Section memberSection(const BlockingSettings& settings);
[[nodiscard]] Section roomSection(const BlockingSettings& settings);
[[nodiscard]] Section userSection(const BlockingSettings& settings);

// The three sections, in the order the screen shows them.
[[nodiscard]] std::array<Section, 3> sections(const BlockingSettings& settings);

}  // namespace velmute::screen
