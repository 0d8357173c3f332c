#include "Velmute/sync/ServiceCenter.hpp"

#include "host/Services.hpp"
#include "objc/Hook.hpp"

namespace velmute {

id defaultCenterReplacement(id self, SEL /*cmd*/) {
  if (id center = objc::slotOf<&defaultCenterReplacement>.callPrevious<id>(self)) {
    return center;
  }
  return host::MMContext::currentContextAsServiceCenter();
}

}  // namespace velmute
