/*
 * Builds a keyword list with its matcher and answers whether a keyword is already held.
 */
#include "Velmute/core/KeywordList.hpp"

#include <algorithm>
#include <utility>

#include "Velmute/core/Immortal.hpp"
#include "Velmute/core/TextFold.hpp"

namespace velmute {

// The listed count and the matcher read keywords_ after the move, which works because keywords_ is
// declared first and so initialised first.
KeywordList::KeywordList(std::vector<std::string> keywords)
    : keywords_(std::move(keywords)),
      listed_(static_cast<std::size_t>(std::count_if(keywords_.begin(), keywords_.end(), &isListed))),
      matcher_(keywords_) {}

// Folds each stored keyword again until one equals the folded argument, so the cost grows with the
// list.
bool KeywordList::holds(std::string_view keyword) const {
  const std::string folded = foldedText(keyword);
  return std::any_of(keywords_.begin(), keywords_.end(), [&](const std::string& k) { return foldedText(k) == folded; });
}

const KeywordListPtr& emptyKeywordList() {
  static Immortal<const KeywordListPtr> empty(std::make_shared<const KeywordList>());
  return *empty;
}

}  // namespace velmute
