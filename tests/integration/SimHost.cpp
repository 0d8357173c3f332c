/*
 * Lets the tests act as the host: they build messages, queue them on a sync handler, run a batch
 * entry point and read back what arrived. Everything goes through Objective-C sends, many to the
 * simulator's own sim_ selectors. The message and contact services are looked up by name on each
 * call, so nothing is cached here; a test that needs an empty message store calls resetMessages
 * first.
 */
#include "integration/SimHost.hpp"

#include "sim_host.h"

namespace sim {

id message(const MessageFields& fields) {
  return objc::send<id>(objc::cls<"CMessageWrap">(), objc::sel<"sim_messageFrom:content:type:time:">(),
                        objc::makeString(fields.from), objc::makeString(fields.content), fields.type, fields.time);
}

id arrayOf(const std::vector<id>& objects) {
  objc::StrongRef array = objc::makeMutableArray(objects.size());
  for (id object : objects) {
    objc::append(array.get(), object);
  }
  // Gives the local reference to the current autorelease pool, so the caller needs a pool that
  // outlives its use of the array.
  return array.autorelease();
}

objc::StrongRef newSyncHandler() {
  // alloc/init already returns an owned reference; adopting it avoids a second retain that nothing
  // would balance.
  return objc::StrongRef::adopt(
      objc::send<id>(objc::send<id>(objc::cls<"SyncCmdHandler">(), objc::sel<"alloc">()), objc::sel<"init">()));
}

void setPending(id handler, id list) { objc::send(handler, objc::sel<"sim_setPending:">(), list); }

bool runEntryPoint(id handler, std::string_view entryPoint, bool batchFlag, bool showPush) {
  // Only an exact match picks HandleBatch; any other text, a misspelling included, runs
  // BatchAddMsg.
  const SEL selector = entryPoint == "HandleBatch:ShowPush:" ? objc::sel<"HandleBatch:ShowPush:">()
                                                             : objc::sel<"BatchAddMsg:ShowPush:">();
  return objc::toBool(objc::send<BOOL>(handler, selector, objc::fromBool(batchFlag), objc::fromBool(showPush)));
}

id messageManager() { return static_cast<id>(sim_host_service("CMessageMgr")); }
id contactManager() { return static_cast<id>(sim_host_service("CContactMgr")); }

void resetMessages() { objc::send(messageManager(), objc::sel<"sim_reset">()); }

void addContact(std::string_view userName, std::string_view nickName) {
  objc::send(contactManager(), objc::sel<"sim_addContact:nickName:">(), objc::makeString(userName),
             objc::makeString(nickName));
}

void addContact(std::string_view userName, id nickName) {
  // The object is passed on unconverted, so a test can give a null or unreadable nickname.
  objc::send(contactManager(), objc::sel<"sim_addContact:nickName:">(), objc::makeString(userName), nickName);
}

std::vector<std::string> received(std::string_view chat) {
  std::vector<std::string> out;
  id messages = objc::send<id>(messageManager(), objc::sel<"sim_receivedMessagesInChat:">(), objc::makeString(chat));
  objc::forEach(messages, [&](id m) { out.push_back(contentOf(m)); });
  return out;
}

std::vector<id> notices(std::string_view chat) {
  std::vector<id> out;
  id messages = objc::send<id>(messageManager(), objc::sel<"sim_localMessagesInChat:">(), objc::makeString(chat));
  // Stores bare pointers without retaining them.
  objc::forEach(messages, [&](id m) { out.push_back(m); });
  return out;
}

// Through the sim's own reader, so it works in hosts without -m_nsContent.
std::string contentOf(id message) { return objc::utf8Copy(objc::send<id>(message, objc::sel<"sim_content">())); }

std::string variant() { return sim_host_variant(); }

}  // namespace sim
