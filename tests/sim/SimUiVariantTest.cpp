// Each host variant lacks exactly the screen piece its name says, and has the others.
// Built once per variant; SIM_UI_LACKING names the unit the variant leaves out ("" for
// the full host).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"
#include "objc/Names.hpp"
#include "objc/Send.hpp"
#include "sim_ui.h"

extern "C" Class NSClassFromString(id name);  // Foundation's, C linkage
extern "C" SEL NSSelectorFromString(id name);

namespace {

Class classNamed(const char* name) { return NSClassFromString(objc::makeString(name)); }

bool respondsAsClass(const char* className, const char* selector) {
  Class target = classNamed(className);
  return target != nullptr &&
         objc::send<BOOL>(target, objc::sel<"respondsToSelector:">(), NSSelectorFromString(objc::makeString(selector)));
}

bool instancesRespond(const char* className, const char* selector) {
  Class target = classNamed(className);
  return target != nullptr && objc::send<BOOL>(target, objc::sel<"instancesRespondToSelector:">(),
                                               NSSelectorFromString(objc::makeString(selector)));
}

// Adds a row to `table`'s first section the way an add-on does.
void addRow(id page, id table) {
  id section = objc::send<id>(table, objc::sel<"getSectionAt:">(), objc::NSInteger{0});
  id cell =
      objc::send<id>(classNamed("WCTableViewCellManager"), objc::sel<"normalCellForSel:target:title:rightValue:">(),
                     static_cast<SEL>(nullptr), page, objc::makeString("added"), objc::makeString("1"));
  objc::send(section, objc::sel<"addCell:">(), cell);
  objc::send(objc::send<id>(table, objc::sel<"getTableView">()), objc::sel<"reloadData">());
}

bool drawsAddedRow() {
  char* text = sim_ui_draw();
  const bool kept = text != nullptr && std::string(text).find("  added  1\n") != std::string::npos;
  std::free(text);
  return kept;
}

// Adds a row to a contact's page, then has the page reload its rows.
bool contactPageKeepsAddedRow() {
  sim_ui_add_contact("alice", "Alice");
  if (sim_ui_launch() != SIM_UI_OK || sim_ui_open_contact("alice") != SIM_UI_OK) {
    return false;
  }
  objc::AutoreleasePool pool;
  auto* page = static_cast<id>(sim_ui_top_controller());
  addRow(page, objc::valueForKey(page, objc::makeString("m_tableViewInfo")));
  objc::send(page, objc::sel<"reloadTableView">());
  return drawsAddedRow();
}

// Adds a row to the settings page the way an add-on does, leaves the page and comes back.
bool settingsPageKeepsAddedRow() {
  sim_ui_add_contact("alice", "Alice");
  if (sim_ui_launch() != SIM_UI_OK || sim_ui_open_settings() != SIM_UI_OK) {
    return false;
  }
  {
    objc::AutoreleasePool pool;
    auto* page = static_cast<id>(sim_ui_top_controller());
    addRow(page, objc::valueForKey(page, objc::makeString("m_tableViewMgr")));
  }
  if (sim_ui_open_contact("alice") != SIM_UI_OK && sim_ui_open_host_picker(SIM_UI_SCENE_FRIENDS) != SIM_UI_OK) {
    return false;
  }
  // Back from a pushed contact page, or out of the picker.
  if (sim_ui_back() != SIM_UI_OK) {
    return false;
  }
  return drawsAddedRow();
}

struct Piece {
  const char* unit;
  bool (*present)();
};

const Piece kPieces[] = {
    {"cell_disclosure",
     [] {
       return respondsAsClass("WCTableViewCellManager",
                              "normalCellForSel:target:title:rightValue:WithDisclosureIndicator:");
     }},
    {"uiutil", [] { return classNamed("UiUtil") != nullptr && respondsAsClass("WCColor", "backgroundColor"); }},
    {"table_insets", [] { return instancesRespond("UITableView", "setContentInsetAdjustmentBehavior:"); }},
    {"settings_rebuild", [] { return !settingsPageKeepsAddedRow(); }},
    {"contact_settings", [] { return classNamed("ContactSettingViewController") != nullptr; }},
    // Without a contact page there is nothing to keep.
    {"contact_rebuild",
     [] { return classNamed("ContactSettingViewController") == nullptr || !contactPageKeepsAddedRow(); }},
};

TEST(SimUiVariant, LacksOnlyWhatItsNameSays) {
  const std::string lacking = SIM_UI_LACKING;
  for (const Piece& piece : kPieces) {
    EXPECT_EQ(piece.present(), lacking != piece.unit) << piece.unit;
  }
}

}  // namespace
