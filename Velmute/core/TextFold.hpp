// The form in which keywords and message texts are compared: letters that have case in
// their lower case, full-width ASCII forms as ASCII. Both sides go through the same fold, so
// "VIP", "vip" and "ＶＩＰ" are one keyword.
//
// The fold is Unicode's simple case folding (one letter to one letter) for the blocks where
// users type letters with case: Basic Latin, Latin-1 Supplement, Latin Extended-A and -B,
// IPA, Greek and Coptic, Cyrillic and its Supplement, Armenian and Latin Extended
// Additional (Vietnamese). Full-width forms U+FF01-U+FF5E become U+0021-U+007E first, so
// "Ａ" folds to "a". Everything else, CJK included, is compared as it is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmute {

[[nodiscard]] constexpr unsigned char asciiFolded(unsigned char c) noexcept {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// The folded form of one code point.
[[nodiscard]] char32_t foldedCodePoint(char32_t c) noexcept;

// Whether a code point starting with this lead byte may fold: U+0080-U+057F (Latin through
// Armenian), U+1000-U+1FFF (Latin Extended Additional) and U+F000-U+FFFF (the full-width
// forms). Every other byte, CJK lead bytes included, folds as itself (ASCII as asciiFolded).
[[nodiscard]] constexpr bool mayFoldFrom(unsigned char lead) noexcept {
  return (lead >= 0xC2U && lead <= 0xD5U) || lead == 0xE1U || lead == 0xEFU;
}

// How many bytes at `p` fold as one: 2 or 3 for a well-formed code point whose lead may fold,
// else 1 (any other byte, and bytes that are not well-formed UTF-8, fold one by one).
[[nodiscard]] constexpr std::size_t foldedUnitLength(const unsigned char* p, const unsigned char* end) noexcept {
  const auto continuation = [](unsigned char c) { return (c & 0xC0U) == 0x80U; };
  if (!mayFoldFrom(*p)) {
    return 1;
  }
  if (*p < 0xE0U) {
    return end - p >= 2 && continuation(p[1]) ? 2 : 1;
  }
  return end - p >= 3 && continuation(p[1]) && continuation(p[2]) ? 3 : 1;
}

// Hands `byte` each byte of the folded UTF-8 text, in order, until it returns true; returns
// whether it did.
template <class Byte>
bool forEachFoldedByte(std::string_view text, Byte&& byte) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = p + text.size();
  while (p < end) {
    const std::size_t n = foldedUnitLength(p, end);
    if (n == 1) {
      if (byte(asciiFolded(*p))) {
        return true;
      }
      ++p;
      continue;
    }
    const char32_t c = foldedCodePoint(n == 2 ? ((p[0] & 0x1FU) << 6U) | (p[1] & 0x3FU)
                                              : ((p[0] & 0x0FU) << 12U) | ((p[1] & 0x3FU) << 6U) | (p[2] & 0x3FU));
    p += n;
    // Folded code points stay within U+0000-U+FFFF.
    if (c < 0x80) {
      if (byte(static_cast<unsigned char>(c))) {
        return true;
      }
    } else if (c < 0x800) {
      if (byte(static_cast<unsigned char>(0xC0U | (c >> 6U))) ||
          byte(static_cast<unsigned char>(0x80U | (c & 0x3FU)))) {
        return true;
      }
    } else if (byte(static_cast<unsigned char>(0xE0U | (c >> 12U))) ||
               byte(static_cast<unsigned char>(0x80U | ((c >> 6U) & 0x3FU))) ||
               byte(static_cast<unsigned char>(0x80U | (c & 0x3FU)))) {
      return true;
    }
  }
  return false;
}

// The folded text as a string: how a keyword is kept.
[[nodiscard]] std::string foldedText(std::string_view text);

}  // namespace velmute
