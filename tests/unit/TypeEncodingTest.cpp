// Encodings of the geometry structs, and struct types compared by name and fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objc/AutoreleasePool.hpp"
#include "objc/Send.hpp"
#include "objc/TypeEncoding.hpp"

namespace {

using objc::CGPoint;
using objc::CGRect;
using objc::CGSize;

constexpr const char* kRect = "{CGRect={CGPoint=dd}{CGSize=dd}}";

void takesRect(id /*self*/, SEL /*cmd*/, CGRect /*frame*/) {}
CGRect givesRect(id /*self*/, SEL /*cmd*/, CGPoint /*origin*/, CGSize /*size*/) { return {}; }

TEST(TypeEncoding, GeometryStructsEncodeAsUIKitDeclaresThem) {
  EXPECT_EQ(objc::encodingOf<CGPoint>(), "{CGPoint=dd}");
  EXPECT_EQ(objc::encodingOf<CGSize>(), "{CGSize=dd}");
  EXPECT_EQ(objc::encodingOf<CGRect>(), kRect);
  EXPECT_EQ(objc::encodingFor(&takesRect), std::string("v@:") + kRect);
  EXPECT_EQ(objc::encodingFor(&givesRect), std::string(kRect) + "@:{CGPoint=dd}{CGSize=dd}");
}

TEST(TypeEncoding, StructsCompareByNameAndFields) {
  struct Case {
    const char* a;
    const char* b;
    bool same;
  };
  const std::vector<Case> cases{
      {kRect, kRect, true},
      // Field names, as some compilers write them into variable encodings.
      {kRect, R"({CGRect="origin"{CGPoint="x"d"y"d}"size"{CGSize="width"d"height"d}})", true},
      // A struct by name only, as compilers write it behind a pointer or deep inside another.
      {kRect, "{CGRect}", true},
      {kRect, "{CGRect=}", true},
      {"{Outer={CGSize}i}", "{Outer={CGSize=dd}i}", true},
      // `long` is read by its size, inside structs as well.
      {"{Span=ll}", sizeof(long) == 8 ? "{Span=qq}" : "{Span=ii}", true},
      {"{Holder=^{Inner=i}}", "{Holder=^{Inner}}", true},
      {"r{CGRect={CGPoint=dd}{CGSize=dd}}", kRect, true},
      // Different structs, however alike.
      {kRect, "{CGSize=dd}", false},
      {"{CGPoint=dd}", "{CGSize=dd}", false},
      {kRect, "{_NSRect={_NSPoint=dd}{_NSSize=dd}}", false},
      {kRect, "{CGRect={CGPoint=ff}{CGSize=ff}}", false},
      {kRect, "{CGRect={CGPoint=dd}}", false},
      {"{CGRect}", "{CGSize}", false},
      // Anonymous structs have only their fields to go by.
      {"{?=dd}", "{?=dd}", true},
      {"{?=dd}", "{?=di}", false},
      {"{?}", "{?}", true},
      {"{?}", "{?=dd}", false},
      {"(Either=id)", "(Either=id)", true},
      {"(Either=id)", "{Either=id}", false},
      {kRect, "d", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(objc::sameType(c.a, c.b), c.same) << c.a << " vs " << c.b;
    EXPECT_EQ(objc::sameType(c.b, c.a), c.same) << c.b << " vs " << c.a;
  }
}

TEST(TypeEncoding, MethodsTakingDifferentStructsAreNotCompatible) {
  const std::string ours = objc::encodingFor(&takesRect);
  EXPECT_TRUE(objc::encodingsCompatible("v48@0:8{CGRect={CGPoint=dd}{CGSize=dd}}16", ours));
  EXPECT_TRUE(objc::encodingsCompatible("v48@0:8{CGRect}16", ours));
  EXPECT_FALSE(objc::encodingsCompatible("v32@0:8{CGSize=dd}16", ours));
  EXPECT_FALSE(objc::encodingsCompatible("v32@0:8{CGPoint=dd}16", ours));
  EXPECT_FALSE(objc::encodingsCompatible("v32@0:8{CGRect={CGPoint=dd}{CGSize=dd}}16@48", ours));
  // A struct result cannot stand in for none: it may travel through a hidden argument.
  EXPECT_FALSE(objc::encodingsCompatible("v40@0:8{CGPoint=dd}16{CGSize=dd}32", objc::encodingFor(&givesRect)));
  EXPECT_TRUE(objc::encodingsCompatible(std::string(kRect) + "48@0:8{CGPoint=dd}16{CGSize=dd}32",
                                        objc::encodingFor(&givesRect)));
}

// Text that names no receiver or no selector describes no method: it fits nothing, not
// even itself, and is read no further than it goes.
TEST(TypeEncoding, AnEncodingOfFewerThanThreeValuesFitsNoCall) {
  const struct {
    const char* method;
    const char* call;
    bool fits;
  } cases[] = {
      {"", "", false},      {"v", "v", false},        {"v16@0", "v@", false}, {"r", "r", false},
      {"v@", "v@:", false}, {"v16@0:8", "v@:", true}, {"#@:", "#@:", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(objc::callFitsMethod(c.method, c.call), c.fits) << c.method << " sent as " << c.call;
    EXPECT_EQ(objc::callFitsMethod(c.call, c.method), c.fits) << c.call << " sent as " << c.method;
  }
}

// GNUstep's own rect, of the same layout as CGRect but another struct to the compiler.
struct NSPoint {
  double x;
  double y;
};
struct NSSize {
  double width;
  double height;
};
struct NSRect {
  NSPoint origin;
  NSSize size;
};

}  // namespace

template <>
struct objc::StructEncoding<NSPoint> {
  static constexpr std::string_view name = "_NSPoint";
  using Fields = FieldTypes<double, double>;
};
template <>
struct objc::StructEncoding<NSSize> {
  static constexpr std::string_view name = "_NSSize";
  using Fields = FieldTypes<double, double>;
};
template <>
struct objc::StructEncoding<NSRect> {
  static constexpr std::string_view name = "_NSRect";
  using Fields = FieldTypes<NSPoint, NSSize>;
};

namespace {

// GNUstep's NSValue, compiled by GCC, takes and gives its own rect struct by value.
TEST(TypeEncoding, ACompilersRectEncodingAndARectSentByValue) {
  const objc::AutoreleasePool pool;
  Class value = objc::cls<"NSValue">();
  ASSERT_NE(value, nullptr);
  Method make = class_getClassMethod(value, objc::sel<"valueWithRect:">());
  ASSERT_NE(make, nullptr);
  const std::string gcc = objc::normalizedEncoding(method_getTypeEncoding(make));
  EXPECT_EQ(gcc, "@@:{_NSRect={_NSPoint=dd}{_NSSize=dd}}");  // GCC writes a class method's receiver as @
  EXPECT_FALSE(objc::encodingsCompatible(method_getTypeEncoding(make), "@@:" + std::string(kRect)))
      << "same layout, different struct";

  EXPECT_TRUE(objc::encodingsCompatible(method_getTypeEncoding(make), objc::callEncoding<id, NSRect>()));

  id boxed = objc::send<id>(value, objc::sel<"valueWithRect:">(), NSRect{{1, 2}, {3, 4}});
  const auto r = objc::send<NSRect>(boxed, objc::sel<"rectValue">());
  EXPECT_EQ(r.origin.x, 1);
  EXPECT_EQ(r.origin.y, 2);
  EXPECT_EQ(r.size.width, 3);
  EXPECT_EQ(r.size.height, 4);
}

}  // namespace
