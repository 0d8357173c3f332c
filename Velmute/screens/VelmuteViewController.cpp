#include "Velmute/screens/VelmuteViewController.hpp"

#include <cstdint>

#include "Velmute/counts/ProcessDropCounts.hpp"
#include "Velmute/failopen/FailOpen.hpp"
#include "Velmute/screencontent/SettingsScreenAdditions.hpp"
#include "Velmute/screencontent/SettingsScreenContent.hpp"
#include "Velmute/screens/BackupRows.hpp"
#include "Velmute/screens/ContentSection.hpp"
#include "Velmute/screens/KeywordListScreen.hpp"
#include "Velmute/screens/ListPicker.hpp"
#include "Velmute/screens/ScreenIdentity.hpp"
#include "Velmute/screens/ScreenMethod.hpp"
#include "Velmute/screens/ScreenTable.hpp"
#include "Velmute/screens/TableScreen.hpp"
#include "Velmute/settings/VelmuteConfig.hpp"
#include "host/Services.hpp"
#include "host/TableViews.hpp"
#include "host/UIKit.hpp"
#include "objc/ClassDefinition.hpp"
#include "objc/Foundation.hpp"
#include "objc/InstanceVariables.hpp"

namespace velmute {
namespace {

// ---- the methods

// The screen as a table screen: its six sections, each added by a method of its own.
struct SettingsScreen {
  static constexpr objc::Name kClassName = kScreenClassName;
  static constexpr std::string_view kTitle = screen::kTitle;
  static Class superclass() noexcept;
  static void viewLoaded(id self) {
    objc::send(self, objc::sel<"setConontact:">(), host::liveService(host::CContactMgr::klass()));
    // Changes not stored yet are tried again each time the screen opens.
    (void)VelmuteConfig::sharedConfig().saveUnsaved();
  }
  static void addSections(id self) {
    // The lists' counts leave out entries whose deadline has come.
    VelmuteConfig::sharedConfig().removeDueEntries();
    objc::send(self, objc::sel<"addRoomUserFiltSection">());
    objc::send(self, objc::sel<"addRoomFiltSection">());
    objc::send(self, objc::sel<"addUserFiltSection">());
    objc::send(self, objc::sel<"addKeywordFiltSection">());
    objc::send(self, objc::sel<"addBackupSection">());
    objc::send(self, objc::sel<"addFiltCountSection">());
    if (VelmuteConfig::sharedConfig().hasUnsavedChanges()) {
      addContentSection(self, screen::unsavedSection());
    }
  }
};

// Each builder reads the store afresh: the screen keeps no settings of its own.
void addRoomUserFiltSection(id self, SEL /*cmd*/) {
  addContentSection(self, screen::memberSection(*VelmuteConfig::sharedConfig().settings()));
}

void addRoomFiltSection(id self, SEL /*cmd*/) {
  addContentSection(self, screen::roomSection(*VelmuteConfig::sharedConfig().settings()));
}

void addUserFiltSection(id self, SEL /*cmd*/) {
  addContentSection(self, screen::userSection(*VelmuteConfig::sharedConfig().settings()));
}

// After the three: the keyword stage, then what each stage dropped, counted as of now.
void addKeywordFiltSection(id self, SEL /*cmd*/) {
  addContentSection(self, screen::keywordSection(*VelmuteConfig::sharedConfig().settings()));
}

void addFiltCountSection(id self, SEL /*cmd*/) {
  addContentSection(self, screen::filtCountSection(*VelmuteConfig::sharedConfig().settings(), dropCounts()));
}

// A count row's tap reads the counts again.
void refreshFiltCount(id self, SEL /*cmd*/) { objc::send(self, objc::sel<"reloadTableViewData">()); }

id addSwitchCellForSelTitleOn(id self, SEL /*cmd*/, SEL action, id title, BOOL on) {
  return host::WCTableViewCellManager::switchCell(action, self, title, objc::toBool(on));
}

// List rows open the picker: they carry the disclosure mark where the host can show it.
id addNormalCellForSelTitleRightValue(id self, SEL /*cmd*/, SEL action, id title, id rightValue) {
  return host::WCTableViewCellManager::disclosureCell(action, self, title, rightValue);
}

// A switch action stores the switch's new state, then builds the screen again from the
// store: a stage's count row comes and goes with its switch, and the line about unsaved
// changes follows the store. A sender that is no switch changes nothing.
template <void (VelmuteConfig::*Setter)(bool)>
void storeSwitch(id self, SEL /*cmd*/, id sender) {
  const host::UISwitch control{sender};
  if (control.answersIsOn()) {
    (VelmuteConfig::sharedConfig().*Setter)(control.isOn());
    objc::send(self, objc::sel<"reloadTableViewData">());
  }
}

// The class as a table: its properties, then one row per method beside its selector. Every
// method fails open (screenMethod; the two that message super guard their own part).
// clang-format off
constexpr objc::ClassDefinition kVelmuteViewController{
    kScreenClassName.text, "UIViewController",
    objc::protocols("MultiSelectContactsViewControllerDelegate"),
    tableScreenIvars(
        objc::strongProperty<"conontact">(),
        objc::plainProperty<"type", std::int64_t>(),
        objc::strongIvar<kOpenedListIvar>(),
        objc::strongIvar<kKeptAsideIvar>()),
    tableScreenMethods<SettingsScreen>(
        screenMethod<&addRoomUserFiltSection, "addRoomUserFiltSection">(),
        screenMethod<&addRoomFiltSection, "addRoomFiltSection">(),
        screenMethod<&addUserFiltSection, "addUserFiltSection">(),
        screenMethod<&addSwitchCellForSelTitleOn, "addSwitchCellForSel:title:on:">(),
        screenMethod<&addNormalCellForSelTitleRightValue, "addNormalCellForSel:title:rightValue:">(),
        screenMethod<&storeSwitch<&VelmuteConfig::setMemberStageOn>, "settingFiltEnable:">(),
        screenMethod<&storeSwitch<&VelmuteConfig::setNoticesOn>, "settingTipsEnable:">(),
        screenMethod<&storeSwitch<&VelmuteConfig::setRoomStageOn>, "settingRoomFiltEnable:">(),
        screenMethod<&storeSwitch<&VelmuteConfig::setPrivateStageOn>, "settingUserFiltEnable:">(),
        screenMethod<&settingRoomListController, "settingRoomListController">(),
        screenMethod<&settingUserListController, "settingUserListController">(),
        screenMethod<&onMultiSelectContactReturnForSns, "onMultiSelectContactReturnForSns:">(),
        screenMethod<&onMultiSelectContactCancelForSns, "onMultiSelectContactCancelForSns">(),
        screenMethod<&addKeywordFiltSection, "addKeywordFiltSection">(),
        screenMethod<&addFiltCountSection, "addFiltCountSection">(),
        screenMethod<&storeSwitch<&VelmuteConfig::setKeywordStageOn>, "settingKeywordFiltEnable:">(),
        screenMethod<&settingKeywordListController, "settingKeywordListController">(),
        screenMethod<&refreshFiltCount, "refreshFiltCount">(),
        screenMethod<&addBackupSection, "addBackupSection">(),
        screenMethod<&settingExportToPasteboard, "settingExportToPasteboard">(),
        screenMethod<&settingImportFromPasteboard, "settingImportFromPasteboard">())};
// clang-format on

Class SettingsScreen::superclass() noexcept { return objc::definedSuperclass<kVelmuteViewController>(); }

}  // namespace

Class velmuteViewControllerClass() noexcept { return objc::definedClass<kVelmuteViewController>(); }

void defineScreens() {
  if (velmuteViewControllerClass() != nullptr) {
    defineKeywordListScreen();  // opened from the screen's row "已屏蔽关键词"
    return;
  }
  // Everything that would show the screen is left out, so nobody reaches another party's
  // class through us.
  objc::logLine(objc::classNamed(kScreenClassName.text) != nullptr
                    ? "Velmute: VelmuteViewController is another party's class: no settings-page entry, no "
                      "plugin-manager registration"
                : objc::classNamed("UIViewController") == nullptr
                    ? "Velmute: no UIViewController to make VelmuteViewController on: no settings-page entry, no "
                      "plugin-manager registration"
                    : "Velmute: VelmuteViewController could not be made: no settings-page entry, no plugin-manager "
                      "registration");
}

}  // namespace velmute
