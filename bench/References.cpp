/*
 * Three reference passes over the array a handler keeps under one key: each takes a mutable copy,
 * walks it, and writes an array back under the same key. The filtering pass chains stages, each
 * fed the array the previous one returned, so a message dropped early is never tested again. The
 * other two keep every message and hand what they read to DoNotOptimize, so the reads stay in the
 * measured time.
 */
#include "References.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "host/CMessageWrap.hpp"
#include "objc/Foundation.hpp"

namespace bench {
namespace {

bool isGroup(id chat) {
  return objc::toBool(objc::send<BOOL>(chat, objc::sel<"hasSuffix:">(), objc::str<"@chatroom">()));
}

bool listHolds(id list, id name) { return objc::toBool(objc::send<BOOL>(list, objc::sel<"containsObject:">(), name)); }

// Messages for which drop returns false go into a new array in their original order; the input
// array is left as it was. A caller may assign the result over the reference that holds the input,
// since that reference is replaced only after the pass has returned.
template <class Drop>
objc::StrongRef stage(id messages, Drop&& drop) {
  objc::StrongRef next = objc::makeMutableArray(0);
  objc::forEach(messages, [&](id m) {
    if (!drop(m)) {
      objc::append(next.get(), m);
    }
  });
  return next;
}

}  // namespace

void literalFilter(id handler, const Lists& lists) {
  id key = objc::str<"m_arrMsgList">();
  objc::StrongRef messages = objc::mutableCopyOf(objc::valueForKey(handler, key));
  messages = stage(messages.get(), [&](id m) {
    if (!isGroup(host::CMessageWrap{m}.m_nsFromUsr())) {
      return false;
    }
    // "bob:hi:there" splits into three parts and the one at index 0, "bob", is looked up. Content
    // with no colon gives a single part, so the message is kept.
    id parts = objc::send<id>(host::CMessageWrap{m}.m_nsContent(), objc::sel<"componentsSeparatedByString:">(),
                              objc::str<":">());
    return objc::count(parts) > 1 && listHolds(lists.memberArray.get(), objc::objectAt(parts, 0));
  });
  messages = stage(messages.get(),
                   [&](id m) { return listHolds(lists.roomArray.get(), host::CMessageWrap{m}.m_nsFromUsr()); });
  // A group chat is kept here even if its name is in userArray.
  messages = stage(messages.get(), [&](id m) {
    id from = host::CMessageWrap{m}.m_nsFromUsr();
    return !isGroup(from) && listHolds(lists.userArray.get(), from);
  });
  objc::setValueForKeyPath(handler, messages.get(), key);
}

void floorPass(id handler) {
  id key = objc::str<"m_arrMsgList">();
  objc::StrongRef messages = objc::mutableCopyOf(objc::valueForKey(handler, key));
  objc::forEach(messages.get(), [](id m) {
    benchmark::DoNotOptimize(host::CMessageWrap{m}.m_nsFromUsr());
    benchmark::DoNotOptimize(host::CMessageWrap{m}.m_nsContent());
  });
  objc::setValueForKeyPath(handler, messages.get(), key);
}

void verdictFieldsFloorPass(id handler) {
  id key = objc::str<"m_arrMsgList">();
  objc::StrongRef messages = objc::mutableCopyOf(objc::valueForKey(handler, key));
  std::vector<id> elements;
  objc::copyElements(messages.get(), elements);
  for (id m : elements) {
    // One byte spare: GNUstep may write a byte past maxLength.
    std::array<char, 128> sender;  // NOLINT(cppcoreguidelines-pro-type-member-init): filled by the call
    (void)objc::send<BOOL>(host::CMessageWrap{m}.m_nsFromUsr(), objc::sel<"getCString:maxLength:encoding:">(),
                           sender.data(), static_cast<objc::NSUInteger>(sender.size() - 1), objc::kUTF8StringEncoding);
    benchmark::DoNotOptimize(sender);
    if (std::string_view(sender.data()).ends_with("@chatroom")) {
      id content = host::CMessageWrap{m}.m_nsContent();
      std::array<objc::unichar, 64> head;  // NOLINT(cppcoreguidelines-pro-type-member-init): filled by the call
      // The smaller of the two sizes keeps the range inside both the string and the buffer: a
      // length of 10 copies 10 characters, a length of 500 copies 64. A range past the string's
      // end would raise an exception.
      const auto n =
          std::min<objc::NSUInteger>(head.size(), objc::send<objc::NSUInteger>(content, objc::sel<"length">()));
      objc::send(content, objc::sel<"getCharacters:range:">(), head.data(), objc::NSRange{0, n});
      benchmark::DoNotOptimize(head);
    }
  }
  objc::setValueForKeyPath(handler, messages.get(), key);
}

}  // namespace bench
