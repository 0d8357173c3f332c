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

// Hands `byte` each byte of the folded UTF-8 text, in order, until it returns true; returns
// whether it did. Only the lead bytes of the blocks above are decoded: other text, and bytes
// that are not well-formed UTF-8, pass through as they are.
template <class Byte>
bool forEachFoldedByte(std::string_view text, Byte&& byte) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = p + text.size();
  const auto continuation = [](unsigned char c) { return (c & 0xC0U) == 0x80U; };
  const auto emit = [&](char32_t c) {
    // Folded code points stay within U+0000-U+FFFF.
    if (c < 0x80) {
      return byte(static_cast<unsigned char>(c));
    }
    if (c < 0x800) {
      return byte(static_cast<unsigned char>(0xC0U | (c >> 6U))) ||
             byte(static_cast<unsigned char>(0x80U | (c & 0x3FU)));
    }
    return byte(static_cast<unsigned char>(0xE0U | (c >> 12U))) ||
           byte(static_cast<unsigned char>(0x80U | ((c >> 6U) & 0x3FU))) ||
           byte(static_cast<unsigned char>(0x80U | (c & 0x3FU)));
  };
  while (p < end) {
    const unsigned char lead = *p;
    if (lead < 0x80U) {
      if (byte(asciiFolded(lead))) {
        return true;
      }
      ++p;
    } else if (lead >= 0xC2U && lead <= 0xD5U && end - p >= 2 && continuation(p[1])) {
      // U+0080-U+057F: Latin through Armenian.
      if (emit(foldedCodePoint(((lead & 0x1FU) << 6U) | (p[1] & 0x3FU)))) {
        return true;
      }
      p += 2;
    } else if ((lead == 0xE1U || lead == 0xEFU) && end - p >= 3 && continuation(p[1]) && continuation(p[2])) {
      // U+1000-U+1FFF (Latin Extended Additional) and U+F000-U+FFFF (the full-width forms).
      if (emit(foldedCodePoint(((lead & 0x0FU) << 12U) | ((p[1] & 0x3FU) << 6U) | (p[2] & 0x3FU)))) {
        return true;
      }
      p += 3;
    } else {
      if (byte(lead)) {
        return true;
      }
      ++p;
    }
  }
  return false;
}

// The folded text as a string: how a keyword is kept.
[[nodiscard]] std::string foldedText(std::string_view text);

}  // namespace velmute
