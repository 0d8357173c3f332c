// Stored lists as the store reads them: every entry's name whole, however it is held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Velmute/settings/StoredNameList.hpp"
#include "support/Foundation.hpp"

namespace velmute {
namespace {

using namespace std::string_literals;

// An entry holding a NUL is that whole name: it blocks neither the name cut at the NUL nor
// one that merely starts the same, whichever way its text is read (the one-call read, the
// read after measuring, or the chunked one for names past the short room).
TEST(StoredNameList, EntriesHoldingANulAreTheirWholeName) {
  struct Case {
    std::string entry;
    std::vector<std::string> notHeld;
  };
  const std::string longName(200, 'w');
  const std::vector<Case> cases{
      {"wxid_bob\0z"s, {"wxid_bob", "wxid_bob\0"s, "wxid_bob\0zz"s}},
      {"wxid_bob\0@chatroom"s, {"wxid_bob", "@chatroom"}},
      {"\0"s, {""}},
      {"a\0"s, {"a"}},
      {"中文\0x"s, {"中文", "中文\0"s}},
      {longName + "\0tail"s, {longName}},
  };
  const objc::AutoreleasePool pool;
  for (const StoredArray kind : {StoredArray::FromDefaults, StoredArray::Given}) {
    for (const Case& c : cases) {
      // Each entry among plain names, so the reads before and after it are measured too.
      objc::StrongRef array = objc::makeMutableArray(3);
      objc::append(array.get(), objc::makeString("first"));
      objc::append(array.get(), objc::makeString(c.entry));
      objc::append(array.get(), objc::makeString("last"));
      const StoredNameList list = readStoredNameList(array.get(), kind);
      EXPECT_TRUE(list.names->contains(c.entry)) << c.entry;
      EXPECT_TRUE(list.names->contains("first") && list.names->contains("last")) << c.entry;
      for (const std::string& other : c.notHeld) {
        EXPECT_FALSE(list.names->contains(other)) << c.entry << " / " << other;
      }
    }
  }
}

// A match is read back from the stored array with the methods looked up as it was indexed,
// for the kind of string it met last: entries held as other kinds of string (beyond ASCII,
// mutable, long) are read back whole all the same, and only their own names match.
TEST(StoredNameList, EveryKindOfStringIsReadBackWhole) {
  const objc::AutoreleasePool pool;
  const std::string longName = std::string(300, 'l') + "@chatroom";
  const auto mutableString = [](const char* text) {
    return objc::send<id>(objc::cls<"NSMutableString">(), objc::sel<"stringWithString:">(), objc::makeString(text));
  };
  objc::StrongRef array = objc::makeMutableArray(5);
  objc::append(array.get(), mutableString("wxid_mutable"));
  objc::append(array.get(), objc::makeString("中文名"));
  objc::append(array.get(), objc::makeString(longName));
  objc::append(array.get(), mutableString("群聊@chatroom"));
  objc::append(array.get(), objc::makeString("wxid_last"));
  const std::vector<std::string> held{"wxid_mutable", "中文名", longName, "群聊@chatroom", "wxid_last"};
  for (const StoredArray kind : {StoredArray::FromDefaults, StoredArray::Given}) {
    const StoredNameList list = readStoredNameList(array.get(), kind);
    for (const std::string& name : held) {
      EXPECT_TRUE(list.names->contains(name)) << name;
      EXPECT_FALSE(list.names->contains(name.substr(0, name.size() - 1))) << name;
      EXPECT_FALSE(list.names->contains(name + "x")) << name;
    }
  }
}

}  // namespace
}  // namespace velmute
