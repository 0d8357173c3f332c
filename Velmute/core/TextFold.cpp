/*
 * Folds text so that strings differing only in case or in full or half width compare equal.
 * foldedCodePoint maps a single code point: ASCII and the full-width forms go through asciiFolded,
 * and the rest are looked up by binary search in a constant table of runs. foldedText gathers the
 * bytes that forEachFoldedByte yields into a string. Nothing here keeps state between calls.
 */
#include "Velmute/core/TextFold.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

namespace velmute {
namespace {

// Code points first..last map to themselves + delta; with a stride of 2, only every other
// one does (first, first + 2, ...), as where upper and lower case alternate.
struct FoldRun {
  // Runs must stay sorted by first and must not overlap, because foldedCodePoint searches on this
  // field and then tests a single run.
  std::uint16_t first;
  std::uint16_t last;
  // Signed, since some targets lie below their source: U+0178 - 121 gives U+00FF.
  std::int16_t delta;
  // Used as a divisor, so it must never be 0.
  std::uint8_t stride;
};

// Unicode 14's simple case folding (CaseFolding.txt, statuses C and S) above ASCII, for
// U+0080-U+052F, U+0531-U+0556 and U+1E00-U+1EFF.
constexpr std::array kFoldRuns = std::to_array<FoldRun>({
    {0x00B5, 0x00B5, 775, 1},  {0x00C0, 0x00D6, 32, 1},    {0x00D8, 0x00DE, 32, 1},    {0x0100, 0x012E, 1, 2},
    {0x0132, 0x0136, 1, 2},    {0x0139, 0x0147, 1, 2},     {0x014A, 0x0176, 1, 2},     {0x0178, 0x0178, -121, 1},
    {0x0179, 0x017D, 1, 2},    {0x017F, 0x017F, -268, 1},  {0x0181, 0x0181, 210, 1},   {0x0182, 0x0184, 1, 2},
    {0x0186, 0x0186, 206, 1},  {0x0187, 0x0187, 1, 1},     {0x0189, 0x018A, 205, 1},   {0x018B, 0x018B, 1, 1},
    {0x018E, 0x018E, 79, 1},   {0x018F, 0x018F, 202, 1},   {0x0190, 0x0190, 203, 1},   {0x0191, 0x0191, 1, 1},
    {0x0193, 0x0193, 205, 1},  {0x0194, 0x0194, 207, 1},   {0x0196, 0x0196, 211, 1},   {0x0197, 0x0197, 209, 1},
    {0x0198, 0x0198, 1, 1},    {0x019C, 0x019C, 211, 1},   {0x019D, 0x019D, 213, 1},   {0x019F, 0x019F, 214, 1},
    {0x01A0, 0x01A4, 1, 2},    {0x01A6, 0x01A6, 218, 1},   {0x01A7, 0x01A7, 1, 1},     {0x01A9, 0x01A9, 218, 1},
    {0x01AC, 0x01AC, 1, 1},    {0x01AE, 0x01AE, 218, 1},   {0x01AF, 0x01AF, 1, 1},     {0x01B1, 0x01B2, 217, 1},
    {0x01B3, 0x01B5, 1, 2},    {0x01B7, 0x01B7, 219, 1},   {0x01B8, 0x01B8, 1, 1},     {0x01BC, 0x01BC, 1, 1},
    {0x01C4, 0x01C4, 2, 1},    {0x01C5, 0x01C5, 1, 1},     {0x01C7, 0x01C7, 2, 1},     {0x01C8, 0x01C8, 1, 1},
    {0x01CA, 0x01CA, 2, 1},    {0x01CB, 0x01DB, 1, 2},     {0x01DE, 0x01EE, 1, 2},     {0x01F1, 0x01F1, 2, 1},
    {0x01F2, 0x01F4, 1, 2},    {0x01F6, 0x01F6, -97, 1},   {0x01F7, 0x01F7, -56, 1},   {0x01F8, 0x021E, 1, 2},
    {0x0220, 0x0220, -130, 1}, {0x0222, 0x0232, 1, 2},     {0x023A, 0x023A, 10795, 1}, {0x023B, 0x023B, 1, 1},
    {0x023D, 0x023D, -163, 1}, {0x023E, 0x023E, 10792, 1}, {0x0241, 0x0241, 1, 1},     {0x0243, 0x0243, -195, 1},
    {0x0244, 0x0244, 69, 1},   {0x0245, 0x0245, 71, 1},    {0x0246, 0x024E, 1, 2},     {0x0345, 0x0345, 116, 1},
    {0x0370, 0x0372, 1, 2},    {0x0376, 0x0376, 1, 1},     {0x037F, 0x037F, 116, 1},   {0x0386, 0x0386, 38, 1},
    {0x0388, 0x038A, 37, 1},   {0x038C, 0x038C, 64, 1},    {0x038E, 0x038F, 63, 1},    {0x0391, 0x03A1, 32, 1},
    {0x03A3, 0x03AB, 32, 1},   {0x03C2, 0x03C2, 1, 1},     {0x03CF, 0x03CF, 8, 1},     {0x03D0, 0x03D0, -30, 1},
    {0x03D1, 0x03D1, -25, 1},  {0x03D5, 0x03D5, -15, 1},   {0x03D6, 0x03D6, -22, 1},   {0x03D8, 0x03EE, 1, 2},
    {0x03F0, 0x03F0, -54, 1},  {0x03F1, 0x03F1, -48, 1},   {0x03F4, 0x03F4, -60, 1},   {0x03F5, 0x03F5, -64, 1},
    {0x03F7, 0x03F7, 1, 1},    {0x03F9, 0x03F9, -7, 1},    {0x03FA, 0x03FA, 1, 1},     {0x03FD, 0x03FF, -130, 1},
    {0x0400, 0x040F, 80, 1},   {0x0410, 0x042F, 32, 1},    {0x0460, 0x0480, 1, 2},     {0x048A, 0x04BE, 1, 2},
    {0x04C0, 0x04C0, 15, 1},   {0x04C1, 0x04CD, 1, 2},     {0x04D0, 0x052E, 1, 2},     {0x0531, 0x0556, 48, 1},
    {0x1E00, 0x1E94, 1, 2},    {0x1E9B, 0x1E9B, -58, 1},   {0x1E9E, 0x1E9E, -7615, 1}, {0x1EA0, 0x1EFE, 1, 2},
});

}  // namespace

char32_t foldedCodePoint(char32_t c) noexcept {
  if (c < 0x80) {
    return asciiFolded(static_cast<unsigned char>(c));
  }
  // Full-width forms sit 0xFEE0 above their ASCII counterparts: U+FF21 becomes 0x41, 'A', and is
  // then folded as ASCII. The range maps onto 0x21 to 0x7E, so the narrowing cast loses nothing.
  if (c >= 0xFF01 && c <= 0xFF5E) {
    return asciiFolded(static_cast<unsigned char>(c - 0xFEE0));
  }
  // The last run whose first code point is at or below c.
  const auto* run =
      std::upper_bound(kFoldRuns.begin(), kFoldRuns.end(), c, [](char32_t v, const FoldRun& r) { return v < r.first; });
  // Code points from U+0080 to U+00B4 come before the first run; stepping back from begin() would
  // leave the table.
  if (run == kFoldRuns.begin()) {
    return c;
  }
  --run;
  // The search only ensures that c is not below run->first, so gaps and skipped places are ruled
  // out here. U+00D7 lies past the run ending at U+00D6, and U+0101 is at odd offset 1 in a run of
  // stride 2; both stay as they are.
  if (c > run->last || (c - run->first) % run->stride != 0) {
    return c;
  }
  // Added as signed numbers so that a negative delta works; c is at most U+1EFE here, so the cast
  // cannot overflow.
  return static_cast<char32_t>(static_cast<std::int32_t>(c) + run->delta);
}

std::string foldedText(std::string_view text) {
  std::string out;
  // A first guess, not a bound: U+023A takes two bytes but folds to U+2C65, which takes three,
  // while full-width letters shrink from three bytes to one.
  out.reserve(text.size());
  (void)forEachFoldedByte(text, [&](unsigned char b) {
    out.push_back(static_cast<char>(b));
    return false;
  });
  return out;
}

}  // namespace velmute
