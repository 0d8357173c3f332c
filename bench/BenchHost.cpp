#include "BenchHost.hpp"

#include <map>
#include <memory>

#include "Velmute/settings/SettingsKeys.hpp"
#include "Velmute/settings/StoredNameList.hpp"
#include "host/MessageTypes.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"
#include "sim_host.h"

namespace bench {
namespace {

objc::StrongRef stringArray(const std::vector<std::string>& names) {
  const objc::AutoreleasePool pool;
  objc::StrongRef array = objc::makeMutableArray(names.size());
  for (const std::string& name : names) {
    objc::append(array.get(), objc::makeString(name));
  }
  return array;
}

// The running index keeps the names distinct: prefix "1893", n = 3 and suffix "@chatroom" give
// 18930@chatroom, 18931@chatroom and 18932@chatroom.
std::vector<std::string> numbered(const std::string& prefix, std::size_t n, const std::string& suffix) {
  std::vector<std::string> out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    out.push_back(prefix + std::to_string(i) + suffix);
  }
  return out;
}

// For a group message `chat` is the room, so `content` has to start with the member's name and a
// colon: the filter finds the member nowhere else.
id message(const std::string& chat, const std::string& content, std::uint32_t type, std::uint32_t time) {
  return objc::send<id>(objc::cls<"CMessageWrap">(), objc::sel<"sim_messageFrom:content:type:time:">(),
                        objc::makeString(chat), objc::makeString(content), type, time);
}

}  // namespace

const Lists& listsOf(std::size_t entries) {
  // Never freed, so a returned reference stays good for the rest of the process and a pass may
  // capture it. The map has no lock; calls must not overlap.
  static auto* const made = new std::map<std::size_t, std::unique_ptr<Lists>>();
  auto& lists = (*made)[entries];
  if (!lists) {
    lists = std::make_unique<Lists>();
    lists->members = numbered("wxid_blockedmember", entries, "");
    lists->rooms = numbered("1893", entries, "@chatroom");
    lists->users = numbered("wxid_blockeduser", entries, "");
    lists->memberArray = stringArray(lists->members);
    lists->roomArray = stringArray(lists->rooms);
    lists->userArray = stringArray(lists->users);
  }
  return *lists;
}

bool storeSettings(const Lists& lists) {
  const objc::AutoreleasePool pool;
  const objc::StrongRef values = objc::StrongRef::adopt(
      objc::send<id>(objc::send<id>(objc::cls<"NSMutableDictionary">(), objc::sel<"alloc">()), objc::sel<"init">()));
  const auto put = [&](id value, id key) { objc::send(values.get(), objc::sel<"setObject:forKey:">(), value, key); };
  const auto flag = [](bool on) {
    return objc::send<id>(objc::cls<"NSNumber">(), objc::sel<"numberWithBool:">(), objc::fromBool(on));
  };
  put(flag(true), velmute::keys::memberStage());
  put(flag(false), velmute::keys::notices());
  put(flag(true), velmute::keys::roomStage());
  put(flag(true), velmute::keys::privateStage());
  put(lists.memberArray.get(), velmute::keys::memberList());
  put(lists.roomArray.get(), velmute::keys::roomList());
  put(lists.userArray.get(), velmute::keys::userList());
  objc::send(objc::standardUserDefaults(), objc::sel<"registerDefaults:">(), values.get());
  const std::size_t entries = lists.members.size();
  for (id key : {velmute::keys::memberList(), velmute::keys::roomList(), velmute::keys::userList()}) {
    id stored = objc::defaultsObject(key);
    if (!objc::isArray(stored) || objc::count(stored) != entries) {
      return false;
    }
  }
  return true;
}

// Makes the snapshot directly, without going through the defaults. The keyword fields keep their
// initial values.
velmute::BlockingSettings settingsFor(const Lists& lists, bool notices) {
  velmute::BlockingSettings s;
  s.memberStageOn = true;
  s.noticesOn = notices;
  s.roomStageOn = true;
  s.privateStageOn = true;
  // Indexed as the store indexes what the defaults hold: a name found is read back from there.
  const auto stored = [](const objc::StrongRef& array) {
    return velmute::readStoredNameList(array.get(), velmute::StoredArray::FromDefaults).names;
  };
  s.memberList = stored(lists.memberArray);
  s.roomList = stored(lists.roomArray);
  s.userList = stored(lists.userArray);
  return s;
}

Batch makeBatch(std::size_t messages, const Lists& lists) {
  const objc::AutoreleasePool pool;
  Batch batch;
  objc::StrongRef array = objc::makeMutableArray(messages);
  const std::size_t entries = lists.members.size();
  for (std::size_t i = 0; i < messages; ++i) {
    // Spread the blocked names over the whole list, so a linear search walks half of it.
    const std::size_t pick = (i * kPickStride) % entries;
    const auto time = static_cast<std::uint32_t>(1735658100 + i);
    const std::string member = "wxid_member" + std::to_string(i % 200);
    const std::string group = std::to_string(2000000 + i % 20) + "@chatroom";
    const std::string text = "今天晚上一起吃饭吗？ see you at 7";
    id m = nullptr;
    switch (i % 20) {
      case 0:  // blocked room, or a blocked member in an ordinary group
        m = (i / 20) % 2 == 0 ? message(lists.rooms[pick], member + ":\n" + text, host::kMessageTypeText, time)
                              : message(group, lists.members[pick] + ":\n" + text, host::kMessageTypeText, time);
        break;
      case 5:  // a blocked person's private chat
        m = message(lists.users[pick], text, host::kMessageTypeText, time);
        break;
      default:
        ++batch.kept;
        m = i % 2 == 0 ? message(group, member + ":\n" + text, host::kMessageTypeText, time)
                       : message("wxid_friend" + std::to_string(i % 200), text, host::kMessageTypeText, time);
    }
    objc::append(array.get(), m);
  }
  batch.messages = std::move(array);
  return batch;
}

objc::StrongRef makeHandler() {
  // alloc and init hand over an owned reference; adopting it avoids a second retain that nothing
  // would release.
  return objc::StrongRef::adopt(
      objc::send<id>(objc::send<id>(objc::cls<"SyncCmdHandler">(), objc::sel<"alloc">()), objc::sel<"init">()));
}

// A pass that drops anything leaves the handler with the shortened list, so the full batch must be
// put back before the next pass, or that one would only see the survivors.
void refill(id handler, id messages) { objc::send(handler, objc::sel<"sim_setPending:">(), messages); }

std::size_t pendingCount(id handler) { return objc::count(objc::valueForKey(handler, objc::str<"m_arrMsgList">())); }

id messageStore() { return static_cast<id>(sim_host_service("CMessageMgr")); }

void resetMessageStore() { objc::send(messageStore(), objc::sel<"sim_reset">()); }

}  // namespace bench
