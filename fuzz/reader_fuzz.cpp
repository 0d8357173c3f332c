// The text readers against ICU: every reader, on every kind of string GNUstep makes from
// arbitrary UTF-16 units (half surrogate pairs, NULs and ':' anywhere among them), gives
// what ICU converts the string's own units to, through the first ':' where it reads that
// far. A string with half a pair in the part a reader reads has no UTF-8 form: that reader
// says so (nullopt, or kNotMeasured in place), as ICU refuses to convert it.
#include <fuzzer/FuzzedDataProvider.h>
#include <unicode/ustring.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Velmute/core/BlockingStages.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"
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

// ICU's UTF-8 for the units; nullopt where they hold half a surrogate pair.
std::optional<std::string> icuUtf8(std::u16string_view units) {
  std::string out(3 * units.size() + 1, '\0');
  int32_t length = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &length, units.data(), static_cast<int32_t>(units.size()),
              &status);
  if (U_FAILURE(status)) {
    return std::nullopt;
  }
  out.resize(static_cast<std::size_t>(length));
  return out;
}

// The units through the first ':', all of them where there is none.
std::u16string_view throughColon(std::u16string_view units) {
  const std::size_t colon = units.find(u':');
  return colon == std::u16string_view::npos ? units : units.substr(0, colon + 1);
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

// The room the callers read a user name into.
constexpr std::size_t kUsualRoom = 127;

bool isAscii(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      return false;
    }
  }
  return true;
}

// The in-place read into a room of exactly `capacity` bytes and the spare one, which starts
// out holding `fill` (a room is reused: it holds the last text's bytes).
void checkInPlace(id string, const std::optional<std::string>& whole, std::size_t capacity, char fill,
                  objc::Utf8Reader& reader) {
  const auto room = std::make_unique<char[]>(capacity + 1);
  std::fill_n(room.get(), capacity + 1, fill);
  const std::size_t length = reader.lengthIntoRoom(string, room.get(), capacity);
  if (length == objc::Utf8Reader::kNotMeasured) {
    // A user name, ASCII and short, is read in one call in the room the callers give.
    // (GNUstep refuses some texts a room of a byte or two would hold, such as an empty one
    // in a room for its NUL alone: a room that small is left to the general read.)
    require(capacity != kUsualRoom || !whole || !isAscii(*whole) || whole->size() >= capacity,
            "an ASCII text that fits was not read in place");
  } else {
    require(whole.has_value(), "a text with half a pair was read in place");
    require(length <= capacity, "the length is past the room");
    require(std::string_view(room.get(), length) == *whole, "the text read in place is not ICU's");
  }

  std::fill_n(room.get(), capacity + 1, fill);
  const std::optional<std::size_t> intoRoom = objc::utf8IntoRoom(string, room.get(), capacity);
  require(!intoRoom || (whole && *intoRoom <= capacity && std::string_view(room.get(), *intoRoom) == *whole),
          "utf8IntoRoom's text is not ICU's");
  require(intoRoom.has_value() == (length != objc::Utf8Reader::kNotMeasured),
          "utf8IntoRoom and lengthIntoRoom disagree on whether the text is read in place");
}

void checkReaders(id string, FuzzedDataProvider& in, objc::Utf8Reader& reader, std::string& buffer) {
  const std::u16string units = testing_support::unitsOf(string);
  const std::optional<std::string> whole = icuUtf8(units);
  const std::optional<std::string> throughMember = icuUtf8(throughColon(units));

  require(objc::utf8Into(string, buffer) == whole, "utf8Into is not ICU's text");
  require(objc::utf8Through(string, ':', buffer) == throughMember, "utf8Through ':' is not ICU's text through ':'");
  require(reader.through(string, '\0', buffer) == whole, "through NUL is not ICU's whole text");

  // The member read: the text through ':' and the member before it, as the batch takes them.
  const std::optional<std::string_view> content = reader.through(string, ':', buffer);
  require(content == throughMember, "through ':' is not ICU's text through ':'");
  if (content) {
    const std::size_t colon = units.find(u':');
    const std::optional<std::string_view> member = velmute::memberOf(*content);
    if (colon == std::u16string::npos || colon == 0) {
      require(!member, "a member without a ':' after it");
    } else {
      require(member == icuUtf8(std::u16string_view(units).substr(0, colon)), "the member is not ICU's text");
    }
  }

  const auto capacity = in.ConsumeIntegralInRange<std::size_t>(1, 160);
  const char fill = in.ConsumeBool() ? '\0' : static_cast<char>(in.ConsumeIntegral<std::uint8_t>());
  checkInPlace(string, whole, capacity, fill, reader);
  // Again in a room of the usual size, which holds the bytes of the read before.
  checkInPlace(string, whole, kUsualRoom, buffer.empty() ? '\0' : buffer[0], reader);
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
    checkReaders(made.string, rooms, reader, buffer);
  }
  currentKind = nullptr;
  currentString = nullptr;
  return 0;
}
