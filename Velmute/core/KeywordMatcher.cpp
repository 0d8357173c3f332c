#include "Velmute/core/KeywordMatcher.hpp"

#include <algorithm>
#include <bit>
#include <bitset>
#include <string_view>
#include <utility>

#include "Velmute/core/KeywordText.hpp"
#include "Velmute/core/TextFold.hpp"
#include "Velmute/core/Utf8Sequence.hpp"

namespace velmute {
namespace {

// The folded keywords that can match, one after another: keyword i is bytes[starts[i],
// starts[i + 1]).
struct FoldedKeywords {
  std::string bytes;
  std::vector<std::uint32_t> starts;

  [[nodiscard]] std::size_t count() const noexcept { return starts.size() - 1; }
  [[nodiscard]] std::string_view operator[](std::uint32_t i) const noexcept {
    return {bytes.data() + starts[i], starts[i + 1] - starts[i]};
  }
};

// Node numbers and failure states share the link's low bits: keywords past this many bytes
// in all are left out (a list of a million keywords of the longest kind stays far below).
constexpr std::size_t kMaxKeywordBytes = std::size_t{1} << 28U;

[[nodiscard]] std::size_t foldedLength(std::string_view keyword) {
  std::size_t n = 0;
  (void)forEachFoldedByte(keyword, [&](unsigned char) {
    ++n;
    return false;
  });
  return n;
}

// The keywords that can match (KeywordText.hpp), folded into one buffer, sized first, so the
// build holds each keyword once and no string of its own. Zero where it cannot match.
[[nodiscard]] std::size_t usableLength(std::string_view keyword) {
  return isUsableKeyword(keyword) ? foldedLength(keyword) : 0;
}

FoldedKeywords foldAll(const std::vector<std::string>& keywords) {
  FoldedKeywords out;
  std::size_t total = 0;
  std::size_t count = 0;
  for (const std::string& keyword : keywords) {
    const std::size_t n = usableLength(keyword);
    if (n > 0 && total + n <= kMaxKeywordBytes) {
      total += n;
      ++count;
    }
  }
  out.bytes.reserve(total);
  out.starts.reserve(count + 1);
  for (const std::string& keyword : keywords) {
    if (out.starts.size() == count) {
      break;
    }
    const std::size_t n = usableLength(keyword);
    if (n == 0 || out.bytes.size() + n > total) {
      continue;
    }
    out.starts.push_back(static_cast<std::uint32_t>(out.bytes.size()));
    (void)forEachFoldedByte(keyword, [&](unsigned char b) {
      out.bytes.push_back(static_cast<char>(b));
      return false;
    });
  }
  out.starts.push_back(static_cast<std::uint32_t>(out.bytes.size()));
  return out;
}

}  // namespace

KeywordMatcher::KeywordMatcher() : dense_(1, 0) {}

std::uint32_t KeywordMatcher::siblingOf(std::uint32_t node) const noexcept {
  const std::uint64_t below = (std::uint64_t{1} << (node % 64)) - 1;
  return sibling_[siblingsBefore_[node / 64] +
                  static_cast<std::uint32_t>(std::popcount(hasSibling_[node / 64] & below))];
}

std::uint32_t KeywordMatcher::childOf(std::uint32_t node, std::uint8_t byteClass) const noexcept {
  if ((link_[node] & kHasChild) == 0) {
    return kNoChild;
  }
  // Children come in the order of their classes.
  for (std::uint32_t child = node + 1;; child = siblingOf(child)) {
    const std::uint8_t c = inClass_[child];
    if (c == byteClass) {
      return child;
    }
    if (c > byteClass || !hasSibling(child)) {
      return kNoChild;
    }
  }
}

KeywordMatcher::State KeywordMatcher::stateOf(std::uint32_t node) const noexcept {
  const std::uint32_t link = link_[node];
  return (link & kDenseNode) != 0 ? static_cast<State>((link & ~kLinkFlags) * classes_) : denseLimit_ + node;
}

KeywordMatcher::KeywordMatcher(const std::vector<std::string>& keywords, std::size_t denseBudget) : KeywordMatcher() {
  // The root's children by class: the root has a dense row, never a sparse one.
  std::array<std::uint32_t, 256> rootChild{};
  rootChild.fill(kNoChild);
  // (node, its next sibling), as the trie is laid out.
  std::vector<std::pair<std::uint32_t, std::uint32_t>> siblings;
  {
    const FoldedKeywords folded = foldAll(keywords);
    if (folded.count() == 0) {
      return;
    }
    empty_ = false;
    std::bitset<256> used;
    for (const char b : folded.bytes) {
      used[static_cast<unsigned char>(b)] = true;
    }
    // Folded text holds no upper-case ASCII, so at most 230 bytes are used.
    std::uint8_t* nextClass = classOf_.data();
    for (std::size_t b = 0; b < used.size(); ++b, ++nextClass) {
      if (used[b]) {
        *nextClass = static_cast<std::uint8_t>(classes_++);
      }
    }
    std::uint8_t* textClass = textClass_.data();
    for (unsigned b = 0; b < 256; ++b, ++textClass) {
      const auto byte = static_cast<unsigned char>(b);
      *textClass = isLeadByte(byte) ? kFoldsWithNext : at(classOf_, asciiFolded(byte));
    }

    // In byte order (so in class order), a keyword holding the one before at its start,
    // which matches wherever it would, is left out; the trie is then laid out depth first
    // as it is built, each node's children in class order.
    std::vector<std::uint32_t> order(folded.count());
    for (std::uint32_t i = 0; i < order.size(); ++i) {
      order[i] = i;
    }
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return folded[a] < folded[b]; });
    inClass_.reserve(folded.bytes.size() + 1);
    link_.reserve(folded.bytes.size() + 1);
    inClass_.push_back(0);
    link_.push_back(0);
    std::vector<std::uint32_t> path{0};  // the last keyword's nodes, the root first
    std::string_view last;
    for (const std::uint32_t i : order) {
      const std::string_view keyword = folded[i];
      if (!last.empty() && keyword.substr(0, last.size()) == last) {
        continue;
      }
      const std::size_t shared = static_cast<std::size_t>(
          std::mismatch(last.begin(), last.end(), keyword.begin(), keyword.end()).first - last.begin());
      const std::uint32_t previousSibling = last.empty() ? kNoChild : path[shared + 1];
      path.resize(shared + 1);
      for (std::size_t depth = shared; depth < keyword.size(); ++depth) {
        const auto node = static_cast<std::uint32_t>(inClass_.size());
        const std::uint8_t c = at(classOf_, static_cast<unsigned char>(keyword[depth]));
        if (depth == 0) {
          rootChild.at(c) = node;
        } else if (depth == shared && previousSibling != kNoChild) {
          siblings.emplace_back(previousSibling, node);
        } else {
          link_[path.back()] |= kHasChild;  // the node before this one
        }
        inClass_.push_back(c);
        link_.push_back(0);
        path.push_back(node);
      }
      link_.back() |= kMatches;
      last = keyword;
    }
  }
  inClass_.shrink_to_fit();
  link_.shrink_to_fit();
  const auto nodes = static_cast<std::uint32_t>(link_.size());

  std::sort(siblings.begin(), siblings.end());
  hasSibling_.assign((nodes + 63) / 64, 0);
  siblingsBefore_.assign(hasSibling_.size(), 0);
  sibling_.reserve(siblings.size());
  for (const auto& [node, next] : siblings) {
    hasSibling_[node / 64] |= std::uint64_t{1} << (node % 64);
    sibling_.push_back(next);
  }
  std::vector<std::pair<std::uint32_t, std::uint32_t>>().swap(siblings);
  std::uint32_t before = 0;
  for (std::size_t w = 0; w < hasSibling_.size(); ++w) {
    siblingsBefore_[w] = before;
    before += static_cast<std::uint32_t>(std::popcount(hasSibling_[w]));
  }

  const auto forEachChild = [&](std::uint32_t node, auto&& visit) {
    if (node == 0) {
      for (const std::uint32_t child : rootChild) {
        if (child != kNoChild) {
          visit(child);
        }
      }
      return;
    }
    if ((link_[node] & kHasChild) == 0) {
      return;
    }
    for (std::uint32_t child = node + 1;; child = siblingOf(child)) {
      visit(child);
      if (!hasSibling(child)) {
        return;
      }
    }
  };
  const auto failureNode = [&](std::uint32_t node) { return link_[node] & ~kLinkFlags; };

  // Breadth first: a node's failure is shallower, so it is settled before the node. Below a
  // node whose entry is a match nothing is ever entered, so nothing there is visited.
  std::vector<std::uint32_t> order;
  order.reserve(nodes);
  order.push_back(0);
  for (std::size_t i = 0; i < order.size(); ++i) {
    const std::uint32_t parent = order[i];
    if ((link_[parent] & kMatches) != 0) {
      continue;
    }
    forEachChild(parent, [&](std::uint32_t child) {
      const std::uint8_t c = inClass_[child];
      std::uint32_t failure = 0;
      if (parent != 0) {
        for (std::uint32_t f = failureNode(parent);; f = failureNode(f)) {
          const std::uint32_t next = f == 0 ? rootChild.at(c) : childOf(f, c);
          if (next != kNoChild || f == 0) {
            failure = next == kNoChild ? 0 : next;
            break;
          }
        }
      }
      link_[child] = (link_[child] & kLinkFlags) | failure | (link_[failure] & kMatches);
      order.push_back(child);
    });
  }

  const std::size_t denseStates = std::min(order.size(), std::max<std::size_t>(1, denseBudget / classes_));
  denseLimit_ = static_cast<State>(denseStates * classes_);
  std::vector<std::uint32_t> denseFailure(denseStates);
  for (std::size_t s = 0; s < denseStates; ++s) {
    std::uint32_t& link = link_[order[s]];
    denseFailure[s] = link & ~kLinkFlags;
    link = (link & (kHasChild | kMatches)) | kDenseNode | static_cast<std::uint32_t>(s);
  }
  dense_.assign(denseLimit_, 0);
  for (std::size_t s = 0; s < denseStates; ++s) {
    const auto row = dense_.begin() + static_cast<std::ptrdiff_t>(s * classes_);
    if (s != 0) {
      // What the node has no edge for goes where its failure state goes.
      const auto failureRow = dense_.begin() + static_cast<std::ptrdiff_t>(stateOf(denseFailure[s]));
      std::copy(failureRow, failureRow + static_cast<std::ptrdiff_t>(classes_), row);
    }
    forEachChild(order[s], [&](std::uint32_t child) { row[inClass_[child]] = targetOf(child); });
  }
  for (std::size_t s = denseStates; s < order.size(); ++s) {
    std::uint32_t& link = link_[order[s]];
    link = (link & kLinkFlags) | stateOf(link & ~kLinkFlags);
  }
  FoldedByteSet starting{};
  for (unsigned b = 0; b < 256; ++b) {
    if (dense_[at(classOf_, static_cast<unsigned char>(b))] != 0) {
      starting.add(static_cast<unsigned char>(b));
    }
  }
  const auto anyStarts = [&](const FoldedByteSet& set) {
    std::uint64_t any = 0;
    for (std::size_t w = 0; w < 4; ++w) {
      any |= set.words[w] & starting.words[w];  // NOLINT(cppcoreguidelines-pro-bounds-constant-array-index)
    }
    return any != 0;
  };
  bool continuationStarts = false;
  for (unsigned b = 0x80; b <= 0xBF; ++b) {
    continuationStarts = continuationStarts || starting.contains(static_cast<unsigned char>(b));
  }
  for (unsigned b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    // A lead byte never starts where no byte its code points may fold to does.
    std::uint8_t start = (isLeadByte(byte) ? anyStarts(bytesFoldedFrom(byte)) : starting.contains(asciiFolded(byte)))
                             ? kMayStart
                             : kNeverStarts;
    if (start == kMayStart && isLeadByte(byte) && byte < 0xF0U && !starting.contains(byte) && !continuationStarts) {
      start = kByItsCodePoint;
    }
    startsMatch_.at(b) = start;
  }
  for (std::size_t block = 0; block < kBmpBlocks; ++block) {
    if (!anyStarts(formBytesOfBlock(block))) {
      continue;
    }
    for (unsigned i = 0; i < 64; ++i) {
      const std::uint16_t offset = foldedFormOffset(static_cast<char32_t>(block * 64 + i));
      if (offset == 0) {
        continue;
      }
      // NOLINTNEXTLINE(cppcoreguidelines-pro-bounds-pointer-arithmetic): the generated form's own length
      const std::uint8_t* form = fold_tables::kFoldForms + offset;
      bool starts = false;
      for (std::size_t f = 1; f <= *form && !starts; ++f) {
        starts = starting.contains(form[f]);  // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic)
      }
      if (starts) {
        blockStarts_.at(block) |= std::uint64_t{1} << i;
      }
    }
  }
}

KeywordMatcher::State KeywordMatcher::sparseNext(State state, std::uint8_t byteClass) const noexcept {
  while (state >= denseLimit_) {
    const std::uint32_t node = state - denseLimit_;
    const std::uint32_t child = childOf(node, byteClass);
    if (child != kNoChild) {
      return (link_[child] & kMatches) != 0 ? kMatched : denseLimit_ + child;
    }
    state = link_[node] & ~kLinkFlags;
  }
  return dense_[state + byteClass];
}

bool KeywordMatcher::matches(std::string_view text) const noexcept {
  if (empty_) {
    return false;
  }
  State state = 0;
  // A byte of no keyword (class 0) leads every state back to the start, as its column says.
  const auto step = [&](std::uint8_t c) {
    state = next(state, c);
    return state == kMatched;
  };
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* const end = p + text.size();
  while (p < end) {
    if (state == 0) {
      for (;;) {
        while (at(startsMatch_, *p) == kNeverStarts) {
          if (++p == end) {
            return false;
          }
        }
        const unsigned char lead = *p;
        if (at(startsMatch_, lead) == kMayStart) {
          break;
        }
        // A lead of two or three bytes whose own bytes start no keyword: only the form of its
        // code point may. Where it may not, or the sequence is cut short, the lead is
        // skipped; the bytes that continue it start no keyword either.
        // NOLINTBEGIN(cppcoreguidelines-pro-bounds-pointer-arithmetic,cppcoreguidelines-pro-bounds-constant-array-index)
        const std::size_t length = lead < 0xE0U ? 2 : 3;
        if (static_cast<std::size_t>(end - p) >= length) {
          const std::size_t block =
              lead < 0xE0U ? std::size_t{lead & 0x1FU} : (std::size_t{lead & 0x0FU} << 6U) | (p[1] & 0x3FU);
          if (((blockStarts_[block] >> (p[length - 1] & 0x3FU)) & 1U) != 0) {
            break;
          }
        }
        // NOLINTEND(cppcoreguidelines-pro-bounds-pointer-arithmetic,cppcoreguidelines-pro-bounds-constant-array-index)
        if (++p == end) {
          return false;
        }
      }
    }
    const std::uint8_t c = at(textClass_, *p);
    if (c != kFoldsWithNext) {
      if (step(c)) {
        return true;
      }
      ++p;
      continue;
    }
    const Utf8Sequence s = readUtf8(p, end);
    if (forEachFoldedByteOf(p, s, [&](unsigned char b) { return step(at(classOf_, b)); })) {
      return true;
    }
    p += s.length;
  }
  return false;
}

}  // namespace velmute
