// Knowing a save is stored (objc::defaultsSaved) against Foundation's own reading of the
// defaults file, as the next launch reads it: for every kind of text a list may hold, the
// answer is the one that reading gives. GNUstep keeps these defaults as XML, whose reader
// gives some texts back changed (a character beyond the Basic Multilingual Plane, U+FFFE):
// a list holding one is not stored as set.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"
#include "support/Foundation.hpp"

namespace {

using objc::sel;
using objc::send;
using testing_support::defaultsFile;

// The value of `key` as the defaults file holds it now, read by Foundation; nil for none.
id storedValue(id key) {
  id data = send<id>(objc::cls<"NSData">(), sel<"dataWithContentsOfFile:">(), defaultsFile());
  if (data == nullptr) {
    return nullptr;
  }
  id domain = send<id>(objc::cls<"NSPropertyListSerialization">(), sel<"propertyListWithData:options:format:error:">(),
                       data, objc::NSUInteger{0}, static_cast<void*>(nullptr), static_cast<id*>(nullptr));
  return objc::isDictionary(domain) ? objc::objectForKey(domain, key) : nullptr;
}

id text(std::u16string_view units) {
  return send<id>(objc::cls<"NSString">(), sel<"stringWithCharacters:length:">(), units.data(),
                  static_cast<objc::NSUInteger>(units.size()));
}

id kList() { return objc::str<"VelmuteDefaultsSavedTestList">(); }
id kSwitch() { return objc::str<"VelmuteDefaultsSavedTestSwitch">(); }

class DefaultsSaved : public testing::Test {
 protected:
  void TearDown() override {
    const objc::AutoreleasePool pool;
    objc::defaultsRemove(kList());
    objc::defaultsRemove(kSwitch());
    (void)objc::defaultsSynchronize();
  }
};

TEST_F(DefaultsSaved, SaysStoredExactlyWhenTheFileReadsBackAsWritten) {
  const struct {
    const char* what;
    std::u16string units;
  } cases[] = {
      {"user name", u"wxid_alice"},
      {"group", u"18930@chatroom"},
      {"Chinese", u"代购发票"},
      {"markup characters", u"<a href=\"x\">&amp;</a> 'q'"},
      {"a backslash and what looks like an escape", u"C:\\U0041\\n"},
      {"control characters", u"a\u0001b\u000bc\td"},
      {"line ends", u"a\r\nb\rc"},
      {"NUL", std::u16string(u"a\0b", 3)},
      {"white space at the ends", u"  name  "},
      {"empty", u""},
      {"byte order mark and line separator", u"\uFEFFa\u2028b"},
      {"emoji", u"wxid_\U0001F9E7lucky"},
      {"U+FFFE", u"a\uFFFEb"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const objc::AutoreleasePool pool;
    // Among many plain entries, as a list the user keeps is.
    const objc::StrongRef list = objc::makeMutableArray(1001);
    for (int i = 0; i < 500; ++i) {
      objc::append(list.get(), objc::makeString("wxid_plain" + std::to_string(i)));
    }
    objc::append(list.get(), text(c.units));
    for (int i = 500; i < 1000; ++i) {
      objc::append(list.get(), objc::makeString("wxid_plain" + std::to_string(i)));
    }
    const objc::StrongRef written = objc::copyOf(list.get());
    objc::defaultsRemove(kList());
    objc::defaultsSetObject(kList(), written.get());
    objc::defaultsSetBool(kSwitch(), true);
    const objc::WrittenValue values[] = {{kList(), written.get(), false}, {kSwitch(), nullptr, true}};
    const bool saved = objc::defaultsSaved(values);
    const bool readsBack = objc::isEqual(storedValue(kList()), written.get());
    EXPECT_EQ(saved, readsBack);
  }
}

// Each value is looked for as written: one set again since is not the one stored.
TEST_F(DefaultsSaved, AValueSetAgainSinceIsNotStored) {
  const objc::AutoreleasePool pool;
  id written = testing_support::stringArray({"wxid_alice", "wxid_bob"});
  objc::defaultsSetObject(kList(), written);
  objc::defaultsSetBool(kSwitch(), true);
  const objc::WrittenValue values[] = {{kList(), written, false}, {kSwitch(), nullptr, true}};
  ASSERT_TRUE(objc::defaultsSaved(values));
  objc::defaultsSetObject(kList(), testing_support::stringArray({"wxid_alice"}));
  objc::defaultsSetBool(kSwitch(), false);
  EXPECT_FALSE(objc::defaultsSaved(std::span(values, 1)));
  EXPECT_FALSE(objc::defaultsSaved(std::span(values + 1, 1)));
}

}  // namespace
