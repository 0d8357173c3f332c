/*
 * Runs the host's own button update on a contact picker, then puts a Done-style button on the
 * right if the picker's delegate is the settings screen.
 */
#include "Velmute/screens/PickerDoneButton.hpp"

#include "Velmute/failopen/FailOpen.hpp"
#include "Velmute/screens/VelmuteViewController.hpp"
#include "host/ContactPicker.hpp"
#include "objc/Foundation.hpp"
#include "objc/Hook.hpp"

namespace velmute {

namespace {

void setDoneButton(id pickerObject) {
  const host::MultiSelectContactsViewController picker{pickerObject};
  // Pickers the host opens for itself stay as the host made them.
  if (!objc::isKindOf(picker.m_delegate(), velmuteViewControllerClass())) {
    return;
  }
  id done = host::MMUICommonUtil::getBarButton(objc::str<"完成">(), pickerObject, objc::sel<"onDone:">(),
                                               host::kBarButtonStyleDone);
  // Setting a null item would clear whatever right button the host left.
  if (done != nullptr) {
    picker.asController().navigationItem().setRightBarButtonItem(done);
  }
}

}  // namespace

void pickerUpdatePanelBtn(id self, SEL /*cmd*/) {
  // Runs first, so the host's update cannot overwrite our button, and outside the guard, so its
  // exceptions still reach the caller.
  objc::callPrevious<&pickerUpdatePanelBtn>(self);
  (void)failOpen("-[MultiSelectContactsViewController updatePanelBtn]", [&] { setDoneButton(self); });
}

}  // namespace velmute
