// The text readers held to ICU: what each reader gives for a string must be ICU's UTF-8 of
// the string's own UTF-16 units (getCharacters:range:), through the first ':' where it reads
// that far, or nothing where ICU finds half a surrogate pair in the part it reads.
#pragma once

#include <cstddef>
#include <string>

#include "objc/Foundation.hpp"

namespace testing_support {

// The room the callers read a user name into; an ASCII text that fits it is read in place.
inline constexpr std::size_t kUsualRoom = 127;

// The first way the readers part from ICU on `string`, or nullptr where none does. The
// in-place reads go into a room of `capacity` bytes and the spare one, which first holds
// `fill` (as a reused room holds the last text's bytes), then into one of the usual size.
// `reader` and `buffer` are the caller's, kept from string to string as the batch keeps
// them.
[[nodiscard]] const char* readerDisagreement(id string, objc::Utf8Reader& reader, std::string& buffer,
                                             std::size_t capacity, char fill);

}  // namespace testing_support
