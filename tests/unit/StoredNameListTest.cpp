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

}  // namespace
}  // namespace velmute
