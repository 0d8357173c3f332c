// The host's table model: a manager that owns a table view and its sections, sections of
// rows, and row factories whose rows call a selector on a target.
#pragma once

#include "host/UIKit.hpp"
#include "objc/Foundation.hpp"

namespace host {

struct WCTableViewCellManager {
  [[nodiscard]] static Class klass() noexcept { return objc::cls<"WCTableViewCellManager">(); }

  // A switch row whose switch sends `action` to `target` with itself when flipped.
  [[nodiscard]] static id switchCell(SEL action, id target, id title, bool on) {
    return objc::sendIfResponds<id>(klass(), objc::sel<"switchCellForSel:target:title:on:">(), action, target, title,
                                    objc::fromBool(on));
  }
  // A plain row with a right-hand text; a tap sends `action` to `target`.
  [[nodiscard]] static id normalCell(SEL action, id target, id title, id rightValue) {
    return objc::sendIfResponds<id>(klass(), objc::sel<"normalCellForSel:target:title:rightValue:">(), action, target,
                                    title, rightValue);
  }
  // As normalCell, with the disclosure mark of a row that opens another screen where the
  // host offers that factory; the plain row where it does not.
  [[nodiscard]] static id disclosureCell(SEL action, id target, id title, id rightValue) {
    if (objc::classAnswers<id, SEL, id, id, id, BOOL>(
            klass(), objc::sel<"normalCellForSel:target:title:rightValue:WithDisclosureIndicator:">())) {
      return objc::send<id>(klass(), objc::sel<"normalCellForSel:target:title:rightValue:WithDisclosureIndicator:">(),
                            action, target, title, rightValue, objc::fromBool(true));
    }
    return normalCell(action, target, title, rightValue);
  }
};

struct WCTableViewSectionManager {
  id raw = nullptr;
  [[nodiscard]] static Class klass() noexcept { return objc::cls<"WCTableViewSectionManager">(); }
  // A new autoreleased section; a null handle where the host cannot make one.
  [[nodiscard]] static WCTableViewSectionManager make(id header, id footer) {
    return {objc::sendIfResponds<id>(klass(), objc::sel<"sectionWithHeader:Footer:">(), header, footer)};
  }
  // False for a null handle and for a section that takes no rows.
  [[nodiscard]] bool canAddCell() const { return objc::answers<void, id>(raw, objc::sel<"addCell:">()); }
  void addCell(id cell) const {
    if (cell != nullptr) {
      objc::sendIfResponds(raw, objc::sel<"addCell:">(), cell);
    }
  }
  // The section's rows, in order, where it lists them; nil where it does not.
  [[nodiscard]] id cells() const {
    id rows = objc::sendIfResponds<id>(raw, objc::sel<"cells">());
    return objc::isArray(rows) ? rows : nullptr;
  }
};

struct WCTableViewManager {
  id raw = nullptr;
  [[nodiscard]] static Class klass() noexcept { return objc::cls<"WCTableViewManager">(); }
  // A new table model (+1) over a table view of `frame`; empty where the host has none.
  [[nodiscard]] static bool canMake() {
    return objc::instancesAnswer<id, objc::CGRect, objc::NSInteger>(klass(), objc::sel<"initWithFrame:style:">());
  }
  [[nodiscard]] static objc::StrongRef make(objc::CGRect frame, objc::NSInteger style) {
    if (!canMake()) {
      return {};
    }
    return objc::StrongRef::adopt(objc::send<id>(objc::send<id>(klass(), objc::sel<"alloc">()),
                                                 objc::sel<"initWithFrame:style:">(), frame, style));
  }
  [[nodiscard]] UITableView getTableView() const {
    return {objc::sendIfResponds<id>(raw, objc::sel<"getTableView">())};
  }
  // The section at `index`; a null handle where the model has none there.
  [[nodiscard]] WCTableViewSectionManager getSectionAt(objc::NSInteger index) const {
    return {objc::sendIfResponds<id>(raw, objc::sel<"getSectionAt:">(), index)};
  }
  void clearAllSection() const { objc::sendIfResponds(raw, objc::sel<"clearAllSection">()); }
  void addSection(WCTableViewSectionManager section) const {
    if (section.raw != nullptr) {
      objc::sendIfResponds(raw, objc::sel<"addSection:">(), section.raw);
    }
  }
};

}  // namespace host
