// Debug builds compare each send's C++ types with the receiver's own method encoding, as
// the compiler wrote it, and stop on a mismatch.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "objc/Names.hpp"
#include "objc/Send.hpp"
#include "objc/TypeEncoding.hpp"

namespace {

// Method bodies as plain functions: the runtime passes the receiver and the selector ahead of the
// declared arguments, so each function has to take both even where it ignores them.
int plusOne(id /*self*/, SEL /*cmd*/, int x) { return x + 1; }
// The void methods leave their argument in a global like this one, where the test reads it back
// after the send.
std::int64_t wideHeld = 0;
void takeWide(id /*self*/, SEL /*cmd*/, std::int64_t x) { wideHeld = x; }
BOOL flagHeld = 0;
void takeFlag(id /*self*/, SEL /*cmd*/, BOOL on) { flagHeld = on; }
id giveSelf(id self, SEL /*cmd*/) { return self; }
void doNothing(id /*self*/, SEL /*cmd*/) {}
objc::CGRect giveRect(id /*self*/, SEL /*cmd*/) { return {{1, 2}, {3, 4}}; }
Class classHeld = nullptr;
void takeClass(id /*self*/, SEL /*cmd*/, Class c) { classHeld = c; }

// The methods as GCC encodes them: offsets, and BOOL as the runtime's own type.
Class targetClass() {
  // Built once per process, since the runtime refuses a second class of the same name and would
  // return a null class pair.
  static const Class made = [] {
    Class c = objc_allocateClassPair(objc::cls<"NSObject">(), "SendCheckTarget", 0);
    // The encoding reads: an int result, 20 bytes of arguments, the receiver at offset 0, the
    // selector at 8 and an int at 16. 16 plus the int's 4 bytes gives the 20.
    class_addMethod(c, sel_registerName("value:"), objc::asImp(&plusOne), "i20@0:8i16");
    class_addMethod(c, sel_registerName("wide:"), objc::asImp(&takeWide), "v24@0:8q16");
    // BOOL is a different C type on different platforms, so its letter is taken from the build
    // instead of being written out.
    const std::string flag = "v20@0:8" + std::string(objc::encodingOf<BOOL>()) + "16";
    class_addMethod(c, sel_registerName("flag:"), objc::asImp(&takeFlag), flag.c_str());
    class_addMethod(c, sel_registerName("thing"), objc::asImp(&giveSelf), "@16@0:8");
    class_addMethod(c, sel_registerName("nothing"), objc::asImp(&doNothing), "v16@0:8");
    class_addMethod(c, sel_registerName("rect"), objc::asImp(&giveRect), "{CGRect={CGPoint=dd}{CGSize=dd}}16@0:8");
    class_addMethod(c, sel_registerName("service:"), objc::asImp(&takeClass), "v24@0:8#16");
    objc_registerClassPair(c);
    return c;
  }();
  return made;
}

id target() {
  // The reference from alloc is never released, so the same object stays valid for every test in
  // the process.
  static const id made = objc::send<id>(objc::send<id>(targetClass(), objc::sel<"alloc">()), objc::sel<"init">());
  return made;
}

TEST(SendCheck, SendsOfTheMethodsOwnTypesRun) {
  EXPECT_EQ(objc::send<int>(target(), objc::sel<"value:">(), 1), 2);
  // 2^40 needs more than 32 bits; an argument cut to an int would arrive as 0.
  objc::send(target(), objc::sel<"wide:">(), std::int64_t{1} << 40);
  EXPECT_EQ(wideHeld, std::int64_t{1} << 40);
  objc::send(target(), objc::sel<"flag:">(), objc::fromBool(true));
  EXPECT_TRUE(objc::toBool(flagHeld));
  EXPECT_EQ(objc::send<id>(target(), objc::sel<"thing">()), target());
  objc::send(target(), objc::sel<"service:">(), objc::cls<"NSString">());
  EXPECT_EQ(classHeld, objc::cls<"NSString">());
  // A class method's receiver is its class, written as an object.
  EXPECT_NE(objc::send<id>(objc::cls<"NSString">(), objc::sel<"string">()), nullptr);
}

#ifndef NDEBUG
TEST(SendCheckDeathTest, SendsOfOtherTypesStopDebugBuilds) {
  // This style runs the test binary again for each death check instead of only forking, so the
  // child does not inherit a process whose other threads are gone.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The literal 1 is an int, so the call is described as v@:i while the method declares q. The
  // pattern is searched for in the child's error output, so dying for another reason does not
  // pass.
  EXPECT_DEATH(objc::send(target(), objc::sel<"wide:">(), 1), R"(-\[SendCheckTarget wide:\] is sent as v@:i)")
      << "an int where the method takes a 64-bit integer";
  EXPECT_DEATH(objc::send(target(), objc::sel<"flag:">(), true), "flag:") << "a C++ bool for a BOOL";
  EXPECT_DEATH((void)objc::send<double>(target(), objc::sel<"value:">(), 1), "value:") << "the wrong result";
  EXPECT_DEATH((void)objc::send<id>(target(), objc::sel<"nothing">()), "nothing") << "a result the method never gives";
  EXPECT_DEATH(objc::send(target(), objc::sel<"thing">()), "thing") << "a result the call does not take";
  // The value is still a class; only its static type has become id, and the static type is what
  // the check sees.
  EXPECT_DEATH(objc::send(target(), objc::sel<"service:">(), objc::asId(objc::cls<"NSArray">())), "service:")
      << "an object where the method takes a class";
  EXPECT_DEATH(objc::send(target(), objc::sel<"rect">()), "rect") << "a struct result may need a hidden argument";
  EXPECT_DEATH((void)objc::send<int>(target(), objc::sel<"value:">(), 1, 2), "value:") << "one argument too many";
  EXPECT_DEATH(objc::send(objc::cls<"NSString">(), objc::sel<"stringWithUTF8String:">(), 1),
               R"(\+\[NSString stringWithUTF8String:\])")
      << "class methods are checked against the metaclass";
}
#endif

// fits: the debug check's rule, the call's types exactly. safe: the rule for the host's own
// methods in every build, where a call may also ignore a result that comes back in a register.
TEST(SendCheck, CallsFitMethodsOfTheirOwnTypes) {
  struct Case {
    const char* method;
    const char* call;
    bool fits;
    bool safe;
  };
  const std::vector<Case> cases{
      {"v24@0:8q16", "v@:q", true, true},
      {"v24@0:8l16", "v@:q", sizeof(long) == 8, sizeof(long) == 8},
      {"v20@0:8i16", "v@:q", false, false},
      {"v24@0:8q16", "v@:I", false, false},  // a 32-bit argument where the method takes 64 bits
      {"v20@0:8f16", "v@:i", false, false},  // another register
      {"@16@0:8", "v@:", false, true},       // the object is left in its register
      {"I16@0:8", "v@:", false, true},
      {"d16@0:8", "v@:", false, true},
      {"v16@0:8", "@@:", false, false},  // a result the method never gives
      {"I16@0:8", "q@:", false, false},
      {"{CGRect={CGPoint=dd}{CGSize=dd}}16@0:8", "v@:", false, false},  // may need a hidden argument
      {"v24@0:8#16", "v@:#", true, true},
      {"v24@0:8#16", "v@:@", false, false},
      {"@16#0:8", "@@:", true, true},                    // a class method's receiver
      {"v24@0:8^{_NSRange=QQ}16", "v@:^v", true, true},  // what a pointer points to is the caller's
      {"v24@0:8@16", "v@:^v", false, false},
      {"v24@0:8C16", "v@:B", false, false},
      {"v24@0:8r*16", "v@:*", true, true},
      {"", "v@:", false, false},
      {"v16@0:8", "", false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(objc::callFitsMethod(c.method, c.call), c.fits) << c.method << " sent as " << c.call;
    EXPECT_EQ(objc::callIsSafeFor(c.method, c.call), c.safe) << c.method << " sent as " << c.call;
  }
}

// What the host's methods are asked before they are sent to, in every build: a method whose
// types differ from the send's counts as missing, is never called, and is said in the log
// once.
TEST(SendCheck, AHostMethodOfOtherTypesIsNeverCalledAndSaidOnce) {
  wideHeld = 7;
  testing::internal::CaptureStderr();
  EXPECT_TRUE(objc::respondsTo(target(), objc::sel<"wide:">()));
  EXPECT_FALSE((objc::answers<void, int>(target(), objc::sel<"wide:">())));
  objc::sendIfResponds(target(), objc::sel<"wide:">(), 1);  // an int where it takes 64 bits
  EXPECT_FALSE((objc::instancesAnswer<void, int>(targetClass(), objc::sel<"wide:">())));
  EXPECT_FALSE((objc::CachedMethod<void, int>::lookUp(target(), objc::sel<"wide:">())));
  EXPECT_EQ(objc::sendIfResponds<int>(target(), objc::sel<"value:">(), 1.0), 0) << "a double for an int";
  const std::string log = testing::internal::GetCapturedStderr();
  EXPECT_EQ(wideHeld, 7) << "the method ran";
  const std::string line =
      "Velmute: -[SendCheckTarget wide:] takes other types in this host (v24@0:8q16) than "
      "Velmute sends (v@:i): it is not called, and what needs it stays off";
  EXPECT_NE(log.find(line), std::string::npos) << log;
  EXPECT_EQ(log.find(line), log.rfind(line)) << "said more than once:\n" << log;
  EXPECT_NE(log.find("-[SendCheckTarget value:]"), std::string::npos) << log;

  // Of its own types it is sent, and a class method is asked of the metaclass.
  EXPECT_TRUE((objc::answers<void, std::int64_t>(target(), objc::sel<"wide:">())));
  objc::sendIfResponds(target(), objc::sel<"wide:">(), std::int64_t{5});
  EXPECT_EQ(wideHeld, 5);
  EXPECT_TRUE((objc::answers<void>(target(), objc::sel<"thing">()))) << "an object result may be ignored";
  EXPECT_TRUE((objc::classAnswers<id>(objc::cls<"NSString">(), objc::sel<"string">())));
  EXPECT_FALSE((objc::classAnswers<int>(objc::cls<"NSString">(), objc::sel<"string">())));
  EXPECT_FALSE((objc::answers<void>(target(), objc::sel<"absent">()))) << "a missing method";
  EXPECT_FALSE((objc::answers<void>(nullptr, objc::sel<"thing">())));
}

}  // namespace
