#include "objc/ClassDefinition.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>

namespace objc::detail {
namespace {

// log2 of a power-of-two alignment, as class_addIvar takes it.
std::uint8_t alignmentLog2(std::size_t alignment) {
  std::uint8_t log2 = 0;
  while ((std::size_t{1} << log2) < alignment) {
    ++log2;
  }
  return log2;
}

// "setName:" for "name".
std::string setterName(const char* property) {
  std::string setter = "set";
  setter += property;
  setter[3] = static_cast<char>(std::toupper(static_cast<unsigned char>(setter[3])));
  setter += ':';
  return setter;
}

// Variable names must be new to the whole hierarchy: ivarGet finds a name in the first class
// of ours that declares it, key-value access in the first class of all, and the two would
// read different variables.
bool ivarNamesAreFree(Class superclass, std::span<const IvarRow> ivars) {
  for (std::size_t i = 0; i < ivars.size(); ++i) {
    if (ivars[i].name == nullptr || ivars[i].name[0] == '\0' ||
        class_getInstanceVariable(superclass, ivars[i].name) != nullptr) {
      return false;
    }
    for (std::size_t j = 0; j < i; ++j) {
      if (std::strcmp(ivars[i].name, ivars[j].name) == 0) {
        return false;
      }
    }
  }
  return true;
}

bool addIvars(Class cls, std::span<const IvarRow> ivars) {
  return std::all_of(ivars.begin(), ivars.end(), [cls](const IvarRow& row) {
    const std::string encoding(row.encoding);
    return toBool(class_addIvar(cls, row.name, row.size, alignmentLog2(row.alignment), encoding.c_str()));
  });
}

// Adds one method; refuses a selector the class already has, which catches a row that
// repeats another row, an accessor or the generated dealloc.
bool addMethod(Class cls, const char* selector, const MethodImplementation& implementation) {
  const std::string encoding = implementation.encoding();
  return toBool(class_addMethod(cls, sel_registerName(selector), implementation.imp(), encoding.c_str()));
}

bool addMethods(Class cls, const ClassDefinitionView& d, const MethodImplementation& dealloc) {
  if (!addMethod(cls, "dealloc", dealloc)) {
    return false;
  }
  const bool accessorsAdded = std::all_of(d.ivars.begin(), d.ivars.end(), [cls](const IvarRow& row) {
    return !row.accessors ||
           (addMethod(cls, row.name, row.getter) && addMethod(cls, setterName(row.name).c_str(), row.setter));
  });
  return accessorsAdded && std::all_of(d.methods.begin(), d.methods.end(), [cls](const MethodRow& row) {
           return row.selector != nullptr && addMethod(cls, row.selector, row.implementation);
         });
}

void addProtocols(Class cls, std::span<const char* const> names) {
  for (const char* name : names) {
    // The runtime knows a protocol only where some loaded code adopts or names it; a host
    // without it still gets the class.
    if (Protocol* protocol = objc_getProtocol(name)) {
      class_addProtocol(cls, protocol);
    }
  }
}

}  // namespace

Class defineClass(const ClassDefinitionView& d, const MethodImplementation& dealloc) {
  if (d.name == nullptr || d.superclass == nullptr || objc_lookUpClass(d.name) != nullptr) {
    return nullptr;
  }
  Class superclass = objc_lookUpClass(d.superclass);
  if (superclass == nullptr || !ivarNamesAreFree(superclass, d.ivars)) {
    return nullptr;
  }
  Class cls = objc_allocateClassPair(superclass, d.name, 0);
  if (cls == nullptr) {
    return nullptr;
  }
  // Out of memory on the way, the class is taken back whole, so a later try can make it.
  try {
    if (!addIvars(cls, d.ivars) || !addMethods(cls, d, dealloc)) {
      objc_disposeClassPair(cls);
      return nullptr;
    }
    addProtocols(cls, d.protocols);
    registerDefinedClass(cls);
  } catch (const std::exception&) {
    objc_disposeClassPair(cls);
    throw;
  }
  objc_registerClassPair(cls);
  return cls;
}

void releaseStrongIvars(Class cls, std::span<const IvarRow> ivars, id self) {
  for (const IvarRow& row : ivars) {
    if (row.ownership != Ownership::Strong) {
      continue;
    }
    Ivar ivar = class_getInstanceVariable(cls, row.name);
    if (ivar == nullptr) {
      continue;
    }
    id* slot = reinterpret_cast<id*>(reinterpret_cast<char*>(self) + ivar_getOffset(ivar));
    // Cleared before the release, so whatever the release sets off finds nothing held.
    id held = *slot;
    *slot = nullptr;
    send(held, sel<"release">());
  }
}

}  // namespace objc::detail
