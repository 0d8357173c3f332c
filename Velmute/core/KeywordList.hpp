// The keyword list as a settings snapshot holds it: the keywords as stored, in order, and
// the matcher built from them once, when the list was read or changed.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Velmute/core/KeywordMatcher.hpp"
#include "Velmute/core/KeywordText.hpp"

namespace velmute {

class KeywordList {
 public:
  KeywordList() = default;
  explicit KeywordList(std::vector<std::string> keywords);

  // As stored, in order, those that cannot match included.
  [[nodiscard]] const std::vector<std::string>& keywords() const noexcept { return keywords_; }
  [[nodiscard]] std::size_t count() const noexcept { return keywords_.size(); }
  [[nodiscard]] bool empty() const noexcept { return keywords_.empty(); }

  // Whether the list holds `keyword` in the form matching compares (any case, any width):
  // a keyword the list holds so would match nothing new.
  [[nodiscard]] bool holds(std::string_view keyword) const;

  // Whether any keyword can match at all.
  [[nodiscard]] bool canMatch() const noexcept { return !matcher_.empty(); }

  // Whether a keyword as stored is shown to the user: one that can match (KeywordText.hpp:
  // it shows something, it is no longer than the limit; one with no UTF-8 form is read as
  // empty). The keyword screen lists these and the settings screen counts them; the others
  // stay stored as they are.
  [[nodiscard]] static bool isListed(std::string_view keyword) noexcept { return isUsableKeyword(keyword); }
  [[nodiscard]] std::size_t listedCount() const noexcept { return listed_; }
  // Whether `text` contains any keyword (TextFold.hpp says how they are compared).
  [[nodiscard]] bool matches(std::string_view text) const noexcept { return matcher_.matches(text); }

 private:
  std::vector<std::string> keywords_;
  std::size_t listed_ = 0;
  KeywordMatcher matcher_;
};

using KeywordListPtr = std::shared_ptr<const KeywordList>;

// The shared empty list, standing for an absent or empty setting.
[[nodiscard]] const KeywordListPtr& emptyKeywordList();

}  // namespace velmute
