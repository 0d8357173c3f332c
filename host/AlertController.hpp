// The platform's alerts (UIAlertController, iOS 8 and later), with their text fields and
// actions. UIKit's, not the host's; a member missing on an older system is skipped as in
// UIKit.hpp.
#pragma once

#include "host/UIKit.hpp"
#include "objc/Foundation.hpp"

namespace host {

// UIAlertControllerStyleAlert: a box in the middle of the screen.
inline constexpr objc::NSInteger kAlertControllerStyleAlert = 1;
// UIAlertControllerStyleActionSheet: a list of choices from the bottom of the screen.
inline constexpr objc::NSInteger kAlertControllerStyleActionSheet = 0;
// UIAlertActionStyle.
inline constexpr objc::NSInteger kAlertActionStyleDefault = 0;
inline constexpr objc::NSInteger kAlertActionStyleCancel = 1;
inline constexpr objc::NSInteger kAlertActionStyleDestructive = 2;

struct UIAlertAction {
  [[nodiscard]] static Class klass() noexcept { return objc::cls<"UIAlertAction">(); }
  // A new autoreleased action; `handler` is a block of type void (^)(UIAlertAction*), or nil.
  [[nodiscard]] static id make(id title, objc::NSInteger style, id handler) {
    return objc::sendIfResponds<id>(klass(), objc::sel<"actionWithTitle:style:handler:">(), title, style, handler);
  }
};

struct UIAlertController {
  id raw = nullptr;
  [[nodiscard]] static Class klass() noexcept { return objc::cls<"UIAlertController">(); }
  // A new autoreleased alert; a null handle before iOS 8.
  [[nodiscard]] static UIAlertController make(id title, id message) {
    return {objc::sendIfResponds<id>(klass(), objc::sel<"alertControllerWithTitle:message:preferredStyle:">(), title,
                                     message, kAlertControllerStyleAlert)};
  }
  // A new autoreleased action sheet (no text fields); a null handle before iOS 8.
  [[nodiscard]] static UIAlertController makeSheet(id title) {
    return {objc::sendIfResponds<id>(klass(), objc::sel<"alertControllerWithTitle:message:preferredStyle:">(), title,
                                     id{nullptr}, kAlertControllerStyleActionSheet)};
  }
  // On an iPad a sheet shows as a popover, which UIKit refuses to present (it raises) without
  // a view to point from; elsewhere there is no popover and this does nothing.
  void anchorSheetTo(id view) const {
    id popover = objc::sendIfResponds<id>(raw, objc::sel<"popoverPresentationController">());
    objc::sendIfResponds(popover, objc::sel<"setSourceView:">(), view);
  }
  void addAction(id action) const {
    if (action != nullptr) {
      objc::sendIfResponds(raw, objc::sel<"addAction:">(), action);
    }
  }
  [[nodiscard]] bool holdsAction(id action) const {
    id actions = objc::sendIfResponds<id>(raw, objc::sel<"actions">());
    return action != nullptr && objc::isArray(actions) &&
           objc::toBool(objc::send<BOOL>(actions, objc::sel<"containsObject:">(), action));
  }
  // Adds a text field showing `placeholder` while it is empty.
  void addTextField(id placeholder) const {
    objc::sendIfResponds(raw, objc::sel<"addTextFieldWithConfigurationHandler:">(), id{nullptr});
    objc::sendIfResponds(firstTextField(), objc::sel<"setPlaceholder:">(), placeholder);
  }
  // What the user typed into the first text field; nil where it has none.
  [[nodiscard]] id firstTextFieldText() const {
    return objc::sendIfResponds<id>(firstTextField(), objc::sel<"text">());
  }

 private:
  [[nodiscard]] id firstTextField() const {
    id fields = objc::sendIfResponds<id>(raw, objc::sel<"textFields">());
    return objc::isArray(fields) && objc::count(fields) > 0 ? objc::objectAt(fields, 0) : nullptr;
  }
};

}  // namespace host
