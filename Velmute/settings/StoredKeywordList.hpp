// The keyword list as stored in the defaults, by the user or by another party.
#pragma once

#include "Velmute/core/KeywordList.hpp"
#include "Velmute/settings/StoredNameList.hpp"
#include "objc/StrongRef.hpp"

namespace velmute {

struct StoredKeywordList {
  KeywordListPtr keywords = emptyKeywordList();
  objc::StrongRef array;  // what the store hands out; nil when nothing usable is stored
};

// Read by the rules of the name lists: anything but an array reads as no list; in an array,
// entries that are not strings are skipped, and `array` then holds only the strings. The
// stored value itself is left as it is until the user changes the list. The matcher is built
// here, once for each value read. Keywords that cannot match (KeywordText.hpp) stay in the
// list as they are; the first list read in a run that holds some too long says so in one
// log line.
[[nodiscard]] StoredKeywordList readStoredKeywordList(id value, StoredArray kind);

}  // namespace velmute
