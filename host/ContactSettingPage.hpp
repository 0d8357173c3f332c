// A contact's settings page, ContactSettingViewController: the contact it shows and its
// table model, both instance variables read by key.
#pragma once

#include "host/KeyedValue.hpp"
#include "host/Services.hpp"
#include "host/TableViews.hpp"
#include "objc/Foundation.hpp"

namespace host {

struct ContactSettingViewController {
  id raw = nullptr;
  [[nodiscard]] static Class klass() noexcept { return objc::cls<"ContactSettingViewController">(); }

  [[nodiscard]] Contact m_contact() const { return {valueForKnownKey<"m_contact">(raw)}; }
  [[nodiscard]] WCTableViewManager m_tableViewInfo() const { return {valueForKnownKey<"m_tableViewInfo">(raw)}; }
};

}  // namespace host
