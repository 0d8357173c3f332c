#include "Velmute/screens/SettingsEntry.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <mutex>

#include "Velmute/failopen/FailOpen.hpp"
#include "Velmute/screens/ScreenIdentity.hpp"
#include "Velmute/screens/VelmuteViewController.hpp"
#include "host/SettingsPage.hpp"
#include "host/TableViews.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Hook.hpp"

namespace velmute {
namespace {

// Sections that last received our row. A host that keeps its rows between appearances
// hands the same section back next time; one that rebuilds hands a new one. Each is held
// strongly, so its address cannot pass to a new object while we remember it; it is only
// ever compared, never sent anything else. A few are kept, for hosts with more than one
// settings page alive.
class FilledSections {
 public:
  [[nodiscard]] bool holds(id section) {
    const std::lock_guard lock(mutex_);
    return std::any_of(sections_.begin(), sections_.end(),
                       [section](const objc::StrongRef& filled) { return filled.get() == section; });
  }
  void remember(id section) {
    objc::StrongRef held = objc::StrongRef::retain(section);
    const std::lock_guard lock(mutex_);
    sections_.at(next_) = std::move(held);  // the oldest is released
    next_ = (next_ + 1) % sections_.size();
  }

 private:
  std::mutex mutex_;
  std::array<objc::StrongRef, 4> sections_{};
  std::size_t next_ = 0;
};

FilledSections& filledSections() {
  // Lives until exit: releasing host objects from a static destructor would run host code
  // after the host has shut down.
  static auto* sections = new FilledSections;
  return *sections;
}

// Adds the row once to the page's section; a host that keeps its rows already has it.
void addEntryRow(id page) {
  if (velmuteViewControllerClass() == nullptr) {
    return;  // no screen of ours to open
  }
  const host::WCTableViewManager table = host::NewSettingViewController{page}.m_tableViewMgr();
  const host::WCTableViewSectionManager section = table.getSectionAt(kEntrySection);
  if (!section.canAddCell() || filledSections().holds(section.raw)) {
    return;
  }
  // The disclosure-mark factory where the host offers it, the four-argument one otherwise.
  id row = host::WCTableViewCellManager::disclosureCell(objc::sel<"velmuteSettingController">(), page,
                                                        objc::str<kScreenTitle>(), objc::str<kVersionText>());
  if (row == nullptr) {
    return;
  }
  section.addCell(row);
  filledSections().remember(section.raw);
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
  (void)failOpen("-[NewSettingViewController velmuteSettingController]", [&] {
    Class screenClass = velmuteViewControllerClass();
    if (screenClass == nullptr) {
      return;
    }
    const objc::StrongRef screen =
        objc::StrongRef::adopt(objc::send<id>(objc::send<id>(screenClass, objc::sel<"alloc">()), objc::sel<"init">()));
    host::NewSettingViewController{self}.push(screen.get(), true);
  });
}

}  // namespace velmute
