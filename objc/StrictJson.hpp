// What GNUstep's JSON parser takes beyond JSON itself, found so it can be refused as Apple's
// parser refuses it.
#pragma once

#include <cstddef>

namespace objc {

// Whether the UTF-8 text is one JSON document (RFC 8259), as far as GNUstep's parser, which
// has taken it, may have been lenient: a comma before a closing bracket or brace ([1,]),
// text after the document, and whatever else strict JSON refuses. Nothing after a number
// too large for a double is checked: the value's reader meets that number (infinity).
[[nodiscard]] bool isStrictJson(const char* utf8, std::size_t length);

}  // namespace objc
