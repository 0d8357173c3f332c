#include "Velmute/screens/UnreadableListAlert.hpp"

#include "Velmute/screencontent/UnreadableListText.hpp"
#include "host/AlertController.hpp"
#include "host/UIKit.hpp"
#include "objc/Foundation.hpp"

namespace velmute {

void presentUnreadableList(id screen, std::string_view title) {
  const auto alert = host::UIAlertController::make(objc::makeString(title), objc::makeString(unreadable::kMessage));
  if (alert.raw == nullptr) {
    return;
  }
  // No handler: the button closes the alert, and nothing else happens.
  alert.addAction(
      host::UIAlertAction::make(objc::makeString(unreadable::kOk), host::kAlertActionStyleDefault, nullptr));
  host::UIViewController{screen}.presentViewController(alert.raw, true);
}

}  // namespace velmute
