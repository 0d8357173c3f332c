// A user name list as stored in the defaults, by the user or by another party.
#pragma once

#include "Velmute/core/UserNameList.hpp"
#include "objc/StrongRef.hpp"

namespace velmute {

struct StoredNameList {
  UserNameListPtr names = emptyUserNameList();
  objc::StrongRef array;  // what the store hands out; nil when nothing usable is stored
};

// Who may change the array read.
enum class StoredArray {
  FromDefaults,  // a value of the defaults: replaced when the key changes, never changed in place
  Given,         // handed to the store by a caller, maybe a mutable array
};

// Anything but an array reads as no list; in an array, entries that are not strings are
// skipped, and `array` then holds only the strings. The stored value itself is left as it is
// until the user changes the list. `array` is one that nothing changes (the defaults' own
// value, a given array's immutable copy, or an immutable array of the strings): the list
// indexes it and reads a name back from it only to confirm a match, and the store hands it
// out.
[[nodiscard]] StoredNameList readStoredNameList(id value, StoredArray kind);

}  // namespace velmute
