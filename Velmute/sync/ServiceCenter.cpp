#include "Velmute/sync/ServiceCenter.hpp"

#include "host/Services.hpp"
#include "objc/Hook.hpp"

namespace velmute {
namespace {

id contextAsServiceCenter() {
  id context = host::MMContext::currentContext();
  return objc::respondsTo(context, objc::sel<"getService:">()) ? context : nullptr;
}

}  // namespace

id defaultCenterReplacement(id self, SEL /*cmd*/) {
  if (id center = objc::slotOf<&defaultCenterReplacement>.callPrevious<id>(self)) {
    return center;
  }
  return contextAsServiceCenter();
}

id liveService(Class service) {
  id center = host::MMServiceCenter::defaultCenter();
  if (!objc::respondsTo(center, objc::sel<"getService:">())) {
    center = contextAsServiceCenter();  // no MMServiceCenter at all, or one that hands out nothing
  }
  return host::MMServiceCenter::getService(center, service);
}

}  // namespace velmute
