#include "Velmute/screens/ListPicker.hpp"

namespace velmute {

// Opening the picker is not built yet: a tap on a list row does nothing.
void settingRoomListController(id /*self*/, SEL /*cmd*/) {}
void settingUserListController(id /*self*/, SEL /*cmd*/) {}

}  // namespace velmute
