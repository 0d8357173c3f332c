// The settings screen's content as plain data: texts, row order, switch states and the
// list rows' right values from one snapshot.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Velmute/screencontent/SettingsScreenContent.hpp"

namespace velmute::screen {
namespace {

// Checks what the settings screen shows as plain values, with no view involved. listRightValue
// turns a list's kind and entry count into the text at a row's right, and sections turns one
// BlockingSettings into headed groups of rows. The second test lays those rows out flat, each with
// its section's index, and compares them in order with a table.
UserNameListPtr listOf(std::vector<std::string> names) { return makeUserNameList(std::move(names)); }

TEST(SettingsScreenContent, RightValuesCountTheListOrSayNoneChosen) {
  struct Case {
    ListKind kind;
    std::size_t entries;
    std::string expected;
  };
  // Zero gives the same text for both kinds; above that, the kind picks the wording around the
  // number. 2147483648 is one more than a signed 32-bit integer holds, so a count narrowed to int
  // would show wrongly.
  const std::vector<Case> cases{
      {ListKind::Rooms, 0, "未选择"},
      {ListKind::Users, 0, "未选择"},
      {ListKind::Rooms, 1, "已选 1 个群"},
      {ListKind::Users, 2, "已选 2 位好友"},
      {ListKind::Rooms, 100000, "已选 100000 个群"},
      {ListKind::Users, 2147483648U, "已选 2147483648 位好友"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(listRightValue(c.kind, c.entries), c.expected) << c.entries;
  }
}

TEST(SettingsScreenContent, SectionsRowsAndActionsInTheScreensOrder) {
  BlockingSettings s;
  s.memberStageOn = true;
  s.privateStageOn = true;
  s.roomList = listOf({"a@chatroom", "b@chatroom", "a@chatroom"});  // duplicates count as stored
  const auto all = sections(s);
  // Stops the test on a mismatch, as the lines below index all[0] to all[2].
  ASSERT_EQ(all.size(), 3U);
  EXPECT_EQ(all[0].header, "群内消息屏蔽");
  EXPECT_EQ(all[1].header, "群消息屏蔽");
  EXPECT_EQ(all[2].header, "私聊消息屏蔽");
  EXPECT_NE(all[0].footer.find("屏蔽私聊请开启屏蔽私聊消息）\n默认什么都不显示"), std::string_view::npos)
      << "the member footer's line break";

  // One shape covers both kinds of row: a switch row must have an empty right value, and a list
  // row must have on false.
  struct Expected {
    std::size_t section;
    Row::Kind kind;
    std::string_view title;
    Action action;
    bool on;
    std::string right;
  };
  const std::vector<Expected> rows{
      {0, Row::Kind::Switch, "开启消息屏蔽", Action::FiltEnable, true, ""},
      {0, Row::Kind::Switch, "开启屏蔽提醒", Action::TipsEnable, false, ""},
      {1, Row::Kind::Switch, "开启群消息屏蔽", Action::RoomFiltEnable, false, ""},
      {1, Row::Kind::List, "已屏蔽群列表", Action::RoomList, false, "已选 3 个群"},
      {2, Row::Kind::Switch, "开启私聊消息屏蔽", Action::UserFiltEnable, true, ""},
      {2, Row::Kind::List, "已屏蔽用户列表", Action::UserList, false, "未选择"},
  };
  // The pointers refer to rows inside all, which must outlive this vector unchanged.
  std::vector<std::pair<std::size_t, const Row*>> shown;  // each row with its section
  for (std::size_t i = 0; i < all.size(); ++i) {
    for (const Row& row : all[i].rows) {
      shown.emplace_back(i, &row);
    }
  }
  // The loop below indexes shown by the table's size, so a missing row must end the test here.
  ASSERT_EQ(shown.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = *shown[i].second;
    EXPECT_EQ(shown[i].first, rows[i].section) << i;
    EXPECT_EQ(row.kind, rows[i].kind) << i;
    EXPECT_EQ(row.title, rows[i].title) << i;
    EXPECT_EQ(row.action, rows[i].action) << i;
    EXPECT_EQ(row.on, rows[i].on) << i;
    EXPECT_EQ(row.rightValue, rows[i].right) << i;
  }
}

}  // namespace
}  // namespace velmute::screen
