#include "Velmute/screens/PickerDoneButton.hpp"

#include "Velmute/screens/VelmuteViewController.hpp"
#include "host/ContactPicker.hpp"
#include "objc/Foundation.hpp"
#include "objc/Hook.hpp"

namespace velmute {

void pickerUpdatePanelBtn(id self, SEL /*cmd*/) {
  objc::slotOf<&pickerUpdatePanelBtn>.callPrevious<void>(self);
  const host::MultiSelectContactsViewController picker{self};
  // Pickers the host opens for itself stay as the host made them.
  if (!objc::isKindOf(picker.m_delegate(), velmuteViewControllerClass())) {
    return;
  }
  id done =
      host::MMUICommonUtil::getBarButton(objc::str<"完成">(), self, objc::sel<"onDone:">(), host::kBarButtonStyleDone);
  if (done != nullptr) {
    picker.asController().navigationItem().setRightBarButtonItem(done);
  }
}

}  // namespace velmute
