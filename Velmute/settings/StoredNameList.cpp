#include "Velmute/settings/StoredNameList.hpp"

#include <array>
#include <exception>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "objc/Foundation.hpp"
#include "objc/Send.hpp"

namespace velmute {
namespace {

// A stored name, whole: user names in one call into the buffer's array (one byte spare, as
// GNUstep may write one past maxLength), anything longer or unusual the general way.
std::string_view readName(id entry, NameBuffer& buffer) {
  if (const auto length = objc::utf8IntoRoom(entry, buffer.text.data(), buffer.text.size() - 1)) {
    return {buffer.text.data(), *length};
  }
  try {
    // A name with no UTF-8 form (half a surrogate pair) reads as empty: no sender it could
    // match can be read either.
    return objc::utf8Into(entry, buffer.longText).value_or(std::string_view{});
  } catch (const std::exception&) {
    return {};  // no memory for a very long name: it matches nothing
  }
}

// An array of strings that nothing changes, read back by position. A name is read back for
// every match, so the methods that reads send are looked up once, when the list is built:
// objectAtIndex: for the array, and the string reads for the class of its entries
// (`reader_`, as the indexing left it). The list is read by any number of threads, so
// each read works on its own copy of the reader and `reader_` never changes once primed.
class StoredNames final : public NameSource {
 public:
  explicit StoredNames(objc::StrongRef array)
      : array_(std::move(array)), objectAt_(ObjectAt::lookUp(array_.get(), objc::sel<"objectAtIndex:">())) {}

  // Before the list is handed out.
  void prime(const objc::Utf8Reader& reader) noexcept { reader_ = reader; }

  [[nodiscard]] std::string_view nameAt(std::size_t position, NameBuffer& buffer) const override {
    id entry = objectAt_ ? objectAt_(array_.get(), position) : objc::objectAt(array_.get(), position);
    objc::Utf8Reader reader = reader_;
    const std::size_t length = reader.lengthIntoRoom(entry, buffer.text.data(), buffer.text.size() - 1);
    if (length != objc::Utf8Reader::kNotMeasured) {
      return {buffer.text.data(), length};
    }
    return readName(entry, buffer);
  }

 private:
  using ObjectAt = objc::CachedMethod<id, objc::NSUInteger>;
  objc::StrongRef array_;
  ObjectAt objectAt_;
  objc::Utf8Reader reader_;
};

// Hands each entry's name to `add`, in order, and tells whether all entries are strings
// (names after one that is not are not read).
template <class Add>
bool readNames(id entries, objc::Utf8Reader& reader, Add&& add) {
  NameBuffer buffer;
  bool allStrings = true;
  objc::forEach(entries, [&](id entry) {
    if (!allStrings) {
      return;
    }
    const std::size_t length = reader.lengthIntoRoom(entry, buffer.text.data(), buffer.text.size() - 1);
    if (length != objc::Utf8Reader::kNotMeasured) {
      add(std::string_view(buffer.text.data(), length));
      return;
    }
    // Only an entry the cheap read refused is asked its kind.
    if (!objc::isString(entry)) {
      allStrings = false;
      return;
    }
    add(readName(entry, buffer));
  });
  return allStrings;
}

// Indexes the array's entries in place; `allStrings` turns false, and the list is not to be
// used, when an entry is not a string.
UserNameListPtr indexArray(objc::StrongRef array, bool& allStrings) {
  id entries = array.get();
  const std::size_t n = objc::count(entries);
  auto source = std::make_unique<StoredNames>(std::move(array));
  StoredNames& names = *source;
  return UserNameList::build(std::move(source), n, [&](UserNameList::Indexer& indexer) {
    objc::Utf8Reader reader;
    allStrings = readNames(entries, reader, [&](std::string_view name) { indexer.add(name); });
    names.prime(reader);
  });
}

}  // namespace

StoredNameList readStoredNameList(id value, StoredArray kind) {
  StoredNameList out;
  if (!objc::isArray(value)) {
    return out;
  }
  bool allStrings = true;
  // A copy costs a retain of every entry: only for an array a caller could still change.
  objc::StrongRef unchanging = kind == StoredArray::Given ? objc::copyOf(value) : objc::StrongRef::retain(value);
  UserNameListPtr names = indexArray(unchanging, allStrings);
  if (allStrings) {
    out.array = std::move(unchanging);
  } else {
    // Hand out only the strings, so no reader meets a foreign entry, in an array nobody can
    // change; and index those.
    const objc::StrongRef strings = objc::makeMutableArray(objc::count(value));
    objc::forEach(value, [&](id entry) {
      if (objc::isString(entry)) {
        objc::append(strings.get(), entry);
      }
    });
    out.array = objc::copyOf(strings.get());
    bool onlyStrings = true;
    names = indexArray(out.array, onlyStrings);
  }
  out.names = std::move(names);
  return out;
}

}  // namespace velmute
