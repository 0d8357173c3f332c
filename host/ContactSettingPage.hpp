// A contact's settings page, ContactSettingViewController: the contact it shows and its
// table model, both instance variables read by key.
#pragma once

#include "host/Services.hpp"
#include "host/TableViews.hpp"
#include "objc/Foundation.hpp"

namespace host {

struct ContactSettingViewController {
  id raw = nullptr;
  [[nodiscard]] static Class klass() noexcept { return objc::cls<"ContactSettingViewController">(); }

  // Reading a key the page lacks raises in Foundation, so each is checked first.
  [[nodiscard]] Contact m_contact() const {
    if (!objc::hasKey(raw, "m_contact")) {
      return {};
    }
    return {objc::valueForKey(raw, objc::str<"m_contact">())};
  }
  [[nodiscard]] WCTableViewManager m_tableViewInfo() const {
    if (!objc::hasKey(raw, "m_tableViewInfo")) {
      return {};
    }
    return {objc::valueForKey(raw, objc::str<"m_tableViewInfo">())};
  }
};

}  // namespace host
