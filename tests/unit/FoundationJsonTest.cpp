// JSON through Foundation's NSJSONSerialization: which parsed values are truth values and
// which whole numbers, and text that is no JSON.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"
#include "support/Foundation.hpp"

namespace {

TEST(FoundationJson, ParsedTruthValuesAndWholeNumbersAreToldApart) {
  const objc::AutoreleasePool pool;
  const objc::StrongRef parsed =
      objc::jsonValue(objc::makeString(R"([true, false, 1, 0, -3, 1.5, 1e3, 1e300, "1", null, 9007199254740993])"));
  ASSERT_TRUE(objc::isArray(parsed.get()));
  std::vector<std::string> kinds;
  objc::forEach(parsed.get(), [&](id value) {
    kinds.emplace_back(objc::isBoolNumber(value) ? "bool" : objc::isWholeNumber(value) ? "whole" : "other");
  });
  EXPECT_EQ(kinds, (std::vector<std::string>{"bool", "bool", "whole", "whole", "whole", "other", "whole", "other",
                                             "other", "other", "whole"}));
  EXPECT_FALSE(objc::isBoolNumber(nullptr));
  EXPECT_FALSE(objc::isWholeNumber(objc::makeString("1")));
  EXPECT_TRUE(objc::isBoolNumber(objc::makeBoolNumber(false)));
  EXPECT_FALSE(objc::isBoolNumber(objc::makeNumber(1)));
}

TEST(FoundationJson, TextThatIsNoJsonReadsAsNil) {
  const objc::AutoreleasePool pool;
  // GNUstep's parser takes a comma before a closing bracket and text after the document;
  // Apple's, and JSON, do not.
  for (const char* text : {"", "hello", "{\"a\": ", "{'a': 1}", "[1,]", "{\"a\": 1,}", "{\"a\": [1, 2,]}", "{} x",
                           "{}{}", "[1] [2]", "{\"a\": 1}\n,"}) {
    EXPECT_FALSE(objc::jsonValue(objc::makeString(text))) << text;
  }
  for (const char* text : {"{}", "  [1, 2]\n\t ", "{\"a\": [\"x,\", \"]\"], \"b\": \"} x\"}", "[1e999, -0]"}) {
    EXPECT_TRUE(objc::jsonValue(objc::makeString(text))) << text;
  }
  EXPECT_FALSE(objc::jsonValue(nullptr));
  EXPECT_FALSE(objc::jsonValue(testing_support::stringArray({"[]"})));
  EXPECT_FALSE(objc::jsonValue(testing_support::halfEmojiString("[\"", "\"]"))) << "no UTF-8 form";
}

TEST(FoundationJson, WrittenTextReadsBackAsItWas) {
  const objc::AutoreleasePool pool;
  const objc::StrongRef document = objc::makeMutableDictionary();
  objc::setObjectForKey(document.get(), testing_support::stringArray({"加微信", "a\"b", "\u200b"}),
                        objc::makeString("k"));
  objc::setObjectForKey(document.get(), objc::makeBoolNumber(true), objc::makeString("on"));
  objc::setObjectForKey(document.get(), objc::makeNumber(1735629300), objc::makeString("at"));
  const objc::StrongRef text = objc::jsonText(document.get());
  ASSERT_TRUE(text);
  const objc::StrongRef back = objc::jsonValue(text.get());
  ASSERT_TRUE(objc::isDictionary(back.get())) << objc::utf8View(text.get());
  EXPECT_EQ(testing_support::strings(objc::objectForKey(back.get(), objc::makeString("k"))),
            (std::vector<std::string>{"加微信", "a\"b", "\u200b"}));
  EXPECT_TRUE(objc::isBoolNumber(objc::objectForKey(back.get(), objc::makeString("on"))));
  EXPECT_EQ(objc::longLongValue(objc::objectForKey(back.get(), objc::makeString("at"))), 1735629300);
}

}  // namespace
