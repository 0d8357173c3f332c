// Every text reader on every kind of string GNUstep makes, held to ICU, with a NUL, a ':',
// half a surrogate pair or a character of each UTF-8 length standing at each place of a text:
// where the readers' chunks and rooms end, and before, after and between the member and the
// rest. The fuzzer (fuzz_reader) tries the same on arbitrary texts.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"
#include "tests/support/ReaderCheck.hpp"
#include "tests/support/StringKinds.hpp"

namespace {

std::string hex(const std::u16string& units) {
  std::string out;
  for (const char16_t u : units) {
    std::array<char, 6> unit{};
    std::snprintf(unit.data(), unit.size(), "%04x ", static_cast<unsigned>(u));
    out += unit.data();
  }
  return out;
}

TEST(TextReaderKinds, EveryReaderAgreesWithIcuWhateverStandsAtEachPlace) {
  struct Text {
    std::u16string units;
    std::vector<std::size_t> places;  // empty: every place
  };
  const std::u16string chunk(63, u'c');  // the character read is 64 units a chunk
  const std::u16string room(125, u'r');  // the usual room holds 127 bytes
  const std::vector<Text> texts = {
      {u"wxid_bob:hi", {}},
      {u"张三:今天😀", {}},
      {chunk + u"😀:x", {0, 1, 62, 63, 64, 65, 66, 67}},
      {room + u"ab", {0, 124, 125, 126, 127}},
  };
  const std::vector<std::u16string> standing = {
      std::u16string(1, u'\0'),
      u":",
      u"\xD83D",
      u"\xDE00",
      u"\xD83D\xDE00",
      u"é",
      u"\u4E2D",
      u"\u007F",
      u"\u0080",
      u"\uFEFF",
      u"\uFFFE",  // what GNUstep takes for a byte order mark at the start
  };
  objc::Utf8Reader reader;
  std::string buffer;
  char fill = '\0';
  std::set<std::string> classes;
  for (const Text& text : texts) {
    std::vector<std::size_t> places = text.places;
    if (places.empty()) {
      for (std::size_t at = 0; at <= text.units.size(); ++at) {
        places.push_back(at);
      }
    }
    for (const std::size_t at : places) {
      for (const std::u16string& stand : standing) {
        std::u16string units = text.units;
        units.insert(at, stand);
        const objc::AutoreleasePool pool;
        const testing_support::StringKinds kinds(units, /*withPropertyLists=*/false);
        for (const auto& made : kinds.strings()) {
          classes.insert(object_getClassName(made.string));
          fill = static_cast<char>(fill == '\0' ? 'x' : fill == 'x' ? '\xE9' : '\0');
          const char* wrong = testing_support::readerDisagreement(made.string, reader, buffer, units.size() + 1, fill);
          EXPECT_EQ(wrong, nullptr) << wrong << " on " << made.kind << ": " << hex(units);
        }
      }
    }
  }
  // Every class GNUstep keeps text in was read: bytes (inline, in a buffer, a substring),
  // UTF-16 (the same three), the compiler's constants and mutable strings.
  for (const char* cls : {"GSCInlineString", "GSCBufferString", "GSCSubString", "GSUInlineString",
                          "GSUnicodeBufferString", "GSUnicodeSubString", "NSConstantString", "GSMutableString"}) {
    EXPECT_EQ(classes.count(cls), 1U) << cls << " was not among the strings read";
  }
}

// Each property list format's text read back, half pairs included.
TEST(TextReaderKinds, StringsReadBackFromPropertyListsAgreeWithIcu) {
  objc::Utf8Reader reader;
  std::string buffer;
  for (const std::u16string& units :
       {std::u16string(u"wxid_bob:hi"), std::u16string(u"🧧:红包"), std::u16string(u"a\xD83D:b"),
        std::u16string(u"a:\xDE00"), std::u16string(u"a\0b:c", 5), std::u16string(u"\uFEFFwxid:a"),
        std::u16string(u"\uFFFE\u4E2D:b"), std::u16string(200, u'z') + u"😀"}) {
    const objc::AutoreleasePool pool;
    const testing_support::StringKinds kinds(units);
    for (const auto& made : kinds.strings()) {
      const char* wrong = testing_support::readerDisagreement(made.string, reader, buffer, 64, '\0');
      EXPECT_EQ(wrong, nullptr) << wrong << " on " << made.kind << ": " << hex(units);
      if (made.exact) {
        EXPECT_EQ(testing_support::unitsOf(made.string), units) << made.kind;
      }
    }
  }
}

}  // namespace
