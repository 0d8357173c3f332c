#include "Velmute/screencontent/KeywordScreenContent.hpp"

#include <cstddef>
#include <string>

#include "Velmute/core/KeywordText.hpp"

namespace velmute::keywords {
namespace {

// The code point of the well-formed sequence text[at, at + length), or a value that is no
// white space when it is not well formed.
[[nodiscard]] char32_t codePointAt(std::string_view text, std::size_t at, std::size_t length) noexcept {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  if (length == 1) {
    return byte(0) < 0x80U ? byte(0) : 0xFFFD;  // a stray continuation byte is no character
  }
  char32_t c = byte(0) & (length == 2 ? 0x1FU : length == 3 ? 0x0FU : 0x07U);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0U) != 0x80U) {
      return 0xFFFD;
    }
    c = (c << 6U) | (byte(i) & 0x3FU);
  }
  return c;
}

[[nodiscard]] std::size_t sequenceLength(unsigned char lead) noexcept {
  return lead < 0xC0U ? 1 : lead < 0xE0U ? 2 : lead < 0xF0U ? 3 : 4;
}

}  // namespace

std::string_view trimmedText(std::string_view text) noexcept {
  // From the front, one whole sequence at a time.
  while (!text.empty()) {
    const std::size_t length = sequenceLength(static_cast<unsigned char>(text.front()));
    if (length > text.size() || !isWhiteSpace(codePointAt(text, 0, length))) {
      break;
    }
    text.remove_prefix(length);
  }
  // From the back: the sequence starts at the last byte that is no continuation byte.
  while (!text.empty()) {
    std::size_t start = text.size() - 1;
    while (start > 0 && text.size() - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0U) == 0x80U) {
      --start;
    }
    const std::size_t length = text.size() - start;
    if (sequenceLength(static_cast<unsigned char>(text[start])) != length ||
        !isWhiteSpace(codePointAt(text, start, length))) {
      break;
    }
    text.remove_suffix(length);
  }
  return text;
}

std::string removeAlertMessage(std::string_view keyword) {
  return "不再屏蔽含有“" + std::string(keyword) + "”的消息？";
}

NewKeyword newKeyword(const KeywordList& list, std::optional<std::string_view> typed) {
  if (!typed) {
    return {{}, Refusal::Unreadable};
  }
  NewKeyword out{std::string(trimmedText(*typed)), Refusal::None};
  if (out.keyword.empty()) {
    out.refusal = Refusal::Empty;
  } else if (!showsAnything(out.keyword)) {
    out.refusal = Refusal::Invisible;
  } else if (characterCount(out.keyword) > kMaxKeywordCharacters) {
    out.refusal = Refusal::TooLong;
  } else if (list.holds(out.keyword)) {
    out.refusal = Refusal::AlreadyListed;
  }
  return out;
}

std::string refusalMessage(const NewKeyword& typed) {
  switch (typed.refusal) {
    case Refusal::None:
      return {};
    case Refusal::Empty:
      return "关键词不能为空";
    case Refusal::Unreadable:
      return "无法读取输入的关键词，请重新输入";
    case Refusal::Invisible:
      return "关键词不能只含不可见的字符";
    case Refusal::TooLong:
      return "关键词不能超过" + std::to_string(kMaxKeywordCharacters) + "个字";
    case Refusal::AlreadyListed:
      return "“" + typed.keyword + "”已在关键词列表中（不区分大小写、全角半角和繁简体，忽略不可见字符）";
  }
  return {};
}

}  // namespace velmute::keywords
