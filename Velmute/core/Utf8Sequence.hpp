// One UTF-8 sequence, read by RFC 3629: no overlong forms, no surrogates, nothing past
// U+10FFFF. The keyword rules count characters with it and the fold reads texts with it, so
// both take the same bytes for one character.
#pragma once

#include <cstddef>
#include <string_view>

namespace velmute {

struct Utf8Sequence {
  char32_t codePoint;  // kNotWellFormed for a byte of no well-formed sequence
  std::size_t length;  // 1 for such a byte
};
inline constexpr char32_t kNotWellFormed = 0xFFFFFFFF;

// Whether `b` may start a sequence of two to four bytes.
[[nodiscard]] constexpr bool isLeadByte(unsigned char b) noexcept { return b >= 0xC2U && b <= 0xF4U; }

// The sequence at `p`, which is before `end`.
[[nodiscard]] constexpr Utf8Sequence readUtf8(const unsigned char* p, const unsigned char* end) noexcept {
  const unsigned char lead = *p;
  if (lead < 0x80U) {
    return {lead, 1};
  }
  const std::size_t length = lead >= 0xC2U && lead < 0xE0U   ? 2
                             : lead >= 0xE0U && lead < 0xF0U ? 3
                             : lead >= 0xF0U && lead < 0xF5U ? 4
                                                             : 0;
  if (length == 0 || static_cast<std::size_t>(end - p) < length) {
    return {kNotWellFormed, 1};
  }
  char32_t c = lead & (0x7FU >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = p[i];  // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic): within end
    if ((next & 0xC0U) != 0x80U) {
      return {kNotWellFormed, 1};
    }
    c = (c << 6U) | (next & 0x3FU);
  }
  const char32_t smallest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  if (c < smallest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    return {kNotWellFormed, 1};
  }
  return {c, length};
}

// Hands `visit` each sequence of `text` with where it starts, in order, until it returns true;
// returns whether it did.
template <class Visit>
bool anySequence(std::string_view text, Visit&& visit) {
  // NOLINTBEGIN(cppcoreguidelines-pro-bounds-pointer-arithmetic): within the text
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = p + text.size();
  while (p < end) {
    const Utf8Sequence s = readUtf8(p, end);
    if (visit(p, s)) {
      return true;
    }
    p += s.length;
  }
  return false;
  // NOLINTEND(cppcoreguidelines-pro-bounds-pointer-arithmetic)
}

}  // namespace velmute
