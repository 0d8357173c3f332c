// The simulated device's user defaults file: a binary property list holding every string as
// stored, emoji included. Half a surrogate pair, which GNUstep cannot read back (nor, in
// XML, the rest of the domain after it), is stored as U+FFFD, and nothing else changes.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"
#include "sim/device/sim_device.h"
#include "tests/support/Foundation.hpp"
#include "tests/support/StringKinds.hpp"

namespace {

using objc::sel;
using objc::send;
using testing_support::defaultsFile;

// Its bytes as they are now.
id storedFile() { return send<id>(objc::cls<"NSData">(), sel<"dataWithContentsOfFile:">(), defaultsFile()); }

// The domain the file holds, as GNUstep reads it at the next launch; nil where it cannot.
id storedDomain(id data) {
  try {
    id error = nullptr;
    objc::NSUInteger format = 0;
    return send<id>(objc::cls<"NSPropertyListSerialization">(),
                    sel<"propertyListFromData:mutabilityOption:format:errorDescription:">(), data, objc::NSUInteger{0},
                    &format, &error);
  } catch (...) {
    return nullptr;
  }
}

std::string_view bytesOf(id data) {
  return {send<const char*>(data, sel<"bytes">()), send<objc::NSUInteger>(data, sel<"length">())};
}

TEST(SimDefaultsFile, KeepsEveryStringAsStoredAndTheDomainReadable) {
  ASSERT_EQ(sim_device_root(), nullptr);  // the device's library is here, booted or not
  const objc::AutoreleasePool pool;
  // What an earlier run left is not read: the defaults are first used below.
  std::remove(objc::utf8Copy(defaultsFile()).c_str());
  id keywords = testing_support::stringArray({"🧧", "代购"});
  id users = testing_support::stringArray({"wxid_🧧lucky", "wxid_bob"});
  objc::defaultsSetObject(objc::str<"VelmuteKeywordList">(), keywords);
  objc::defaultsSetObject(objc::str<"filtUserListArrKey">(), users);
  objc::defaultsSetBool(objc::str<"isUserFiltEnbaleKey">(), true);
  ASSERT_TRUE(objc::defaultsSynchronize());

  id data = storedFile();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(bytesOf(data).starts_with("bplist00"));
  id domain = storedDomain(data);
  ASSERT_NE(domain, nullptr);
  id storedKeywords = send<id>(domain, sel<"objectForKey:">(), objc::str<"VelmuteKeywordList">());
  EXPECT_EQ(testing_support::strings(storedKeywords), testing_support::strings(keywords));
  EXPECT_EQ(testing_support::unitsOf(objc::objectAt(storedKeywords, 0)), u"🧧");
  EXPECT_TRUE(objc::isEqual(send<id>(domain, sel<"objectForKey:">(), objc::str<"filtUserListArrKey">()), users));

  // Half a pair: GNUstep's binary reader refuses the string, and with it the whole domain.
  objc::defaultsSetObject(objc::str<"filtRoomListArrKey">(),
                          send<id>(objc::cls<"NSArray">(), sel<"arrayWithObject:">(),
                                   testing_support::halfEmojiString("10001", "@chatroom")));
  ASSERT_TRUE(objc::defaultsSynchronize());
  domain = storedDomain(storedFile());
  ASSERT_NE(domain, nullptr) << "the next launch could not read the defaults";
  EXPECT_TRUE(objc::isEqual(send<id>(domain, sel<"objectForKey:">(), objc::str<"filtUserListArrKey">()), users));
  EXPECT_TRUE(objc::isEqual(send<id>(domain, sel<"objectForKey:">(), objc::str<"VelmuteKeywordList">()), keywords));
  id rooms = send<id>(domain, sel<"objectForKey:">(), objc::str<"filtRoomListArrKey">());
  ASSERT_TRUE(objc::isArray(rooms));
  EXPECT_EQ(testing_support::unitsOf(objc::objectAt(rooms, 0)), u"10001\uFFFD@chatroom");
  EXPECT_TRUE(objc::toBool(
      send<BOOL>(send<id>(domain, sel<"objectForKey:">(), objc::str<"isUserFiltEnbaleKey">()), sel<"boolValue">())));
}

}  // namespace
