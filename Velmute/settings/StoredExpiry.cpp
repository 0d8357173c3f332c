/*
 * Converts the stored deadline table to a BlockExpiry and back. Reading takes each kind's
 * dictionary by its kindKey and lets readList keep the pairs whose name and deadline both read.
 * Writing walks the same kinds and keys, so what is written reads back into the same lists.
 */
#include "Velmute/settings/StoredExpiry.hpp"

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "objc/Foundation.hpp"

namespace velmute {
namespace {

// These strings are persisted: changing one would leave deadlines already stored under it unread.
id kindKey(ExpiryKind kind) {
  switch (kind) {
    case ExpiryKind::Rooms:
      return objc::str<"rooms">();
    case ExpiryKind::Users:
      return objc::str<"users">();
    case ExpiryKind::Members:
      return objc::str<"members">();
    case ExpiryKind::Keywords:
      return objc::str<"keywords">();
  }
  return nullptr;
}

// Whole seconds a stored number holds; none for a value that is not a finite number within
// the range of a deadline.
std::optional<Deadline> deadlineIn(id value) {
  if (!objc::isNumber(value)) {
    return std::nullopt;
  }
  // Rounds down, so 100.9 gives 100 and -0.5 gives -1; NaN and infinities pass through to the test
  // below.
  const double seconds = std::floor(objc::doubleValue(value));
  constexpr double kLimit = 9.0e15;  // well inside both a double's whole numbers and Deadline
  // Must come before the cast, which is undefined for a double the integer type cannot hold.
  if (!std::isfinite(seconds) || seconds > kLimit || seconds < -kLimit) {
    return std::nullopt;
  }
  return static_cast<Deadline>(seconds);
}

ExpiryList readList(id value) {
  std::vector<ExpiryList::Entry> entries;
  if (!objc::isDictionary(value)) {
    return {};
  }
  objc::forEachEntry(value, [&](id entry, id deadline) {
    if (!objc::isString(entry)) {
      return;
    }
    const std::optional<std::string_view> name = objc::utf8Text(entry);
    const std::optional<Deadline> when = deadlineIn(deadline);
    if (name && when) {
      entries.emplace_back(std::string(*name), *when);
    }
  });
  return ExpiryList(std::move(entries));
}

}  // namespace

BlockExpiry readStoredExpiry(id value) {
  BlockExpiry expiry;
  if (!objc::isDictionary(value)) {
    return expiry;
  }
  for (const ExpiryKind kind : kExpiryKinds) {
    expiry.of(kind) = readList(objc::objectForKey(value, kindKey(kind)));
  }
  return expiry;
}

objc::StrongRef storedExpiryValue(const BlockExpiry& expiry) {
  const objc::StrongRef table = objc::makeMutableDictionary();
  for (const ExpiryKind kind : kExpiryKinds) {
    const ExpiryList& list = expiry.of(kind);
    if (list.empty()) {
      // A list without deadlines gets no key; with none in any list the result is an empty
      // dictionary.
      continue;
    }
    const objc::StrongRef entries = objc::makeMutableDictionary();
    for (const auto& [entry, deadline] : list.entries()) {
      objc::setObjectForKey(entries.get(), objc::makeNumber(deadline), objc::makeString(entry));
    }
    // Copied here too, because copying the outer table is shallow and would leave this one mutable
    // inside it.
    objc::setObjectForKey(table.get(), objc::copyOf(entries.get()).get(), kindKey(kind));
  }
  return objc::copyOf(table.get());
}

}  // namespace velmute
