/*
 * Folds whole texts into strings, and condenses the generated tables into two summaries of the
 * bytes folding can yield, one per UTF-8 lead byte and one per block of 64 code points. Each
 * summary is built on the first call that asks for it and kept in a function-local static, which
 * C++ initialises once even when threads race.
 */
#include "Velmute/core/TextFold.hpp"

#include <array>

namespace velmute {
namespace fold_tables {
// kFoldForms, kFoldOffsets, kFoldBlocks and kFoldChunks, generated at build time.
#include "UnicodeFold.inc"
}  // namespace fold_tables

std::string foldedText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  (void)forEachFoldedByte(text, [&](unsigned char b) {
    out.push_back(static_cast<char>(b));
    return false;
  });
  return out;
}

namespace {

// Every lead byte's set, read from the tables: only the blocks that hold forms are visited.
std::array<FoldedByteSet, 256> foldedByteSets() noexcept {
  std::array<FoldedByteSet, 256> sets{};
  // The leads of well-formed sequences of two to four bytes; other bytes, ASCII included, keep an
  // empty set.
  for (unsigned lead = 0xC2; lead <= 0xF4; ++lead) {
    sets.at(lead).add(static_cast<unsigned char>(lead));
    // Covers code points that fold to themselves; taking every continuation byte may include too
    // many but misses none.
    for (unsigned b = 0x80; b <= 0xBF; ++b) {
      sets.at(lead).add(static_cast<unsigned char>(b));
    }
  }
  // NOLINTBEGIN(cppcoreguidelines-pro-bounds-pointer-arithmetic): the generated levels' own sizes
  for (char32_t chunkStart = 0; chunkStart <= 0x10FFFF; chunkStart += 1U << 9U) {
    // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-constant-array-index): within the generated level
    const std::uint16_t chunk = fold_tables::kFoldChunks[chunkStart >> 9U];
    // Chunk number 0 must be kept for 512 code points that all fold to themselves, or forms would
    // be missed here.
    if (chunk == 0) {
      continue;
    }
    for (char32_t c = chunkStart; c < chunkStart + (1U << 9U); ++c) {
      const std::uint16_t offset = foldedFormOffset(c);
      // ASCII is folded without the tables, and the formula below would give it a wrong lead: 0xC1
      // for U+0041.
      if (offset == 0 || c < 0x80) {
        continue;
      }
      // U+FF36, the full-width V, gives 0xE0 | 0xF = 0xEF, whose set gains the "v" it folds to.
      const auto lead = static_cast<unsigned char>(c < 0x800     ? 0xC0U | (c >> 6U)
                                                   : c < 0x10000 ? 0xE0U | (c >> 12U)
                                                                 : 0xF0U | (c >> 18U));
      const std::uint8_t* form = fold_tables::kFoldForms + offset;
      // form[0] is the length, so a code point that is removed adds nothing.
      for (std::size_t i = 1; i <= *form; ++i) {
        sets.at(lead).add(form[i]);
      }
    }
  }
  // NOLINTEND(cppcoreguidelines-pro-bounds-pointer-arithmetic)
  return sets;
}

std::array<FoldedByteSet, kBmpBlocks> formByteSets() noexcept {
  std::array<FoldedByteSet, kBmpBlocks> sets{};
  // NOLINTBEGIN(cppcoreguidelines-pro-bounds-pointer-arithmetic): the generated forms' own lengths
  for (char32_t c = 0x80; c <= 0xFFFF; ++c) {
    const std::uint16_t offset = foldedFormOffset(c);
    if (offset == 0) {
      continue;
    }
    const std::uint8_t* form = fold_tables::kFoldForms + offset;
    for (std::size_t i = 1; i <= *form; ++i) {
      // U+FF36 falls in block 1020, which holds U+FF00 to U+FF3F.
      sets.at(c >> 6U).add(form[i]);
    }
  }
  // NOLINTEND(cppcoreguidelines-pro-bounds-pointer-arithmetic)
  return sets;
}

}  // namespace

const FoldedByteSet& formBytesOfBlock(std::size_t block) noexcept {
  static const std::array<FoldedByteSet, kBmpBlocks> kSets = formByteSets();
  // `block` must be below kBmpBlocks: at() throws beyond it, which ends the program in a noexcept
  // function.
  return kSets.at(block);
}

const FoldedByteSet& bytesFoldedFrom(unsigned char lead) noexcept {
  static const std::array<FoldedByteSet, 256> kSets = foldedByteSets();
  return kSets.at(lead);
}

}  // namespace velmute
