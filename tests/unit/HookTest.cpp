// The hook facility on classes made at run time, so each case starts from a known shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objc/AutoreleasePool.hpp"
#include "objc/Hook.hpp"
#include "objc/Send.hpp"

namespace {

using objc::HookKind;
using objc::HookRow;
using objc::HookSide;
using objc::HookSlot;

int baseValue(id /*self*/, SEL /*cmd*/, int x) { return x + 1; }
int laterBaseValue(id /*self*/, SEL /*cmd*/, int x) { return x + 100; }
int childOwnValue(id /*self*/, SEL /*cmd*/, int x) { return x + 10; }
id classValue(id /*self*/, SEL /*cmd*/) { return reinterpret_cast<id>(0x1); }  // NOLINT(performance-no-int-to-ptr)

// Makes (once) a class named `name` under `super`, with the given instance methods.
Class makeClass(const char* name, Class super, const std::vector<std::pair<const char*, IMP>>& methods) {
  if (Class existing = objc_lookUpClass(name)) {
    return existing;
  }
  Class c = objc_allocateClassPair(super, name, 0);
  for (const auto& [selector, imp] : methods) {
    class_addMethod(c, sel_registerName(selector), imp, "i@:i");
  }
  objc_registerClassPair(c);
  return c;
}

id newObject(Class c) { return objc::send<id>(objc::send<id>(c, objc::sel<"alloc">()), objc::sel<"init">()); }

int callValue(id object, int x) { return objc::send<int>(object, sel_registerName("value:"), x); }

HookSlot replacedSlot;
int replacedValue(id self, SEL /*cmd*/, int x) { return replacedSlot.callPrevious<int>(self, x) * 2; }

TEST(Hook, ReplacementCallsThePreviousImplementation) {
  const objc::AutoreleasePool pool;
  Class c = makeClass("HookTestReplace", objc::cls<"NSObject">(), {{"value:", objc::asImp(&baseValue)}});
  const HookRow row{
      "HookTestReplace", "value:", HookSide::Instance, HookKind::Replace, objc::replacement<&replacedValue>(),
      &replacedSlot};
  ASSERT_TRUE(objc::install(row));
  id o = newObject(c);
  EXPECT_EQ(callValue(o, 1), 4);
  // A slot is filled once: installing the row again changes nothing.
  EXPECT_TRUE(objc::install(row));
  EXPECT_EQ(callValue(o, 1), 4);
  objc::send(o, objc::sel<"release">());
}

HookSlot inheritedSlot;
int inheritedValue(id self, SEL /*cmd*/, int x) { return inheritedSlot.callPrevious<int>(self, x) * 3; }

TEST(Hook, AnInheritedMethodIsOverriddenOnTheSubclassAndFollowsTheSuperclassAtCallTime) {
  const objc::AutoreleasePool pool;
  Class base = makeClass("HookTestBase", objc::cls<"NSObject">(), {{"value:", objc::asImp(&baseValue)}});
  Class child = makeClass("HookTestChild", base, {});
  ASSERT_TRUE(objc::install({"HookTestChild", "value:", HookSide::Instance, HookKind::Replace,
                             objc::replacement<&inheritedValue>(), &inheritedSlot}));
  id b = newObject(base);
  id c = newObject(child);
  EXPECT_EQ(callValue(b, 1), 2);  // the superclass is untouched
  EXPECT_EQ(callValue(c, 1), 6);
  // Someone changes the superclass later: the subclass's override sees it.
  class_replaceMethod(base, sel_registerName("value:"), objc::asImp(&laterBaseValue), "i@:i");
  EXPECT_EQ(callValue(c, 1), 303);
  objc::send(b, objc::sel<"release">());
  objc::send(c, objc::sel<"release">());
}

HookSlot refusedSlot;
TEST(Hook, RowsThatDoNotFitTheHostAreLeftOut) {
  makeClass("HookTestRefuse", objc::cls<"NSObject">(), {{"value:", objc::asImp(&baseValue)}});
  struct Case {
    const char* what;
    HookRow row;
  };
  const std::vector<Case> cases{
      {"missing class",
       {"HookTestNoSuchClass", "value:", HookSide::Instance, HookKind::Replace, objc::replacement<&childOwnValue>(),
        &refusedSlot}},
      {"replacing a method the class lacks",
       {"HookTestRefuse", "other:", HookSide::Instance, HookKind::Replace, objc::replacement<&childOwnValue>(),
        &refusedSlot}},
      {"adding a method the class has",
       {"HookTestRefuse", "value:", HookSide::Instance, HookKind::Add, objc::replacement<&childOwnValue>(),
        &refusedSlot}},
      {"a signature that does not match",
       {"HookTestRefuse", "value:", HookSide::Instance, HookKind::Replace, objc::replacement<&classValue>(),
        &refusedSlot}},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(objc::install(c.row)) << c.what;
    EXPECT_FALSE(refusedSlot.installed()) << c.what;
  }
}

HookSlot addedClassSlot;
TEST(Hook, AClassMethodIsAddedWhereMissingAndHasNothingToCall) {
  Class c = makeClass("HookTestClassSide", objc::cls<"NSObject">(), {});
  ASSERT_TRUE(objc::install({"HookTestClassSide", "sharedThing", HookSide::Class, HookKind::AddOrReplace,
                             objc::replacement<&classValue>(), &addedClassSlot}));
  EXPECT_EQ(objc::send<id>(c, sel_registerName("sharedThing")), reinterpret_cast<id>(0x1));  // NOLINT
  EXPECT_EQ(addedClassSlot.previous(), nullptr);
  EXPECT_EQ(addedClassSlot.callPrevious<id>(objc::asId(c)), nullptr);
}

id firstThing(id /*self*/, SEL /*cmd*/) { return reinterpret_cast<id>(0x10); }     // NOLINT(performance-no-int-to-ptr)
id secondThing(id /*self*/, SEL /*cmd*/) { return reinterpret_cast<id>(0x20); }    // NOLINT(performance-no-int-to-ptr)
id replacedThing(id /*self*/, SEL /*cmd*/) { return reinterpret_cast<id>(0x30); }  // NOLINT(performance-no-int-to-ptr)

// A class with one class method, not yet sent any message.
Class makeUnusedClass(const char* name, id (*thing)(id, SEL)) {
  Class c = objc_allocateClassPair(objc::cls<"NSObject">(), name, 0);
  class_addMethod(object_getClass(objc::asId(c)), sel_registerName("earlyThing"), objc::asImp(thing), "@@:");
  objc_registerClassPair(c);
  return c;
}

// The library installs its hooks at load time, before the host has used its classes.
HookSlot earlySlot;
TEST(Hook, ReplacingAMethodOfAClassNotYetUsedChangesThatClassOnly) {
  Class first = makeUnusedClass("HookTestEarlyFirst", &firstThing);
  Class second = makeUnusedClass("HookTestEarlySecond", &secondThing);
  ASSERT_TRUE(objc::install({"HookTestEarlyFirst", "earlyThing", HookSide::Class, HookKind::Replace,
                             objc::replacement<&replacedThing>(), &earlySlot}));
  EXPECT_EQ(objc::send<id>(second, sel_registerName("earlyThing")), reinterpret_cast<id>(0x20));  // NOLINT
  EXPECT_EQ(objc::send<id>(first, sel_registerName("earlyThing")), reinterpret_cast<id>(0x30));   // NOLINT
  EXPECT_EQ(earlySlot.callPrevious<id>(objc::asId(first)), reinterpret_cast<id>(0x10));           // NOLINT
}

TEST(TypeEncoding, EncodingsFromDifferentCompilersCompareByTheirCalls) {
  struct Case {
    const char* encoding;
    const char* normalized;
  };
  const std::vector<Case> cases{
      {"C16@0:8C16C20", "C@:CC"},
      {"v24@0:8@16", "v@:@"},
      {"@\"NSString\"16@0:8", "@@:"},
      {"v48@0:8{CGRect={CGPoint=dd}{CGSize=dd}}16", "v@:{CGRect={CGPoint=dd}{CGSize=dd}}"},
      {"r*16@0:8", "^@:"},
      {"l16@0:8", sizeof(long) == 8 ? "q@:" : "i@:"},
      {"Vv24@0:8^{_NSZone=}16", "v@:^"},
      {"", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(objc::normalizedEncoding(c.encoding), c.normalized) << c.encoding;
  }
  EXPECT_TRUE(objc::encodingsCompatible("C16@0:8C16C20", "C@:CC"));
  EXPECT_TRUE(objc::encodingsCompatible("v16@0:8C16C20", "C@:CC"));  // the host's result is void: ours is ignored
  EXPECT_FALSE(objc::encodingsCompatible("C16@0:8C16", "C@:CC"));
  EXPECT_FALSE(objc::encodingsCompatible("C16@0:8@16C20", "C@:CC"));
  EXPECT_EQ(objc::encodingFor(&replacedValue), "i@:i");
}

TEST(Send, AMessageToNilRunsNothingAndYieldsZero) {
  EXPECT_EQ(objc::send<int>(static_cast<id>(nullptr), objc::sel<"count">()), 0);
  EXPECT_EQ(objc::send<id>(static_cast<id>(nullptr), objc::sel<"description">()), nullptr);
  EXPECT_FALSE(objc::respondsTo(nullptr, objc::sel<"description">()));
  EXPECT_EQ(objc::sendIfResponds<id>(objc::cls<"NSObject">(), objc::sel<"noSuchClassMethod">()), nullptr);
}

}  // namespace
