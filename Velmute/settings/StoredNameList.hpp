// A user name list as stored in the defaults, by the user or by another party.
#pragma once

#include "Velmute/core/UserNameList.hpp"
#include "objc/StrongRef.hpp"

namespace velmute {

struct StoredNameList {
  UserNameListPtr names = emptyUserNameList();
  objc::StrongRef array;  // what the store hands out; nil when nothing usable is stored
};

// Anything but an array reads as no list; in an array, entries that are not strings are
// skipped, and `array` then holds only the strings. The stored value itself is left as it is
// until the user changes the list. The names stay in the array: the list indexes an
// immutable copy of it (the array itself when it is immutable) and reads a name back only
// to confirm a match.
[[nodiscard]] StoredNameList readStoredNameList(id value);

}  // namespace velmute
