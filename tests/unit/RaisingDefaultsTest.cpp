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

Method defaultsMethod(const char* selector) {
  return class_getInstanceMethod(object_getClass(objc::standardUserDefaults()), sel_registerName(selector));
}

// While it lives, the standard defaults' method `selector` runs `imp`; `previous` (when
// given) holds the implementation it replaced, as a function of type Fn.
template <class Fn = IMP>
class Swap {
 public:
  Swap(const char* selector, IMP imp, Fn* previous = nullptr)
      : method_(defaultsMethod(selector)), previous_(method_setImplementation(method_, imp)) {
    if (previous != nullptr) {
      *previous = objc::impAs<Fn>(previous_);
    }
  }
  Swap(const Swap&) = delete;
  Swap& operator=(const Swap&) = delete;
  ~Swap() { method_setImplementation(method_, previous_); }

 private:
  Method method_;
  IMP previous_;
};

// While it lives, the standard defaults raise at every write.
class RaisingWrites {
 public:
  RaisingWrites()
      : setBool_("setBool:forKey:", objc::asImp(&raisingSetBool)),
        setObject_("setObject:forKey:", objc::asImp(&raisingSetObject)) {}

 private:
  Swap<> setBool_;
  Swap<> setObject_;
};

// While it lives, the standard defaults' n-th write from now raises, once; every other
// write is made as usual.
class RaisingNthWrite {
 public:
  explicit RaisingNthWrite(int n)
      : setBool_("setBool:forKey:", objc::asImp(&setBool), &previousSetBool),
        setObject_("setObject:forKey:", objc::asImp(&setObject), &previousSetObject) {
    writesLeft = n;
  }

 private:
  using SetBool = void (*)(id, SEL, BOOL, id);
  using SetObject = void (*)(id, SEL, id, id);
  static inline int writesLeft = 0;
  static inline SetBool previousSetBool = nullptr;
  static inline SetObject previousSetObject = nullptr;
  static void setBool(id self, SEL cmd, BOOL value, id key) {
    if (--writesLeft == 0) {
      raise();
    }
    previousSetBool(self, cmd, value, key);
  }
  static void setObject(id self, SEL cmd, id value, id key) {
    if (--writesLeft == 0) {
      raise();
    }
    previousSetObject(self, cmd, value, key);
  }
  Swap<SetBool> setBool_;
  Swap<SetObject> setObject_;
};

// While it lives, every save of the standard defaults fails, as on a full disk.
class FailingSaves {
 public:
  FailingSaves() : synchronize_("synchronize", objc::asImp(&failedSave)) {}

 private:
  static BOOL failedSave(id /*self*/, SEL /*cmd*/) { return objc::fromBool(false); }
  Swap<> synchronize_;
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

// A change the defaults took but could not save is written again; where that write raises
// (at the first set, or at the set after the key was taken out to count as a change), the
// defaults still hold the change meanwhile: a reader never finds the key missing, as if
// the setting were lost.
TEST(RaisingDefaults, AWriteAgainThatRaisesLeavesTheKeyInTheDefaults) {
  const objc::AutoreleasePool pool;
  for (const Change& change : kChanges) {
    for (const int raisingWrite : {1, 2}) {
      SCOPED_TRACE(std::string(change.what) + ", write " + std::to_string(raisingWrite) + " raising");
      for (id key : {keys::roomStage(), keys::userList(), keys::keywordList()}) {
        testing_support::removeDefaultsKey(key);
      }
      VelmuteConfig config;
      {
        const FailingSaves failing;
        change.make(config);
      }
      ASSERT_TRUE(config.hasUnsavedChanges());
      ASSERT_TRUE(change.inForce(VelmuteConfig())) << "the defaults took it";
      {
        const RaisingNthWrite raising(raisingWrite);
        EXPECT_FALSE(config.saveUnsaved());
      }
      EXPECT_TRUE(change.inForce(VelmuteConfig())) << "the key is still in the defaults";
      EXPECT_TRUE(config.hasUnsavedChanges());
      EXPECT_TRUE(config.saveUnsaved());
      EXPECT_TRUE(change.inForce(VelmuteConfig()));
    }
  }
}

}  // namespace
}  // namespace velmute
