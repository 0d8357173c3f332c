#include "Velmute/core/KeywordText.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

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
  return range != std::end(ranges) && range->first <= c;
}

struct Decoded {
  char32_t codePoint;  // kNotWellFormed for a byte of no well-formed sequence
  std::size_t length;
};
constexpr char32_t kNotWellFormed = 0xFFFFFFFF;

// The sequence at the start of `text` (not empty), by RFC 3629: no overlong forms, no
// surrogates, nothing past U+10FFFF.
[[nodiscard]] Decoded decode(std::string_view text) noexcept {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80U) {
    return {lead, 1};
  }
  const std::size_t length = lead >= 0xC2U && lead < 0xE0U   ? 2
                             : lead >= 0xE0U && lead < 0xF0U ? 3
                             : lead >= 0xF0U && lead < 0xF5U ? 4
                                                             : 0;
  if (length == 0 || text.size() < length) {
    return {kNotWellFormed, 1};
  }
  char32_t c = lead & (0x7FU >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0U) != 0x80U) {
      return {kNotWellFormed, 1};
    }
    c = (c << 6U) | (byte(i) & 0x3FU);
  }
  static constexpr std::array<char32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
  if (c < kSmallest.at(length) || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    return {kNotWellFormed, 1};
  }
  return {c, length};
}

template <class Visit>
bool anyCharacter(std::string_view text, Visit&& visit) {
  while (!text.empty()) {
    const Decoded d = decode(text);
    if (visit(d.codePoint)) {
      return true;
    }
    text.remove_prefix(d.length);
  }
  return false;
}

}  // namespace

std::string_view unicodeClassesVersion() noexcept { return kUnicodeVersion; }

bool isWhiteSpace(char32_t c) noexcept { return inRanges(kWhiteSpace, c); }

bool isInvisible(char32_t c) noexcept { return inRanges(kInvisible, c); }

std::size_t characterCount(std::string_view utf8) noexcept {
  std::size_t n = 0;
  (void)anyCharacter(utf8, [&](char32_t) {
    ++n;
    return false;
  });
  return n;
}

bool showsAnything(std::string_view utf8) noexcept {
  return anyCharacter(utf8, [](char32_t c) { return c == kNotWellFormed || !isInvisible(c); });
}

}  // namespace velmute
