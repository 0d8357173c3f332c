#include "objc/DynamicLoader.hpp"

#include <dlfcn.h>

namespace objc {

bool openLibrary(const char* path) {
  // Every symbol resolved now: a library that cannot be linked fails here, not on first use.
  // The handle is never closed, so what the library registers stays valid.
  return path != nullptr && dlopen(path, RTLD_NOW) != nullptr;
}

}  // namespace objc
