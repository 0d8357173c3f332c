// A stored list entry with no UTF-8 form (a name cut through an emoji, as a host may have
// stored it) is kept where it is and matches no name; the entries around it still block.
#include <gtest/gtest.h>

#include <string>

#include "Velmute/settings/StoredNameList.hpp"
#include "support/Foundation.hpp"

namespace velmute {
namespace {

TEST(StoredText, AnEntryCutThroughAnEmojiIsKeptAndTheOthersStillMatch) {
  const objc::AutoreleasePool pool;
  objc::StrongRef entries = objc::makeMutableArray(4);
  objc::append(entries.get(), testing_support::halfEmojiString("wxid_a", ""));
  objc::append(entries.get(), objc::makeString("ex"));
  objc::append(entries.get(), testing_support::halfEmojiString(std::string(200, 'x'), ""));  // past the short read
  objc::append(entries.get(), objc::makeString("bob"));

  // Read as the store reads the defaults' value and a setter's array. Never stored: GNUstep
  // then fails every later write of the domain, while synchronize still answers YES.
  for (const StoredArray kind : {StoredArray::FromDefaults, StoredArray::Given}) {
    const StoredNameList read = readStoredNameList(entries.get(), kind);
    EXPECT_TRUE(read.names->contains("ex"));
    EXPECT_TRUE(read.names->contains("bob"));
    EXPECT_FALSE(read.names->contains("wxid_a"));
    EXPECT_EQ(objc::count(read.array.get()), 4U);  // nothing dropped from the list
  }
}

}  // namespace
}  // namespace velmute
