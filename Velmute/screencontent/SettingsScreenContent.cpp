/*
 * Builds the member, room and private chat sections as fresh values from one settings snapshot,
 * holding no state between calls. Headers, footers and titles are views of string literals, while
 * the list counts become strings the rows own.
 */
#include "Velmute/screencontent/SettingsScreenContent.hpp"

#include <cstdio>

namespace velmute::screen {

std::string listRightValue(ListKind kind, std::size_t entries) {
  if (entries == 0) {
    return "未选择";
  }
  const char* format = kind == ListKind::Rooms ? "已选 %ld 个群" : "已选 %ld 位好友";
  // Room to spare: in UTF-8 the longest text is 7 bytes before the number, 20 for a long, 10 after
  // it and the terminator, 38 in all.
  char text[64];
  // The count is shown as a signed long, as the host's own format strings take it.
  std::snprintf(text, sizeof text, format, static_cast<long>(entries));
  return text;
}

// No list row here: members are added and removed through the contact page's switch.
Section memberSection(const BlockingSettings& settings) {
  return {"群内消息屏蔽",
          "针对群聊内个人消息屏蔽，开启后需前往用户资料页面开启屏蔽此人消息（资料页面的屏蔽此人消息是屏蔽在群内的消息，"
          "非私聊消息，屏蔽私聊请开启屏蔽私聊消息）\n默认什么都不显示，开启屏蔽提醒后会提醒已为您屏蔽XX的消息",
          {
              {Row::Kind::Switch, "开启消息屏蔽", Action::FiltEnable, settings.memberStageOn, {}},
              {Row::Kind::Switch, "开启屏蔽提醒", Action::TipsEnable, settings.noticesOn, {}},
          }};
}

// roomList is read whether the stage is on or off, so it must not be null.
Section roomSection(const BlockingSettings& settings) {
  return {"群消息屏蔽",
          "针对群消息屏蔽，不想接收消息又不方便退的群可以使用此功能屏蔽",
          {
              {Row::Kind::Switch, "开启群消息屏蔽", Action::RoomFiltEnable, settings.roomStageOn, {}},
              {Row::Kind::List, "已屏蔽群列表", Action::RoomList, false,
               listRightValue(ListKind::Rooms, settings.roomList->count())},
          }};
}

Section userSection(const BlockingSettings& settings) {
  return {"私聊消息屏蔽",
          "针对个人私聊消息屏蔽，不想接收消息又不想拉黑的人可以使用此功能屏蔽",
          {
              {Row::Kind::Switch, "开启私聊消息屏蔽", Action::UserFiltEnable, settings.privateStageOn, {}},
              {Row::Kind::List, "已屏蔽用户列表", Action::UserList, false,
               listRightValue(ListKind::Users, settings.userList->count())},
          }};
}

std::array<Section, 3> sections(const BlockingSettings& settings) {
  return {memberSection(settings), roomSection(settings), userSection(settings)};
}

}  // namespace velmute::screen
