#include "Velmute/sync/BatchEntryPoints.hpp"

#include <string_view>

#include "Velmute/failopen/FailOpen.hpp"
#include "Velmute/settings/VelmuteConfig.hpp"
#include "Velmute/sync/BatchFilter.hpp"
#include "Velmute/sync/BlockNotice.hpp"
#include "objc/AutoreleasePool.hpp"

namespace velmute {
namespace {

// On any fault while filtering, the host's method gets the batch exactly as it came: the
// filter writes the handler's list back only as its last step.
template <auto Replacement>
BOOL filterThenRunHost(std::string_view entryPoint, id self, BOOL batchFlag, BOOL showPush) {
  {
    // The host calls us on its own sync thread: everything we autorelease goes here. It
    // outlives the fail-open guard, so an exception's object is still alive when caught.
    const objc::AutoreleasePool pool;
    (void)failOpen(entryPoint, [&] {
      const auto settings = VelmuteConfig::sharedConfig().settings();
      filterPendingMessages({self}, *settings, &postBlockNotice);
    });
  }
  return objc::callPrevious<Replacement>(self, batchFlag, showPush);
}

}  // namespace

BOOL batchAddMsgReplacement(id self, SEL /*cmd*/, BOOL batchFlag, BOOL showPush) {
  return filterThenRunHost<&batchAddMsgReplacement>("-[SyncCmdHandler BatchAddMsg:ShowPush:]", self, batchFlag,
                                                    showPush);
}

BOOL handleBatchReplacement(id self, SEL /*cmd*/, BOOL batchFlag, BOOL showPush) {
  return filterThenRunHost<&handleBatchReplacement>("-[SyncCmdHandler HandleBatch:ShowPush:]", self, batchFlag,
                                                    showPush);
}

}  // namespace velmute
