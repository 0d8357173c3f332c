#include "Velmute/HookTable.hpp"

#include <array>

#include "Velmute/BatchEntryPoints.hpp"
#include "Velmute/ServiceCenter.hpp"

namespace velmute {
namespace {

using objc::HookKind;
using objc::HookSide;
using objc::replacement;

}  // namespace

// clang-format off
std::span<const objc::HookRow> serviceCenterHooks() {
  static const std::array rows{
      // host class      selector          side             how                    replacement                             slot
      objc::HookRow{"MMServiceCenter", "defaultCenter", HookSide::Class, HookKind::AddOrReplace, replacement<&defaultCenterReplacement>(), &defaultCenterSlot},
  };
  return rows;
}

std::span<const objc::HookRow> hostHooks() {
  static const std::array rows{
      // host class     selector                  side                how                replacement                           slot
      objc::HookRow{"SyncCmdHandler", "BatchAddMsg:ShowPush:", HookSide::Instance, HookKind::Replace, replacement<&batchAddMsgReplacement>(), &batchAddMsgSlot},
      objc::HookRow{"SyncCmdHandler", "HandleBatch:ShowPush:", HookSide::Instance, HookKind::Replace, replacement<&handleBatchReplacement>(), &handleBatchSlot},
  };
  return rows;
}

// clang-format on

void installHooks(std::span<const objc::HookRow> rows) noexcept {
  for (const objc::HookRow& row : rows) {
    (void)objc::install(row);
  }
}

}  // namespace velmute
