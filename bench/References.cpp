#include "References.hpp"

#include <benchmark/benchmark.h>

#include "host/CMessageWrap.hpp"
#include "objc/Foundation.hpp"

namespace bench {
namespace {

bool isGroup(id chat) {
  return objc::toBool(objc::send<BOOL>(chat, objc::sel<"hasSuffix:">(), objc::str<"@chatroom">()));
}

bool listHolds(id list, id name) { return objc::toBool(objc::send<BOOL>(list, objc::sel<"containsObject:">(), name)); }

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
    id parts = objc::send<id>(host::CMessageWrap{m}.m_nsContent(), objc::sel<"componentsSeparatedByString:">(),
                              objc::str<":">());
    return objc::count(parts) > 1 && listHolds(lists.memberArray.get(), objc::objectAt(parts, 0));
  });
  messages = stage(messages.get(),
                   [&](id m) { return listHolds(lists.roomArray.get(), host::CMessageWrap{m}.m_nsFromUsr()); });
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

void floorReadingTextsPass(id handler) {
  id key = objc::str<"m_arrMsgList">();
  objc::StrongRef messages = objc::mutableCopyOf(objc::valueForKey(handler, key));
  objc::forEach(messages.get(), [](id m) {
    benchmark::DoNotOptimize(objc::send<const char*>(host::CMessageWrap{m}.m_nsFromUsr(), objc::sel<"UTF8String">()));
    benchmark::DoNotOptimize(objc::send<const char*>(host::CMessageWrap{m}.m_nsContent(), objc::sel<"UTF8String">()));
  });
  objc::setValueForKeyPath(handler, messages.get(), key);
}

}  // namespace bench
