/*
 * Supplies the character tests behind a usable keyword. Code points are looked up by binary search
 * in range tables generated at build time, and texts are walked one UTF-8 sequence at a time with
 * a callback that ends the walk by returning true.
 */
#include "Velmute/core/KeywordText.hpp"

#include <algorithm>
#include <cstdint>

#include "Velmute/core/Utf8Sequence.hpp"

namespace velmute {
namespace {

struct CodePointRange {
  char32_t first;
  char32_t last;
};

// kUnicodeVersion, kWhiteSpace and kInvisible, generated at build time.
#include "UnicodeClasses.inc"

template <std::size_t N>
[[nodiscard]] bool inRanges(const CodePointRange (&ranges)[N], char32_t c) noexcept {
  // The first range that ends at or after c.
  const auto* range = std::lower_bound(std::begin(ranges), std::end(ranges), c,
                                       [](const CodePointRange& r, char32_t v) { return r.last < v; });
  // Only that range can hold c, as the tables must be sorted and disjoint; a c in a gap lies
  // before its first.
  return range != std::end(ranges) && range->first <= c;
}

template <class Visit>
bool anyCharacter(std::string_view text, Visit&& visit) {
  return anySequence(text, [&](const unsigned char*, const Utf8Sequence& s) { return visit(s.codePoint); });
}

}  // namespace

std::string_view unicodeClassesVersion() noexcept { return kUnicodeVersion; }

bool isWhiteSpace(char32_t c) noexcept { return inRanges(kWhiteSpace, c); }

bool isInvisible(char32_t c) noexcept { return inRanges(kInvisible, c); }

std::size_t characterCount(std::string_view utf8) noexcept {
  std::size_t n = 0;
  (void)anyCharacter(utf8, [&](char32_t) {
    ++n;
    // Never ends the walk, so every character is counted.
    return false;
  });
  return n;
}

bool showsAnything(std::string_view utf8) noexcept {
  // kNotWellFormed marks a stray byte, not a code point, so it is settled before the table is
  // asked.
  return anyCharacter(utf8, [](char32_t c) { return c == kNotWellFormed || !isInvisible(c); });
}

}  // namespace velmute
