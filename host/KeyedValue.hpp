// Instance variables of host pages read by key. Reading a key the object lacks raises in
// Foundation, so the key is checked first.
#pragma once

#include "objc/Foundation.hpp"
#include "objc/Names.hpp"

namespace host {

// The value `object` holds under `Key`; nil where it has no such key.
template <objc::Name Key>
[[nodiscard]] id valueForKnownKey(id object) {
  if (!objc::hasKey(object, Key.text)) {
    return nullptr;
  }
  return objc::valueForKey(object, objc::str<Key>());
}

}  // namespace host
