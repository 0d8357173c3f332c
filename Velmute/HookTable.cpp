#include "Velmute/HookTable.hpp"

#include <array>

#include "Velmute/sync/BatchEntryPoints.hpp"
#include "Velmute/sync/ServiceCenter.hpp"

namespace velmute {
namespace {

using objc::HookKind;
using objc::HookSide;
using objc::replacement;

// The hook table. Later features add their rows here, in installation order.
const auto& hookTable() {
  // clang-format off
  static const std::array rows{
      //            host class         selector                 side                how                     replacement                                slot
      objc::HookRow{"MMServiceCenter", "defaultCenter",         HookSide::Class,    HookKind::AddOrReplace, replacement<&defaultCenterReplacement>(), &defaultCenterSlot},
      objc::HookRow{"SyncCmdHandler",  "BatchAddMsg:ShowPush:", HookSide::Instance, HookKind::Replace,      replacement<&batchAddMsgReplacement>(),   &batchAddMsgSlot},
      objc::HookRow{"SyncCmdHandler",  "HandleBatch:ShowPush:", HookSide::Instance, HookKind::Replace,      replacement<&handleBatchReplacement>(),   &handleBatchSlot},
  };
  // clang-format on
  return rows;
}

// The first row is the service center's; every other row belongs to the second initialiser.
constexpr std::size_t kServiceCenterRows = 1;

}  // namespace

std::span<const objc::HookRow> serviceCenterHooks() { return std::span(hookTable()).first(kServiceCenterRows); }

std::span<const objc::HookRow> hostHooks() { return std::span(hookTable()).subspan(kServiceCenterRows); }

void installHooks(std::span<const objc::HookRow> rows) noexcept {
  for (const objc::HookRow& row : rows) {
    (void)objc::install(row);
  }
}

}  // namespace velmute
