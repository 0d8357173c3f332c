// The host's service locator and the services the library asks it for.
#pragma once

#include "objc/Names.hpp"
#include "objc/Send.hpp"

namespace host {

struct MMServiceCenter {
  static constexpr const char* kClassName = "MMServiceCenter";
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
};

struct CContactMgr {
  [[nodiscard]] static Class klass() noexcept { return objc::cls<"CContactMgr">(); }
  // The contact record of a user name, or nil.
  [[nodiscard]] static id getContactForSearchByName(id mgr, id userName) {
    return objc::sendIfResponds<id>(mgr, objc::sel<"getContactForSearchByName:">(), userName);
  }
};

// A contact record (its class is the host's own and not named).
struct Contact {
  [[nodiscard]] static id m_nsUsrName(id c) { return objc::sendIfResponds<id>(c, objc::sel<"m_nsUsrName">()); }
  [[nodiscard]] static id m_nsNickName(id c) { return objc::sendIfResponds<id>(c, objc::sel<"m_nsNickName">()); }
};

struct CMessageMgr {
  [[nodiscard]] static Class klass() noexcept { return objc::cls<"CMessageMgr">(); }
  // Stores and shows a local message in the named chat. Returns whether the host took it.
  static bool AddLocalMsg(id mgr, id chat, id message) {
    if (!objc::respondsTo(mgr, objc::sel<"AddLocalMsg:MsgWrap:">())) {
      return false;
    }
    objc::send(mgr, objc::sel<"AddLocalMsg:MsgWrap:">(), chat, message);
    return true;
  }
};

// The service of class `service` from the process's service center.
[[nodiscard]] inline id serviceOf(Class service) {
  return MMServiceCenter::getService(MMServiceCenter::defaultCenter(), service);
}

}  // namespace host
