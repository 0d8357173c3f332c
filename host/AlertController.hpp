// The platform's alerts (UIAlertController, iOS 8 and later), with their text fields and
// actions, and the navigation stack a screen of ours pushes onto. UIKit's, not the host's;
// a member missing on an older system is skipped as in UIKit.hpp.
#pragma once

#include "host/UIKit.hpp"
#include "objc/Foundation.hpp"

namespace host {

// UIAlertControllerStyleAlert: a box in the middle of the screen.
inline constexpr objc::NSInteger kAlertControllerStyleAlert = 1;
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

struct UINavigationStack {
  // Pushes `screen` onto the navigation stack `from` is in, through the host's own push
  // where its navigation controller has one; nothing where `from` is in none.
  static void push(id from, id screen, bool animated) {
    id navigation = objc::sendIfResponds<id>(from, objc::sel<"navigationController">());
    if (objc::respondsTo(navigation, objc::sel<"PushViewController:animated:">())) {
      objc::send(navigation, objc::sel<"PushViewController:animated:">(), screen, objc::fromBool(animated));
    } else {
      objc::sendIfResponds(navigation, objc::sel<"pushViewController:animated:">(), screen, objc::fromBool(animated));
    }
  }
  // The screen below `screen` on its navigation stack; nil at the bottom or outside a stack.
  [[nodiscard]] static id below(id screen) {
    id navigation = objc::sendIfResponds<id>(screen, objc::sel<"navigationController">());
    id stack = objc::sendIfResponds<id>(navigation, objc::sel<"viewControllers">());
    if (!objc::isArray(stack)) {
      return nullptr;
    }
    const auto at = objc::send<objc::NSUInteger>(stack, objc::sel<"indexOfObjectIdenticalTo:">(), screen);
    return at > 0 && at < objc::count(stack) ? objc::objectAt(stack, at - 1) : nullptr;
  }
};

}  // namespace host
