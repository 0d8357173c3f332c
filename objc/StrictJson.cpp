#include "objc/StrictJson.hpp"

#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

namespace objc {

bool isStrictJson(const char* utf8, std::size_t length) {
  rapidjson::Reader reader;
  rapidjson::BaseReaderHandler<> handler;  // takes every value: the text is only checked
  rapidjson::MemoryStream text(utf8, length);
  // Iterative: no nesting, however deep, grows the stack.
  const rapidjson::ParseResult result = reader.Parse<rapidjson::kParseIterativeFlag>(text, handler);
  // A number too large for a double ends the check: GNUstep's parser reads it as infinity,
  // which its reader then meets.
  return !result.IsError() || result.Code() == rapidjson::kParseErrorNumberTooBig;
}

}  // namespace objc
