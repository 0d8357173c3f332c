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
  [[nodiscard]] static id m_nsPushPrefix(id m) { return objc::send<id>(m, objc::sel<"m_nsPushPrefix">()); }
  [[nodiscard]] static std::uint32_t m_uiMessageType(id m) {
    return objc::send<std::uint32_t>(m, objc::sel<"m_uiMessageType">());
  }
  [[nodiscard]] static std::uint32_t m_uiCreateTime(id m) {
    return objc::send<std::uint32_t>(m, objc::sel<"m_uiCreateTime">());
  }

  static void setM_uiStatus(id m, std::uint32_t v) { objc::send(m, objc::sel<"setM_uiStatus:">(), v); }
  static void setM_nsToUsr(id m, id v) { objc::send(m, objc::sel<"setM_nsToUsr:">(), v); }
  static void setM_uiCreateTime(id m, std::uint32_t v) { objc::send(m, objc::sel<"setM_uiCreateTime:">(), v); }
  static void setM_nsContent(id m, id v) { objc::send(m, objc::sel<"setM_nsContent:">(), v); }
};

}  // namespace host
