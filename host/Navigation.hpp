// The navigation stack a page or a screen of ours is in, as the host's pages push: the
// page's navigationController, with the host's push where it has one.
#pragma once

#include "host/UIKit.hpp"
#include "objc/Foundation.hpp"

namespace host {

struct NavigationStack {
  // Pushes `screen` onto the navigation stack `from` is in: through the host's own
  // PushViewController:animated: (its navigation controller's, MMUINavigationController),
  // or UIKit's pushViewController:animated: where the controller lacks it; nothing where
  // `from` is in no stack.
  static void push(id from, id screen, bool animated) {
    id navigation = objc::sendIfResponds<id>(from, objc::sel<"navigationController">());
    if (objc::answers<void, id, BOOL>(navigation, objc::sel<"PushViewController:animated:">())) {
      objc::send(navigation, objc::sel<"PushViewController:animated:">(), screen, objc::fromBool(animated));
    } else {
      objc::sendIfResponds(navigation, objc::sel<"pushViewController:animated:">(), screen, objc::fromBool(animated));
    }
  }
};

}  // namespace host
