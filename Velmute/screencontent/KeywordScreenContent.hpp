// The keyword list screen as plain data: its texts, those of its alerts, and what becomes
// of a keyword the user types (taken, or refused and why).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Velmute/core/KeywordList.hpp"

namespace velmute::keywords {

inline constexpr std::string_view kTitle = "已屏蔽关键词";

// The first section: the row that adds a keyword.
inline constexpr std::string_view kAddRow = "添加关键词";
inline constexpr std::string_view kAddFooter =
    "群聊和私聊中含有任一关键词的文字消息都会被屏蔽，不区分大小写、全角半角和繁简体，忽略不可见字符";
// The second, while the list holds any: one row per keyword, as stored.
inline constexpr std::string_view kListHeader = "关键词列表";
inline constexpr std::string_view kListFooter = "点击关键词可将其移除";

// The alert that takes a new keyword.
inline constexpr std::string_view kAddAlertTitle = "添加关键词";
inline constexpr std::string_view kAddAlertMessage = "含有此关键词的文字消息将被屏蔽";
inline constexpr std::string_view kPlaceholder = "关键词";
inline constexpr std::string_view kAdd = "添加";
inline constexpr std::string_view kCancel = "取消";

// The alert that offers a keyword's removal.
inline constexpr std::string_view kRemoveAlertTitle = "移除关键词";
inline constexpr std::string_view kRemove = "移除";
[[nodiscard]] std::string removeAlertMessage(std::string_view keyword);

// The alert that says why a typed keyword was not added.
inline constexpr std::string_view kRefusedTitle = "未添加";
inline constexpr std::string_view kOk = "好";

enum class Refusal {
  None,           // taken
  Empty,          // nothing but white space
  Unreadable,     // no UTF-8 form (half a surrogate pair)
  Invisible,      // nothing that shows (KeywordText.hpp): a zero-width space, a direction mark
  TooLong,        // more than kMaxKeywordCharacters characters
  AlreadyListed,  // the list holds it, in any case or width
};

struct NewKeyword {
  std::string keyword;  // as it is stored: the typed text without white space at its ends
  Refusal refusal = Refusal::None;
};

// What becomes of `typed` (nullopt: text with no UTF-8 form) for a list holding `list`.
[[nodiscard]] NewKeyword newKeyword(const KeywordList& list, std::optional<std::string_view> typed);
// Why it was refused, for the alert that says so ("" when it was taken).
[[nodiscard]] std::string refusalMessage(const NewKeyword& typed);

// `text` without the white space (Unicode's White_Space characters) at its two ends.
[[nodiscard]] std::string_view trimmedText(std::string_view text) noexcept;

}  // namespace velmute::keywords
