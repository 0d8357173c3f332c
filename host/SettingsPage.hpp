// The host's settings page, NewSettingViewController, as far as its entry row uses it: the
// page's table model (handles in TableViews.hpp) and the page's navigation.
#pragma once

#include "host/KeyedValue.hpp"
#include "host/TableViews.hpp"
#include "objc/Foundation.hpp"

namespace host {

struct NewSettingViewController {
  id raw = nullptr;

  // A null handle where the page has no table model.
  [[nodiscard]] WCTableViewManager m_tableViewMgr() const { return {valueForKnownKey<"m_tableViewMgr">(raw)}; }

  // Pushes `screen` onto the page's navigation stack; nothing where the page has none.
  void push(id screen, bool animated) const {
    id navigation = objc::sendIfResponds<id>(raw, objc::sel<"navigationController">());
    objc::sendIfResponds(navigation, objc::sel<"PushViewController:animated:">(), screen, objc::fromBool(animated));
  }
};

}  // namespace host
