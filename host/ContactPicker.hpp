// The host's multi-selection contact picker, the navigation controller it is shown in, and
// the host's bar-button factory.
#pragma once

#include "host/UIKit.hpp"
#include "objc/Foundation.hpp"

namespace host {

// What the picker lists (its m_scene).
inline constexpr int kPickerSceneFriends = 1;
inline constexpr int kPickerSceneGroupChats = 2;

// UIBarButtonItemStyleDone: the bold button that ends a choice.
inline constexpr objc::NSInteger kBarButtonStyleDone = 2;

struct MultiSelectContactsViewController {
  id raw = nullptr;
  [[nodiscard]] static Class klass() noexcept { return objc::cls<"MultiSelectContactsViewController">(); }

  // Whether the process has a picker that can be given a scene, a selection and a delegate.
  [[nodiscard]] static bool canOpen() {
    Class c = klass();
    return objc::instancesAnswer<void, int>(c, objc::sel<"setM_scene:">()) &&
           objc::instancesAnswer<void, id>(c, objc::sel<"setM_dicMultiSelect:">()) &&
           objc::instancesAnswer<void, id>(c, objc::sel<"setM_delegate:">());
  }
  // A new picker (+1); empty where the host has none.
  [[nodiscard]] static objc::StrongRef make() {
    if (klass() == nullptr) {
      return {};
    }
    return objc::StrongRef::adopt(objc::send<id>(objc::send<id>(klass(), objc::sel<"alloc">()), objc::sel<"init">()));
  }

  [[nodiscard]] id m_delegate() const { return objc::sendIfResponds<id>(raw, objc::sel<"m_delegate">()); }
  void setM_scene(int scene) const { objc::sendIfResponds(raw, objc::sel<"setM_scene:">(), scene); }
  void setM_dicMultiSelect(id selection) const {
    objc::sendIfResponds(raw, objc::sel<"setM_dicMultiSelect:">(), selection);
  }
  void setM_delegate(id delegate) const { objc::sendIfResponds(raw, objc::sel<"setM_delegate:">(), delegate); }
  [[nodiscard]] UIViewController asController() const { return {raw}; }
};

struct MMUINavigationController {
  [[nodiscard]] static Class klass() noexcept { return objc::cls<"MMUINavigationController">(); }
  // A new navigation controller (+1) over `root`; empty where the host has none.
  [[nodiscard]] static bool canMake() {
    return objc::instancesAnswer<id, id>(klass(), objc::sel<"initWithRootViewController:">());
  }
  [[nodiscard]] static objc::StrongRef make(id root) {
    if (!canMake()) {
      return {};
    }
    return objc::StrongRef::adopt(objc::send<id>(objc::send<id>(klass(), objc::sel<"alloc">()),
                                                 objc::sel<"initWithRootViewController:">(), root));
  }
};

struct MMUICommonUtil {
  [[nodiscard]] static Class klass() noexcept { return objc::cls<"MMUICommonUtil">(); }
  // An autoreleased bar button sending `action` to `target`; nil where the host has no factory.
  [[nodiscard]] static id getBarButton(id title, id target, SEL action, objc::NSInteger style) {
    return objc::sendIfResponds<id>(klass(), objc::sel<"getBarButtonWithTitle:target:action:style:">(), title, target,
                                    action, style);
  }
};

}  // namespace host
