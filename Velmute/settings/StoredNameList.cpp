#include "Velmute/settings/StoredNameList.hpp"

#include <array>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>

#include "objc/Foundation.hpp"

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

// An array of strings that nothing changes, read back by position.
class StoredNames final : public NameSource {
 public:
  explicit StoredNames(objc::StrongRef array) : array_(std::move(array)) {}

  [[nodiscard]] std::string_view nameAt(std::size_t position, NameBuffer& buffer) const override {
    return readName(objc::objectAt(array_.get(), position), buffer);
  }

 private:
  objc::StrongRef array_;
};

// One entry's name, read and not yet measured: the bytes a conversion writes take a while
// to land, and measuring them at once would wait for them.
struct UnmeasuredName {
  NameBuffer buffer{};  // cleared once: the measure reads whole words, past the text's end
  id entry = nullptr;
  objc::NSUInteger units = objc::Utf8Reader::kNothingWritten;  // what intoRoom gave
  std::string_view general;  // the name read the general way, when intoRoom wrote nothing

  // False, reading nothing, when the entry is not a string. The read tests the kind; only an
  // entry it refuses is asked again.
  bool read(objc::Utf8Reader& reader, id from) {
    entry = from;
    units = reader.intoRoom(entry, buffer.text.data(), buffer.text.size() - 1);
    if (units != objc::Utf8Reader::kNothingWritten) {
      return true;
    }
    if (!objc::isString(entry)) {
      return false;
    }
    general = readName(entry, buffer);
    return true;
  }

  std::string_view name() {
    if (units == objc::Utf8Reader::kNothingWritten) {
      return general;
    }
    const std::size_t length = objc::Utf8Reader::measure(buffer.text.data(), buffer.text.size() - 1, units);
    if (length != objc::Utf8Reader::kNotMeasured) {
      return {buffer.text.data(), length};
    }
    return readName(entry, buffer);  // a length the text does not have: ask again the general way
  }
};

// Hands each entry's name to `add`, in order, and tells whether all entries are strings
// (names after one that is not are not read). Each name is measured and handed on once the
// next entry has been read into the other buffer, which fills the wait for its bytes.
template <class Add>
bool readNames(id entries, Add&& add) {
  std::array<UnmeasuredName, 2> names;
  std::size_t read = 0;  // entries read; the last one is in names[(read - 1) % 2], not yet handed on
  objc::Utf8Reader reader;
  bool allStrings = true;
  objc::forEach(entries, [&](id entry) {
    if (!allStrings) {
      return;
    }
    if (!names[read % 2].read(reader, entry)) {  // NOLINT(cppcoreguidelines-pro-bounds-constant-array-index)
      allStrings = false;
      return;
    }
    if (read > 0) {
      add(names[(read - 1) % 2].name());  // NOLINT(cppcoreguidelines-pro-bounds-constant-array-index)
    }
    ++read;
  });
  if (allStrings && read > 0) {
    add(names[(read - 1) % 2].name());  // NOLINT(cppcoreguidelines-pro-bounds-constant-array-index)
  }
  return allStrings;
}

// Indexes the array's entries in place; `allStrings` turns false, and the list is not to be
// used, when an entry is not a string.
UserNameListPtr indexArray(objc::StrongRef array, bool& allStrings) {
  id entries = array.get();
  const std::size_t n = objc::count(entries);
  return UserNameList::build(std::make_unique<const StoredNames>(std::move(array)), n,
                             [&](UserNameList::Indexer& indexer) {
                               allStrings = readNames(entries, [&](std::string_view name) { indexer.add(name); });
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
