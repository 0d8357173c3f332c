// The form in which keywords and message texts are compared. Both sides go through the same
// fold, so a keyword and a text that differ only in case, width, Traditional or Simplified
// characters or marks that show nothing always meet: "VIP", "vip" and "ＶＩＰ" are one keyword,
// and so are "广告", "廣告" and "广\u200B告".
//
// Each code point becomes its NFKC_Casefold form (Unicode's NFKC_CF mapping): compatibility
// forms become the plain ones (full-width and half-width forms, the ideographic space,
// circled and parenthesised letters and digits, ligatures), letters of every script are
// folded fully ("ß" is "ss"), and default-ignorable code points (zero-width spaces and
// joiners, the word joiner, the soft hyphen, the byte-order mark, variation selectors) are
// removed; an emoji keyword still matches its emoji, as both lose the same marks. Then each
// Traditional Chinese character becomes the first simplified form Unihan names for it. Text
// is folded one code point at a time, never normalised as a whole: a letter followed by a
// combining accent stays two code points. Bytes of no well-formed UTF-8 sequence stay as
// they are. The tables come from Unicode's data files when the core is built.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Velmute/core/Utf8Sequence.hpp"

namespace velmute {

[[nodiscard]] constexpr unsigned char asciiFolded(unsigned char c) noexcept {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

namespace fold_tables {
// Generated (UnicodeFold.inc): kFoldChunks[c >> 9] is a chunk of 32 blocks,
// kFoldBlocks[chunk * 32 + (c >> 4 & 31)] a block of 16 offsets, and
// kFoldOffsets[block * 16 + (c & 15)] where c's folded form is in kFoldForms: its length in
// bytes, then its UTF-8. Offset 0 is a code point that folds to itself.
extern const std::uint8_t kFoldForms[];
extern const std::uint16_t kFoldOffsets[];
extern const std::uint16_t kFoldBlocks[];
extern const std::uint16_t kFoldChunks[];
}  // namespace fold_tables

// Where the folded form of code point `c` (at most U+10FFFF) is in kFoldForms, or 0 where
// it folds to itself.
[[nodiscard]] inline std::uint16_t foldedFormOffset(char32_t c) noexcept {
  // NOLINTBEGIN(cppcoreguidelines-pro-bounds-pointer-arithmetic): the generated levels cover U+0000-U+10FFFF
  const std::uint16_t chunk = fold_tables::kFoldChunks[c >> 9U];
  const std::uint16_t block = fold_tables::kFoldBlocks[(std::size_t{chunk} << 5U) | ((c >> 4U) & 31U)];
  return fold_tables::kFoldOffsets[(std::size_t{block} << 4U) | (c & 15U)];
  // NOLINTEND(cppcoreguidelines-pro-bounds-pointer-arithmetic)
}

// Hands `byte` the bytes the sequence `s` at `p` folds to, in order, until it returns true;
// returns whether it did. ASCII comes to `byte` folded as well.
template <class Byte>
bool forEachFoldedByteOf(const unsigned char* p, Utf8Sequence s, Byte&& byte) {
  // NOLINTBEGIN(cppcoreguidelines-pro-bounds-pointer-arithmetic): within the sequence and its form
  if (s.codePoint == kNotWellFormed || s.codePoint < 0x80) {
    return byte(asciiFolded(*p));
  }
  const std::uint16_t offset = foldedFormOffset(s.codePoint);
  const unsigned char* bytes = p;
  std::size_t length = s.length;
  if (offset != 0) {
    bytes = fold_tables::kFoldForms + offset + 1;
    length = fold_tables::kFoldForms[offset];
  }
  for (std::size_t i = 0; i < length; ++i) {
    if (byte(bytes[i])) {
      return true;
    }
  }
  return false;
  // NOLINTEND(cppcoreguidelines-pro-bounds-pointer-arithmetic)
}

// Hands `byte` each byte of the folded UTF-8 text, in order, until it returns true; returns
// whether it did.
template <class Byte>
bool forEachFoldedByte(std::string_view text, Byte&& byte) {
  return anySequence(text,
                     [&](const unsigned char* at, const Utf8Sequence& s) { return forEachFoldedByteOf(at, s, byte); });
}

// The folded text as a string: what keywords are compared in.
[[nodiscard]] std::string foldedText(std::string_view text);

// The bytes any code point whose UTF-8 starts with `lead` may fold to, as a set: whether
// byte b is among them is bit b % 64 of word b / 64. Code points that fold to themselves
// count with their own bytes.
struct FoldedByteSet {
  std::uint64_t words[4];
  [[nodiscard]] constexpr bool contains(unsigned char b) const noexcept {
    return ((words[b / 64U] >> (b % 64U)) & 1U) != 0;  // NOLINT(cppcoreguidelines-pro-bounds-constant-array-index)
  }
  constexpr void add(unsigned char b) noexcept {
    words[b / 64U] |= std::uint64_t{1} << (b % 64U);  // NOLINT(cppcoreguidelines-pro-bounds-constant-array-index)
  }
};
[[nodiscard]] const FoldedByteSet& bytesFoldedFrom(unsigned char lead) noexcept;

// The code points U+0080 to U+FFFF in blocks of 64 (block b holds U+b * 64 to U+b * 64 + 63):
// the bytes of the forms those of block `block` fold to, those that fold to themselves left
// out.
inline constexpr std::size_t kBmpBlocks = 1024;
[[nodiscard]] const FoldedByteSet& formBytesOfBlock(std::size_t block) noexcept;

}  // namespace velmute
