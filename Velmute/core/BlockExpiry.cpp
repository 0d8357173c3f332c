#include "Velmute/core/BlockExpiry.hpp"

#include <algorithm>
#include <limits>

#include "Velmute/core/Immortal.hpp"

namespace velmute {
namespace {

bool entryBefore(const ExpiryList::Entry& a, std::string_view b) { return a.first < b; }

}  // namespace

ExpiryList::ExpiryList(std::vector<Entry> entries) : entries_(std::move(entries)) {
  // Stable, so the later of two equal entries comes last and is the one kept.
  std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.first < b.first; });
  std::vector<Entry> once;
  once.reserve(entries_.size());
  for (Entry& e : entries_) {
    if (!once.empty() && once.back().first == e.first) {
      once.back().second = e.second;
    } else {
      once.push_back(std::move(e));
    }
  }
  entries_ = std::move(once);
  earliest_ =
      entries_.empty() ? 0 : std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
                               return a.second < b.second;
                             })->second;
}

std::optional<Deadline> ExpiryList::deadlineOf(std::string_view entry) const {
  const auto at = std::lower_bound(entries_.begin(), entries_.end(), entry, &entryBefore);
  if (at == entries_.end() || at->first != entry) {
    return std::nullopt;
  }
  return at->second;
}

bool ExpiryList::stillBlocksTimed(std::string_view entry, Clock clock) const {
  const std::optional<Deadline> deadline = deadlineOf(entry);
  return !deadline || clock() < *deadline;
}

bool BlockExpiry::empty() const noexcept {
  return std::all_of(lists.begin(), lists.end(), [](const ExpiryList& l) { return l.empty(); });
}

bool BlockExpiry::anyDueAt(Deadline now) const noexcept {
  return std::any_of(lists.begin(), lists.end(), [&](const ExpiryList& l) { return l.anyDueAt(now); });
}

const BlockExpiryPtr& emptyBlockExpiry() {
  static Immortal<const BlockExpiryPtr> empty(std::make_shared<const BlockExpiry>());
  return *empty;
}

LiveKeywords::LiveKeywords(KeywordListPtr all, ExpiryList deadlines)
    : all_(std::move(all)), deadlines_(std::move(deadlines)) {}

bool LiveKeywords::stillMatches(std::string_view text, Clock clock) const {
  const Deadline now = clock();
  if (!deadlines_.anyDueAt(now)) {
    return true;
  }
  KeywordListPtr live;
  {
    const std::lock_guard lock(mutex_);
    if (!live_ || now < liveFrom_ || now >= liveUntil_) {
      std::vector<std::string> kept;
      Deadline until = std::numeric_limits<Deadline>::max();
      for (const std::string& keyword : all_->keywords()) {
        const std::optional<Deadline> deadline = deadlines_.deadlineOf(keyword);
        if (!deadline) {
          kept.push_back(keyword);
        } else if (now < *deadline) {
          kept.push_back(keyword);
          until = std::min(until, *deadline);
        }
      }
      live_ = std::make_shared<const KeywordList>(std::move(kept));
      liveFrom_ = now;
      liveUntil_ = until;
    }
    live = live_;
  }
  return live->matches(text);
}

LiveKeywordsPtr makeLiveKeywords(const KeywordListPtr& all, const ExpiryList& deadlines) {
  const bool anyTimed = std::any_of(all->keywords().begin(), all->keywords().end(),
                                    [&](const std::string& k) { return deadlines.deadlineOf(k).has_value(); });
  return anyTimed ? std::make_shared<const LiveKeywords>(all, deadlines) : nullptr;
}

}  // namespace velmute
