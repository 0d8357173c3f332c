/*
 * Carries a tapped duration back to the caller's function as a deadline. presentDurationSheet
 * records the screen, sheet, entry and callback in one process-wide OpenSheet, then presents;
 * durationTapped, shared by every button, takes the record out and makes the call. The record must
 * be in place before a button can be tapped.
 */
#include "Velmute/screens/DurationSheet.hpp"

#include <string_view>
#include <utility>

#include "Velmute/failopen/FailOpen.hpp"
#include "Velmute/screencontent/TimedBlockContent.hpp"
#include "host/AlertController.hpp"
#include "host/UIKit.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Block.hpp"
#include "objc/Foundation.hpp"

namespace velmute {
namespace {

// Held strongly until one of the sheet's actions runs, so a choice never reaches a freed
// screen.
struct OpenSheet {
  objc::StrongRef screen;
  objc::StrongRef sheet;
  objc::StrongRef entry;
  DurationChosen chosen = nullptr;
};

OpenSheet& openSheet() {
  static auto* open = new OpenSheet;  // lives until exit: releasing host objects then would run UIKit code
  return *open;
}

void durationTapped(id action) {
  const objc::AutoreleasePool pool;
  (void)failOpen("屏蔽多久？: a duration", [&] {
    if (!host::UIAlertController{openSheet().sheet.get()}.holdsAction(action)) {
      return;
    }
    // Emptied before the callback runs, so the callback may open another sheet without losing its
    // record; the local copy keeps the objects alive until then.
    const OpenSheet open = std::exchange(openSheet(), {});
    const std::string_view title = objc::utf8View(objc::send<id>(action, objc::sel<"title">()));
    for (const timed::Duration& d : timed::kDurations) {
      if (title == d.title) {
        // Counted from the tap, not from the sheet's opening: 3600 seconds chosen at 1000 gives
        // 4600.
        const std::optional<Deadline> deadline =
            d.seconds ? std::optional<Deadline>(secondsNow() + *d.seconds) : std::nullopt;
        open.chosen(open.screen.get(), open.entry.get(), deadline);
        return;
      }
    }
  });
}

}  // namespace

void presentDurationSheet(id screen, id entry, DurationChosen chosen) {
  const auto sheet = host::UIAlertController::makeSheet(objc::makeString(timed::kSheetTitle));
  if (sheet.raw == nullptr || chosen == nullptr) {
    return;
  }
  for (const timed::Duration& d : timed::kDurations) {
    sheet.addAction(host::UIAlertAction::make(objc::makeString(d.title), host::kAlertActionStyleDefault,
                                              objc::blockCalling<&durationTapped>()));
  }
  // Cancelling runs the same handler, which releases the record and finds no duration with this
  // title.
  sheet.addAction(host::UIAlertAction::make(objc::makeString(timed::kCancel), host::kAlertActionStyleCancel,
                                            objc::blockCalling<&durationTapped>()));
  openSheet() = {objc::StrongRef::retain(screen), objc::StrongRef::retain(sheet.raw), objc::StrongRef::retain(entry),
                 chosen};
  // UIKit raises an exception on iPad for an action sheet without a popover anchor, so this
  // precedes presenting.
  sheet.anchorSheetTo(host::UIViewController{screen}.view().raw);
  host::UIViewController{screen}.presentViewController(sheet.raw, true);
}

}  // namespace velmute
