#include "Velmute/screens/SettingsEntry.hpp"

#include "Velmute/failopen/FailOpen.hpp"
#include "Velmute/screens/RowOfOurs.hpp"
#include "Velmute/screens/ScreenIdentity.hpp"
#include "Velmute/screens/ScreenTable.hpp"
#include "Velmute/screens/VelmuteViewController.hpp"
#include "host/SettingsPage.hpp"
#include "host/TableViews.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Hook.hpp"

namespace velmute {
namespace {

// Adds the row once to the page's section; a host that keeps its rows already has it.
void addEntryRow(id page) {
  if (velmuteViewControllerClass() == nullptr) {
    return;  // no screen of ours to open
  }
  const host::WCTableViewManager table = host::NewSettingViewController{page}.m_tableViewMgr();
  const host::WCTableViewSectionManager section = table.getSectionAt(kEntrySection);
  if (!section.canAddCell() || holdsRowOfOurs(section)) {
    return;
  }
  // The disclosure-mark factory where the host offers it, the four-argument one otherwise.
  id row = host::WCTableViewCellManager::disclosureCell(objc::sel<"velmuteSettingController">(), page,
                                                        objc::str<kScreenTitle>(), objc::str<kVersionText>());
  if (row == nullptr) {
    return;
  }
  addRowOfOurs(section, row);
  table.getTableView().reloadData();
}

}  // namespace

void settingsPageWillAppear(id self, SEL /*cmd*/) {
  objc::callPrevious<&settingsPageWillAppear>(self);
  const objc::AutoreleasePool pool;
  (void)failOpen("-[NewSettingViewController willAppear]", [&] { addEntryRow(self); });
}

void openSettingsScreen(id self, SEL /*cmd*/) {
  const objc::AutoreleasePool pool;
  (void)failOpen("-[NewSettingViewController velmuteSettingController]",
                 [&] { pushNewScreen(self, velmuteViewControllerClass()); });
}

}  // namespace velmute
