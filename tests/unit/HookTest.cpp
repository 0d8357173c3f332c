// The hook facility on classes made at run time, so each case starts from a known shape.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"
#include "objc/Hook.hpp"
#include "objc/Send.hpp"

namespace {

using objc::HookKind;
using objc::HookRow;
using objc::HookSide;
using objc::InstallResult;
using objc::slotOf;

int baseValue(id /*self*/, SEL /*cmd*/, int x) { return x + 1; }
int laterBaseValue(id /*self*/, SEL /*cmd*/, int x) { return x + 100; }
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

int replacedValue(id self, SEL /*cmd*/, int x) { return objc::callPrevious<&replacedValue>(self, x) * 2; }

TEST(Hook, ReplacementCallsThePreviousImplementation) {
  const objc::AutoreleasePool pool;
  Class c = makeClass("HookTestReplace", objc::cls<"NSObject">(), {{"value:", objc::asImp(&baseValue)}});
  const HookRow row{"HookTestReplace", "value:", HookSide::Instance, HookKind::Replace,
                    objc::replacement<&replacedValue>()};
  ASSERT_EQ(objc::install(row), InstallResult::Installed);
  id o = newObject(c);
  EXPECT_EQ(callValue(o, 1), 4);
  // A slot is filled once: installing the row again changes nothing.
  EXPECT_EQ(objc::install(row), InstallResult::AlreadyInstalled);
  EXPECT_EQ(callValue(o, 1), 4);
  objc::send(o, objc::sel<"release">());
}

int inheritedValue(id self, SEL /*cmd*/, int x) { return objc::callPrevious<&inheritedValue>(self, x) * 3; }

TEST(Hook, AnInheritedMethodIsOverriddenOnTheSubclassAndFollowsTheSuperclassAtCallTime) {
  const objc::AutoreleasePool pool;
  Class base = makeClass("HookTestBase", objc::cls<"NSObject">(), {{"value:", objc::asImp(&baseValue)}});
  Class child = makeClass("HookTestChild", base, {});
  ASSERT_EQ(objc::install({"HookTestChild", "value:", HookSide::Instance, HookKind::Replace,
                           objc::replacement<&inheritedValue>()}),
            InstallResult::Installed);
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

int refusedValue(id /*self*/, SEL /*cmd*/, int x) { return x; }
id refusedThing(id /*self*/, SEL /*cmd*/) { return nullptr; }

TEST(Hook, RowsThatDoNotFitTheHostAreLeftOutAndSayWhy) {
  makeClass("HookTestRefuse", objc::cls<"NSObject">(), {{"value:", objc::asImp(&baseValue)}});
  struct Case {
    const char* what;
    HookRow row;
    InstallResult expected;
  };
  const std::vector<Case> cases{
      {"missing class",
       {"HookTestNoSuchClass", "value:", HookSide::Instance, HookKind::Replace, objc::replacement<&refusedValue>()},
       InstallResult::ClassMissing},
      {"replacing a method the class lacks",
       {"HookTestRefuse", "other:", HookSide::Instance, HookKind::Replace, objc::replacement<&refusedValue>()},
       InstallResult::MemberMissing},
      {"adding a method the class has",
       {"HookTestRefuse", "value:", HookSide::Instance, HookKind::Add, objc::replacement<&refusedValue>()},
       InstallResult::MemberPresent},
      {"a signature that does not match",
       {"HookTestRefuse", "value:", HookSide::Instance, HookKind::Replace, objc::replacement<&refusedThing>()},
       InstallResult::EncodingRefused},
  };
  for (const Case& c : cases) {
    const InstallResult result = objc::install(c.row);
    EXPECT_EQ(result, c.expected) << c.what;
    EXPECT_FALSE(objc::isInstalled(result)) << c.what;
    EXPECT_FALSE(objc::describe(result).empty()) << c.what;
  }
  id o = newObject(objc::cls<"HookTestRefuse">());
  EXPECT_EQ(callValue(o, 1), 2);  // the class is as it was
  // Every case shared one replacement: its slot is still free for a row that fits.
  makeClass("HookTestRefuseFits", objc::cls<"NSObject">(), {{"value:", objc::asImp(&baseValue)}});
  EXPECT_EQ(objc::install({"HookTestRefuseFits", "value:", HookSide::Instance, HookKind::Replace,
                           objc::replacement<&refusedValue>()}),
            InstallResult::Installed);
  objc::send(o, objc::sel<"release">());
}

// A row copied from another and given a new class or selector but the same replacement:
// the replacement's one slot already holds the first row's previous implementation.
int sharedValue(id self, SEL /*cmd*/, int x) { return objc::callPrevious<&sharedValue>(self, x) * 5; }

TEST(HookDeathTest, ASecondRowIntoAFilledSlotIsAFaultNeverReportedAsInstalled) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  Class first = makeClass("HookTestSharedFirst", objc::cls<"NSObject">(), {{"value:", objc::asImp(&baseValue)}});
  Class second = makeClass("HookTestSharedSecond", objc::cls<"NSObject">(), {{"value:", objc::asImp(&baseValue)}});
  ASSERT_EQ(objc::install({"HookTestSharedFirst", "value:", HookSide::Instance, HookKind::Replace,
                           objc::replacement<&sharedValue>()}),
            InstallResult::Installed);
  const HookRow copied{"HookTestSharedSecond", "value:", HookSide::Instance, HookKind::Replace,
                       objc::replacement<&sharedValue>()};
#ifdef NDEBUG
  EXPECT_EQ(objc::install(copied), InstallResult::SlotReused);
#else
  EXPECT_DEATH((void)objc::install(copied), "two hook rows share one replacement");
#endif
  // The same selector on the class side is another row too.
  const HookRow otherSide{"HookTestSharedFirst", "value:", HookSide::Class, HookKind::AddOrReplace,
                          objc::replacement<&sharedValue>()};
#ifdef NDEBUG
  EXPECT_EQ(objc::install(otherSide), InstallResult::SlotReused);
#else
  EXPECT_DEATH((void)objc::install(otherSide), "two hook rows share one replacement");
#endif
  id a = newObject(first);
  id b = newObject(second);
  EXPECT_EQ(callValue(a, 1), 10);
  EXPECT_EQ(callValue(b, 1), 2);  // left alone
  objc::send(a, objc::sel<"release">());
  objc::send(b, objc::sel<"release">());
}

TEST(Hook, AClassMethodIsAddedWhereMissingAndHasNothingToCall) {
  Class c = makeClass("HookTestClassSide", objc::cls<"NSObject">(), {});
  ASSERT_EQ(objc::install({"HookTestClassSide", "sharedThing", HookSide::Class, HookKind::AddOrReplace,
                           objc::replacement<&classValue>()}),
            InstallResult::Installed);
  EXPECT_EQ(objc::send<id>(c, sel_registerName("sharedThing")), reinterpret_cast<id>(0x1));  // NOLINT
  EXPECT_EQ(slotOf<&classValue>.previous(), nullptr);
  EXPECT_EQ(objc::callPrevious<&classValue>(objc::asId(c)), nullptr);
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
TEST(Hook, ReplacingAMethodOfAClassNotYetUsedChangesThatClassOnly) {
  Class first = makeUnusedClass("HookTestEarlyFirst", &firstThing);
  Class second = makeUnusedClass("HookTestEarlySecond", &secondThing);
  ASSERT_EQ(objc::install({"HookTestEarlyFirst", "earlyThing", HookSide::Class, HookKind::Replace,
                           objc::replacement<&replacedThing>()}),
            InstallResult::Installed);
  EXPECT_EQ(objc::send<id>(second, sel_registerName("earlyThing")), reinterpret_cast<id>(0x20));  // NOLINT
  EXPECT_EQ(objc::send<id>(first, sel_registerName("earlyThing")), reinterpret_cast<id>(0x30));   // NOLINT
  EXPECT_EQ(objc::callPrevious<&replacedThing>(objc::asId(first)), reinterpret_cast<id>(0x10));   // NOLINT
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

namespace {

void raisingInitialize(id /*self*/, SEL /*cmd*/) {
  id exception = objc::send<id>(objc::cls<"NSException">(), objc::sel<"exceptionWithName:reason:userInfo:">(),
                                objc::str<"HookTestInitialize">(), objc::str<"raised by +initialize">(), id{nullptr});
  objc::send(exception, objc::sel<"raise">());
}

int notInstalledValue(id self, SEL /*cmd*/, int x) { return objc::callPrevious<&notInstalledValue>(self, x) * 7; }

// The first message a change needs runs the host class's +initialize earlier than the host
// would: when that raises, the row is left out and the load goes on.
TEST(Hook, AClassThatRaisesWhenFirstMessagedIsLeftAsItIs) {
  const objc::AutoreleasePool pool;
  Class c = objc_allocateClassPair(objc::cls<"NSObject">(), "HookTestRaisingInitialize", 0);
  class_addMethod(c, sel_registerName("value:"), objc::asImp(&baseValue), "i@:i");
  class_addMethod(object_getClass(objc::asId(c)), sel_registerName("initialize"), objc::asImp(&raisingInitialize),
                  "v@:");
  objc_registerClassPair(c);
  const InstallResult result = objc::install({"HookTestRaisingInitialize", "value:", HookSide::Instance,
                                              HookKind::Replace, objc::replacement<&notInstalledValue>()});
  EXPECT_EQ(result, InstallResult::ClassRaised);
  // Its method is as it was (the class itself has no dispatch table yet to ask).
  EXPECT_EQ(method_getImplementation(class_getInstanceMethod(c, sel_registerName("value:"))), objc::asImp(&baseValue));
}

}  // namespace
