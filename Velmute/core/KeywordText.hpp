// What makes a keyword one that can match: at most kMaxKeywordCharacters characters, and at
// least one that shows. A keyword of nothing but white space, controls, format characters
// (a zero-width space, a right-to-left override) or other code points that show nothing on
// their own would look empty on the screen and, for white space, match nearly every message.
// The classes come from Unicode's data files, read when the core is built.
#pragma once

#include <cstddef>
#include <string_view>

namespace velmute {

// The longest keyword, in characters (Unicode code points: an emoji is one).
inline constexpr std::size_t kMaxKeywordCharacters = 64;

// The Unicode version the classes below were generated from.
[[nodiscard]] std::string_view unicodeClassesVersion() noexcept;

// White_Space.
[[nodiscard]] bool isWhiteSpace(char32_t c) noexcept;
// Shows nothing on its own: White_Space, Bidi_Control, a control (Cc) or format character
// (Cf), or Default_Ignorable_Code_Point.
[[nodiscard]] bool isInvisible(char32_t c) noexcept;

// The characters of UTF-8 text; a byte of no well-formed sequence counts as one.
[[nodiscard]] std::size_t characterCount(std::string_view utf8) noexcept;
// Whether any character of the UTF-8 text shows (a byte of no well-formed sequence does).
[[nodiscard]] bool showsAnything(std::string_view utf8) noexcept;

// Whether a keyword as stored can match: it shows something and is no longer than the limit.
// The others stay stored as they are, and are neither matched, listed nor counted.
[[nodiscard]] inline bool isUsableKeyword(std::string_view utf8) noexcept {
  return characterCount(utf8) <= kMaxKeywordCharacters && showsAnything(utf8);
}

}  // namespace velmute
