#include "Velmute/screens/BackupRows.hpp"

#include <optional>
#include <string_view>
#include <utility>

#include "Velmute/backup/BackupDocument.hpp"
#include "Velmute/backup/SettingsBackupStore.hpp"
#include "Velmute/failopen/FailOpen.hpp"
#include "Velmute/screencontent/BackupScreenContent.hpp"
#include "Velmute/screens/ContentSection.hpp"
#include "Velmute/settings/VelmuteConfig.hpp"
#include "host/AlertController.hpp"
#include "host/UIKit.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Block.hpp"
#include "objc/Foundation.hpp"

namespace velmute {
namespace {

namespace texts = screen::backup;

id text(std::string_view utf8) { return objc::makeString(utf8); }

// An alert that only tells: its button closes it, and nothing else happens.
void presentNotice(id screen, std::string_view title, std::string_view message) {
  const auto alert = host::UIAlertController::make(text(title), text(message));
  if (alert.raw == nullptr) {
    return;
  }
  alert.addAction(host::UIAlertAction::make(text(texts::kOk), host::kAlertActionStyleDefault, nullptr));
  host::UIViewController{screen}.presentViewController(alert.raw, true);
}

// ---- the import alert that is open

// Alerts are modal, so one import is offered at a time: the screen that offered it, its
// alert and the backup read. Held until one of its buttons runs, so a button never reaches
// a freed screen, and what is stored is the backup the user saw, whatever the pasteboard
// holds by then.
struct OfferedImport {
  objc::StrongRef screen;
  objc::StrongRef alert;
  backup::ReadBackup backup;
};

OfferedImport& offeredImport() {
  static auto* offered = new OfferedImport;  // lives until exit: releasing host objects then would run UIKit code
  return *offered;
}

// The import the alert holding `action` offered, taken; nullopt when no import alert holds it.
std::optional<OfferedImport> takeOffered(id action) {
  if (!host::UIAlertController{offeredImport().alert.get()}.holdsAction(action)) {
    return std::nullopt;
  }
  return std::exchange(offeredImport(), {});
}

enum class Choice { Merge, Replace, Cancel };

template <Choice C>
void chosen(id action) {
  const objc::AutoreleasePool pool;
  (void)failOpen("VelmuteViewController: the import alert's button", [&] {
    std::optional<OfferedImport> offered = takeOffered(action);
    if (!offered || C == Choice::Cancel) {
      return;
    }
    VelmuteConfig& config = VelmuteConfig::sharedConfig();
    // Read again now: a list that became unreadable since is never written over.
    if (const auto unreadable = backup::unreadableList(config)) {
      presentNotice(offered->screen.get(), texts::kImportRefusedTitle, texts::unreadableImport(*unreadable));
      return;
    }
    // A replace stores the backup as read, its lists the arrays the parser made.
    if constexpr (C == Choice::Merge) {
      backup::storeSettings(config,
                            mergedSettings(backup::currentSettings(config, backup::Keywords::Stored), offered->backup));
    } else {
      backup::storeSettings(config, offered->backup);
    }
    objc::send(offered->screen.get(), objc::sel<"reloadTableViewData">());
  });
}

}  // namespace

void addBackupSection(id self, SEL /*cmd*/) { addContentSection(self, screen::backupSection()); }

void settingExportToPasteboard(id self, SEL /*cmd*/) {
  VelmuteConfig& config = VelmuteConfig::sharedConfig();
  if (const auto unreadable = backup::unreadableList(config)) {
    presentNotice(self, texts::kExportRefusedTitle, texts::unreadableExport(*unreadable));
    return;
  }
  const host::UIPasteboard pasteboard = host::UIPasteboard::general();
  const SettingsBackup settings = backup::currentSettings(config, backup::Keywords::Shown);
  const objc::StrongRef document = backup::documentText(settings);
  if (!document || pasteboard.raw == nullptr) {
    presentNotice(self, texts::kExportRefusedTitle, texts::kNotWritten);
    return;
  }
  pasteboard.setString(document.get());
  presentNotice(self, texts::kExportedTitle, texts::exportedMessage(settings));
}

void settingImportFromPasteboard(id self, SEL /*cmd*/) {
  VelmuteConfig& config = VelmuteConfig::sharedConfig();
  if (const auto unreadable = backup::unreadableList(config)) {
    presentNotice(self, texts::kImportRefusedTitle, texts::unreadableImport(*unreadable));
    return;
  }
  backup::ReadDocument read = backup::readDocument(host::UIPasteboard::general().string());
  if (!read.settings) {
    presentNotice(self, texts::kImportRefusedTitle, read.refusal);
    return;
  }
  const auto alert =
      host::UIAlertController::make(text(texts::kImportTitle), text(texts::importMessage(*read.settings)));
  if (alert.raw == nullptr) {
    return;
  }
  alert.addAction(host::UIAlertAction::make(text(texts::kMerge), host::kAlertActionStyleDefault,
                                            objc::blockCalling<&chosen<Choice::Merge>>()));
  alert.addAction(host::UIAlertAction::make(text(texts::kReplace), host::kAlertActionStyleDestructive,
                                            objc::blockCalling<&chosen<Choice::Replace>>()));
  alert.addAction(host::UIAlertAction::make(text(texts::kCancel), host::kAlertActionStyleCancel,
                                            objc::blockCalling<&chosen<Choice::Cancel>>()));
  offeredImport() = {objc::StrongRef::retain(self), objc::StrongRef::retain(alert.raw), std::move(*read.settings)};
  host::UIViewController{self}.presentViewController(alert.raw, true);
}

}  // namespace velmute
