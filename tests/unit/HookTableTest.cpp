// The library's own hook table: each row must reach the host's previous implementation
// through a slot no other row fills.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Velmute/HookTable.hpp"

namespace {

TEST(HookTable, EveryRowHasASlotOfItsOwnAndIsOneHook) {
  std::set<const objc::HookSlot*> slots;
  std::set<std::tuple<std::string, std::string, objc::HookSide>> hooks;
  for (const velmute::HookTableRow& row : velmute::hookTable()) {
    const objc::HookRow& h = row.hook;
    EXPECT_TRUE(slots.insert(h.replacement.slot).second) << h.className << " " << h.selector;
    EXPECT_TRUE(hooks.emplace(h.className, h.selector, h.side).second) << h.className << " " << h.selector;
  }
}

TEST(HookTable, RowsComeInInstallationOrder) {
  using objc::HookKind;
  using objc::HookSide;
  using velmute::Initialiser;
  struct Expected {
    const char* className;
    const char* selector;
    HookSide side;
    HookKind kind;
    Initialiser initialiser;
  };
  // The service center first, as every later feature may ask it for services; the batch
  // entry points last, so the screens are in place before any batch is filtered.
  const std::vector<Expected> expected{
      {"MMServiceCenter", "defaultCenter", HookSide::Class, HookKind::AddOrReplace, Initialiser::ServiceCenter},
      {"NewSettingViewController", "willAppear", HookSide::Instance, HookKind::Replace, Initialiser::Features},
      {"NewSettingViewController", "velmuteSettingController", HookSide::Instance, HookKind::Add,
       Initialiser::Features},
      {"MultiSelectContactsViewController", "updatePanelBtn", HookSide::Instance, HookKind::Replace,
       Initialiser::Features},
      {"ContactSettingViewController", "reloadTableView", HookSide::Instance, HookKind::Replace, Initialiser::Features},
      {"ContactSettingViewController", "addUserForFiltList:", HookSide::Instance, HookKind::Add, Initialiser::Features},
      {"SyncCmdHandler", "BatchAddMsg:ShowPush:", HookSide::Instance, HookKind::Replace, Initialiser::Features},
      {"SyncCmdHandler", "HandleBatch:ShowPush:", HookSide::Instance, HookKind::Replace, Initialiser::Features},
      // Added after the rows above: the contact page's switches for the user and room lists.
      {"ContactSettingViewController", "addUserForUserFiltList:", HookSide::Instance, HookKind::Add,
       Initialiser::Features},
      {"ContactSettingViewController", "addRoomForRoomFiltList:", HookSide::Instance, HookKind::Add,
       Initialiser::Features},
      // Then the contact page's timed row.
      {"ContactSettingViewController", "velmuteTimedBlock", HookSide::Instance, HookKind::Add, Initialiser::Features},
  };
  const auto table = velmute::hookTable();
  ASSERT_EQ(table.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const objc::HookRow& h = table[i].hook;
    EXPECT_STREQ(h.className, expected[i].className) << "row " << i;
    EXPECT_STREQ(h.selector, expected[i].selector) << "row " << i;
    EXPECT_EQ(h.side, expected[i].side) << h.selector;
    EXPECT_EQ(h.kind, expected[i].kind) << h.selector;
    EXPECT_EQ(table[i].initialiser, expected[i].initialiser) << h.selector;
  }
}

void rowA(id /*self*/, SEL /*cmd*/) {}
void rowB(id /*self*/, SEL /*cmd*/) {}
void rowC(id /*self*/, SEL /*cmd*/) {}

TEST(HookTable, EachInitialiserInstallsOnlyItsOwnRows) {
  // Rows for classes no process has, so nothing is changed while counting.
  const velmute::HookTableRow rows[] = {
      {{"HookTableTestNone", "a", objc::HookSide::Instance, objc::HookKind::Replace, objc::replacement<&rowA>()},
       velmute::Initialiser::Features},
      {{"HookTableTestNone", "b", objc::HookSide::Instance, objc::HookKind::Replace, objc::replacement<&rowB>()},
       velmute::Initialiser::ServiceCenter},
      {{"HookTableTestNone", "c", objc::HookSide::Instance, objc::HookKind::Replace, objc::replacement<&rowC>()},
       velmute::Initialiser::Features},
  };
  const auto first = velmute::installHooks(rows, velmute::Initialiser::ServiceCenter);
  ASSERT_EQ(first.size(), 1U);
  EXPECT_STREQ(first[0].row->hook.selector, "b");
  EXPECT_EQ(first[0].result, objc::InstallResult::ClassMissing);
  const auto second = velmute::installHooks(rows, velmute::Initialiser::Features);
  ASSERT_EQ(second.size(), 2U);
  EXPECT_STREQ(second[0].row->hook.selector, "a");
  EXPECT_STREQ(second[1].row->hook.selector, "c");
}

}  // namespace
