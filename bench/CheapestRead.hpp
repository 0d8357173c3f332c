// The cheapest correct read of a name, as the floors read names: what any reader of the same
// strings must do at the least.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "objc/Runtime.hpp"

namespace bench {

class CheapestNameReader {
 public:
  // The UTF-8 text of the string `name`. A string kept as bytes in an 8-bit encoding is
  // copied out as it is, one call, and used as it is when those bytes are all ASCII (as
  // user names are): its length in UTF-16 units is asked first, as no text that may hold
  // NULs can be measured otherwise. Any other string is converted to UTF-8, which is
  // correct for every string and costs a character at a time. The methods are looked up
  // once for each class met in a row. Valid until the next read.
  [[nodiscard]] std::string_view read(id name);

 private:
  Class class_ = nullptr;
  IMP length_ = nullptr;
  IMP encoding_ = nullptr;
  IMP conversion_ = nullptr;
  // One byte spare: GNUstep may write one past maxLength.
  std::array<char, 128> room_{};
  std::string longer_;
};

// The units of `text` up to its first ':', read a chunk at a time until one holds it: how
// little of a group message's text names its member. Gives how many units come before the
// ':' (the text's length where it has none).
class MemberUnitsReader {
 public:
  [[nodiscard]] std::size_t unitsBeforeColon(id text);

 private:
  Class class_ = nullptr;
  IMP length_ = nullptr;
  IMP characters_ = nullptr;
};

}  // namespace bench
