#include "objc/TypeEncoding.hpp"

#include <cctype>
#include <cstddef>

namespace objc {
namespace {

constexpr std::string_view kQualifiers = "rnNoORVA";

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// Skips one complete type starting at `i`, returning the index after it.
std::size_t skipType(std::string_view e, std::size_t i) {
  while (i < e.size() && kQualifiers.find(e[i]) != std::string_view::npos) {
    ++i;
  }
  if (i >= e.size()) {
    return i;
  }
  const char c = e[i];
  if (c == '^') {
    return skipType(e, i + 1);
  }
  if (c == '@' && i + 1 < e.size() && e[i + 1] == '"') {  // @"ClassName"
    const std::size_t close = e.find('"', i + 2);
    return close == std::string_view::npos ? e.size() : close + 1;
  }
  const char open = c;
  const char close = open == '{' ? '}' : open == '(' ? ')' : open == '[' ? ']' : '\0';
  if (close == '\0') {
    return i + 1;
  }
  int depth = 0;
  for (; i < e.size(); ++i) {
    if (e[i] == open) {
      ++depth;
    } else if (e[i] == close && --depth == 0) {
      return i + 1;
    }
  }
  return e.size();
}

char normalizedLetter(std::string_view type) {
  std::size_t i = 0;
  while (i < type.size() && kQualifiers.find(type[i]) != std::string_view::npos) {
    ++i;
  }
  if (i >= type.size()) {
    return '?';
  }
  char c = type[i];
  if (c == 'l') {
    c = sizeof(long) == 8 ? 'q' : 'i';
  } else if (c == 'L') {
    c = sizeof(long) == 8 ? 'Q' : 'I';
  } else if (c == '*') {
    c = '^';
  }
  return c;
}

}  // namespace

std::string normalizedEncoding(std::string_view encoding) {
  std::string out;
  std::size_t i = 0;
  while (i < encoding.size()) {
    while (i < encoding.size() && isDigit(encoding[i])) {
      ++i;
    }
    if (i >= encoding.size()) {
      break;
    }
    const std::size_t end = skipType(encoding, i);
    out.push_back(normalizedLetter(encoding.substr(i, end - i)));
    i = end;
  }
  return out;
}

bool encodingsCompatible(std::string_view theirs, std::string_view ours) {
  const std::string a = normalizedEncoding(theirs);
  const std::string b = normalizedEncoding(ours);
  if (a.empty() || b.empty() || a.substr(1) != b.substr(1)) {
    return false;
  }
  return a[0] == b[0] || (a[0] == 'v' && b[0] != '@');
}

}  // namespace objc
