/*
 * Builds host table cells from plain row descriptions and keeps no state between calls.
 * addContentSection finds the screen's table, makes a section, fills it with one makeRow cell per
 * row and only then hands it to the table. makeRow takes each selector from selectorOf, so a new
 * action needs a case there before its row can do anything.
 */
#include "Velmute/screens/ContentSection.hpp"

#include "Velmute/screens/ScreenTable.hpp"
#include "host/TableViews.hpp"
#include "objc/Foundation.hpp"
#include "objc/Send.hpp"

namespace velmute {
namespace {

id makeRow(id screen, const screen::Row& row, id title) {
  const SEL action = selectorOf(row.action);
  switch (row.kind) {
    case screen::Row::Kind::Switch:
      // Sending a selector the screen does not implement would raise an exception, hence the
      // check. The screen's own maker takes no target, being sent to the screen itself; the host's
      // factory needs the screen passed as one.
      if (objc::respondsTo(screen, objc::sel<"addSwitchCellForSel:title:on:">())) {
        return objc::send<id>(screen, objc::sel<"addSwitchCellForSel:title:on:">(), action, title,
                              objc::fromBool(row.on));
      }
      return host::WCTableViewCellManager::switchCell(action, screen, title, row.on);
    // A list row passes its right value even when that is empty, where the shared return below
    // passes nil.
    case screen::Row::Kind::List:
      if (objc::respondsTo(screen, objc::sel<"addNormalCellForSel:title:rightValue:">())) {
        return objc::send<id>(screen, objc::sel<"addNormalCellForSel:title:rightValue:">(), action, title,
                              objc::makeString(row.rightValue));
      }
      return host::WCTableViewCellManager::disclosureCell(action, screen, title, objc::makeString(row.rightValue));
    case screen::Row::Kind::Value:
      break;
  }
  // A row without a value (one that does something when tapped) shows its title alone.
  return host::WCTableViewCellManager::normalCell(action, screen, title,
                                                  row.rightValue.empty() ? nullptr : objc::makeString(row.rightValue));
}

}  // namespace

// The trailing colon is part of a selector's name: the switches' selectors take one argument, the
// others none.
SEL selectorOf(screen::Action action) noexcept {
  switch (action) {
    case screen::Action::FiltEnable:
      return objc::sel<"settingFiltEnable:">();
    case screen::Action::TipsEnable:
      return objc::sel<"settingTipsEnable:">();
    case screen::Action::RoomFiltEnable:
      return objc::sel<"settingRoomFiltEnable:">();
    case screen::Action::RoomList:
      return objc::sel<"settingRoomListController">();
    case screen::Action::UserFiltEnable:
      return objc::sel<"settingUserFiltEnable:">();
    case screen::Action::UserList:
      return objc::sel<"settingUserListController">();
    case screen::Action::KeywordFiltEnable:
      return objc::sel<"settingKeywordFiltEnable:">();
    case screen::Action::KeywordList:
      return objc::sel<"settingKeywordListController">();
    case screen::Action::RefreshFiltCount:
      return objc::sel<"refreshFiltCount">();
    case screen::Action::ExportBackup:
      return objc::sel<"settingExportToPasteboard">();
    case screen::Action::ImportBackup:
      return objc::sel<"settingImportFromPasteboard">();
  }
  // Reached when no case matches; makeRow still builds the row, with a null selector.
  return nullptr;
}

void addContentSection(id screen, const screen::Section& content) {
  const host::WCTableViewManager manager = tableOf(screen);
  if (manager.raw == nullptr) {
    return;
  }
  const auto section =
      host::WCTableViewSectionManager::make(objc::makeString(content.header), objc::makeString(content.footer));
  // Returning here leaves the table as it was, with no partly filled section.
  if (section.raw == nullptr) {
    return;
  }
  for (const screen::Row& row : content.rows) {
    id title = objc::makeString(row.title);
    section.addCell(makeRow(screen, row, title));
  }
  manager.addSection(section);
}

}  // namespace velmute
