#include "Velmute/HookTable.hpp"

#include <array>

#include "Velmute/screens/ContactSwitch.hpp"
#include "Velmute/screens/PickerDoneButton.hpp"
#include "Velmute/screens/SettingsEntry.hpp"
#include "Velmute/sync/BatchEntryPoints.hpp"
#include "Velmute/sync/ServiceCenter.hpp"

namespace velmute {
namespace {

using objc::HookKind;
using objc::HookSide;
using objc::replacement;

// One row per hook: host class, selector, side, how, replacement (whose own slot keeps the
// host's previous implementation), and the initialiser that installs it.
const auto& rows() {
  // clang-format off
  static const std::array table{
      //           host class                           selector                    side                how                     replacement                                    initialiser
      HookTableRow{{"MMServiceCenter",                   "defaultCenter",            HookSide::Class,    HookKind::AddOrReplace, replacement<&defaultCenterReplacement>()},   Initialiser::ServiceCenter},
      HookTableRow{{"NewSettingViewController",          "willAppear",               HookSide::Instance, HookKind::Replace,      replacement<&settingsPageWillAppear>()},     Initialiser::Features},
      HookTableRow{{"NewSettingViewController",          "velmuteSettingController", HookSide::Instance, HookKind::Add,          replacement<&openSettingsScreen>()},         Initialiser::Features},
      HookTableRow{{"MultiSelectContactsViewController", "updatePanelBtn",           HookSide::Instance, HookKind::Replace,      replacement<&pickerUpdatePanelBtn>()},       Initialiser::Features},
      HookTableRow{{"ContactSettingViewController",      "reloadTableView",          HookSide::Instance, HookKind::Replace,      replacement<&contactPageReloadTableView>()}, Initialiser::Features},
      HookTableRow{{"ContactSettingViewController",      "addUserForFiltList:",      HookSide::Instance, HookKind::Add,          replacement<&addUserForFiltList>()},         Initialiser::Features},
      HookTableRow{{"SyncCmdHandler",                    "BatchAddMsg:ShowPush:",    HookSide::Instance, HookKind::Replace,      replacement<&batchAddMsgReplacement>()},     Initialiser::Features},
      HookTableRow{{"SyncCmdHandler",                    "HandleBatch:ShowPush:",    HookSide::Instance, HookKind::Replace,      replacement<&handleBatchReplacement>()},     Initialiser::Features},
      // Beyond the rows above: the contact page's switches for the user and room lists.
      HookTableRow{{"ContactSettingViewController",      "addUserForUserFiltList:",  HookSide::Instance, HookKind::Add,          replacement<&addUserForUserFiltList>()},     Initialiser::Features},
      HookTableRow{{"ContactSettingViewController",      "addRoomForRoomFiltList:",  HookSide::Instance, HookKind::Add,          replacement<&addRoomForRoomFiltList>()},     Initialiser::Features},
      // Beyond those: the contact page's timed row.
      HookTableRow{{"ContactSettingViewController",      "velmuteTimedBlock",        HookSide::Instance, HookKind::Add,          replacement<&velmuteTimedBlock>()},          Initialiser::Features},
  };
  // clang-format on
  return table;
}

}  // namespace

// The span borrows the static table, so it stays valid after the call, and repeated calls give the
// same row addresses.
std::span<const HookTableRow> hookTable() { return rows(); }

// The outcomes point into the caller's span, so the storage behind that span must outlive them.
// With the full table, ServiceCenter yields one outcome and Features yields nine.
std::vector<RowOutcome> installHooks(std::span<const HookTableRow> rows, Initialiser initialiser) {
  std::vector<RowOutcome> outcomes;
  // Iterating by reference matters: the address taken below must be that of the table's row, not
  // of a loop copy that dies with each pass.
  for (const HookTableRow& row : rows) {
    // Rows of the other initialiser leave no outcome, so a row's absence from the result means it
    // was not tried, not that it failed.
    if (row.initialiser == initialiser) {
      outcomes.push_back({&row, objc::install(row.hook)});
    }
  }
  return outcomes;
}

}  // namespace velmute
