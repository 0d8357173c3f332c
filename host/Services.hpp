// The host's service locator and the services the library asks it for.
#pragma once

#include "host/CMessageWrap.hpp"
#include "objc/Names.hpp"
#include "objc/Send.hpp"

namespace host {

struct MMServiceCenter {
  [[nodiscard]] static Class klass() noexcept { return objc::cls<"MMServiceCenter">(); }
  // Goes through whatever +defaultCenter the process has, ours included.
  [[nodiscard]] static id defaultCenter() { return objc::sendIfResponds<id>(klass(), objc::sel<"defaultCenter">()); }
  [[nodiscard]] static id getService(id center, Class service) {
    if (service == nullptr) {
      return nullptr;
    }
    return objc::sendIfResponds<id>(center, objc::sel<"getService:">(), service);
  }
};

// Newer hosts reach their services through the current context.
struct MMContext {
  [[nodiscard]] static Class klass() noexcept { return objc::cls<"MMContext">(); }
  [[nodiscard]] static id currentContext() { return objc::sendIfResponds<id>(klass(), objc::sel<"currentContext">()); }
  // The current context where it hands out services, as a service center does; nil otherwise.
  [[nodiscard]] static id currentContextAsServiceCenter() {
    id context = currentContext();
    return objc::answers<id, Class>(context, objc::sel<"getService:">()) ? context : nullptr;
  }
};

// The live service of class `service` (CContactMgr, CMessageMgr), or nil: from the service
// center, or from the current context where the host has no center that hands out services.
[[nodiscard]] inline id liveService(Class service) {
  id center = MMServiceCenter::defaultCenter();
  if (!objc::answers<id, Class>(center, objc::sel<"getService:">())) {
    center = MMContext::currentContextAsServiceCenter();
  }
  return MMServiceCenter::getService(center, service);
}

// A contact record (its class is the host's own and not named).
struct Contact {
  id raw = nullptr;
  [[nodiscard]] id m_nsUsrName() const { return objc::sendIfResponds<id>(raw, objc::sel<"m_nsUsrName">()); }
  [[nodiscard]] id m_nsNickName() const { return objc::sendIfResponds<id>(raw, objc::sel<"m_nsNickName">()); }
};

struct CContactMgr {
  id raw = nullptr;
  [[nodiscard]] static Class klass() noexcept { return objc::cls<"CContactMgr">(); }
  // The contact record of a user name; a null handle when there is none.
  [[nodiscard]] Contact getContactForSearchByName(id userName) const {
    return {objc::sendIfResponds<id>(raw, objc::sel<"getContactForSearchByName:">(), userName)};
  }
};

struct CMessageMgr {
  id raw = nullptr;
  [[nodiscard]] static Class klass() noexcept { return objc::cls<"CMessageMgr">(); }
  // Whether the store of class `c` takes local messages.
  [[nodiscard]] static bool canAddLocalMsg(Class c) {
    return objc::instancesAnswer<void, id, id>(c, objc::sel<"AddLocalMsg:MsgWrap:">());
  }
  // Stores and shows a local message in the named chat. Returns whether the host took it.
  bool AddLocalMsg(id chat, CMessageWrap message) const {
    if (!canAddLocalMsg(objc::classOf(raw))) {
      return false;
    }
    objc::send(raw, objc::sel<"AddLocalMsg:MsgWrap:">(), chat, message.raw);
    return true;
  }
};

}  // namespace host
