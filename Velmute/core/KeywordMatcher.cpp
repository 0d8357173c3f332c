/*
 * Finds whether a text contains any of a set of keywords in one pass, using an Aho-Corasick
 * automaton. The constructor folds the keywords, maps their bytes to small classes, builds a trie
 * with failure links, and then lays the states out: the shallowest as full table rows, the rest as
 * edge lists. matches folds the text as it goes and feeds each class to next, stopping at the
 * first keyword completed. Construction and search must fold alike, or keywords would be missed.
 */
#include "Velmute/core/KeywordMatcher.hpp"

#include <algorithm>
#include <bitset>
#include <utility>

#include "Velmute/core/TextFold.hpp"

namespace velmute {
namespace {

constexpr std::uint32_t kNoNode = UINT32_MAX;

// The keywords' trie, while the automaton is built.
struct TrieNode {
  std::vector<std::pair<std::uint8_t, std::uint32_t>> children;  // by class
  std::uint32_t failure = 0;  // the longest proper suffix of this node's path that is a path too
  bool terminal = false;      // a keyword ends here, or at a suffix
};

std::uint32_t childOf(const std::vector<TrieNode>& trie, std::uint32_t node, std::uint8_t byteClass) {
  for (const auto& [c, child] : trie[node].children) {
    if (c == byteClass) {
      return child;
    }
  }
  return kNoNode;
}

}  // namespace

KeywordMatcher::KeywordMatcher() : dense_(1, 0) {}

KeywordMatcher::KeywordMatcher(const std::vector<std::string>& keywords, std::size_t denseBudget) : KeywordMatcher() {
  std::vector<std::string> folded;
  folded.reserve(keywords.size());
  std::bitset<256> used;
  for (const std::string& keyword : keywords) {
    std::string f = foldedText(keyword);
    for (const char b : f) {
      used[static_cast<unsigned char>(b)] = true;
    }
    if (!f.empty()) {
      folded.push_back(std::move(f));
    }
  }
  // Without a usable keyword the matcher stays as the default constructor left it.
  if (folded.empty()) {
    return;
  }
  empty_ = false;
  // Folded text holds no upper-case ASCII, so at most 230 bytes are used.
  std::uint8_t* nextClass = classOf_.data();
  // Used bytes are numbered in byte order, so a table row needs one column per class instead of
  // 256.
  for (std::size_t b = 0; b < used.size(); ++b, ++nextClass) {
    if (used[b]) {
      *nextClass = static_cast<std::uint8_t>(classes_++);
    }
  }
  std::uint8_t* textClass = textClass_.data();
  // Raw text bytes get their own table: ASCII is folded in advance, so 'A' shares the class of
  // 'a', and bytes that may fold as part of a longer unit get a marker instead of a class.
  for (unsigned b = 0; b < 256; ++b, ++textClass) {
    const auto byte = static_cast<unsigned char>(b);
    *textClass = mayFoldFrom(byte) ? kFoldsWithNext : at(classOf_, asciiFolded(byte));
  }

  std::vector<TrieNode> trie(1);
  for (const std::string& keyword : folded) {
    std::uint32_t node = 0;
    for (const char b : keyword) {
      const std::uint8_t c = at(classOf_, static_cast<unsigned char>(b));
      std::uint32_t child = childOf(trie, node, c);
      if (child == kNoNode) {
        child = static_cast<std::uint32_t>(trie.size());
        auto& children = trie[node].children;
        children.insert(std::lower_bound(children.begin(), children.end(), std::make_pair(c, std::uint32_t{0})),
                        {c, child});
        // This must follow the insertion above: growing the trie may move its nodes and would
        // leave the children reference dangling. The new node lands at the index read from size()
        // earlier.
        trie.emplace_back();
      }
      node = child;
    }
    trie[node].terminal = true;
  }

  // Breadth first: a node's failure is shallower, so it is settled before the node.
  std::vector<std::uint32_t> order{0};
  order.reserve(trie.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    const std::uint32_t parent = order[i];
    for (const auto& [c, child] : trie[parent].children) {
      std::uint32_t failure = 0;
      // Children of the root keep failure 0; searching from the root would find the child itself
      // and make it its own failure.
      if (parent != 0) {
        // Follows ever shorter suffixes until one has an edge for c, or the root is reached. With
        // "abc" and "bc", the node "ab" fails to "b", so "abc" finds the edge from "b" and fails
        // to "bc".
        for (std::uint32_t f = trie[parent].failure;; f = trie[f].failure) {
          const std::uint32_t next = childOf(trie, f, c);
          if (next != kNoNode || f == 0) {
            failure = next == kNoNode ? 0 : next;
            break;
          }
        }
      }
      trie[child].failure = failure;
      // Inherits a match that ends at a suffix: with "abcd" and "bc", the node "abc" becomes
      // terminal because it fails to "bc".
      trie[child].terminal = trie[child].terminal || trie[failure].terminal;
      order.push_back(child);
    }
  }
  // The root is dense whatever the budget, which lets next end its failure walk there. With a
  // budget of 100, 10 classes and 25 nodes, 10 states are dense, numbered 0, 10 up to 90 as row
  // offsets, and the other 15 are numbered 100 to 114.
  const std::size_t denseStates = std::min(order.size(), std::max<std::size_t>(1, denseBudget / classes_));
  denseLimit_ = static_cast<State>(denseStates * classes_);
  std::vector<State> stateOf(trie.size());
  for (std::size_t s = 0; s < order.size(); ++s) {
    stateOf[order[s]] = static_cast<State>(s < denseStates ? s * classes_ : denseLimit_ + (s - denseStates));
  }
  // Edges into a terminal node lead to kMatched rather than to its state, so the search never has
  // to continue from one.
  const auto target = [&](std::uint32_t node) { return trie[node].terminal ? kMatched : stateOf[node]; };

  dense_.assign(denseLimit_, 0);
  for (std::size_t s = 0; s < denseStates; ++s) {
    const TrieNode& node = trie[order[s]];
    const auto row = dense_.begin() + static_cast<std::ptrdiff_t>(s * classes_);
    // The failure node is shallower and so comes earlier in the order; it is dense as well and its
    // row is already complete.
    if (s != 0) {
      // What the node has no edge for goes where its failure state goes.
      const auto failureRow = dense_.begin() + static_cast<std::ptrdiff_t>(stateOf[node.failure]);
      std::copy(failureRow, failureRow + static_cast<std::ptrdiff_t>(classes_), row);
    }
    for (const auto& [c, child] : node.children) {
      row[c] = target(child);
    }
  }
  for (std::size_t s = denseStates; s < order.size(); ++s) {
    const TrieNode& node = trie[order[s]];
    for (const auto& [c, child] : node.children) {
      edges_.push_back({c, target(child)});
    }
    // Stores running ends, so one node's edges begin where the previous node's stop: nodes with 2,
    // 0 and 1 edges store 2, 2 and 3.
    edgesEnd_.push_back(static_cast<std::uint32_t>(edges_.size()));
    failure_.push_back(stateOf[node.failure]);
  }
  for (unsigned b = 0; b < 256; ++b) {
    const std::uint8_t c = at(textClass_, static_cast<unsigned char>(b));
    // Testing the marker first keeps it from being used as a column. State 0 is the first row, so
    // dense_[c] is where the start state goes on c.
    startsMatch_.at(b) = c == kFoldsWithNext || dense_[c] != 0 ? 1 : 0;
  }
}

// A sparse state without a fitting edge falls back to its failure state and tries the same class
// again, consuming no text. Each fallback is shallower, so the walk reaches a dense state, whose
// number plus the class indexes the table directly.
KeywordMatcher::State KeywordMatcher::next(State state, std::uint8_t byteClass) const noexcept {
  while (state >= denseLimit_) {
    const std::size_t i = state - denseLimit_;
    const std::uint32_t end = edgesEnd_[i];
    for (std::uint32_t e = i == 0 ? 0 : edgesEnd_[i - 1]; e < end; ++e) {
      if (edges_[e].byteClass == byteClass) {
        return edges_[e].target;
      }
    }
    state = failure_[i];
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
    // Only in the start state may bytes be skipped unexamined by next, since no partial match can
    // be lost there.
    if (state == 0) {
      while (at(startsMatch_, *p) == 0) {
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
    const std::size_t n = foldedUnitLength(p, end);
    // One unit of n raw bytes may fold to a different number of bytes, so the state advances per
    // folded byte while p advances by n. These bytes are already folded and therefore use
    // classOf_, not textClass_.
    if (forEachFoldedByte(std::string_view(reinterpret_cast<const char*>(p), n),
                          [&](unsigned char b) { return step(at(classOf_, b)); })) {
      return true;
    }
    p += n;
  }
  return false;
}

}  // namespace velmute
