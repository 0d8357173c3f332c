// The text readers on strings the platform's compiler makes (@"..."), which GNUstep keeps as
// UTF-8 bytes and copies out by its own code: each reader gives the text as written, however
// it ends and whatever the room held before.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"
#include "tests/sim/CompilerStrings.h"
#include "tests/support/StringKinds.hpp"

namespace {

TEST(CompilerStringText, EveryReaderGivesTheTextAsWritten) {
  const objc::AutoreleasePool pool;
  objc::Utf8Reader reader;
  for (std::size_t i = 0; i < compiler_string_count(); ++i) {
    const std::string_view text = compiler_string_text(i);
    SCOPED_TRACE(text);
    id string = compiler_string(i);
    ASSERT_TRUE(objc::isString(string));

    std::string buffer = "left over from an earlier, longer text";
    EXPECT_EQ(objc::utf8Into(string, buffer), text);
    const std::size_t colon = text.find(':');
    EXPECT_EQ(objc::utf8Through(string, ':', buffer),
              colon == std::string_view::npos ? text : text.substr(0, colon + 1));
    EXPECT_EQ(reader.through(string, '\0', buffer), text);

    // In place, in a room of NULs and in one a longer text filled: a reader may refuse (the
    // callers then read the other way), but what it gives is the text.
    for (const char fill : {'\0', '#'}) {
      std::array<char, 128> room{};
      room.fill(fill);
      const std::size_t length = reader.lengthIntoRoom(string, room.data(), room.size() - 1);
      if (length != objc::Utf8Reader::kNotMeasured) {
        EXPECT_EQ(std::string_view(room.data(), length), text) << "fill " << static_cast<int>(fill);
      }
      room.fill(fill);
      if (const auto intoRoom = objc::utf8IntoRoom(string, room.data(), room.size() - 1)) {
        EXPECT_EQ(std::string_view(room.data(), *intoRoom), text) << "fill " << static_cast<int>(fill);
      }
    }
  }
}

// The text readers' fuzzer makes its constant strings at run time, for any text: each is
// what the compiler makes of the same text, of its class, equal and read the same.
TEST(CompilerStringText, ConstantsMadeAtRunTimeAreTheCompilersOwn) {
  const objc::AutoreleasePool pool;
  for (std::size_t i = 0; i < compiler_string_count(); ++i) {
    SCOPED_TRACE(compiler_string_text(i));
    id compiled = compiler_string(i);
    const testing_support::StringKinds kinds(testing_support::unitsOf(compiled));
    id made = nullptr;
    for (const auto& kind : kinds.strings()) {
      made = kind.kind == "constant" ? kind.string : made;
    }
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(object_getClass(made), object_getClass(compiled));
    EXPECT_TRUE(objc::isEqual(made, compiled));
    EXPECT_EQ(testing_support::unitsOf(made), testing_support::unitsOf(compiled));
    std::string made8;
    std::string compiled8;
    EXPECT_EQ(objc::utf8Into(made, made8), objc::utf8Into(compiled, compiled8));
  }
}

}  // namespace
