/*
 * Turns failed hook installations and an unreachable plugin manager into log lines, each written
 * at most once. uninstalledRowLine and pluginManagerLine only build text, and return an empty
 * string when there is nothing to report. logUninstalledRows and logPluginManager write the lines
 * that are not empty; the first holds back repeats by row address, the second by a once flag.
 */
#include "Velmute/LoadLog.hpp"

#include <mutex>
#include <set>
#include <string_view>

#include "objc/Foundation.hpp"

namespace velmute {
namespace {

constexpr std::string_view kPrefix = "Velmute: ";

std::string_view reachText(PluginRegistration::Reach reach) {
  switch (reach) {
    case PluginRegistration::Reach::Registered:
      return "registered";
    case PluginRegistration::Reach::ManagerMissing:
      return "no WCPluginsMgr";
    case PluginRegistration::Reach::NoInstance:
      return "+[WCPluginsMgr sharedInstance] gave nothing";
    case PluginRegistration::Reach::NoRegistration:
      return "WCPluginsMgr lacks -registerControllerWithTitle:version:controller:";
    case PluginRegistration::Reach::ScreenMissing:
      return "no screen class of ours";
    case PluginRegistration::Reach::Failed:
      return "the manager raised";
  }
  // Reached only by a value outside the listed enumerators; leaving out a default case lets
  // compilers warn when a new one is not handled.
  return "unknown";
}

// Rows already written about, so no row is logged twice in a process.
class LoggedRows {
 public:
  // The lookup and the insertion are one step under the lock, so of two threads reporting the same
  // row just one gets true. Rows are told apart by address, not content, so a copied row counts as
  // new.
  [[nodiscard]] bool firstTime(const void* row) {
    const std::lock_guard lock(mutex_);
    return rows_.insert(row).second;
  }

 private:
  std::mutex mutex_;
  std::set<const void*> rows_;
};

LoggedRows& loggedRows() {
  static auto* rows = new LoggedRows;  // lives until exit, like the rows it names
  return *rows;
}

}  // namespace

std::string uninstalledRowLine(const RowOutcome& outcome) {
  if (objc::isInstalled(outcome.result)) {
    return {};
  }
  std::string line(kPrefix);
  line += methodName(outcome.row->hook);
  line += " not installed: ";
  line += objc::describe(outcome.result);
  return line;
}

std::string methodName(const objc::HookRow& row) {
  std::string name(row.side == objc::HookSide::Class ? "+[" : "-[");
  name += row.className;
  name += ' ';
  name += row.selector;
  name += ']';
  return name;
}

std::string pluginManagerLine(const PluginRegistration& registration) {
  // A missing screen is said where the screen was refused, a fault where it was caught.
  if (registration.reach == PluginRegistration::Reach::Registered ||
      registration.reach == PluginRegistration::Reach::ScreenMissing ||
      registration.reach == PluginRegistration::Reach::Failed) {
    return {};
  }
  std::string line(kPrefix);
  line += "screen not registered with the plugin manager: ";
  line += reachText(registration.reach);
  // Both paths are named only when openedPath is null; otherwise the reason alone ends the line.
  if (registration.openedPath == nullptr) {
    line += " (no library at ";
    line += kPluginManagerPath;
    line += " or ";
    line += kRootlessPluginManagerPath;
    line += ')';
  }
  return line;
}

void logUninstalledRows(std::span<const RowOutcome> outcomes) {
  for (const RowOutcome& outcome : outcomes) {
    const std::string line = uninstalledRowLine(outcome);
    // The order of the tests matters: an installed row has an empty line and is not marked as
    // seen, so a later failure of that row can still be logged.
    if (!line.empty() && loggedRows().firstTime(outcome.row)) {
      objc::logLine(line);
    }
  }
}

void logPluginManager(const PluginRegistration& registration) {
  static std::once_flag once;
  // The first call that completes uses up the flag even if its line is empty, so later
  // registrations write nothing.
  std::call_once(once, [&registration] {
    const std::string line = pluginManagerLine(registration);
    if (!line.empty()) {
      objc::logLine(line);
    }
  });
}

}  // namespace velmute
