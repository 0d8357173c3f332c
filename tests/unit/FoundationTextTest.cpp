// The copy-free string readers give the whole text, as Foundation's own conversion does, on
// every kind of text (NULs inside it included).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"
#include "support/Foundation.hpp"

namespace {

id stringOfUnits(const std::u16string& units) {
  return objc::send<id>(
      objc::send<id>(objc::send<id>(objc::cls<"NSString">(), objc::sel<"alloc">()),
                     objc::sel<"initWithCharacters:length:">(), reinterpret_cast<const std::uint16_t*>(units.data()),
                     static_cast<objc::NSUInteger>(units.size())),
      objc::sel<"autorelease">());
}

// The string's UTF-8 bytes, all of them, from Foundation's own conversion.
std::string wholeText(id string) {
  id data = objc::send<id>(string, objc::sel<"dataUsingEncoding:">(), objc::kUTF8StringEncoding);
  const auto* bytes = objc::send<const char*>(data, objc::sel<"bytes">());
  return bytes == nullptr ? std::string()
                          : std::string(bytes, objc::send<objc::NSUInteger>(data, objc::sel<"length">()));
}

std::string_view throughFirst(std::string_view text, char stop) {
  const std::size_t at = text.find(stop);
  return at == std::string_view::npos ? text : text.substr(0, at + 1);
}

struct Case {
  const char* what;
  std::u16string units;
};

class Utf8ReadersTest : public ::testing::TestWithParam<Case> {};

TEST_P(Utf8ReadersTest, ReadTheWholeText) {
  const objc::AutoreleasePool pool;
  id string = stringOfUnits(GetParam().units);
  ASSERT_NE(string, nullptr);
  ASSERT_TRUE(objc::utf8Text(string));
  const std::string expected = wholeText(string);
  std::string buffer = "left over from an earlier, longer text";
  EXPECT_EQ(objc::utf8Into(string, buffer), expected);
  EXPECT_EQ(objc::utf8Through(string, ':', buffer), throughFirst(expected, ':'));
  // A buffer that held a longer text before must not leak into a shorter one.
  EXPECT_EQ(objc::utf8Into(string, buffer), expected);

  // Read in place, the text is the same where it fits, and nothing is written past the
  // room and its NUL.
  for (const std::size_t room : {std::size_t{1}, expected.size(), std::size_t{127}}) {
    std::string out(room + 2, '#');
    const auto length = objc::utf8IntoRoom(string, out.data(), room);
    EXPECT_EQ(out.back(), '#') << room;
    if (length) {
      EXPECT_EQ(std::string_view(out.data(), *length), expected) << room;
    }
  }
  // The text before the first ':' in place, where it is short and ASCII: else refused, and
  // nothing is written past the room.
  for (const std::size_t room : {std::size_t{1}, std::size_t{8}, objc::Utf8Reader::kBeforeUnits}) {
    std::string out(room + 1, '#');
    const std::size_t length = objc::Utf8Reader{}.lengthBefore(string, ':', out.data(), room);
    EXPECT_EQ(out.back(), '#') << room;
    const std::u16string& units = GetParam().units;
    const std::size_t colon = units.find(u':');
    const bool ascii =
        colon != std::u16string::npos && std::all_of(units.begin(), units.begin() + static_cast<std::ptrdiff_t>(colon),
                                                     [](char16_t u) { return u < 0x80; });
    if (ascii && colon < room) {
      ASSERT_NE(length, objc::Utf8Reader::kNotMeasured) << room;
      EXPECT_EQ(std::string_view(out.data(), length), expected.substr(0, colon)) << room;
    } else {
      EXPECT_EQ(length, objc::Utf8Reader::kNotMeasured) << room;
    }
  }
  // Read in place twice, so the second read lands on the first one's bytes.
  objc::Utf8Reader reader;
  std::array<char, 128> room{};
  for (int twice = 0; twice < 2; ++twice) {
    const std::size_t length = reader.lengthIntoRoom(string, room.data(), room.size() - 1);
    if (expected.size() < room.size() - 1) {
      ASSERT_NE(length, objc::Utf8Reader::kNotMeasured);  // a text that fits is read in place
    }
    if (length != objc::Utf8Reader::kNotMeasured) {
      EXPECT_EQ(std::string_view(room.data(), length), expected);
    }
  }
}

const std::u16string kLong(200, u'x');

INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8ReadersTest,
    ::testing::Values(Case{"empty", u""}, Case{"ascii user name", u"wxid_abc123"},
                      Case{"group message", u"wxid_member:\nhello: there"}, Case{"no colon", u"just text"},
                      Case{"leading colon", u":spammer"}, Case{"cjk", u"张三:今天晚上一起吃饭吗？"},
                      Case{"two- and three-byte forms", u"é€ß:Ω"}, Case{"emoji pair", u"a😀b:😀"},
                      Case{"longer than one read", kLong + u":tail"},
                      Case{"colon after the first chunk", std::u16string(70, u'y') + u":after"},
                      Case{"pair split across chunks", std::u16string(63, u'z') + u"😀:x"},
                      Case{"embedded NUL", std::u16string(u"ab\0c:d", 6)},
                      Case{"name, NUL, group suffix", std::u16string(u"wxid_bob\0@chatroom", 18)},
                      Case{"NUL first", std::u16string(u"\0wxid", 5)}, Case{"NUL last", std::u16string(u"wxid\0", 5)},
                      Case{"NUL after non-ascii", std::u16string(u"中\0a", 3)},
                      Case{"NUL after eight bytes", std::u16string(u"12345678\0z", 10)},
                      Case{"long non-ascii", std::u16string(100, u'汉') + u":x"},
                      // Read four units a step: what ends a step, at each of its places.
                      Case{"colon first in a step", u"abcd:efgh"}, Case{"colon last in a step", u"abcdefg:hi"},
                      Case{"colon in a second step", u"abcdef:gh"}, Case{"non-ascii inside a step", u"abcdéfgh:ij"},
                      Case{"last ascii and first non-ascii unit", u"abc\u007F\u0080:x"},
                      Case{"colon's low byte in a wider unit", u"abcd\u013Aefgh:x"},
                      Case{"pair after whole steps", u"abcdefgh😀:x"},
                      Case{"NUL in a step past the room", std::u16string(130, u'a') + std::u16string(u"bc\0d:e", 6)}),
    [](const ::testing::TestParamInfo<Case>& param) {
      std::string name;
      for (const char c : std::string_view(param.param.what)) {
        name += std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
      }
      return name;
    });

// Half a surrogate pair has no UTF-8 form: GNUstep's UTF8String raises for it, Apple's
// answers nil. Every reader says so, and none raises; a read through ':' still gives the
// text when the break lies after it.
TEST(Utf8Readers, TextCutThroughAnEmojiReadsAsUnreadableWithoutRaising) {
  struct Cut {
    const char* what;
    const char* before;
    const char* after;
    bool lowHalf;
    bool readableThroughColon;
  };
  const std::string longName(200, 'x');
  for (const Cut& c :
       {Cut{"truncated at the end", "wxid_bob", "", false, false}, Cut{"cut at the start", "", "wxid_bob", true, false},
        Cut{"in a member, before the colon", "spam", "mer:hi", false, false},
        Cut{"low half before the colon", "spam", "mer:hi", true, false},
        Cut{"in the text after the colon", "spammer:see ", " this", false, true},
        Cut{"past the in-place room", longName.c_str(), "", false, false}}) {
    SCOPED_TRACE(c.what);
    const objc::AutoreleasePool pool;
    id string = testing_support::halfEmojiString(c.before, c.after, c.lowHalf);
    ASSERT_NE(string, nullptr);
    EXPECT_FALSE(objc::utf8Text(string));
    EXPECT_EQ(objc::utf8View(string), "");
    std::string buffer;
    EXPECT_FALSE(objc::utf8Into(string, buffer));
    std::array<char, 128> out{};
    EXPECT_FALSE(objc::utf8IntoRoom(string, out.data(), out.size() - 1));
    objc::Utf8Reader reader;
    EXPECT_EQ(reader.lengthIntoRoom(string, out.data(), out.size() - 1), objc::Utf8Reader::kNotMeasured);
    const auto through = reader.through(string, ':', buffer);
    EXPECT_EQ(through.has_value(), c.readableThroughColon);
    if (through) {
      EXPECT_EQ(*through, "spammer:");
    }
    EXPECT_EQ(objc::utf8Through(string, ':', buffer), through);
  }
}

// The measure's ASCII test reads each length's bytes in its own way (bytes, two half words,
// overlapping words). Each text ends in U+0000, so a text that is not ASCII has a NUL where
// an ASCII one of as many units would end: only the test tells them apart. A byte that is not
// ASCII is seen wherever it is, and what a longer name left after the text is not read as
// part of it.
TEST(Utf8Readers, MeasureSeesEveryByteOfEveryLength) {
  const objc::AutoreleasePool pool;
  objc::Utf8Reader reader;
  std::array<char, 128> room{};
  const id longer = objc::makeString(std::string(60, 'z') + "\xC3\xA9");
  for (std::size_t n = 1; n <= 40; ++n) {
    for (std::size_t at = 0; at < n; ++at) {  // at == n - 1: every byte ASCII
      std::u16string units(n - 1, u'a');
      std::string expected(n - 1, 'a');
      if (at < n - 1) {
        units[at] = u'\u00E9';
        expected.replace(at, 1, "\xC3\xA9");
      }
      units.push_back(u'\0');
      expected.push_back('\0');
      (void)reader.lengthIntoRoom(longer, room.data(), room.size() - 1);
      const std::size_t length = reader.lengthIntoRoom(stringOfUnits(units), room.data(), room.size() - 1);
      ASSERT_NE(length, objc::Utf8Reader::kNotMeasured) << n << " " << at;
      EXPECT_EQ(std::string_view(room.data(), length), expected) << n << " " << at;
    }
  }
}

// The text before the first ':' is read four units a step: a ':' or a unit that is not
// ASCII is seen at every place of every step, up to the end of the read.
TEST(Utf8Readers, TextBeforeTheStopSeesEveryPlace) {
  const objc::AutoreleasePool pool;
  objc::Utf8Reader reader;
  constexpr std::size_t kRoom = objc::Utf8Reader::kBeforeUnits;
  for (std::size_t colon = 0; colon <= kRoom + 2; ++colon) {
    for (std::size_t wide = 0; wide <= colon; ++wide) {  // wide == colon: every unit before it ASCII
      std::u16string units(colon, u'm');
      if (wide < colon) {
        units[wide] = u'\u00E9';
      }
      units += u":x\u00E9";
      std::array<char, kRoom> room{};
      const std::size_t length = reader.lengthBefore(stringOfUnits(units), ':', room.data(), room.size());
      if (wide == colon && colon < kRoom) {
        ASSERT_NE(length, objc::Utf8Reader::kNotMeasured) << colon;
        EXPECT_EQ(std::string_view(room.data(), length), std::string(colon, 'm')) << colon;
      } else {
        EXPECT_EQ(length, objc::Utf8Reader::kNotMeasured) << colon << " " << wide;
      }
    }
  }
  // No ':' at all, short or long.
  std::array<char, kRoom> room{};
  for (const std::size_t n : {std::size_t{0}, std::size_t{5}, kRoom + 8}) {
    EXPECT_EQ(reader.lengthBefore(stringOfUnits(std::u16string(n, u'm')), ':', room.data(), room.size()),
              objc::Utf8Reader::kNotMeasured)
        << n;
  }
}

TEST(Utf8Readers, NonStringsReadAsEmpty) {
  const objc::AutoreleasePool pool;
  std::string buffer;
  id number = objc::send<id>(objc::cls<"NSNumber">(), objc::sel<"numberWithInt:">(), 42);
  for (id value : {static_cast<id>(nullptr), number}) {
    EXPECT_EQ(objc::utf8Into(value, buffer), "");
    EXPECT_EQ(objc::utf8Through(value, ':', buffer), "");
    EXPECT_EQ(objc::utf8Text(value), "");
    std::array<char, 8> out{};
    EXPECT_FALSE(objc::utf8IntoRoom(value, out.data(), out.size() - 1));
    EXPECT_EQ(objc::Utf8Reader{}.lengthBefore(value, ':', out.data(), out.size()), objc::Utf8Reader::kNotMeasured);
  }
}

}  // namespace

namespace {

// Arrays are read a chunk at a time: every element comes once and in order, whatever the
// size falls on around a chunk's edge.
TEST(ArrayElements, EachComesOnceInOrderAcrossChunkEdges) {
  const objc::AutoreleasePool pool;
  for (const std::size_t size : {0U, 1U, 63U, 64U, 65U, 128U, 129U, 1000U}) {
    SCOPED_TRACE(size);
    std::vector<id> given;
    const objc::StrongRef array = objc::makeMutableArray(size);
    for (std::size_t i = 0; i < size; ++i) {
      given.push_back(objc::makeString(std::to_string(i)));
      objc::append(array.get(), given.back());
    }
    std::vector<id> seen;
    objc::forEach(array.get(), [&](id element) { seen.push_back(element); });
    EXPECT_EQ(seen, given);
  }
}

}  // namespace
