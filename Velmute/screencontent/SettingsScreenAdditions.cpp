/*
 * Builds sections from a settings snapshot and drop counts, copying switch states and numbers into
 * the rows, so a later change shows only once the section is built again.
 */
#include "Velmute/screencontent/SettingsScreenAdditions.hpp"

#include <string_view>

namespace velmute::screen {

std::string keywordRightValue(std::size_t keywords) {
  return keywords == 0 ? "未设置" : std::to_string(keywords) + " 个";
}

std::string droppedRightValue(std::uint64_t messages) { return std::to_string(messages) + " 条"; }

// settings.keywords must point to a list even while the stage is off, as the count is read either
// way.
Section keywordSection(const BlockingSettings& settings) {
  return {"关键词屏蔽",
          "针对含有关键词的文字消息屏蔽，群聊和私聊中含有任一关键词的文字消息都会被屏蔽（不区分大小写、全角半角和繁简体"
          "，忽略不可见字符）",
          {
              {Row::Kind::Switch, "开启关键词屏蔽", Action::KeywordFiltEnable, settings.keywordStageOn, {}},
              {Row::Kind::List, "已屏蔽关键词", Action::KeywordList, false,
               keywordRightValue(settings.keywords->listedCount())},
          }};
}

Section filtCountSection(const BlockingSettings& settings, const DropCounts& counts) {
  Section section{"屏蔽统计", "本次启动微信以来，每项已开启的屏蔽拦下的消息数；点击一行可刷新", {}};
  const struct {
    bool on;
    std::string_view title;
    std::uint64_t dropped;
  } stages[] = {
      {settings.roomStageOn, "群聊", counts.room},
      {settings.privateStageOn, "私聊", counts.privateChat},
      {settings.memberStageOn, "群成员", counts.member},
      {settings.keywordStageOn, "关键词", counts.keyword},
  };
  for (const auto& stage : stages) {
    // A stage that is on but dropped nothing still gets a row, "0 条"; with all four off, the
    // header and footer stand without rows.
    if (stage.on) {
      section.rows.push_back(
          {Row::Kind::Value, stage.title, Action::RefreshFiltCount, false, droppedRightValue(stage.dropped)});
    }
  }
  return section;
}

// The line goes in as the footer, so there is no row to tap.
Section unsavedSection() { return {"", kUnsavedLine, {}}; }

}  // namespace velmute::screen
