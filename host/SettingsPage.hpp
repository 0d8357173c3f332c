// The host's settings page, NewSettingViewController, as far as its entry row uses it: the
// page's table model, one of its sections and the page's navigation (row factories in
// TableViews.hpp).
#pragma once

#include "objc/Foundation.hpp"

namespace host {

struct SettingsTableSection {
  id raw = nullptr;
  [[nodiscard]] bool canAddCell() const noexcept { return objc::respondsTo(raw, objc::sel<"addCell:">()); }
  void addCell(id cell) const { objc::sendIfResponds(raw, objc::sel<"addCell:">(), cell); }
};

struct SettingsTableModel {
  id raw = nullptr;
  // Nil where the model has no such section or cannot be asked.
  [[nodiscard]] SettingsTableSection getSectionAt(objc::NSInteger index) const {
    return {objc::sendIfResponds<id>(raw, objc::sel<"getSectionAt:">(), index)};
  }
  void reloadTableView() const {
    id tableView = objc::sendIfResponds<id>(raw, objc::sel<"getTableView">());
    objc::sendIfResponds(tableView, objc::sel<"reloadData">());
  }
};

struct NewSettingViewController {
  id raw = nullptr;

  // The table model: an instance variable read by key, which raises in Foundation where the
  // page has no such key, so it is checked first.
  [[nodiscard]] SettingsTableModel m_tableViewMgr() const {
    if (!objc::hasKey(raw, "m_tableViewMgr")) {
      return {};
    }
    return {objc::valueForKey(raw, objc::str<"m_tableViewMgr">())};
  }

  // Pushes `screen` onto the page's navigation stack; nothing where the page has none.
  void push(id screen, bool animated) const {
    id navigation = objc::sendIfResponds<id>(raw, objc::sel<"navigationController">());
    objc::sendIfResponds(navigation, objc::sel<"PushViewController:animated:">(), screen, objc::fromBool(animated));
  }
};

}  // namespace host
