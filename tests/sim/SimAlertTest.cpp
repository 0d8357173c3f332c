// The simulated UIKit's alerts as Apple's UIKit behaves: a handler kept by the Block ABI
// (copied by the blocks runtime GNUstep Base carries), run with its action after the alert
// is dismissed; one cancel action; text fields on alerts only; shown over the screen below,
// which never leaves the window for it and so is told nothing of its coming and going.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "objc/AutoreleasePool.hpp"
#include "objc/Block.hpp"
#include "objc/ClassDefinition.hpp"
#include "objc/Foundation.hpp"
#include "sim_ui.h"
#include "sim_ui_alert.h"

namespace {

// The handler is a plain function named as a template argument, so it can capture nothing; it
// leaves what it saw in these globals for the test to read.
id tappedAction = nullptr;
id topWhenTapped = nullptr;

// Records the top controller at the moment the handler runs, which shows whether the alert had
// already gone.
void onTap(id action) {
  tappedAction = action;
  topWhenTapped = static_cast<id>(sim_ui_top_controller());
}

id makeAction(const char* title, objc::NSInteger style, id handler) {
  return objc::send<id>(objc::cls<"UIAlertAction">(), objc::sel<"actionWithTitle:style:handler:">(),
                        objc::makeString(title), style, handler);
}

id makeAlert(objc::NSInteger style) {
  return objc::send<id>(objc::cls<"UIAlertController">(),
                        objc::sel<"alertControllerWithTitle:message:preferredStyle:">(), objc::makeString("标题"),
                        objc::makeString("说明"), style);
}

// What the screen below was told of its appearance, in order: "appear" or "disappear".
std::string appearances;

void screenWillAppear(id /*self*/, SEL /*cmd*/, BOOL /*animated*/) { appearances += "appear "; }
void screenWillDisappear(id /*self*/, SEL /*cmd*/, BOOL /*animated*/) { appearances += "disappear "; }
constexpr objc::ClassDefinition kWatchedScreen{"SimAlertTestWatchedScreen", "UIViewController", objc::protocols(),
                                               objc::ivars(),
                                               objc::methods(objc::method<&screenWillAppear>("viewWillAppear:"),
                                                             objc::method<&screenWillDisappear>("viewWillDisappear:"))};

id newController(Class of) { return objc::send<id>(objc::send<id>(of, objc::sel<"alloc">()), objc::sel<"init">()); }

void present(id below, id controller) {
  objc::send(below, objc::sel<"presentViewController:animated:completion:">(), controller, objc::fromBool(true),
             id{nullptr});
}

// Whether `fn` raised (an Objective-C exception reaches C++ as a foreign one).
template <class Fn>
bool raises(Fn fn) {
  try {
    fn();
  } catch (...) {
    return true;
  }
  return false;
}

TEST(SimAlert, ATapDismissesTheAlertThenRunsTheHandlerWithItsAction) {
  ASSERT_EQ(sim_ui_launch(), SIM_UI_OK);
  const objc::AutoreleasePool pool;
  // Taken before the alert is presented: the same controller must be on top again when the handler
  // runs.
  id below = static_cast<id>(sim_ui_top_controller());
  id alert = makeAlert(1);
  objc::send(alert, objc::sel<"addTextFieldWithConfigurationHandler:">(), id{nullptr});
  id keep = makeAction("取消", 1, nullptr);
  id ok = makeAction("好", 0, objc::blockCalling<&onTap>());
  objc::send(alert, objc::sel<"addAction:">(), keep);
  objc::send(alert, objc::sel<"addAction:">(), ok);
  objc::send(below, objc::sel<"presentViewController:animated:completion:">(), alert, objc::fromBool(true),
             id{nullptr});
  EXPECT_EQ(sim_ui_type("文字"), SIM_UI_OK);
  // The drawn text is a buffer the caller frees; a null result becomes empty text, which fails the
  // comparison below instead of crashing.
  const std::string drawn = [] {
    char* text = sim_ui_draw();
    std::string copy = text != nullptr ? text : "";
    std::free(text);
    return copy;
  }();
  EXPECT_EQ(drawn, "alert: 标题\nmessage: 说明\nfield: \"文字\"\nbuttons: 取消 | 好\n");
  // An unmatched title must leave the alert up, since the next tap still has to find its button.
  EXPECT_EQ(sim_ui_tap("没有"), SIM_UI_NOT_FOUND);
  ASSERT_EQ(sim_ui_tap("好"), SIM_UI_OK);
  EXPECT_EQ(tappedAction, ok);
  EXPECT_EQ(topWhenTapped, below) << "dismissed before the handler runs";
}

// An alert or a sheet is presented over the current context: the screen below keeps its
// view in the window, so neither -viewWillDisappear: nor -viewWillAppear: reaches it when
// it opens or closes. A full-screen presentation takes the screen out and brings it back.
TEST(SimAlert, TheScreenBelowIsToldOfAFullScreenPresentationButNotOfAnAlertOrSheet) {
  ASSERT_EQ(sim_ui_launch(), SIM_UI_OK);
  const objc::AutoreleasePool pool;
  const objc::StrongRef screen = objc::StrongRef::adopt(newController(objc::definedClass<kWatchedScreen>()));
  ASSERT_NE(screen.get(), nullptr);
  id navigation = objc::send<id>(static_cast<id>(sim_ui_top_controller()), objc::sel<"navigationController">());
  objc::send(navigation, objc::sel<"pushViewController:animated:">(), screen.get(), objc::fromBool(false));
  ASSERT_EQ(appearances, "appear ");

  const struct {
    const char* what;
    objc::NSInteger style;
    const char* close;  // the button tapped
  } shown[] = {{"an alert", 1, "好"}, {"an action sheet", 0, "好"}, {"an action sheet, cancelled", 0, "取消"}};
  for (const auto& s : shown) {
    appearances.clear();
    id alert = makeAlert(s.style);
    objc::send(alert, objc::sel<"addAction:">(), makeAction("取消", 1, nullptr));
    objc::send(alert, objc::sel<"addAction:">(), makeAction("好", 0, objc::blockCalling<&onTap>()));
    present(screen.get(), alert);
    EXPECT_EQ(static_cast<id>(sim_ui_top_controller()), alert) << s.what;
    ASSERT_EQ(sim_ui_tap(s.close), SIM_UI_OK) << s.what;
    EXPECT_EQ(static_cast<id>(sim_ui_top_controller()), screen.get()) << s.what;
    EXPECT_EQ(appearances, "") << s.what;
  }

  appearances.clear();
  const objc::StrongRef modal = objc::StrongRef::adopt(newController(objc::cls<"UIViewController">()));
  present(screen.get(), modal.get());
  EXPECT_EQ(appearances, "disappear ");
  // An alert over the full-screen controller says nothing to the screen it covers.
  id alert = makeAlert(1);
  objc::send(alert, objc::sel<"addAction:">(), makeAction("好", 0, nullptr));
  present(modal.get(), alert);
  ASSERT_EQ(sim_ui_tap("好"), SIM_UI_OK);
  EXPECT_EQ(appearances, "disappear ");
  objc::send(modal.get(), objc::sel<"dismissViewControllerAnimated:completion:">(), objc::fromBool(true), id{nullptr});
  EXPECT_EQ(appearances, "disappear appear ");

  // Dismissed from below with an alert still over it: the screen comes back once.
  appearances.clear();
  present(screen.get(), modal.get());
  alert = makeAlert(1);
  objc::send(alert, objc::sel<"addAction:">(), makeAction("好", 0, nullptr));
  present(modal.get(), alert);
  objc::send(screen.get(), objc::sel<"dismissViewControllerAnimated:completion:">(), objc::fromBool(true), id{nullptr});
  EXPECT_EQ(static_cast<id>(sim_ui_top_controller()), screen.get());
  EXPECT_EQ(appearances, "disappear appear ");
}

TEST(SimAlert, RefusesWhatUIKitRefuses) {
  const objc::AutoreleasePool pool;
  // The control case: building an ordinary action with a handler raises nothing.
  EXPECT_FALSE(raises([] { (void)makeAction("好", 0, objc::blockCalling<&onTap>()); }));

  id alert = makeAlert(1);
  objc::send(alert, objc::sel<"addAction:">(), makeAction("取消", 1, nullptr));
  // Both actions have style 1, cancel: the first was accepted above, the second must raise.
  EXPECT_TRUE(raises([&] { objc::send(alert, objc::sel<"addAction:">(), makeAction("关闭", 1, nullptr)); }))
      << "one cancel action";
  id sheet = makeAlert(0);
  // Style 0 makes a sheet; the same call on a style 1 alert goes through in the test above.
  EXPECT_TRUE(raises([&] { objc::send(sheet, objc::sel<"addTextFieldWithConfigurationHandler:">(), id{nullptr}); }))
      << "text fields on alerts only";
}

}  // namespace
