#include "Velmute/screens/KeywordListScreen.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "Velmute/failopen/FailOpen.hpp"
#include "Velmute/screencontent/KeywordScreenContent.hpp"
#include "Velmute/screencontent/TimedBlockContent.hpp"
#include "Velmute/screencontent/UnreadableListText.hpp"
#include "Velmute/screens/DurationSheet.hpp"
#include "Velmute/screens/ScreenMethod.hpp"
#include "Velmute/screens/ScreenTable.hpp"
#include "Velmute/screens/TableScreen.hpp"
#include "Velmute/screens/UnreadableListAlert.hpp"
#include "Velmute/settings/VelmuteConfig.hpp"
#include "host/AlertController.hpp"
#include "host/TableViews.hpp"
#include "host/UIKit.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Block.hpp"
#include "objc/ClassDefinition.hpp"
#include "objc/Foundation.hpp"
#include "objc/InstanceVariables.hpp"

namespace velmute {
namespace {

inline constexpr objc::Name kKeywordScreenName{"VelmuteKeywordViewController"};
// The target of one keyword's row: the host's rows call their target with no argument, so
// each keyword row gets a target of its own that knows its keyword.
inline constexpr objc::Name kKeywordRowName{"VelmuteKeywordRow"};

Class keywordListScreenClass() noexcept;
Class keywordRowClass() noexcept;

id text(std::string_view utf8) { return objc::makeString(utf8); }

// ---- the alert the screen has open

// Alerts are modal, so one of ours is open at a time: the screen that presented it, the
// alert, and the keyword a removal alert offers to remove. Held strongly until one of the
// alert's actions runs, so an action never reaches a freed screen.
struct OpenAlert {
  objc::StrongRef screen;
  objc::StrongRef alert;
  objc::StrongRef keyword;
};

OpenAlert& openAlert() {
  static auto* open = new OpenAlert;  // lives until exit: releasing host objects then would run UIKit code
  return *open;
}

void present(id screen, host::UIAlertController alert, id keyword) {
  openAlert() = {objc::StrongRef::retain(screen), objc::StrongRef::retain(alert.raw), objc::StrongRef::retain(keyword)};
  host::UIViewController{screen}.presentViewController(alert.raw, true);
}

// What the alert holding `action` was about, taken; empty when no alert of ours holds it.
OpenAlert takeOpenAlert(id action) {
  if (!host::UIAlertController{openAlert().alert.get()}.holdsAction(action)) {
    return {};
  }
  return std::exchange(openAlert(), {});
}

// ---- storing

// The stored keywords as a new mutable array, to change and hand to the store.
objc::StrongRef keywordsToChange() {
  const objc::StrongRef stored = VelmuteConfig::sharedConfig().keywordArray();
  return stored ? objc::mutableCopyOf(stored.get()) : objc::makeMutableArray(1);
}

// Stores the list at once, then shows it (the settings screen below shows the new count
// when it is back in view).
void storeKeywords(id screen, id keywords) {
  VelmuteConfig::sharedConfig().setKeywordList(keywords);
  objc::send(screen, objc::sel<"reloadTableViewData">());
}

// ---- the alerts' actions, called by UIKit through blocks (objc/Block.hpp)

void closeAlert(id action) {
  const objc::AutoreleasePool pool;
  (void)failOpen("VelmuteKeywordViewController: an alert's closing action", [&] { (void)takeOpenAlert(action); });
}

void presentRefusal(id screen, const keywords::NewKeyword& typed) {
  const auto alert =
      host::UIAlertController::make(text(keywords::kRefusedTitle), text(keywords::refusalMessage(typed)));
  alert.addAction(host::UIAlertAction::make(text(keywords::kOk), host::kAlertActionStyleDefault,
                                            objc::blockCalling<&closeAlert>()));
  if (alert.raw != nullptr) {
    present(screen, alert, nullptr);
  }
}

// Adds what the open add alert holds, or says why not; the keyword stored, nil when none was.
id addTypedKeywordFrom(const OpenAlert& open) {
  if (!open.screen) {
    return nullptr;
  }
  id typed = host::UIAlertController{open.alert.get()}.firstTextFieldText();
  const auto settings = VelmuteConfig::sharedConfig().settings();
  const keywords::NewKeyword added = keywords::newKeyword(
      *settings->keywords, objc::isString(typed) ? objc::utf8Text(typed) : std::optional<std::string_view>(""));
  if (added.refusal != keywords::Refusal::None) {
    presentRefusal(open.screen.get(), added);
    return nullptr;
  }
  const objc::StrongRef list = keywordsToChange();
  id keyword = text(added.keyword);
  objc::append(list.get(), keyword);
  storeKeywords(open.screen.get(), list.get());
  return keyword;
}

void addTypedKeyword(id action) {
  const objc::AutoreleasePool pool;
  (void)failOpen("VelmuteKeywordViewController: the add alert's 添加",
                 [&] { (void)addTypedKeywordFrom(takeOpenAlert(action)); });
}

// The sheet's choice for a keyword just added: it blocks until then, shown on its row.
void keywordDurationChosen(id screen, id keyword, std::optional<Deadline> deadline) {
  VelmuteConfig::sharedConfig().setKeywordDeadline(objc::utf8View(keyword), deadline);
  objc::send(screen, objc::sel<"reloadTableViewData">());
}

void addTypedKeywordForATime(id action) {
  const objc::AutoreleasePool pool;
  (void)failOpen("VelmuteKeywordViewController: the add alert's 限时添加", [&] {
    const OpenAlert open = takeOpenAlert(action);
    id keyword = addTypedKeywordFrom(open);
    if (keyword != nullptr) {
      presentDurationSheet(open.screen.get(), keyword, &keywordDurationChosen);
    }
  });
}

void removeOfferedKeyword(id action) {
  const objc::AutoreleasePool pool;
  (void)failOpen("VelmuteKeywordViewController: the removal alert's 移除", [&] {
    const OpenAlert open = takeOpenAlert(action);
    const objc::StrongRef stored = VelmuteConfig::sharedConfig().keywordArray();
    if (!open.screen || !open.keyword || !stored) {
      return;
    }
    // Every copy of it goes: the user asked for the keyword gone.
    const objc::StrongRef kept = objc::makeMutableArray(objc::count(stored.get()));
    objc::forEach(stored.get(), [&](id keyword) {
      if (!objc::isEqual(keyword, open.keyword.get())) {
        objc::append(kept.get(), keyword);
      }
    });
    if (objc::count(kept.get()) != objc::count(stored.get())) {
      storeKeywords(open.screen.get(), kept.get());
    }
  });
}

// ---- the screen's methods

// A new row target (+1) for `keyword` on `screen`; empty where the class could not be made.
objc::StrongRef makeKeywordRow(id screen, id keyword) {
  Class rowClass = keywordRowClass();
  if (rowClass == nullptr) {
    return {};
  }
  objc::StrongRef row =
      objc::StrongRef::adopt(objc::send<id>(objc::send<id>(rowClass, objc::sel<"alloc">()), objc::sel<"init">()));
  objc::ivarSet<"keyword", id>(row.get(), keyword);
  objc::ivarSet<"screen", void*>(row.get(), static_cast<void*>(screen));
  return row;
}

// The add row, then, while there are any, the keywords as stored that can match, each
// removed from its row.
void addKeywordSections(id self) {
  const host::WCTableViewManager manager = tableOf(self);
  const auto add = host::WCTableViewSectionManager::make(nullptr, text(keywords::kAddFooter));
  add.addCell(host::WCTableViewCellManager::normalCell(objc::sel<"settingAddKeywordController">(), self,
                                                       text(keywords::kAddRow), nullptr));
  manager.addSection(add);

  const objc::StrongRef rows = objc::makeMutableArray(0);
  // The screen shows no keyword whose deadline has come.
  VelmuteConfig::sharedConfig().removeDueEntries();
  const auto settings = VelmuteConfig::sharedConfig().settings();
  const ExpiryList& deadlines = settings->expiry->of(ExpiryKind::Keywords);
  const KeywordList& stored = *settings->keywords;
  if (stored.listedCount() > 0) {
    const auto list = host::WCTableViewSectionManager::make(text(keywords::kListHeader), text(keywords::kListFooter));
    for (const std::string& listed : stored.keywords()) {
      if (!KeywordList::isListed(listed)) {
        continue;
      }
      id keyword = text(listed);
      const objc::StrongRef row = makeKeywordRow(self, keyword);
      if (row) {
        objc::append(rows.get(), row.get());
      }
      // A timed keyword shows what is left of it.
      const std::optional<Deadline> deadline = deadlines.deadlineOf(listed);
      id left = deadline ? text(timed::remainingText(deadline, secondsNow())) : nullptr;
      list.addCell(
          host::WCTableViewCellManager::normalCell(objc::sel<"removeKeywordController">(), row.get(), keyword, left));
    }
    manager.addSection(list);
  }
  // A row does not retain its target: the screen holds them, as long as it shows their rows.
  objc::send(self, objc::sel<"setRowTargets:">(), rows.get());
  if (VelmuteConfig::sharedConfig().isUnreadable(VelmuteConfig::List::Keywords)) {
    manager.addSection(host::WCTableViewSectionManager::make(nullptr, text(unreadable::kKeywordScreenLine)));
  }
}

struct KeywordScreen {
  static constexpr objc::Name kClassName = kKeywordScreenName;
  static constexpr std::string_view kTitle = keywords::kTitle;
  static Class superclass() noexcept;
  static void addSections(id self) { addKeywordSections(self); }
};

void settingAddKeywordController(id self, SEL /*cmd*/) {
  // A list the store could not read is never added to: it would be stored over.
  if (VelmuteConfig::sharedConfig().isUnreadable(VelmuteConfig::List::Keywords)) {
    presentUnreadableList(self, unreadable::kKeywordListTitle);
    return;
  }
  const auto alert = host::UIAlertController::make(text(keywords::kAddAlertTitle), text(keywords::kAddAlertMessage));
  if (alert.raw == nullptr) {
    return;
  }
  alert.addTextField(text(keywords::kPlaceholder));
  alert.addAction(host::UIAlertAction::make(text(keywords::kCancel), host::kAlertActionStyleCancel,
                                            objc::blockCalling<&closeAlert>()));
  alert.addAction(host::UIAlertAction::make(text(keywords::kAdd), host::kAlertActionStyleDefault,
                                            objc::blockCalling<&addTypedKeyword>()));
  alert.addAction(host::UIAlertAction::make(text(timed::kTimedAdd), host::kAlertActionStyleDefault,
                                            objc::blockCalling<&addTypedKeywordForATime>()));
  present(self, alert, nullptr);
}

void settingRemoveKeyword(id self, SEL /*cmd*/, id keyword) {
  const auto alert = host::UIAlertController::make(text(keywords::kRemoveAlertTitle),
                                                   text(keywords::removeAlertMessage(objc::utf8View(keyword))));
  if (alert.raw == nullptr || !objc::isString(keyword)) {
    return;
  }
  alert.addAction(host::UIAlertAction::make(text(keywords::kCancel), host::kAlertActionStyleCancel,
                                            objc::blockCalling<&closeAlert>()));
  alert.addAction(host::UIAlertAction::make(text(keywords::kRemove), host::kAlertActionStyleDestructive,
                                            objc::blockCalling<&removeOfferedKeyword>()));
  present(self, alert, keyword);
}

// A keyword row's tap: its screen offers the removal. The screen is held unretained: it
// holds its rows' targets, so it outlives them.
void removeKeywordController(id self, SEL /*cmd*/) {
  id screen = static_cast<id>(objc::ivarGet<"screen", void*>(self));
  objc::send(screen, objc::sel<"settingRemoveKeyword:">(), objc::ivarGet<"keyword", id>(self));
}

// clang-format off
constexpr objc::ClassDefinition kKeywordListScreen{
    kKeywordScreenName.text, "UIViewController",
    objc::protocols(),
    tableScreenIvars(
        objc::strongProperty<"rowTargets">()),
    tableScreenMethods<KeywordScreen>(
        screenMethod<&settingAddKeywordController, "settingAddKeywordController", kKeywordScreenName>(),
        screenMethod<&settingRemoveKeyword, "settingRemoveKeyword:", kKeywordScreenName>())};

constexpr objc::ClassDefinition kKeywordRow{
    kKeywordRowName.text, "NSObject",
    objc::protocols(),
    objc::ivars(
        objc::strongIvar<"keyword">(),
        objc::plainIvar<"screen", void*>()),
    objc::methods(
        screenMethod<&removeKeywordController, "removeKeywordController", kKeywordRowName>())};
// clang-format on

Class keywordListScreenClass() noexcept { return objc::definedClass<kKeywordListScreen>(); }
Class KeywordScreen::superclass() noexcept { return objc::definedSuperclass<kKeywordListScreen>(); }
Class keywordRowClass() noexcept { return objc::definedClass<kKeywordRow>(); }

}  // namespace

void defineKeywordListScreen() {
  (void)keywordRowClass();
  if (keywordListScreenClass() != nullptr) {
    return;
  }
  // The settings screen's row then opens nothing: never another party's class of that name.
  objc::logLine(objc::classNamed(kKeywordScreenName.text) != nullptr
                    ? "Velmute: VelmuteKeywordViewController is another party's class: the keyword list does not open"
                    : "Velmute: VelmuteKeywordViewController could not be made: the keyword list does not open");
}

void settingKeywordListController(id self, SEL /*cmd*/) { pushNewScreen(self, keywordListScreenClass()); }

}  // namespace velmute
