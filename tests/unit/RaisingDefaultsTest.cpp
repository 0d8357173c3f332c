// The settings store when the user defaults raise as a setter writes them (a broken store,
// or another party's hook on NSUserDefaults): the setter returns as usual, the change holds
// for the run, counts as unsaved, and the next change that can be saved stores it too, so
// memory and the stored defaults never part for good.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Velmute/settings/SettingsKeys.hpp"
#include "Velmute/settings/VelmuteConfig.hpp"
#include "objc/Runtime.hpp"
#include "support/Foundation.hpp"

namespace velmute {
namespace {

using testing_support::stringArray;
using testing_support::strings;

// What Foundation does for an index past the end: raise NSRangeException.
void raise() {
  id empty = objc::send<id>(objc::cls<"NSArray">(), objc::sel<"array">());
  (void)objc::send<id>(empty, objc::sel<"objectAtIndex:">(), objc::NSUInteger{3});
}
void raisingSetBool(id /*self*/, SEL /*cmd*/, BOOL /*value*/, id /*key*/) { raise(); }
void raisingSetObject(id /*self*/, SEL /*cmd*/, id /*value*/, id /*key*/) { raise(); }

// While it lives, the standard defaults raise at every write.
class RaisingWrites {
 public:
  RaisingWrites()
      : setBool_(method("setBool:forKey:"), objc::asImp(&raisingSetBool)),
        setObject_(method("setObject:forKey:"), objc::asImp(&raisingSetObject)) {}

 private:
  static Method method(const char* selector) {
    return class_getInstanceMethod(object_getClass(objc::standardUserDefaults()), sel_registerName(selector));
  }
  class Swap {
   public:
    Swap(Method m, IMP imp) : method_(m), previous_(method_setImplementation(m, imp)) {}
    Swap(const Swap&) = delete;
    Swap& operator=(const Swap&) = delete;
    ~Swap() { method_setImplementation(method_, previous_); }

   private:
    Method method_;
    IMP previous_;
  };
  Swap setBool_;
  Swap setObject_;
};

struct Change {
  const char* what;
  void (*make)(VelmuteConfig&);
  bool (*inForce)(const VelmuteConfig&);
};

const Change kChanges[] = {
    {"a switch", [](VelmuteConfig& c) { c.setRoomStageOn(true); },
     [](const VelmuteConfig& c) { return c.roomStageOn(); }},
    {"a list", [](VelmuteConfig& c) { c.setUserList(stringArray({"alice"})); },
     [](const VelmuteConfig& c) { return strings(c.userArray().get()) == std::vector<std::string>{"alice"}; }},
    {"the keyword list", [](VelmuteConfig& c) { c.setKeywordList(stringArray({"代购"})); },
     [](const VelmuteConfig& c) { return strings(c.keywordArray().get()) == std::vector<std::string>{"代购"}; }},
};

TEST(RaisingDefaults, AWriteThatRaisesHoldsForTheRunAndIsStoredWithTheNextChange) {
  const objc::AutoreleasePool pool;
  for (const Change& change : kChanges) {
    SCOPED_TRACE(change.what);
    for (id key : {keys::roomStage(), keys::userList(), keys::keywordList(), keys::notices()}) {
      testing_support::removeDefaultsKey(key);
    }
    VelmuteConfig config;
    {
      const RaisingWrites raising;
      EXPECT_NO_THROW(change.make(config)) << "the defaults' exception stays in the store";
    }
    EXPECT_TRUE(change.inForce(config));
    EXPECT_TRUE(config.hasUnsavedChanges());
    EXPECT_FALSE(change.inForce(VelmuteConfig())) << "not stored yet";

    config.setNoticesOn(true);  // the defaults write again
    EXPECT_FALSE(config.hasUnsavedChanges());
    const VelmuteConfig relaunched;
    EXPECT_TRUE(change.inForce(relaunched)) << "written again with the next change";
    EXPECT_TRUE(relaunched.noticesOn());
  }
}

// Asked to, the store writes what is unsaved again, without a change of its own.
TEST(RaisingDefaults, SaveUnsavedStoresWhatARaisingWriteLeftUnsaved) {
  const objc::AutoreleasePool pool;
  testing_support::removeDefaultsKey(keys::roomStage());
  VelmuteConfig config;
  {
    const RaisingWrites raising;
    config.setRoomStageOn(true);
    EXPECT_FALSE(config.saveUnsaved()) << "still raising";
  }
  EXPECT_TRUE(config.hasUnsavedChanges());
  EXPECT_TRUE(config.saveUnsaved());
  EXPECT_FALSE(config.hasUnsavedChanges());
  EXPECT_TRUE(VelmuteConfig().roomStageOn());
  EXPECT_TRUE(config.saveUnsaved()) << "nothing left to save";
}

}  // namespace
}  // namespace velmute
