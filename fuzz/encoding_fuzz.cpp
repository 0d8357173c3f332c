// The runtime encodings' parser and comparison, on any text and on one signature spelled
// two ways. Any text: nothing read outside its bounds, and the comparisons symmetric and
// reflexive. One signature written as two compilers may write it (offsets or none, class
// names and field names or none, qualifiers, `l` or `q`, `*` or `^c`): the two compare as
// the same call and the same replacement; one argument changed to another scalar: not.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "objc/TypeEncoding.hpp"

namespace {

void require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "violated: %s\n", what);
    std::abort();
  }
}

// One type as two spellings of it.
struct Spelled {
  std::string a;
  std::string b;
};

constexpr std::string_view kScalars = "cCsSiIqQfdB";

class SignatureMaker {
 public:
  explicit SignatureMaker(FuzzedDataProvider& in) : in_(in) {}

  Spelled type(int depth) {
    Spelled t = unqualified(depth);
    // A qualifier is dropped by either reading.
    if (in_.ConsumeBool()) {
      t.b.insert(0, 1, "rnNoORVA"[in_.ConsumeIntegralInRange<std::size_t>(0, 7)]);
    }
    return t;
  }

  Spelled scalar() {
    const char c = kScalars[in_.ConsumeIntegralInRange<std::size_t>(0, kScalars.size() - 1)];
    if (sizeof(long) == 8 && (c == 'q' || c == 'Q') && in_.ConsumeBool()) {
      return {std::string(1, c), c == 'q' ? "l" : "L"};
    }
    return {std::string(1, c), std::string(1, c)};
  }

 private:
  Spelled unqualified(int depth) {
    switch (in_.ConsumeIntegralInRange(0, depth > 0 ? 6 : 3)) {
      case 0:
        return scalar();
      case 1:
        return in_.ConsumeBool() ? Spelled{"@", "@\"" + name() + "\""} : Spelled{"#", "#"};
      case 2:
        return {":", ":"};
      case 3:
        return in_.ConsumeBool() ? Spelled{"*", "^c"} : Spelled{"@?", "@?"};
      case 4: {  // what a pointer points to is not compared
        const Spelled to = type(depth - 1);
        return {"^" + to.a, "^" + (in_.ConsumeBool() ? scalar().b : to.b)};
      }
      case 5: {
        const std::string count = std::to_string(in_.ConsumeIntegralInRange(1, 16));
        const Spelled of = type(depth - 1);
        return {"[" + count + of.a + "]", "[" + count + of.b + "]"};
      }
      default: {
        const std::string tag = in_.ConsumeBool() ? "?" : name();
        Spelled s{"{" + tag + "=", "{" + tag + "="};
        const int fields = in_.ConsumeIntegralInRange(1, 4);
        for (int f = 0; f < fields; ++f) {
          const Spelled field = type(depth - 1);
          s.a += field.a;
          s.b += (in_.ConsumeBool() ? "\"" + name() + "\"" : "") + field.b;
        }
        s.a += "}";
        s.b += "}";
        return s;
      }
    }
  }

  std::string name() {
    static constexpr std::string_view kNames[] = {"CGRect", "NSString", "_NSRange", "x", "origin"};
    return std::string(kNames[in_.ConsumeIntegralInRange<std::size_t>(0, std::size(kNames) - 1)]);
  }

  FuzzedDataProvider& in_;
};

// Appends a value's type, with the offset compilers write after it in the second spelling.
void append(Spelled& to, const Spelled& type, std::size_t& offset) {
  to.a += type.a;
  to.b += type.b + std::to_string(offset);
  offset += 8;
}

void checkAnyText(FuzzedDataProvider& in) {
  const std::string x = in.ConsumeRandomLengthString(64);
  const std::string y = in.ConsumeRemainingBytesAsString();
  (void)objc::normalizedEncoding(x);
  (void)objc::normalizedEncoding(y);
  require(objc::sameType(x, y) == objc::sameType(y, x), "sameType is not symmetric");
  require(objc::sameType(x, x), "a type differs from itself");
  require(objc::callFitsMethod(x, y) == objc::callFitsMethod(y, x), "callFitsMethod is not symmetric");
  (void)objc::encodingsCompatible(x, y);
  (void)objc::encodingsCompatible(y, x);
}

void checkOneSignature(FuzzedDataProvider& in) {
  SignatureMaker make(in);
  Spelled method;
  std::size_t offset = 0;
  std::vector<Spelled> arguments(in.ConsumeIntegralInRange<std::size_t>(0, 5));
  for (Spelled& argument : arguments) {
    argument = make.type(2);
  }
  const Spelled result = in.ConsumeBool() ? Spelled{"v", "v"} : make.type(2);
  method.a = result.a;
  method.b = result.b + std::to_string(8 * (arguments.size() + 2));
  // A class method's receiver, which one compiler writes as a class and another as an object.
  const bool classReceiver = in.ConsumeBool();
  append(method, classReceiver ? Spelled{"#", "@"} : Spelled{"@", "@"}, offset);
  append(method, {":", ":"}, offset);
  for (const Spelled& argument : arguments) {
    append(method, argument, offset);
  }
  require(objc::callFitsMethod(method.a, method.b), "one call spelled two ways does not fit");
  require(classReceiver || objc::encodingsCompatible(method.b, method.a),
          "one replacement spelled two ways is not compatible");

  // Another scalar in place of one argument's: the call no longer fits.
  if (!arguments.empty()) {
    const std::size_t k = in.ConsumeIntegralInRange<std::size_t>(0, arguments.size() - 1);
    const Spelled other = make.scalar();
    if (objc::normalizedEncoding(other.a) != objc::normalizedEncoding(arguments[k].a)) {
      Spelled changed{result.a, result.b + "0"};
      std::size_t at = 0;
      append(changed, {"@", "@"}, at);
      append(changed, {":", ":"}, at);
      for (std::size_t i = 0; i < arguments.size(); ++i) {
        append(changed, i == k ? other : arguments[i], at);
      }
      require(!objc::callFitsMethod(method.a, changed.b), "a call with another argument type fits");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  if (in.ConsumeBool()) {
    checkAnyText(in);
  } else {
    checkOneSignature(in);
  }
  return 0;
}
