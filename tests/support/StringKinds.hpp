// The same text as each kind of NSString GNUstep makes, for tests that read them all: made
// from UTF-16 units, half surrogate pairs and NULs included wherever the kind can hold them.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "objc/Runtime.hpp"

namespace testing_support {

class StringKinds {
 public:
  struct Made {
    std::string kind;  // how it was made, for a failure's message
    id string;
    // Holds the units as given. Read back from an XML or OpenStep property list a text may
    // come back changed; from a binary one (the simulated device keeps its user defaults in
    // those) it comes back as given, or not at all: GNUstep's reader refuses half a pair.
    bool exact;
  };

  // Makes the kinds, autoreleased into the innermost pool, which must outlive this; the
  // strings read back from property lists only `withPropertyLists`.
  explicit StringKinds(const std::u16string& units, bool withPropertyLists = true);
  ~StringKinds();
  StringKinds(const StringKinds&) = delete;
  StringKinds& operator=(const StringKinds&) = delete;

  [[nodiscard]] const std::vector<Made>& strings() const { return made_; }

 private:
  void add(std::string kind, id string, bool exact = true);
  void addSubstring(const std::string& kind, id parent, const std::u16string& units);
  id constantString(const std::string& utf8);
  void addPropertyListsOf(const std::string& kind, id string);

  std::vector<Made> made_;
  std::deque<std::string> constantBytes_;  // what the constant strings point at
  std::vector<id> constants_;              // made here, disposed of here
};

// A new autoreleased string of the units, by initWithCharacters:length:, or nil for units
// holding half a surrogate pair, which GNUstep refuses.
[[nodiscard]] id stringOfCharacters(const std::u16string& units);

// The string's own UTF-16 units, by getCharacters:range:.
[[nodiscard]] std::u16string unitsOf(id string);

}  // namespace testing_support
