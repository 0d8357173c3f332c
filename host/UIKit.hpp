// The platform's UIKit, as far as the library's screens use it. Apart from the host's own
// classes: these are the system's, but a member missing on an older system is skipped the
// same way.
#pragma once

#include "objc/Foundation.hpp"

namespace host {

// UIScrollViewContentInsetAdjustmentNever (iOS 11 and later).
inline constexpr objc::NSInteger kContentInsetAdjustmentNever = 2;
// UITableViewStyleGrouped: sections with headers and footers, as the host's settings pages.
inline constexpr objc::NSInteger kTableViewStyleGrouped = 1;

struct UIScreen {
  [[nodiscard]] static Class klass() noexcept { return objc::cls<"UIScreen">(); }
  // The main screen's bounds; an empty rect where there is no screen to ask.
  [[nodiscard]] static objc::CGRect mainScreenBounds() {
    id screen = objc::sendIfResponds<id>(klass(), objc::sel<"mainScreen">());
    return objc::sendIfResponds<objc::CGRect>(screen, objc::sel<"bounds">());
  }
};

struct UIView {
  id raw = nullptr;
  void setFrame(objc::CGRect frame) const { objc::sendIfResponds(raw, objc::sel<"setFrame:">(), frame); }
  void setBackgroundColor(id color) const { objc::sendIfResponds(raw, objc::sel<"setBackgroundColor:">(), color); }
  void addSubview(id view) const { objc::sendIfResponds(raw, objc::sel<"addSubview:">(), view); }
};

struct UITableView {
  id raw = nullptr;
  [[nodiscard]] UIView asView() const { return {raw}; }
  void reloadData() const { objc::sendIfResponds(raw, objc::sel<"reloadData">()); }
  // Only iOS 11 and later offer it; false where the table view does not.
  [[nodiscard]] bool setContentInsetAdjustmentBehavior(objc::NSInteger behavior) const {
    if (!objc::answers<void, objc::NSInteger>(raw, objc::sel<"setContentInsetAdjustmentBehavior:">())) {
      return false;
    }
    objc::send(raw, objc::sel<"setContentInsetAdjustmentBehavior:">(), behavior);
    return true;
  }
};

struct UINavigationItem {
  id raw = nullptr;
  void setRightBarButtonItem(id item) const { objc::sendIfResponds(raw, objc::sel<"setRightBarButtonItem:">(), item); }
};

struct UIViewController {
  id raw = nullptr;
  [[nodiscard]] static Class klass() noexcept { return objc::cls<"UIViewController">(); }
  // The view, loaded (with -viewDidLoad) on first use.
  [[nodiscard]] UIView view() const { return {objc::sendIfResponds<id>(raw, objc::sel<"view">())}; }
  void setTitle(id title) const { objc::sendIfResponds(raw, objc::sel<"setTitle:">(), title); }
  void setAutomaticallyAdjustsScrollViewInsets(bool adjusts) const {
    objc::sendIfResponds(raw, objc::sel<"setAutomaticallyAdjustsScrollViewInsets:">(), objc::fromBool(adjusts));
  }
  [[nodiscard]] UINavigationItem navigationItem() const {
    return {objc::sendIfResponds<id>(raw, objc::sel<"navigationItem">())};
  }
  // Presents `controller` modally over this one, with no completion.
  void presentViewController(id controller, bool animated) const {
    objc::sendIfResponds(raw, objc::sel<"presentViewController:animated:completion:">(), controller,
                         objc::fromBool(animated), id{nullptr});
  }
  [[nodiscard]] id presentedViewController() const {
    return objc::sendIfResponds<id>(raw, objc::sel<"presentedViewController">());
  }
  // Dismisses what this controller presents (or, from inside a presentation, the presentation).
  void dismissViewController(bool animated) const {
    objc::sendIfResponds(raw, objc::sel<"dismissViewControllerAnimated:completion:">(), objc::fromBool(animated),
                         id{nullptr});
  }
};

struct UISwitch {
  id raw = nullptr;
  [[nodiscard]] bool answersIsOn() const { return objc::answers<BOOL>(raw, objc::sel<"isOn">()); }
  [[nodiscard]] bool isOn() const { return objc::toBool(objc::sendIfResponds<BOOL>(raw, objc::sel<"isOn">())); }
};

// The system's general pasteboard: text the user copied in any app, or that we put there.
// What it holds is another party's: a reader checks it before it changes anything.
struct UIPasteboard {
  id raw = nullptr;
  [[nodiscard]] static Class klass() noexcept { return objc::cls<"UIPasteboard">(); }
  // A null handle where the platform has none.
  [[nodiscard]] static UIPasteboard general() {
    return {objc::sendIfResponds<id>(klass(), objc::sel<"generalPasteboard">())};
  }
  // The string it holds; nil when it holds none (or is not there).
  [[nodiscard]] id string() const { return objc::sendIfResponds<id>(raw, objc::sel<"string">()); }
  void setString(id string) const { objc::sendIfResponds(raw, objc::sel<"setString:">(), string); }
};

}  // namespace host
