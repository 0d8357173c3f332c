#include "Velmute/sync/ServiceCenter.hpp"

#include "Velmute/failopen/FailOpen.hpp"
#include "host/Services.hpp"
#include "objc/Hook.hpp"

namespace velmute {

id defaultCenterReplacement(id self, SEL /*cmd*/) {
  if (id center = objc::callPrevious<&defaultCenterReplacement>(self)) {
    return center;
  }
  // What the host answered, nil, when asking the context fails.
  return failOpen(
      "+[MMServiceCenter defaultCenter]", [] { return host::MMContext::currentContextAsServiceCenter(); },
      [] { return id{nullptr}; });
}

}  // namespace velmute
