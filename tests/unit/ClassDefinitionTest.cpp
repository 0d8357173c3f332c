// Classes defined from C++: what other code sees of them through the runtime, what they
// hold and let go of, and the definitions that must not make a class.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "objc/AutoreleasePool.hpp"
#include "objc/ClassDefinition.hpp"
#include "objc/Foundation.hpp"
#include "objc/Send.hpp"

namespace {

using objc::CGRect;

// ---- a helper object that counts its own deallocations
int trackedFreed = 0;

// The count goes up first, because the object is gone once NSObject's dealloc returns and self
// must not be touched after it. Skipping the call to super would leave the memory allocated.
void trackedDealloc(id self, SEL cmd) {
  ++trackedFreed;
  objc::sendSuper(objc::cls<"NSObject">(), self, cmd);
}

// The static local makes the class on the first call and hands out the same one later, since a
// class name can be registered just once in a process. In "v@:" the parts are a void result, the
// object and the selector.
Class trackedClass() {
  static const Class made = [] {
    Class c = objc_allocateClassPair(objc::cls<"NSObject">(), "ClassDefTestTracked", 0);
    class_addMethod(c, sel_registerName("dealloc"), objc::asImp(&trackedDealloc), "v@:");
    objc_registerClassPair(c);
    return c;
  }();
  return made;
}

// A new tracked object, owned by the caller.
id newTracked() { return objc::send<id>(objc::send<id>(trackedClass(), objc::sel<"alloc">()), objc::sel<"init">()); }

// Drops one reference. When it is the last one, dealloc runs before this returns, so the tests can
// read trackedFreed on the next line.
void release(id object) { objc::send(object, objc::sel<"release">()); }

// ---- a screen-like class: two strong properties, a 64-bit one, a frame, and methods
id screenInitWithType(id self, SEL /*cmd*/, std::int64_t type) {
  // An init method may return another object than the one it was sent to, so self is replaced
  // before the variable is written.
  self = objc::sendSuper<id>(objc::cls<"NSObject">(), self, objc::sel<"init">());
  objc::ivarSet<"type", std::int64_t>(self, type);
  return self;
}

std::int64_t screenDoubledType(id self, SEL /*cmd*/) { return objc::ivarGet<"type", std::int64_t>(self) * 2; }

// The row helper's shape: a selector, an object and a BOOL in, an object out.
id screenSwitchRow(id self, SEL /*cmd*/, SEL action, id title, BOOL on) {
  // The title comes back just when the BOOL is true and the selector is not null, so getting it
  // back shows that all three arguments arrived in their places. Otherwise the result is self.
  return objc::toBool(on) && action != nullptr ? title : self;
}

// A constant expression, because definedClass takes it as a template argument. The properties get
// a getter and a setter named after them, such as conontact and setConontact:, while cache is a
// variable without accessors and is reached through ivarGet and ivarSet.
constexpr objc::ClassDefinition kScreenClass{
    "ClassDefTestScreen", "NSObject", objc::protocols("NSCopying"),
    objc::ivars(objc::strongProperty<"tableViewManager">(), objc::strongProperty<"conontact">(),
                objc::plainProperty<"type", std::int64_t>(), objc::plainProperty<"frame", CGRect>(),
                objc::strongIvar<"cache">()),
    objc::methods(objc::method<&screenInitWithType>("initWithType:"), objc::method<&screenDoubledType>("doubledType"),
                  objc::method<&screenSwitchRow>("addSwitchCellForSel:title:on:"))};

// The caller owns the new screen and must release it. The first call also defines the class.
id newScreen(std::int64_t type) {
  return objc::send<id>(objc::send<id>(objc::definedClass<kScreenClass>(), objc::sel<"alloc">()),
                        objc::sel<"initWithType:">(), type);
}

TEST(ClassDefinition, OthersSeeAClassWithItsPropertiesAndMethods) {
  const objc::AutoreleasePool pool;
  Class screen = objc::definedClass<kScreenClass>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(objc::classNamed("ClassDefTestScreen"), screen);
  EXPECT_EQ(class_getSuperclass(screen), objc::cls<"NSObject">());
  EXPECT_EQ(objc::definedClass<kScreenClass>(), screen) << "made once";
  EXPECT_TRUE(class_conformsToProtocol(screen, objc_getProtocol("NSCopying")));

  id s = newScreen(21);
  EXPECT_EQ(objc::send<std::int64_t>(s, objc::sel<"type">()), 21);
  EXPECT_EQ(objc::send<std::int64_t>(s, objc::sel<"doubledType">()), 42);
  // -5000000000 does not fit in 32 bits, so a setter, variable or getter that cut the value short
  // would not give -10000000000 when it is doubled.
  objc::send(s, objc::sel<"setType:">(), std::int64_t{-5000000000});
  EXPECT_EQ(objc::send<std::int64_t>(s, objc::sel<"doubledType">()), -10000000000);

  id manager = objc::makeString("manager");
  objc::send(s, objc::sel<"setTableViewManager:">(), manager);
  objc::send(s, objc::sel<"setConontact:">(), objc::makeString("contacts"));
  EXPECT_EQ(objc::send<id>(s, objc::sel<"tableViewManager">()), manager);
  EXPECT_EQ(objc::utf8Copy(objc::send<id>(s, objc::sel<"conontact">())), "contacts");
  // Key-value access, as a host reading the screen would use, finds the same property.
  EXPECT_EQ(objc::valueForKey(s, objc::makeString("tableViewManager")), manager);
  EXPECT_FALSE(objc::respondsTo(s, objc::sel<"cache">())) << "a plain variable has no accessors";

  // Structs pass by value both ways.
  const CGRect frame{{1.5, 2.5}, {320, 568}};
  // The four numbers differ, so a field that was swapped or lost on the way through the setter or
  // the getter would show.
  objc::send(s, objc::sel<"setFrame:">(), frame);
  const auto back = objc::send<CGRect>(s, objc::sel<"frame">());
  EXPECT_EQ(back.origin.x, 1.5);
  EXPECT_EQ(back.origin.y, 2.5);
  EXPECT_EQ(back.size.width, 320);
  EXPECT_EQ(back.size.height, 568);

  id title = objc::makeString("title");
  EXPECT_EQ(objc::send<id>(s, objc::sel<"addSwitchCellForSel:title:on:">(), objc::sel<"doubledType">(), title,
                           objc::fromBool(true)),
            title);
  release(s);
}

// The table mixes written methods with accessors and the dealloc that the definition adds by
// itself, so both kinds must carry a correct encoding. Each string gives the result first, then
// self, the selector and the arguments: "@@:q" returns an object and takes one 64-bit integer.
TEST(ClassDefinition, MethodEncodingsComeFromTheCppSignatures) {
  Class screen = objc::definedClass<kScreenClass>();
  ASSERT_NE(screen, nullptr);
  // The code for BOOL differs between runtimes and platforms, so it is taken from encodingOf and
  // not written out in the table.
  const std::string boolCode(objc::encodingOf<BOOL>());
  struct Case {
    const char* selector;
    std::string encoding;
  };
  const std::vector<Case> cases{
      {"initWithType:", "@@:q"},
      {"doubledType", "q@:"},
      {"addSwitchCellForSel:title:on:", "@@::@" + boolCode},
      {"tableViewManager", "@@:"},
      {"setConontact:", "v@:@"},
      {"frame", "{CGRect={CGPoint=dd}{CGSize=dd}}@:"},
      {"setFrame:", "v@:{CGRect={CGPoint=dd}{CGSize=dd}}"},
      {"dealloc", "v@:"},
  };
  for (const Case& c : cases) {
    Method m = class_getInstanceMethod(screen, sel_registerName(c.selector));
    // This has to stop the test, because the next line reads the encoding out of the method.
    ASSERT_NE(m, nullptr) << c.selector;
    EXPECT_EQ(objc::normalizedEncoding(method_getTypeEncoding(m)), c.encoding) << c.selector;
  }
}

// Follows the references by count. Once the test has released its own, the screen is the sole
// owner of first, second and cached, so each later change of trackedFreed comes from what the
// screen lets go of.
TEST(ClassDefinition, StrongPropertiesOwnWhatTheyHoldAndDeallocLetsItGo) {
  const objc::AutoreleasePool pool;
  id s = newScreen(0);
  id first = newTracked();
  id second = newTracked();
  id cached = newTracked();
  objc::send(s, objc::sel<"setTableViewManager:">(), first);
  objc::send(s, objc::sel<"setConontact:">(), second);
  // cache has no setter, so it is written directly. ivarSet must retain an object just as a strong
  // setter does, or the release of cached below would free it while the screen still points to it.
  objc::ivarSet<"cache", id>(s, cached);
  release(first);
  release(second);
  release(cached);
  // The counter is shared by the tests in this file, so it is set back to zero before the part
  // that is measured.
  trackedFreed = 0;

  // Storing the object already held must not free it on the way.
  objc::send(s, objc::sel<"setTableViewManager:">(), first);
  EXPECT_EQ(trackedFreed, 0);
  // The getter must not leave a pending autorelease on first. The pool is still open below, so
  // first would outlive its replacement and the count would be 0 where 1 is expected.
  EXPECT_EQ(objc::send<id>(s, objc::sel<"tableViewManager">()), first);

  // A new value releases the old one, which nothing else holds.
  id replacement = newTracked();
  objc::send(s, objc::sel<"setTableViewManager:">(), replacement);
  release(replacement);
  EXPECT_EQ(trackedFreed, 1);

  // One object is already counted. The screen's dealloc now frees replacement, second and cached,
  // which brings the count to 4.
  release(s);
  EXPECT_EQ(trackedFreed, 4) << "the screen's dealloc releases both properties and the plain object variable";
}

TEST(ClassDefinition, InstanceVariablesAreReadOnlyByTheirOwnType) {
  const objc::AutoreleasePool pool;
  id s = newScreen(7);
  EXPECT_EQ((objc::ivarGet<"type", std::int64_t>(s)), 7);
  EXPECT_EQ((objc::ivarGet<"type", double>(s)), 0.0) << "wrong type reads as zero";
  objc::ivarSet<"type", double>(s, 3.0);
  EXPECT_EQ((objc::ivarGet<"type", std::int64_t>(s)), 7) << "wrong type writes nothing";
  // Reading the integer 7 as an object would give a pointer to nowhere, so a mismatched type must
  // yield null and not the stored bits.
  EXPECT_EQ((objc::ivarGet<"type", id>(s)), nullptr);
  EXPECT_EQ((objc::ivarGet<"noSuchVariable", std::int64_t>(s)), 0);
  EXPECT_EQ((objc::ivarGet<"type", std::int64_t>(nullptr)), 0);
  objc::ivarSet<"cache", id>(nullptr, s);  // nothing to write into, nothing retained
  release(s);
}

// Someone else subclasses the screen (one made at run time to observe it, say) and declares
// variables of its own under our names. Apple's runtime takes such a variable; the GNU
// runtime refuses it, and there the subclass holds only ours.
bool othersTypeAdded = false;
// Call this before reading othersTypeAdded, which is set while the class is being made. The screen
// class is defined first because it is the superclass here, and the variables go in before
// registration, after which the runtime accepts no more.
Class othersSubclassOfScreen() {
  static const Class made = [] {
    Class c = objc_allocateClassPair(objc::definedClass<kScreenClass>(), "ClassDefTestOthersScreen", 0);
    // The alignment is given as a power of two, so 3 means 2^3 = 8 bytes.
    othersTypeAdded = objc::toBool(class_addIvar(c, "type", sizeof(std::int64_t), 3, "q"));
    (void)class_addIvar(c, "tableViewManager", sizeof(id), 3, "@");
    objc_registerClassPair(c);
    return c;
  }();
  return made;
}

// The accessors and methods inherited from the screen must keep using the screen's own variable
// even though a search by name from the object's class would meet the subclass's first. So 21
// still doubles to 42, and the 5 stored by setType: is read back by type.
TEST(ClassDefinition, ASubclassesVariableOfTheSameNameDoesNotHideOurs) {
  const objc::AutoreleasePool pool;
  ASSERT_NE(objc::definedClass<kScreenClass>(), nullptr);
  id s = objc::send<id>(objc::send<id>(othersSubclassOfScreen(), objc::sel<"alloc">()), objc::sel<"initWithType:">(),
                        std::int64_t{21});
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(objc::send<std::int64_t>(s, objc::sel<"doubledType">()), 42);
  objc::send(s, objc::sel<"setType:">(), std::int64_t{5});
  EXPECT_EQ(objc::send<std::int64_t>(s, objc::sel<"type">()), 5);
  id manager = objc::makeString("manager");
  objc::send(s, objc::sel<"setTableViewManager:">(), manager);
  EXPECT_EQ(objc::send<id>(s, objc::sel<"tableViewManager">()), manager);
  // Where the runtime refused the second variable, the name leads to the screen's own type, which
  // holds 5 by now, so the check for zero applies just when the variable was added.
  if (othersTypeAdded) {
    // The subclass's own variable is untouched: still zero.
    Ivar theirs = class_getInstanceVariable(othersSubclassOfScreen(), "type");
    ASSERT_NE(theirs, nullptr);
    // Starting at -1 means that a zero can come just from the object's memory.
    std::int64_t theirType = -1;
    // Read through the runtime's offset, because ivarGet goes to the screen's variable of that
    // name.
    std::memcpy(&theirType, reinterpret_cast<char*>(s) + ivar_getOffset(theirs), sizeof theirType);
    EXPECT_EQ(theirType, 0);
  }
  // Objects of our class itself, met by the same accessors in between, still read their own.
  id plain = newScreen(3);
  EXPECT_EQ(objc::send<std::int64_t>(plain, objc::sel<"type">()), 3);
  EXPECT_EQ(objc::send<std::int64_t>(s, objc::sel<"type">()), 5);
  release(plain);
  release(s);
}

TEST(ClassDefinition, VariablesOfClassesWeDidNotDefineAreNotReached) {
  static const Class theirs = [] {
    // This variable has the same name, size and encoding as the screen's type, so what sets it
    // apart is that its class was not made from a ClassDefinition.
    Class c = objc_allocateClassPair(objc::cls<"NSObject">(), "ClassDefTestTheirs", 0);
    (void)class_addIvar(c, "type", sizeof(std::int64_t), 3, "q");
    objc_registerClassPair(c);
    return c;
  }();
  id o = objc::send<id>(objc::send<id>(theirs, objc::sel<"alloc">()), objc::sel<"init">());
  // The write is expected to do nothing, and the read after it gives zero and not 9.
  objc::ivarSet<"type", std::int64_t>(o, 9);
  EXPECT_EQ((objc::ivarGet<"type", std::int64_t>(o)), 0);
  release(o);
}

// ---- a hierarchy of our own classes: each method messages its static superclass
int baseDepth(id /*self*/, SEL /*cmd*/) { return 1; }
// Moves the origin in by the given amount and takes twice that off each dimension: {0, 0, 100, 50}
// by 5 becomes {5, 5, 90, 40}.
CGRect baseInset(id /*self*/, SEL /*cmd*/, CGRect r, double by) {
  return {{r.origin.x + by, r.origin.y + by}, {r.size.width - 2 * by, r.size.height - 2 * by}};
}

constexpr objc::ClassDefinition kBaseClass{
    "ClassDefTestBase", "NSObject", objc::protocols(), objc::ivars(objc::strongIvar<"baseHeld">()),
    objc::methods(objc::method<&baseDepth>("depth"), objc::method<&baseInset>("inset:by:"))};

// Declared ahead so that kMiddleClass can take their addresses before the bodies are given.
int middleDepth(id self, SEL cmd);
CGRect middleInset(id self, SEL cmd, CGRect r, double by);
// The superclass is found by its name at run time, so kBaseClass must have been defined before
// this class is asked for.
constexpr objc::ClassDefinition kMiddleClass{
    "ClassDefTestMiddle", "ClassDefTestBase", objc::protocols(), objc::ivars(objc::strongIvar<"middleHeld">()),
    objc::methods(objc::method<&middleDepth>("depth"), objc::method<&middleInset>("inset:by:"))};

// The superclass of the class each method belongs to, as a method body names it.
int middleDepth(id self, SEL cmd) { return objc::sendSuper<int>(objc::definedClass<kBaseClass>(), self, cmd) + 10; }
CGRect middleInset(id self, SEL cmd, CGRect r, double by) {
  auto inset = objc::sendSuper<CGRect>(objc::definedClass<kBaseClass>(), self, cmd, r, by);
  // Just x is moved, by an amount the base method would not produce, so the result shows that both
  // levels ran and how often.
  inset.origin.x += 1000;
  return inset;
}

// One leaf only inherits the middle's methods; the other overrides depth and calls up.
constexpr objc::ClassDefinition kInheritingLeafClass{"ClassDefTestInheritingLeaf", "ClassDefTestMiddle",
                                                     objc::protocols(), objc::ivars(), objc::methods()};
int leafDepth(id self, SEL cmd) { return objc::sendSuper<int>(objc::definedClass<kMiddleClass>(), self, cmd) + 100; }
constexpr objc::ClassDefinition kOverridingLeafClass{"ClassDefTestOverridingLeaf", "ClassDefTestMiddle",
                                                     objc::protocols(), objc::ivars(),
                                                     objc::methods(objc::method<&leafDepth>("depth"))};

// The caller owns the result and must release it.
id newInstance(Class c) { return objc::send<id>(objc::send<id>(c, objc::sel<"alloc">()), objc::sel<"init">()); }

// Were the superclass taken from the object's own class, an inheriting leaf would look in the
// middle class, find middleDepth again and never end. Naming the class whose method is running
// makes each call go one level up.
TEST(ClassDefinition, SendSuperStartsAtTheStaticSuperclassSoSubclassesDoNotRecurse) {
  const objc::AutoreleasePool pool;
  // Base, then middle, then the leaves: each definition names its superclass by a string, so that
  // class has to be registered first.
  ASSERT_NE(objc::definedClass<kBaseClass>(), nullptr);
  ASSERT_NE(objc::definedClass<kMiddleClass>(), nullptr);
  id inheriting = newInstance(objc::definedClass<kInheritingLeafClass>());
  id overriding = newInstance(objc::definedClass<kOverridingLeafClass>());
  ASSERT_NE(inheriting, nullptr);
  ASSERT_NE(overriding, nullptr);
  // The leaf has no depth of its own, so the middle adds 10 to the base's 1. The overriding leaf
  // below adds 100 on top, which gives 111.
  EXPECT_EQ(objc::send<int>(inheriting, objc::sel<"depth">()), 11);
  EXPECT_EQ(objc::send<int>(overriding, objc::sel<"depth">()), 111);

  // The base turns the rectangle into {5, 5, 90, 40} and the middle then adds 1000 to x once,
  // giving 1005. This also sends a struct and a double through sendSuper and brings a struct back.
  const auto r = objc::send<CGRect>(inheriting, objc::sel<"inset:by:">(), CGRect{{0, 0}, {100, 50}}, 5.0);
  EXPECT_EQ(r.origin.x, 1005);
  EXPECT_EQ(r.origin.y, 5);
  EXPECT_EQ(r.size.width, 90);
  EXPECT_EQ(r.size.height, 40);

  EXPECT_EQ(objc::sendSuper<int>(objc::definedClass<kBaseClass>(), nullptr, objc::sel<"depth">()), 0)
      << "super of nil is nil";
  release(inheriting);
  release(overriding);
}

// The leaf declares no variables, so both objects sit in variables of its superclasses, one at
// each level. A count of 2 means that every dealloc released its own variable and passed the call
// on, with neither object missed.
TEST(ClassDefinition, EachLevelOfAHierarchyReleasesItsOwnVariables) {
  const objc::AutoreleasePool pool;
  id leaf = newInstance(objc::definedClass<kOverridingLeafClass>());
  ASSERT_NE(leaf, nullptr);
  id a = newTracked();
  id b = newTracked();
  objc::ivarSet<"baseHeld", id>(leaf, a);
  objc::ivarSet<"middleHeld", id>(leaf, b);
  release(a);
  release(b);
  trackedFreed = 0;
  release(leaf);
  EXPECT_EQ(trackedFreed, 2);
}

// ---- definitions that must not make a class
constexpr objc::ClassDefinition kMissingProtocolClass{"ClassDefTestWithoutProtocol", "NSObject",
                                                      objc::protocols("ClassDefTestNoSuchProtocol", "NSCopying"),
                                                      objc::ivars(), objc::methods()};

// The unknown protocol stands first in the list, so conforming to NSCopying shows that the ones
// after it are still added.
TEST(ClassDefinition, AProtocolTheProcessLacksIsLeftOutAndTheClassIsStillMade) {
  Class c = objc::definedClass<kMissingProtocolClass>();
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(class_conformsToProtocol(c, objc_getProtocol("NSCopying")));
}

// Uses the name of kScreenClass, so it is refused just when that class is already registered.
constexpr objc::ClassDefinition kTakenNameClass{"ClassDefTestScreen", "NSObject", objc::protocols(), objc::ivars(),
                                                objc::methods()};
constexpr objc::ClassDefinition kHostNameClass{"NSString", "NSObject", objc::protocols(), objc::ivars(),
                                               objc::methods()};
constexpr objc::ClassDefinition kMissingSuperclass{"ClassDefTestOrphan", "ClassDefTestNoSuchSuperclass",
                                                   objc::protocols(), objc::ivars(), objc::methods()};
// baseHeld is already a variable of the superclass. Two of that name in one object would make a
// lookup by name ambiguous.
constexpr objc::ClassDefinition kSuperclassIvarName{"ClassDefTestShadowsIvar", "ClassDefTestBase", objc::protocols(),
                                                    objc::ivars(objc::strongIvar<"baseHeld">()), objc::methods()};
// The two variables differ in kind and type, so the name alone is what makes them clash.
constexpr objc::ClassDefinition kRepeatedIvar{"ClassDefTestRepeatedIvar", "NSObject", objc::protocols(),
                                              objc::ivars(objc::strongIvar<"x">(), objc::plainIvar<"x", int>()),
                                              objc::methods()};
constexpr objc::ClassDefinition kRepeatedSelector{
    "ClassDefTestRepeatedSelector", "NSObject", objc::protocols(), objc::ivars(),
    objc::methods(objc::method<&baseDepth>("depth"), objc::method<&baseDepth>("depth"))};
// The property brings a getter called depth, the same selector as the method, though neither list
// repeats a name by itself.
constexpr objc::ClassDefinition kMethodOverAccessor{"ClassDefTestMethodOverAccessor", "NSObject", objc::protocols(),
                                                    objc::ivars(objc::plainProperty<"depth", int>()),
                                                    objc::methods(objc::method<&baseDepth>("depth"))};
// A definition gets a dealloc that releases its object variables. A method of the same selector
// would compete with it, so the whole definition is refused.
constexpr objc::ClassDefinition kOwnDealloc{"ClassDefTestOwnDealloc", "NSObject", objc::protocols(), objc::ivars(),
                                            objc::methods(objc::method<&trackedDealloc>("dealloc"))};

// Methods taking pointers: Foundation reads their encodings to forward a message or to
// build an invocation (GNUstep ends the process on a bare "^").
void fillBuffer(id /*self*/, SEL /*cmd*/, char* out, const char* in, id* objects, void* context) {
  (void)out;
  (void)in;
  (void)objects;
  (void)context;
}
// Each part of the selector that ends in a colon stands for one of the four pointer arguments,
// which follow self and the selector.
constexpr objc::ClassDefinition kPointerClass{"ClassDefTestPointers", "NSObject", objc::protocols(), objc::ivars(),
                                              objc::methods(objc::method<&fillBuffer>("fill:from:objects:context:"))};

TEST(ClassDefinition, FoundationReadsTheSignatureOfAMethodTakingPointers) {
  const objc::AutoreleasePool pool;
  Class c = objc::definedClass<kPointerClass>();
  ASSERT_NE(c, nullptr);
  id o = objc::send<id>(objc::send<id>(c, objc::sel<"alloc">()), objc::sel<"init">());
  id signature =
      objc::send<id>(o, objc::sel<"methodSignatureForSelector:">(), objc::sel<"fill:from:objects:context:">());
  ASSERT_NE(signature, nullptr);
  // The count includes self and the selector, so four declared arguments make 6.
  EXPECT_EQ(objc::send<objc::NSUInteger>(signature, objc::sel<"numberOfArguments">()), 6U);
  // Indexes 0 and 1 are self and the selector, so 4 is the third declared argument, the id*. Its
  // encoding is "^@", a pointer to an object.
  const char* third = objc::send<const char*>(signature, objc::sel<"getArgumentTypeAtIndex:">(), objc::NSUInteger{4});
  ASSERT_NE(third, nullptr);
  EXPECT_STREQ(third, "^@");
  release(o);
}

TEST(ClassDefinition, DefinitionsThatCannotStandMakeNoClass) {
  // The screen's name must be taken, and the base class must exist with its variable, before the
  // cases that depend on them run. Otherwise those definitions would fail for another reason or
  // succeed.
  ASSERT_NE(objc::definedClass<kScreenClass>(), nullptr);
  ASSERT_NE(objc::definedClass<kBaseClass>(), nullptr);
  struct Case {
    const char* what;
    // A pointer to the function and not its result, so that the loop can look the name up before
    // the first attempt to define the class.
    Class (*define)();
    const char* name;
    bool nameTakenBefore;
  };
  const std::vector<Case> cases{
      {"a name another definition took", &objc::definedClass<kTakenNameClass>, "ClassDefTestScreen", true},
      {"a name the host has", &objc::definedClass<kHostNameClass>, "NSString", true},
      {"a missing superclass", &objc::definedClass<kMissingSuperclass>, "ClassDefTestOrphan", false},
      {"a variable named as one of the superclass's", &objc::definedClass<kSuperclassIvarName>,
       "ClassDefTestShadowsIvar", false},
      {"a variable named twice", &objc::definedClass<kRepeatedIvar>, "ClassDefTestRepeatedIvar", false},
      {"a selector given twice", &objc::definedClass<kRepeatedSelector>, "ClassDefTestRepeatedSelector", false},
      {"a method over an accessor", &objc::definedClass<kMethodOverAccessor>, "ClassDefTestMethodOverAccessor", false},
      {"a dealloc of its own", &objc::definedClass<kOwnDealloc>, "ClassDefTestOwnDealloc", false},
  };
  for (const Case& c : cases) {
    Class before = objc::classNamed(c.name);
    EXPECT_EQ(c.define(), nullptr) << c.what;
    // A second request must not succeed either, for example by returning something the first
    // attempt left behind.
    EXPECT_EQ(c.define(), nullptr) << c.what << ", asked again";
    // For a free name, before is null, so this also shows that no half-made class stayed
    // registered. For a taken name the earlier class must still be the one found.
    EXPECT_EQ(objc::classNamed(c.name), before) << c.what << ": the class under that name is unchanged";
    // Confirms the setting of each case: a clash needs the name to be in use already, while the
    // other definitions must fail although their names are free.
    EXPECT_EQ(before != nullptr, c.nameTakenBefore) << c.what;
  }
}

// ---- checked casts
TEST(KindOf, AnObjectIsOfItsClassAndEverySuperclassOnly) {
  const objc::AutoreleasePool pool;
  id text = objc::makeString("text");
  id screen = newScreen(1);
  struct Case {
    const char* what;
    id object;
    Class cls;
    bool kind;
  };
  // A string's actual class can be a private subclass of NSString, so the check has to walk up the
  // superclasses and not compare classes directly. The last two rows give a null class and a nil
  // object, and both must answer false.
  const std::vector<Case> cases{
      {"a string as a string", text, objc::cls<"NSString">(), true},
      {"a string as an object", text, objc::cls<"NSObject">(), true},
      {"a string as an array", text, objc::cls<"NSArray">(), false},
      {"our class as its superclass", screen, objc::cls<"NSObject">(), true},
      {"our class as a string", screen, objc::cls<"NSString">(), false},
      {"a class missing from the host", text, objc::classNamed("NoSuchHostClass"), false},
      {"nil", nullptr, objc::cls<"NSString">(), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(objc::isKindOf(c.object, c.cls), c.kind) << c.what;
  }
  release(screen);
}

}  // namespace
