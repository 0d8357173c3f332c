#include "objc/TypeEncoding.hpp"

#include <cctype>
#include <cstddef>
#include <vector>

namespace objc {
namespace {

// Qualifiers such as const (r) or oneway (V) don't change how a value is passed. Since they are
// skipped before each type, both "r^i" and "^ri" reduce to "^".
constexpr std::string_view kQualifiers = "rnNoORVA";

// The cast matters: std::isdigit is undefined for a negative char.
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::size_t skipQualifiers(std::string_view e, std::size_t i) {
  while (i < e.size() && kQualifiers.find(e[i]) != std::string_view::npos) {
    ++i;
  }
  return i;
}

// Steps over the frame size and argument offsets, which may be negative. Used only between whole
// values, so array lengths and bit field widths survive.
std::size_t skipDigits(std::string_view e, std::size_t i) {
  while (i < e.size() && (isDigit(e[i]) || e[i] == '-')) {
    ++i;
  }
  return i;
}

// Skips a quoted name ("origin", "NSString") starting at `i`, if there is one.
std::size_t skipQuoted(std::string_view e, std::size_t i) {
  if (i >= e.size() || e[i] != '"') {
    return i;
  }
  // An unclosed quote swallows the rest of the text, which ends the parse.
  const std::size_t close = e.find('"', i + 1);
  return close == std::string_view::npos ? e.size() : close + 1;
}

char closerOf(char open) { return open == '{' ? '}' : ')'; }

std::size_t normalizeType(std::string_view e, std::size_t i, std::string& out);

// Skips one complete type starting at `i`, returning the index after it.
std::size_t skipType(std::string_view e, std::size_t i) {
  std::string ignored;
  return normalizeType(e, i, ignored);
}

// A struct or union: its name, then its fields when the encoding gives them.
std::size_t normalizeAggregate(std::string_view e, std::size_t i, std::string& out) {
  const char open = e[i];
  const char close = closerOf(open);
  out.push_back(open);
  ++i;
  while (i < e.size() && e[i] != '=' && e[i] != close) {
    out.push_back(e[i++]);
  }
  // "{Name=}" gives no fields, as "{Name}" does.
  if (i + 1 < e.size() && e[i] == '=' && e[i + 1] != close) {
    out.push_back('=');
    ++i;
    while (i < e.size() && e[i] != close) {
      // An unnamed-class object followed by a named field, as in @"next"i, loses "next" as if it
      // were a class name. Both kinds of name are dropped, so the result is still "@i".
      const std::size_t field = skipQuoted(e, i);
      if (field >= e.size() || e[field] == close) {
        i = field;
        break;
      }
      i = normalizeType(e, field, out);
    }
  } else if (i < e.size() && e[i] == '=') {
    ++i;
  }
  // Appended even when the input was cut short, because splitAggregate strips the last character
  // without looking at it.
  out.push_back(close);
  return i < e.size() ? i + 1 : i;
}

// Appends the normalised form of the one type starting at `i`; returns the index after it.
std::size_t normalizeType(std::string_view e, std::size_t i, std::string& out) {
  i = skipQualifiers(e, i);
  if (i >= e.size()) {
    return i;
  }
  const char c = e[i];
  switch (c) {
    case '^':
      out.push_back('^');
      // The pointee is parsed only to find where it ends; its text is thrown away, so
      // "^{CGRect=dd}" gives "^".
      return skipType(e, i + 1);
    case '@':
      out.push_back('@');
      // The "?" is dropped, so a block compares equal to a plain object.
      if (i + 1 < e.size() && e[i + 1] == '?') {  // a block
        return i + 2;
      }
      return skipQuoted(e, i + 1);
    case '{':
    case '(':
      return normalizeAggregate(e, i, out);
    case '[': {
      out.push_back('[');
      std::size_t j = i + 1;
      while (j < e.size() && isDigit(e[j])) {
        out.push_back(e[j++]);
      }
      j = normalizeType(e, j, out);
      out.push_back(']');
      return j < e.size() && e[j] == ']' ? j + 1 : j;
    }
    case 'b': {  // a bit field and its width
      out.push_back('b');
      std::size_t j = i + 1;
      while (j < e.size() && isDigit(e[j])) {
        out.push_back(e[j++]);
      }
      return j;
    }
    case 'l':
      out.push_back(sizeof(long) == 8 ? 'q' : 'i');
      return i + 1;
    case 'L':
      out.push_back(sizeof(long) == 8 ? 'Q' : 'I');
      return i + 1;
    case '*':
      // A C string becomes an ordinary pointer, so "*" matches "^v" or "^C".
      out.push_back('^');
      return i + 1;
    default:
      out.push_back(c);
      return i + 1;
  }
}

// The normalised type of each value: the result first, then each argument.
std::vector<std::string> normalizedTypes(std::string_view encoding) {
  // For "v24@0:8@16" the list is "v", "@", ":", "@".
  std::vector<std::string> types;
  std::size_t i = skipDigits(encoding, 0);
  while (i < encoding.size()) {
    std::string type;
    const std::size_t end = normalizeType(encoding, i, type);
    if (end == i) {
      break;
    }
    types.push_back(std::move(type));
    i = skipDigits(encoding, end);
  }
  return types;
}

// The parts of a normalised struct or union: "{CGRect=...}" gives "CGRect" and its fields.
struct Aggregate {
  std::string_view name;
  std::string_view fields;
  bool hasFields;
};

Aggregate splitAggregate(std::string_view t) {
  const std::string_view inner = t.substr(1, t.size() - 2);
  const std::size_t eq = inner.find('=');
  if (eq == std::string_view::npos) {
    return {inner, {}, false};
  }
  return {inner.substr(0, eq), inner.substr(eq + 1), true};
}

// The length check keeps the size() - 2 in splitAggregate from wrapping around.
bool isAggregate(std::string_view t) { return t.size() >= 2 && (t.front() == '{' || t.front() == '('); }

bool sameNormalizedType(std::string_view a, std::string_view b) {
  if (a == b) {
    return true;
  }
  if (!isAggregate(a) || !isAggregate(b) || a.front() != b.front()) {
    return false;
  }
  const Aggregate x = splitAggregate(a);
  const Aggregate y = splitAggregate(b);
  // Compilers write "?" for a struct without a tag, so "{?=dd}" matches "{CGPoint=dd}" on its
  // fields alone.
  const bool anonymous = x.name == "?" || y.name == "?";
  if (!anonymous && x.name != y.name) {
    return false;
  }
  if (!x.hasFields || !y.hasFields) {
    return !anonymous;  // a name alone identifies a named struct only
  }
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < x.fields.size() && j < y.fields.size()) {
    const std::size_t iEnd = skipType(x.fields, i);
    const std::size_t jEnd = skipType(y.fields, j);
    if (!sameNormalizedType(x.fields.substr(i, iEnd - i), y.fields.substr(j, jEnd - j))) {
      return false;
    }
    i = iEnd;
    j = jEnd;
  }
  // Both field lists must run out together: "dd" against "ddd" fails here.
  return i == x.fields.size() && j == y.fields.size();
}

std::string normalizedType(std::string_view type) {
  std::string out;
  normalizeType(type, 0, out);
  return out;
}

// Pointers pass too, being a lone "^" by now; structs are longer and don't.
bool isScalarResult(std::string_view t) { return t.size() == 1 && t != "@" && t != "v"; }

bool isObject(std::string_view t) { return t == "@" || t == "#"; }

}  // namespace

std::string normalizedEncoding(std::string_view encoding) {
  std::string out;
  for (const std::string& type : normalizedTypes(encoding)) {
    out += type;
  }
  return out;
}

bool sameType(std::string_view a, std::string_view b) {
  return sameNormalizedType(normalizedType(a), normalizedType(b));
}

bool encodingsCompatible(std::string_view theirs, std::string_view ours) {
  const std::vector<std::string> a = normalizedTypes(theirs);
  const std::vector<std::string> b = normalizedTypes(ours);
  if (a.empty() || a.size() != b.size()) {
    return false;
  }
  for (std::size_t k = 1; k < a.size(); ++k) {
    if (!sameNormalizedType(a[k], b[k])) {
      return false;
    }
  }
  // The allowance runs one way: ours "B@:" may replace theirs "v@:", but not the reverse.
  return sameNormalizedType(a[0], b[0]) || (a[0] == "v" && isScalarResult(b[0]));
}

namespace {

// Whether the call's arguments are the method's, receiver and selector included.
bool sameArguments(const std::vector<std::string>& method, const std::vector<std::string>& call) {
  if (method.size() < 3 || method.size() != call.size()) {
    return false;
  }
  // The receiver of a class method is its class, which compilers write as an object.
  if (!isObject(method[1]) || !isObject(call[1])) {
    return false;
  }
  for (std::size_t k = 2; k < method.size(); ++k) {
    if (!sameNormalizedType(method[k], call[k])) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool callFitsMethod(std::string_view method, std::string_view call) {
  const std::vector<std::string> a = normalizedTypes(method);
  const std::vector<std::string> b = normalizedTypes(call);
  return sameArguments(a, b) && sameNormalizedType(a[0], b[0]);
}

bool callIsSafeFor(std::string_view method, std::string_view call) {
  const std::vector<std::string> a = normalizedTypes(method);
  const std::vector<std::string> b = normalizedTypes(call);
  return sameArguments(a, b) &&
         (sameNormalizedType(a[0], b[0]) || (b[0] == "v" && (isScalarResult(a[0]) || a[0] == "@")));
}

}  // namespace objc
