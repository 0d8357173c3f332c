#include "Velmute/core/BlockExpiry.hpp"

#include <algorithm>
#include <limits>

#include "Velmute/core/Immortal.hpp"

namespace velmute {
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
  std::size_t slots = 16;
  while (slots < 2 * entries_.size()) {
    slots *= 2;
  }
  mask_ = slots - 1;
  slots_.assign(slots, Slot{});
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const std::uint64_t hash = UserNameList::hashOf(entries_[i].first);
    std::size_t slot = hash & mask_;
    while (slots_[slot].position != 0) {
      slot = (slot + 1) & mask_;
    }
    slots_[slot] = Slot{hash, i + 1};
  }
  earliest_ =
      entries_.empty() ? 0 : std::min_element(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
                               return a.second < b.second;
                             })->second;
}

std::optional<Deadline> ExpiryList::deadlineOf(std::string_view entry, std::uint64_t hash) const {
  if (entries_.empty()) {
    return std::nullopt;
  }
  for (std::size_t slot = hash & mask_; slots_[slot].position != 0; slot = (slot + 1) & mask_) {
    const Slot& s = slots_[slot];
    if (s.hash == hash && entries_[s.position - 1].first == entry) {
      return entries_[s.position - 1].second;
    }
  }
  return std::nullopt;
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
