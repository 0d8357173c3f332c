#include "tests/support/ReaderCheck.hpp"

#include <unicode/ustring.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include "Velmute/core/BlockingStages.hpp"
#include "tests/support/StringKinds.hpp"

namespace testing_support {
namespace {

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

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

const char* inPlaceDisagreement(id string, const std::optional<std::string>& whole, objc::Utf8Reader& reader,
                                std::size_t capacity, char fill) {
  // Exactly the room and its spare byte, so a write past them is AddressSanitizer's to see.
  const auto room = std::make_unique<char[]>(capacity + 1);
  std::fill_n(room.get(), capacity + 1, fill);
  const std::size_t length = reader.lengthIntoRoom(string, room.get(), capacity);
  if (length == objc::Utf8Reader::kNotMeasured) {
    // GNUstep refuses some texts a room of a byte or two would hold (an empty one in a room
    // for its NUL alone): a room that small is left to the general read.
    if (capacity == kUsualRoom && whole && isAscii(*whole) && whole->size() < capacity) {
      return "lengthIntoRoom: an ASCII text that fits the usual room was not read in place";
    }
  } else if (!whole) {
    return "lengthIntoRoom: a text with half a pair was read in place";
  } else if (length > capacity || std::string_view(room.get(), length) != *whole) {
    return "lengthIntoRoom: the text read in place is not ICU's";
  }

  std::fill_n(room.get(), capacity + 1, fill);
  const std::optional<std::size_t> intoRoom = objc::utf8IntoRoom(string, room.get(), capacity);
  if (intoRoom && (!whole || *intoRoom > capacity || std::string_view(room.get(), *intoRoom) != *whole)) {
    return "utf8IntoRoom: the text is not ICU's";
  }
  if (intoRoom.has_value() != (length != objc::Utf8Reader::kNotMeasured)) {
    return "utf8IntoRoom and lengthIntoRoom disagree on whether the text is read in place";
  }
  return nullptr;
}

}  // namespace

const char* readerDisagreement(id string, objc::Utf8Reader& reader, std::string& buffer, std::size_t capacity,
                               char fill) {
  const std::u16string units = unitsOf(string);
  const std::size_t colon = units.find(u':');
  const std::optional<std::string> whole = icuUtf8(units);
  const std::optional<std::string> throughColon =
      icuUtf8(std::u16string_view(units).substr(0, colon == std::u16string::npos ? units.size() : colon + 1));

  if (objc::utf8Into(string, buffer) != whole) {
    return "utf8Into: not ICU's text";
  }
  if (objc::utf8Through(string, ':', buffer) != throughColon) {
    return "utf8Through ':': not ICU's text through ':'";
  }
  if (reader.through(string, '\0', buffer) != whole) {
    return "through NUL: not ICU's whole text";
  }
  // The member read, as the batch makes it: the text through ':', then the member before it.
  const std::optional<std::string_view> content = reader.through(string, ':', buffer);
  if (content != throughColon) {
    return "through ':': not ICU's text through ':'";
  }
  if (content) {
    const std::optional<std::string_view> member = velmute::memberOf(*content);
    if (colon == std::u16string::npos || colon == 0 ? member.has_value()
                                                    : member != icuUtf8(std::u16string_view(units).substr(0, colon))) {
      return "the member read: not ICU's text before the first ':'";
    }
  }
  if (const char* wrong = inPlaceDisagreement(string, whole, reader, capacity, fill)) {
    return wrong;
  }
  // Again in the usual room, holding the bytes of the read before.
  return inPlaceDisagreement(string, whole, reader, kUsualRoom, buffer.empty() ? '\0' : buffer[0]);
}

}  // namespace testing_support
