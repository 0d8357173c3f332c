// The simulated UIKit's alerts as Apple's UIKit behaves: a handler kept by the Block ABI
// (copied by the blocks runtime GNUstep Base carries), run with its action after the alert
// is dismissed; one cancel action; text fields on alerts only.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "objc/AutoreleasePool.hpp"
#include "objc/Block.hpp"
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
