#include "Velmute/screens/ScreenTable.hpp"

#include "host/Navigation.hpp"
#include "host/TableViews.hpp"
#include "host/UIKit.hpp"
#include "host/UiUtil.hpp"
#include "objc/Foundation.hpp"
#include "objc/InstanceVariables.hpp"

namespace velmute {

objc::StrongRef makeScreenTable(id screen) {
  objc::StrongRef manager =
      host::WCTableViewManager::make(host::UIScreen::mainScreenBounds(), host::kTableViewStyleGrouped);
  // When the table does not take the setting, the screen's own inset switch is turned off instead;
  // otherwise the system could add a bar inset on top of the frame's offset.
  if (!host::WCTableViewManager{manager.get()}.getTableView().setContentInsetAdjustmentBehavior(
          host::kContentInsetAdjustmentNever)) {
    host::UIViewController{screen}.setAutomaticallyAdjustsScrollViewInsets(false);
  }
  return manager;
}

host::WCTableViewManager tableOf(id screen) { return {objc::ivarGet<"tableViewManager", id>(screen)}; }

void setScreenTitle(id screen, std::string_view title) {
  host::UIViewController{screen}.setTitle(objc::makeString(title));
}

void showTable(id screen) { host::UIViewController{screen}.view().addSubview(tableOf(screen).getTableView().raw); }

void pushNewScreen(id from, Class screenClass) {
  if (screenClass == nullptr) {
    return;
  }
  const objc::StrongRef screen =
      objc::StrongRef::adopt(objc::send<id>(objc::send<id>(screenClass, objc::sel<"alloc">()), objc::sel<"init">()));
  host::NavigationStack::push(from, screen.get(), true);
}

void placeBelowBars(id tableViewManager) {
  const host::UIView table = host::WCTableViewManager{tableViewManager}.getTableView().asView();
  if (table.raw == nullptr) {
    return;
  }
  if (host::UiUtil::answersBarHeights()) {
    const objc::CGRect screenBounds = host::UIScreen::mainScreenBounds();
    const objc::CGFloat top = host::UiUtil::normalStatusBarHeight() + host::UiUtil::navigationBarHeight();
    // With a screen 800 high and bars totalling 88, the table gets 712; bars as tall as the screen
    // or taller give 0, never a negative height.
    const objc::CGFloat height = screenBounds.size.height > top ? screenBounds.size.height - top : 0;
    table.setFrame({{screenBounds.origin.x, screenBounds.origin.y + top}, {screenBounds.size.width, height}});
  }
  if (id colour = host::WCColor::backgroundColor()) {
    table.setBackgroundColor(colour);
  }
}

}  // namespace velmute
