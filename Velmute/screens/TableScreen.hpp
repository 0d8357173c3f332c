// A screen of ours as a table of sections: a class on the platform's UIViewController that
// shows one grouped table of the host's table model below the bars. A screen describes
// itself in a struct and gets from here what every such screen has: the table model in its
// `tableViewManager` property, -initWithNibName:bundle:, -viewDidLoad, -viewWillAppear:,
// -initNavHeaderIfNeed and -reloadTableViewData.
//
//   struct ExampleScreen {
//     static constexpr objc::Name kClassName{"VelmuteExampleViewController"};
//     static constexpr std::string_view kTitle = "例子";
//     static Class superclass() noexcept;          // definedSuperclass of its class table
//     static void addSections(id self) {          // its sections, in order: plain content
//       addContentSection(self, screen::exampleSection(*VelmuteConfig::sharedConfig().settings()));
//     }
//     static void viewLoaded(id self);             // optional: after the title, before the table shows
//   };
//   constexpr objc::ClassDefinition kExampleScreen{
//       ExampleScreen::kClassName.text, "UIViewController", objc::protocols(),
//       tableScreenIvars(), tableScreenMethods<ExampleScreen>(/* its actions */)};
#pragma once

#include <concepts>
#include <string_view>

#include "Velmute/failopen/FailOpen.hpp"
#include "Velmute/screens/ScreenMethod.hpp"
#include "Velmute/screens/ScreenTable.hpp"
#include "objc/ClassDefinition.hpp"
#include "objc/Foundation.hpp"
#include "objc/InstanceVariables.hpp"
#include "objc/Names.hpp"
#include "objc/Runtime.hpp"
#include "objc/Send.hpp"

namespace velmute {

template <class Screen>
concept TableScreen = requires(id self) {
  { Screen::kClassName.text } -> std::convertible_to<const char*>;
  { Screen::kTitle } -> std::convertible_to<std::string_view>;
  { Screen::superclass() } -> std::same_as<Class>;
  Screen::addSections(self);
};

namespace detail {

// Whether the screen has been in view: it has, from its first -viewWillAppear: on.
inline constexpr objc::Name kShownIvar{"tableShown"};

// The three methods that message super run the platform's part outside the fail-open guard:
// what UIViewController raises is its own and reaches its caller as without us.
template <TableScreen Screen>
id tableScreenInit(id self, SEL /*cmd*/, id nibName, id bundle) {
  self = objc::sendSuper<id>(Screen::superclass(), self, objc::sel<"initWithNibName:bundle:">(), nibName, bundle);
  if (self == nullptr) {
    return nullptr;
  }
  // After a fault the screen is still a screen, without its table.
  (void)failOpen(screenEntryPoint<"initWithNibName:bundle:", Screen::kClassName>(), [&] {
    // The table sits below the bars by its own frame (initNavHeaderIfNeed).
    objc::send(self, objc::sel<"setTableViewManager:">(), makeScreenTable(self).get());
  });
  return self;
}

template <TableScreen Screen>
void tableScreenViewDidLoad(id self, SEL /*cmd*/) {
  objc::sendSuper(Screen::superclass(), self, objc::sel<"viewDidLoad">());
  (void)failOpen(screenEntryPoint<"viewDidLoad", Screen::kClassName>(), [&] {
    setScreenTitle(self, Screen::kTitle);
    if constexpr (requires { Screen::viewLoaded(self); }) {
      Screen::viewLoaded(self);
    }
    showTable(self);
    objc::send(self, objc::sel<"reloadTableViewData">());
    objc::send(self, objc::sel<"initNavHeaderIfNeed">());
  });
}

// Back in view after a screen it pushed or presented full screen: what that changed (a
// list, a keyword) shows at once, as on any settings screen. An alert or action sheet is
// shown over the screen, which stays in view and is not sent this: each of their actions
// rebuilds what it changed. The first appearance follows -viewDidLoad, which has just
// built the table.
template <TableScreen Screen>
void tableScreenViewWillAppear(id self, SEL /*cmd*/, BOOL animated) {
  objc::sendSuper(Screen::superclass(), self, objc::sel<"viewWillAppear:">(), animated);
  (void)failOpen(screenEntryPoint<"viewWillAppear:", Screen::kClassName>(), [&] {
    if (objc::toBool(objc::ivarGet<kShownIvar, BOOL>(self))) {
      objc::send(self, objc::sel<"reloadTableViewData">());
    } else {
      objc::ivarSet<kShownIvar, BOOL>(self, objc::fromBool(true));
    }
  });
}

inline void tableScreenInitNavHeader(id self, SEL /*cmd*/) { placeBelowBars(tableOf(self).raw); }

// The whole table again, from what is stored now: the screen keeps no settings of its own.
template <TableScreen Screen>
void tableScreenReload(id self, SEL /*cmd*/) {
  tableOf(self).clearAllSection();
  Screen::addSections(self);
  tableOf(self).getTableView().reloadData();
}

}  // namespace detail

// The instance variables of a table screen: the table model, then the screen's own.
template <class... Rows>
[[nodiscard]] constexpr auto tableScreenIvars(Rows... rows) noexcept {
  return objc::ivars(objc::strongProperty<"tableViewManager">(), objc::plainIvar<detail::kShownIvar, BOOL>(), rows...);
}

// The methods of the table screen `Screen`: those every table screen has, then its own.
template <TableScreen Screen, class... Rows>
[[nodiscard]] constexpr auto tableScreenMethods(Rows... rows) noexcept {
  return objc::methods(objc::method<&detail::tableScreenInit<Screen>>("initWithNibName:bundle:"),
                       objc::method<&detail::tableScreenViewDidLoad<Screen>>("viewDidLoad"),
                       objc::method<&detail::tableScreenViewWillAppear<Screen>>("viewWillAppear:"),
                       screenMethod<&detail::tableScreenInitNavHeader, "initNavHeaderIfNeed", Screen::kClassName>(),
                       screenMethod<&detail::tableScreenReload<Screen>, "reloadTableViewData", Screen::kClassName>(),
                       rows...);
}

}  // namespace velmute
