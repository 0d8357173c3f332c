#include "tests/support/StringKinds.hpp"

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "objc/Foundation.hpp"

namespace testing_support {
namespace {

using objc::NSRange;
using objc::NSUInteger;
using objc::sel;
using objc::send;

constexpr NSUInteger kOpenStepFormat = 1;
constexpr NSUInteger kXmlFormat = 100;
constexpr NSUInteger kBinaryFormat = 200;

bool isHigh(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool isLow(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

bool holdsHalfAPair(const std::u16string& units) {
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (isHigh(units[i]) && i + 1 < units.size() && isLow(units[i + 1])) {
      ++i;
    } else if (isHigh(units[i]) || isLow(units[i])) {
      return true;
    }
  }
  return false;
}

bool allBelow256(const std::u16string& units) {
  for (const char16_t u : units) {
    if (u > 0xFF) {
      return false;
    }
  }
  return true;
}

id autoreleased(id owned) { return send<id>(owned, sel<"autorelease">()); }

id allocated(const char* className) { return send<id>(objc_getClass(className), sel<"alloc">()); }

std::string utf8Of(id string) {
  id data = send<id>(string, sel<"dataUsingEncoding:">(), objc::kUTF8StringEncoding);
  const auto* bytes = send<const char*>(data, sel<"bytes">());
  return bytes == nullptr ? std::string() : std::string(bytes, send<NSUInteger>(data, sel<"length">()));
}

// A mutable string of the units. GNUstep refuses to make a string with half a pair, but
// deletes either half of a whole one: each half is made whole with a stand-in for its other
// half, and the stand-ins are deleted once the text is in place. A stand-in goes first too:
// GNUstep takes a first U+FEFF for a byte order mark and drops it, and a first U+FFFE for
// one the other way round, and swaps the bytes of every unit after it.
id mutableOf(const std::u16string& units) {
  std::u16string whole = u"x";
  std::vector<NSUInteger> standIns = {0};
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char16_t u = units[i];
    if (isHigh(u) && i + 1 < units.size() && isLow(units[i + 1])) {
      whole.push_back(u);
      whole.push_back(units[++i]);
    } else if (isHigh(u)) {
      whole.push_back(u);
      standIns.push_back(whole.size());
      whole.push_back(u'\xDC00');
    } else if (isLow(u)) {
      standIns.push_back(whole.size());
      whole.push_back(u'\xD800');
      whole.push_back(u);
    } else {
      whole.push_back(u);
    }
  }
  id text = autoreleased(send<id>(allocated("NSMutableString"), sel<"initWithCharacters:length:">(),
                                  reinterpret_cast<const objc::unichar*>(whole.data()),
                                  static_cast<NSUInteger>(whole.size())));
  for (auto at = standIns.rbegin(); at != standIns.rend(); ++at) {
    send(text, sel<"deleteCharactersInRange:">(), NSRange{*at, 1});
  }
  return text;
}

// Whether GNUstep takes the first unit for a byte order mark (see above) where a string is
// made from characters or bytes: such a string holds the units without it, or swapped.
bool startsWithByteOrderMark(const std::u16string& units) {
  return !units.empty() && (units[0] == u'\xFEFF' || units[0] == u'\xFFFE');
}

}  // namespace

id stringOfCharacters(const std::u16string& units) {
  return autoreleased(send<id>(allocated("NSString"), sel<"initWithCharacters:length:">(),
                               reinterpret_cast<const objc::unichar*>(units.data()),
                               static_cast<NSUInteger>(units.size())));
}

std::u16string unitsOf(id string) {
  std::u16string units(send<NSUInteger>(string, sel<"length">()), u'\0');
  send(string, sel<"getCharacters:range:">(), reinterpret_cast<objc::unichar*>(units.data()), NSRange{0, units.size()});
  return units;
}

StringKinds::StringKinds(const std::u16string& units, bool withPropertyLists) {
  const bool whole = !holdsHalfAPair(units);
  const bool marked = startsWithByteOrderMark(units);
  // Each parent holds the units between two characters of its own, taken out as a substring.
  const std::u16string framed = u"<" + units + u">";
  id mutableText = mutableOf(units);
  if (whole) {
    id characters = stringOfCharacters(units);
    add("characters", characters, !marked);
    // (nil where GNUstep swapped the units after a first U+FFFE into half pairs)
    if (characters != nullptr) {
      add("inline copy of characters",
          autoreleased(send<id>(allocated("NSString"), sel<"initWithString:">(), characters)), !marked);
    }
    const std::string utf8 = utf8Of(mutableText);
    add("UTF-8 bytes",
        autoreleased(send<id>(allocated("NSString"), sel<"initWithBytes:length:encoding:">(),
                              static_cast<const void*>(utf8.data()), static_cast<NSUInteger>(utf8.size()),
                              objc::kUTF8StringEncoding)),
        !marked);
    add("constant", constantString(utf8));
    addSubstring("characters", stringOfCharacters(framed), units);
    addSubstring("constant", constantString(utf8Of(stringOfCharacters(framed))), units);
  }
  if (allBelow256(units)) {
    std::string latin1(units.begin(), units.end());  // each unit below 256 is its byte
    add("Latin-1 bytes",
        autoreleased(send<id>(allocated("NSString"), sel<"initWithBytes:length:encoding:">(),
                              static_cast<const void*>(latin1.data()), static_cast<NSUInteger>(latin1.size()),
                              objc::kISOLatin1StringEncoding)));
    latin1 = "<" + latin1 + ">";
    addSubstring("Latin-1 bytes",
                 autoreleased(send<id>(allocated("NSString"), sel<"initWithBytes:length:encoding:">(),
                                       static_cast<const void*>(latin1.data()), static_cast<NSUInteger>(latin1.size()),
                                       objc::kISOLatin1StringEncoding)),
                 units);
  }
  add("mutable", mutableText);
  add("copy of mutable", autoreleased(send<id>(mutableText, sel<"copy">())));
  addSubstring("mutable", mutableOf(framed), units);
  if (withPropertyLists) {
    addPropertyListsOf("mutable", mutableText);
  }
}

StringKinds::~StringKinds() {
  for (id constant : constants_) {
    object_dispose(constant);
  }
}

void StringKinds::add(std::string kind, id string, bool exact) {
  if (string != nullptr) {
    made_.push_back({std::move(kind), string, exact});
  }
}

// A substring of the parent's units after its first one. GNUstep makes some substrings anew
// from their characters, so one starting with a byte order mark may not hold the units.
void StringKinds::addSubstring(const std::string& kind, id parent, const std::u16string& units) {
  if (parent == nullptr) {
    return;
  }
  add("substring of " + kind, send<id>(parent, sel<"substringWithRange:">(), NSRange{1, units.size()}),
      !startsWithByteOrderMark(units));
}

// A string laid out as GCC's Objective-C compiler lays out a literal (@"..."): the class
// GNUstep names for it, a pointer to the UTF-8 bytes, NUL-ended, and their count.
id StringKinds::constantString(const std::string& utf8) {
  Class cls = objc_getClass("NSConstantString");
  Ivar bytes = class_getInstanceVariable(cls, "nxcsptr");
  Ivar count = class_getInstanceVariable(cls, "nxcslen");
  if (bytes == nullptr || count == nullptr) {
    return nullptr;
  }
  const std::string& kept = constantBytes_.emplace_back(utf8);
  id string = class_createInstance(cls, 0);
  constants_.push_back(string);
  const char* text = kept.c_str();
  const auto length = static_cast<unsigned int>(kept.size());
  std::memcpy(reinterpret_cast<char*>(string) + ivar_getOffset(bytes), &text, sizeof text);
  std::memcpy(reinterpret_cast<char*>(string) + ivar_getOffset(count), &length, sizeof length);
  return string;
}

// The string written into a property list of each format and read back.
void StringKinds::addPropertyListsOf(const std::string& kind, id string) {
  id array = send<id>(objc_getClass("NSArray"), sel<"arrayWithObject:">(), string);
  for (const auto& [format, name] :
       {std::pair{kXmlFormat, "XML"}, std::pair{kBinaryFormat, "binary"}, std::pair{kOpenStepFormat, "OpenStep"}}) {
    try {
      id error = nullptr;
      id data = send<id>(objc_getClass("NSPropertyListSerialization"),
                         sel<"dataFromPropertyList:format:errorDescription:">(), array, format, &error);
      if (data == nullptr) {
        continue;
      }
      NSUInteger readFormat = 0;
      id back = send<id>(objc_getClass("NSPropertyListSerialization"),
                         sel<"propertyListFromData:mutabilityOption:format:errorDescription:">(), data, NSUInteger{0},
                         &readFormat, &error);
      if (objc::isArray(back) && objc::count(back) == 1) {
        add(kind + " read back from a " + name + " property list", objc::objectAt(back, 0), format == kBinaryFormat);
      }
    } catch (...) {  // a writer or reader that raises for the text gives no string to read
    }
  }
}

}  // namespace testing_support
