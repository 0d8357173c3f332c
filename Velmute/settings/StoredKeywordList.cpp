#include "Velmute/settings/StoredKeywordList.hpp"

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Velmute/core/KeywordText.hpp"
#include "objc/Foundation.hpp"

namespace velmute {
namespace {

// A keyword longer than the limit stays stored and is ignored (KeywordText.hpp); the first
// list read in a run that holds any says so, once.
void sayTooLong(const std::vector<std::string>& keywords) {
  static std::atomic<bool> said{false};
  const auto n = std::count_if(keywords.begin(), keywords.end(),
                               [](const std::string& k) { return characterCount(k) > kMaxKeywordCharacters; });
  if (n == 0 || said.exchange(true)) {
    return;
  }
  objc::logLine("Velmute: keywords longer than " + std::to_string(kMaxKeywordCharacters) + " characters are ignored (" +
                std::to_string(n) + " in the list read); they stay stored");
}

}  // namespace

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
  sayTooLong(keywords);
  out.keywords = std::make_shared<const KeywordList>(std::move(keywords));
  out.array = std::move(array);
  return out;
}

}  // namespace velmute
