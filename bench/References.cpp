#include "References.hpp"

#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

#include "CheapestRead.hpp"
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

void cheapestReadFloorPass(id handler) {
  id key = objc::str<"m_arrMsgList">();
  std::vector<id> messages;
  objc::copyElements(objc::valueForKey(handler, key), messages);
  host::MessageShape shape;
  CheapestNameReader senders;
  MemberUnitsReader members;
  for (id m : messages) {
    (void)shape.readable({m});
    const std::string_view sender = senders.read(shape.sender({m}));
    benchmark::DoNotOptimize(sender.data());
    if (sender.ends_with("@chatroom")) {
      benchmark::DoNotOptimize(members.unitsBeforeColon(shape.content({m})));
    }
  }
  objc::setValueForKeyPath(handler, objc::makeMutableArray(messages).get(), key);
}

}  // namespace bench
