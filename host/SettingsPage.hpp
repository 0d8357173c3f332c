// The host's settings page, NewSettingViewController, as far as its entry row uses it: the
// page's table model (handles in TableViews.hpp). It pushes as every page does
// (Navigation.hpp).
#pragma once

#include "host/KeyedValue.hpp"
#include "host/TableViews.hpp"
#include "objc/Foundation.hpp"

namespace host {

struct NewSettingViewController {
  id raw = nullptr;

  // A null handle where the page has no table model.
  [[nodiscard]] WCTableViewManager m_tableViewMgr() const { return {valueForKnownKey<"m_tableViewMgr">(raw)}; }
};

}  // namespace host
