// The text readers against ICU: every reader, on every kind of string GNUstep makes from
// arbitrary UTF-16 units (half surrogate pairs, NULs and ':' anywhere among them), gives
// what ICU converts the string's own units to, through the first ':' where it reads that
// far, or says the text has no UTF-8 form where ICU finds half a pair in the part it reads
// (tests/support/ReaderCheck).
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"
#include "tests/support/ReaderCheck.hpp"
#include "tests/support/StringKinds.hpp"

namespace {

// The string being read, described when a check fails.
const std::string* currentKind = nullptr;
id currentString = nullptr;

void require(bool ok, const char* what) {
  if (ok) {
    return;
  }
  std::fprintf(stderr, "violated: %s\non %s (%s, fastest encoding %lu):", what,
               currentKind != nullptr ? currentKind->c_str() : "?",
               currentString != nullptr ? object_getClassName(currentString) : "?",
               currentString != nullptr ? static_cast<unsigned long>(objc::send<objc::NSStringEncoding>(
                                              currentString, objc::sel<"fastestEncoding">()))
                                        : 0UL);
  if (currentString != nullptr) {
    for (const char16_t u : testing_support::unitsOf(currentString)) {
      std::fprintf(stderr, " %04x", static_cast<unsigned>(u));
    }
  }
  std::fprintf(stderr, "\n");
  std::abort();
}

std::u16string unitsFrom(FuzzedDataProvider& in) {
  std::u16string units;
  while (in.remaining_bytes() > 0 && units.size() < 300) {
    const auto value = in.ConsumeIntegral<std::uint16_t>();
    switch (in.ConsumeIntegralInRange(0, 9)) {
      case 0:
        units.push_back(static_cast<char16_t>(u'a' + value % 26));
        break;
      case 1:
        units.push_back(u':');
        break;
      case 2:
        units.push_back(u'\0');
        break;
      case 3:  // a high half, whole when a low one happens to follow
        units.push_back(static_cast<char16_t>(0xD800 + value % 0x400));
        break;
      case 4:
        units.push_back(static_cast<char16_t>(0xDC00 + value % 0x400));
        break;
      case 5:  // a whole pair
        units.push_back(static_cast<char16_t>(0xD800 + value % 0x400));
        units.push_back(static_cast<char16_t>(0xDC00 + (value >> 6) % 0x400));
        break;
      case 6:
        units.push_back(static_cast<char16_t>(0x80 + value % 0x80));
        break;
      case 7:  // runs of ASCII, across the readers' chunks and rooms
        units.append(value % 140, static_cast<char16_t>(u'A' + value % 26));
        break;
      case 8:
        units.push_back(static_cast<char16_t>(value));
        break;
      default: {  // the edges of each UTF-8 length
        constexpr std::u16string_view kEdges = u"\u007F\u0080\u00FF\u0100\u07FF\u0800\uFFFF";
        units.push_back(kEdges[value % kEdges.size()]);
        break;
      }
    }
  }
  return units;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  // How each string's room is laid out, then the units.
  const std::vector<std::uint8_t> roomBytes = in.ConsumeBytes<std::uint8_t>(64);
  FuzzedDataProvider rooms(roomBytes.data(), roomBytes.size());
  const std::u16string units = unitsFrom(in);

  const objc::AutoreleasePool pool;
  // One reader and buffer for the whole run, as the batch keeps them from message to message:
  // what a string of another class left in them must not leak into the next.
  static objc::Utf8Reader reader;
  static std::string buffer;
  const testing_support::StringKinds kinds(units);
  for (const testing_support::StringKinds::Made& made : kinds.strings()) {
    currentKind = &made.kind;
    currentString = made.string;
    if (made.exact) {
      require(testing_support::unitsOf(made.string) == units, "the string made does not hold the units given");
    }
    const auto capacity = rooms.ConsumeIntegralInRange<std::size_t>(1, 160);
    const char fill = rooms.ConsumeBool() ? '\0' : static_cast<char>(rooms.ConsumeIntegral<std::uint8_t>());
    const char* wrong = testing_support::readerDisagreement(made.string, reader, buffer, capacity, fill);
    require(wrong == nullptr, wrong);
  }
  currentKind = nullptr;
  currentString = nullptr;
  return 0;
}
