#include "Velmute/settings/StoredNameList.hpp"

#include <exception>
#include <string_view>
#include <utility>

#include "objc/Foundation.hpp"

namespace velmute {
namespace {

// A stored name: user names in one call into the buffer's array (one byte spare, as
// GNUstep may write one past maxLength), anything longer or unusual the general way.
std::string_view readName(id entry, NameBuffer& buffer) noexcept {
  if (const auto length = objc::utf8IntoRoom(entry, buffer.text.data(), buffer.text.size() - 1)) {
    return {buffer.text.data(), *length};
  }
  try {
    return objc::utf8Into(entry, buffer.longText);
  } catch (const std::exception&) {
    return {};  // no memory for a very long name: it matches nothing
  }
}

// An array of strings that nothing changes, read back by position.
class StoredNames final : public NameSource {
 public:
  explicit StoredNames(objc::StrongRef array) : array_(std::move(array)) {}

  [[nodiscard]] std::string_view nameAt(std::size_t position, NameBuffer& buffer) const noexcept override {
    return readName(objc::objectAt(array_.get(), position), buffer);
  }

 private:
  objc::StrongRef array_;
};

// Indexes the array's entries in place; `allStrings` turns false, and the list is not to be
// used, when an entry is not a string.
UserNameListPtr indexArray(objc::StrongRef array, bool& allStrings) {
  id entries = array.get();
  const std::size_t n = objc::count(entries);
  return UserNameList::build(std::make_unique<const StoredNames>(std::move(array)), n,
                             [&](UserNameList::Indexer& indexer) {
                               NameBuffer buffer;
                               objc::forEach(entries, [&](id entry) {
                                 if (!objc::isString(entry)) {
                                   allStrings = false;
                                 } else if (allStrings) {
                                   indexer.add(readName(entry, buffer));
                                 }
                               });
                             });
}

}  // namespace

StoredNameList readStoredNameList(id value) {
  StoredNameList out;
  if (!objc::isArray(value)) {
    return out;
  }
  bool allStrings = true;
  UserNameListPtr names = indexArray(objc::copyOf(value), allStrings);
  if (allStrings) {
    out.array = objc::StrongRef::retain(value);
  } else {
    // Hand out only the strings, so no reader meets a foreign entry, and index those.
    out.array = objc::makeMutableArray(objc::count(value));
    objc::forEach(value, [&](id entry) {
      if (objc::isString(entry)) {
        objc::append(out.array.get(), entry);
      }
    });
    bool onlyStrings = true;
    names = indexArray(objc::copyOf(out.array.get()), onlyStrings);
  }
  out.names = std::move(names);
  return out;
}

}  // namespace velmute
