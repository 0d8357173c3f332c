#include "objc/InstanceVariables.hpp"

namespace objc::detail {

void* ivarStorage(id object, const char* name, std::string_view encoding) noexcept {
  if (object == nullptr) {
    return nullptr;
  }
  Ivar ivar = class_getInstanceVariable(object_getClass(object), name);
  if (ivar == nullptr) {
    return nullptr;
  }
  const char* type = ivar_getTypeEncoding(ivar);
  if (type == nullptr || !sameType(type, encoding)) {
    return nullptr;
  }
  return reinterpret_cast<char*>(object) + ivar_getOffset(ivar);
}

}  // namespace objc::detail
