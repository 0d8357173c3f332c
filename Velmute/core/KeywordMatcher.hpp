// Whether a text contains any of a list of keywords, in one pass over the text whatever the
// number of keywords: an Aho-Corasick automaton over the folded UTF-8 bytes (TextFold.hpp),
// built once for a list and only read afterwards, so any number of threads may use it.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Velmute/core/TextFold.hpp"

namespace velmute {

class KeywordMatcher {
 public:
  // Matches nothing.
  KeywordMatcher();
  // Transitions the full rows may hold in all (four bytes each): the start state and the
  // shallow states a text visits at almost every byte stay in the caches; only long keyword
  // lists leave their deeper states sparse.
  static constexpr std::size_t kDenseBudget = std::size_t{1} << 18U;

  // Keywords that cannot match (KeywordText.hpp: nothing that shows, too long) are ignored. `denseBudget` is for tests,
  // which make every state but the start sparse to prove both kinds give the same answers.
  explicit KeywordMatcher(const std::vector<std::string>& keywords, std::size_t denseBudget = kDenseBudget);

  // Whether no keyword can match: the list was empty or held only keywords that cannot.
  [[nodiscard]] bool empty() const noexcept { return empty_; }

  // Whether `text`, folded, contains any keyword, folded.
  [[nodiscard]] bool matches(std::string_view text) const noexcept;

  // The bytes of the dense rows, which the budget bounds whatever the list: what the
  // matcher keeps beyond them grows with the keywords.
  [[nodiscard]] std::size_t denseTableBytes() const noexcept { return dense_.capacity() * sizeof(State); }

 private:
  // A state is where its row starts in dense_ for a dense state, denseLimit_ + its place
  // among the sparse ones for a sparse one.
  using State = std::uint32_t;
  // Where a keyword ends: the text has matched, and no state is entered.
  static constexpr State kMatched = UINT32_MAX;
  // In textClass_: a lead byte, whose code point is read and folded with what follows it.
  static constexpr std::uint8_t kFoldsWithNext = UINT8_MAX;

  // A step of the automaton. Nearly every step a text takes is from a dense state, so that
  // one load is made where the text is read, and only a sparse state's walk is a call.
  [[nodiscard]] State next(State state, std::uint8_t byteClass) const noexcept {
    return state < denseLimit_ ? dense_[state + byteClass] : sparseNext(state, byteClass);
  }
  [[nodiscard]] State sparseNext(State state, std::uint8_t byteClass) const noexcept;
  [[nodiscard]] static std::uint8_t at(const std::array<std::uint8_t, 256>& table, unsigned char byte) noexcept {
    return table[byte];  // NOLINT(cppcoreguidelines-pro-bounds-constant-array-index): 256 entries
  }

  // Bytes that occur in no keyword share class 0, which always leads back to the start; the
  // others have a class each, so a row of the table is as wide as the keywords' alphabet.
  std::array<std::uint8_t, 256> classOf_{};
  // The class of a text's byte as it folds (upper-case ASCII as lower case), or
  // kFoldsWithNext: most bytes of a text take one load here, not the fold.
  std::array<std::uint8_t, 256> textClass_{};
  // Whether a text's byte can leave the start state: the bytes that cannot are skipped
  // without following the table, each test independent of the last, where every step waits
  // for the one before. A lead byte can where any byte its code points may fold to starts a
  // keyword; a lead of two or three bytes whose own bytes start none leaves it to its code
  // point (kByItsCodePoint), as blockStarts_ says.
  static constexpr std::uint8_t kNeverStarts = 0;
  static constexpr std::uint8_t kMayStart = 1;
  static constexpr std::uint8_t kByItsCodePoint = 2;
  std::array<std::uint8_t, 256> startsMatch_{};
  // Bit i of block b (TextFold.hpp's blocks of 64): whether U+b * 64 + i folds to a form
  // holding a byte that starts a keyword.
  std::array<std::uint64_t, kBmpBlocks> blockStarts_{};
  std::size_t classes_ = 1;
  // States are numbered breadth first for the dense rows: the first ones, as many as the
  // budget allows, have a row each in dense_ with every transition (failures resolved): one
  // load a byte. Every other state is a node of the keywords' trie laid out depth first, a
  // sparse one: its first child is the node after it, the next child the first one's
  // sibling. A sparse state keeps its failure state, which is shallower, so a lookup ends at
  // a dense row. A sparse node takes five bytes and a sibling four more (one at most per
  // keyword): long lists stay within a few bytes per keyword byte.
  std::vector<State> dense_;
  State denseLimit_ = 1;  // dense_.size()
  // Node n (the sparse state denseLimit_ + n): the class of the edge into it, and its link:
  // its failure state (below kLinkFlags) with the flags that say whether n + 1 is its first
  // child and whether entering it is a match.
  static constexpr std::uint32_t kHasChild = 1U << 31U;
  static constexpr std::uint32_t kMatches = 1U << 30U;
  static constexpr std::uint32_t kDenseNode = 1U << 29U;  // while built: the link holds its row
  static constexpr std::uint32_t kLinkFlags = kHasChild | kMatches | kDenseNode;
  std::vector<std::uint8_t> inClass_;
  std::vector<std::uint32_t> link_;
  // Which nodes have a next sibling (a bit each), the count of them before each word, and
  // their next siblings in node order.
  std::vector<std::uint64_t> hasSibling_;
  std::vector<std::uint32_t> siblingsBefore_;
  std::vector<std::uint32_t> sibling_;

  [[nodiscard]] bool hasSibling(std::uint32_t node) const noexcept {
    return ((hasSibling_[node / 64] >> (node % 64)) & 1U) != 0;
  }
  [[nodiscard]] std::uint32_t siblingOf(std::uint32_t node) const noexcept;
  // The child of `node` along `byteClass`, or kNoChild.
  static constexpr std::uint32_t kNoChild = UINT32_MAX;
  [[nodiscard]] std::uint32_t childOf(std::uint32_t node, std::uint8_t byteClass) const noexcept;
  [[nodiscard]] State stateOf(std::uint32_t node) const noexcept;
  [[nodiscard]] State targetOf(std::uint32_t node) const noexcept {
    return (link_[node] & kMatches) != 0 ? kMatched : stateOf(node);
  }

  bool empty_ = true;
};

}  // namespace velmute
