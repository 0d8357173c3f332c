// The host's message record.
#pragma once

#include <cstdint>

#include "objc/Names.hpp"
#include "objc/Send.hpp"

namespace host {

struct CMessageWrap {
  [[nodiscard]] static Class klass() noexcept { return objc::cls<"CMessageWrap">(); }

  // Object fields come back as the host stored them; callers check their kind.
  [[nodiscard]] static id m_nsFromUsr(id m) { return objc::send<id>(m, objc::sel<"m_nsFromUsr">()); }
  [[nodiscard]] static id m_nsContent(id m) { return objc::send<id>(m, objc::sel<"m_nsContent">()); }
  // The fields a notice reads yield nil or zero where the host's class lacks them.
  [[nodiscard]] static id m_nsPushPrefix(id m) { return objc::sendIfResponds<id>(m, objc::sel<"m_nsPushPrefix">()); }
  [[nodiscard]] static std::uint32_t m_uiMessageType(id m) {
    return objc::sendIfResponds<std::uint32_t>(m, objc::sel<"m_uiMessageType">());
  }
  [[nodiscard]] static bool hasCreateTime(id m) { return objc::respondsTo(m, objc::sel<"m_uiCreateTime">()); }
  [[nodiscard]] static std::uint32_t m_uiCreateTime(id m) {
    return objc::sendIfResponds<std::uint32_t>(m, objc::sel<"m_uiCreateTime">());
  }

  // Whether a new message of the class can be made and given everything a notice sets.
  [[nodiscard]] static bool canMakeNotice(Class c) {
    return objc::classHasInstanceMethod(c, objc::sel<"initWithMsgType:">()) &&
           objc::classHasInstanceMethod(c, objc::sel<"setM_uiStatus:">()) &&
           objc::classHasInstanceMethod(c, objc::sel<"setM_nsToUsr:">()) &&
           objc::classHasInstanceMethod(c, objc::sel<"setM_uiCreateTime:">()) &&
           objc::classHasInstanceMethod(c, objc::sel<"setM_nsContent:">());
  }
  static void setM_uiStatus(id m, std::uint32_t v) { objc::send(m, objc::sel<"setM_uiStatus:">(), v); }
  static void setM_nsToUsr(id m, id v) { objc::send(m, objc::sel<"setM_nsToUsr:">(), v); }
  static void setM_uiCreateTime(id m, std::uint32_t v) { objc::send(m, objc::sel<"setM_uiCreateTime:">(), v); }
  static void setM_nsContent(id m, id v) { objc::send(m, objc::sel<"setM_nsContent:">(), v); }
};

}  // namespace host
