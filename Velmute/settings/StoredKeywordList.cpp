#include "Velmute/settings/StoredKeywordList.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "objc/Foundation.hpp"

namespace velmute {

StoredKeywordList readStoredKeywordList(id value, StoredArray kind) {
  StoredKeywordList out;
  if (!objc::isArray(value)) {
    return out;
  }
  // An array a caller could still change is read, and handed out, as an immutable copy.
  objc::StrongRef array = kind == StoredArray::Given ? objc::copyOf(value) : objc::StrongRef::retain(value);
  std::vector<std::string> keywords;
  keywords.reserve(objc::count(array.get()));
  std::string buffer;
  bool allStrings = true;
  objc::forEach(array.get(), [&](id entry) {
    if (objc::isString(entry)) {
      // One with no UTF-8 form (half a surrogate pair) stays in its place and matches nothing.
      keywords.emplace_back(objc::utf8Into(entry, buffer).value_or(std::string_view{}));
    } else {
      allStrings = false;
    }
  });
  if (!allStrings) {
    // Hand out only the strings, so no reader meets a foreign entry.
    const objc::StrongRef strings = objc::makeMutableArray(keywords.size());
    objc::forEach(array.get(), [&](id entry) {
      if (objc::isString(entry)) {
        objc::append(strings.get(), entry);
      }
    });
    array = objc::copyOf(strings.get());
  }
  out.keywords = std::make_shared<const KeywordList>(std::move(keywords));
  out.array = std::move(array);
  return out;
}

}  // namespace velmute
