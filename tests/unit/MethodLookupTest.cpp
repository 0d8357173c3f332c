// Testing a method's existence runs none of the class's code: no +initialize, no
// +resolveInstanceMethod: or +resolveClassMethod:, which the runtime's own look-ups send.
// The classes below count both and answer every resolver call by adding the method, so a
// look-up that resolved would both count and come back true.
#include <gtest/gtest.h>

#include <atomic>

#include "objc/Foundation.hpp"
#include "objc/Hook.hpp"
#include "objc/MethodLookup.hpp"
#include "objc/Send.hpp"

namespace {

std::atomic<int> initializeRuns{0};
std::atomic<int> resolverRuns{0};

int answer(id /*self*/, SEL /*cmd*/) { return 42; }
void countInitialize(id /*self*/, SEL /*cmd*/) { ++initializeRuns; }
// A resolver that gives the class whatever it is asked for.
BOOL resolveByAdding(id self, SEL /*cmd*/, SEL wanted) {
  ++resolverRuns;
  Class target =
      objc::toBool(class_isMetaClass(object_getClass(self))) ? reinterpret_cast<Class>(self) : object_getClass(self);
  class_addMethod(target, wanted, objc::asImp(&answer), "i16@0:8");
  return objc::fromBool(true);
}
BOOL resolveClassByAdding(id self, SEL /*cmd*/, SEL wanted) {
  ++resolverRuns;
  class_addMethod(object_getClass(self), wanted, objc::asImp(&answer), "i16@0:8");
  return objc::fromBool(true);
}
void addedAction(id /*self*/, SEL /*cmd*/) {}

// A root-derived class with an own method "own", a subclass that inherits it, and the
// counting +initialize and resolvers on the base.
Class baseClass() {
  static const Class made = [] {
    Class c = objc_allocateClassPair(objc::cls<"NSObject">(), "LookupBase", 0);
    class_addMethod(c, sel_registerName("own"), objc::asImp(&answer), "i16@0:8");
    Class meta = object_getClass(objc::asId(c));
    class_addMethod(meta, sel_registerName("initialize"), objc::asImp(&countInitialize), "v16@0:8");
    class_addMethod(meta, sel_registerName("resolveInstanceMethod:"), objc::asImp(&resolveByAdding), "c24@0:8:16");
    class_addMethod(meta, sel_registerName("resolveClassMethod:"), objc::asImp(&resolveClassByAdding), "c24@0:8:16");
    class_addMethod(meta, sel_registerName("classOwn"), objc::asImp(&answer), "i16@0:8");
    objc_registerClassPair(c);
    return c;
  }();
  return made;
}

Class subclass() {
  static const Class made = [] {
    Class c = objc_allocateClassPair(baseClass(), "LookupSub", 0);
    objc_registerClassPair(c);
    return c;
  }();
  return made;
}

TEST(MethodLookup, ExistenceIsReadFromTheClassChainAloneAndRunsNoCodeOfTheClass) {
  const struct {
    Class cls;
    const char* selector;
    bool classSide;
    bool has;
  } cases[] = {
      {baseClass(), "own", false, true},         {subclass(), "own", false, true},  // inherited
      {subclass(), "description", false, true},                                     // from the root class
      {baseClass(), "missing", false, false},    {subclass(), "alsoMissing", false, false},
      {baseClass(), "classOwn", true, true},     {subclass(), "classOwn", true, true},
      {subclass(), "classMissing", true, false}, {nullptr, "own", false, false},
  };
  for (const auto& c : cases) {
    const SEL selector = sel_registerName(c.selector);
    for (int round = 0; round < 2; ++round) {  // the second time from what was remembered
      const bool has =
          c.classSide ? objc::classHasClassMethod(c.cls, selector) : objc::classHasInstanceMethod(c.cls, selector);
      EXPECT_EQ(has, c.has) << c.selector << (c.classSide ? " (class method)" : "") << " round " << round;
    }
    EXPECT_EQ(objc::findInstanceMethod(c.cls, selector) != nullptr, !c.classSide && c.has) << c.selector;
  }
  // An instance made without a message, so the class is still untouched.
  id object = class_createInstance(subclass(), 0);
  EXPECT_TRUE(objc::respondsTo(object, sel_registerName("own")));
  EXPECT_FALSE(objc::respondsTo(object, sel_registerName("stillMissing")));
  EXPECT_FALSE(objc::hasKey(object, "unknownKey"));
  EXPECT_EQ(objc::sendIfResponds<int>(object, sel_registerName("neverThere")), 0);
  EXPECT_EQ(initializeRuns.load(), 0) << "+initialize ran: a look-up sent the class a message";
  EXPECT_EQ(resolverRuns.load(), 0) << "a resolver ran: a look-up went through the runtime's resolution";
  object_dispose(object);
}

TEST(MethodLookup, AMethodAddedAfterAMissFoundFromThenOn) {
  Class c = objc_allocateClassPair(objc::cls<"NSObject">(), "LookupLate", 0);
  objc_registerClassPair(c);
  const SEL late = sel_registerName("lateMethod");
  EXPECT_FALSE(objc::classHasInstanceMethod(c, late));
  class_addMethod(c, late, objc::asImp(&answer), "i16@0:8");
  EXPECT_TRUE(objc::classHasInstanceMethod(c, late)) << "a miss is not remembered";
  EXPECT_NE(objc::ownMethod(c, late), nullptr);
  EXPECT_EQ(objc::ownMethod(c, sel_registerName("description")), nullptr) << "inherited, not its own";
}

// Installing a row that adds a method asks no resolver whether the class has it: one that
// answered yes by adding it would turn the row into "method already present".
TEST(MethodLookup, InstallingAnAddedMethodSendsNoResolver) {
  Class c = objc_allocateClassPair(baseClass(), "LookupHookTarget", 0);
  objc_registerClassPair(c);
  const int resolvedBefore = resolverRuns.load();
  const objc::HookRow row{"LookupHookTarget", "addedAction", objc::HookSide::Instance, objc::HookKind::Add,
                          objc::replacement<&addedAction>()};
  EXPECT_EQ(objc::install(row), objc::InstallResult::Installed);
  EXPECT_EQ(resolverRuns.load(), resolvedBefore);
}

}  // namespace
