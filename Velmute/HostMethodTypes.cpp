#include "Velmute/HostMethodTypes.hpp"

#include "host/CMessageWrap.hpp"
#include "host/ContactPicker.hpp"
#include "host/Services.hpp"
#include "host/TableViews.hpp"
#include "host/UiUtil.hpp"

namespace velmute {

void checkHostMethodTypes() {
  // Each check logs what disagrees, and remembers it for the feature's own asking later.
  (void)host::MessageShape::answersGetters(host::CMessageWrap::klass());  // the blocking stages
  (void)host::CMessageWrap::canMakeNotice(host::CMessageWrap::klass());   // block notices
  (void)host::CMessageMgr::canAddLocalMsg(host::CMessageMgr::klass());
  (void)host::MultiSelectContactsViewController::canOpen();  // the list pickers
  (void)host::MMUINavigationController::canMake();
  (void)host::WCTableViewManager::canMake();  // our screens' tables
  (void)host::UiUtil::answersBarHeights();
}

}  // namespace velmute
