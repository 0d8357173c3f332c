// The library's own hook table: each row must reach the host's previous implementation
// through a slot no other row fills.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <tuple>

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

void rowA(id /*self*/, SEL /*cmd*/) {}
void rowB(id /*self*/, SEL /*cmd*/) {}
void rowC(id /*self*/, SEL /*cmd*/) {}

TEST(HookTable, EachInitialiserInstallsOnlyItsOwnRows) {
  // Rows for classes no process has, so nothing is changed while counting.
  const velmute::HookTableRow rows[] = {
      {{"HookTableTestNone", "a", objc::HookSide::Instance, objc::HookKind::Replace, objc::replacement<&rowA>()},
       velmute::Initialiser::Second},
      {{"HookTableTestNone", "b", objc::HookSide::Instance, objc::HookKind::Replace, objc::replacement<&rowB>()},
       velmute::Initialiser::First},
      {{"HookTableTestNone", "c", objc::HookSide::Instance, objc::HookKind::Replace, objc::replacement<&rowC>()},
       velmute::Initialiser::Second},
  };
  const auto first = velmute::installHooks(rows, velmute::Initialiser::First);
  ASSERT_EQ(first.size(), 1U);
  EXPECT_STREQ(first[0].row->hook.selector, "b");
  EXPECT_EQ(first[0].result, objc::InstallResult::ClassMissing);
  const auto second = velmute::installHooks(rows, velmute::Initialiser::Second);
  ASSERT_EQ(second.size(), 2U);
  EXPECT_STREQ(second[0].row->hook.selector, "a");
  EXPECT_STREQ(second[1].row->hook.selector, "c");
}

}  // namespace
