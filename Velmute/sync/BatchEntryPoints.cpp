#include "Velmute/sync/BatchEntryPoints.hpp"

#include "Velmute/settings/VelmuteConfig.hpp"
#include "Velmute/sync/BatchFilter.hpp"
#include "Velmute/sync/BlockNotice.hpp"
#include "objc/AutoreleasePool.hpp"

namespace velmute {
namespace {

BOOL filterThenRunHost(const objc::HookSlot& slot, id self, BOOL arg1, BOOL arg2) {
  {
    // The host calls us on its own sync thread: everything we autorelease goes here.
    const objc::AutoreleasePool pool;
    const auto settings = VelmuteConfig::sharedConfig().settings();
    (void)filterPendingMessages({self}, *settings, &postBlockNotice);
  }
  return slot.callPrevious<BOOL>(self, arg1, arg2);
}

}  // namespace

BOOL batchAddMsgReplacement(id self, SEL /*cmd*/, BOOL arg1, BOOL arg2) {
  return filterThenRunHost(objc::slotOf<&batchAddMsgReplacement>, self, arg1, arg2);
}

BOOL handleBatchReplacement(id self, SEL /*cmd*/, BOOL arg1, BOOL arg2) {
  return filterThenRunHost(objc::slotOf<&handleBatchReplacement>, self, arg1, arg2);
}

}  // namespace velmute
