// What the user waits for when choosing whom to block: opening the contact picker with the
// whole user list chosen, and flipping the switch on a contact's page (on, then off), each
// beside a floor that does only what any implementation must.
#include <benchmark/benchmark.h>

#include <cstring>
#include <span>
#include <string>

#include "BenchHost.hpp"
#include "Figures.hpp"
#include "StoredLists.hpp"
#include "Velmute/HookTable.hpp"
#include "Velmute/screens/VelmuteViewController.hpp"
#include "Velmute/settings/SettingsKeys.hpp"
#include "Velmute/settings/VelmuteConfig.hpp"
#include "host/Services.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"

namespace bench {
namespace {

velmute::VelmuteConfig& config() { return velmute::VelmuteConfig::sharedConfig(); }

id contactService() { return host::liveService(host::CContactMgr::klass()); }

// Every name of `names` known to the host's contact service.
void addContacts(const std::vector<std::string>& names) {
  // A high-water mark that outlives the call: after a call with 1,000 names, one with 10,000 adds
  // only indexes 1,000 to 9,999, and a later one with 1,000 adds nothing. A list whose leading
  // names differed would be left partly unknown to the service.
  static std::size_t added = 0;  // the lists of each size extend the smaller ones' names
  const objc::AutoreleasePool pool;
  for (; added < names.size(); ++added) {
    objc::send(contactService(), objc::sel<"sim_addContact:nickName:">(), objc::makeString(names[added]), id{nullptr});
  }
}

// The hook-table row that adds `selector` to the host, installed into this process alone;
// false when it cannot be.
bool installRow(const char* selector) {
  // The first row with a matching selector decides the result. The benchmark library may run a
  // benchmark function several times while it settles the iteration count, so this must also
  // succeed when the row is already in place.
  for (const velmute::HookTableRow& row : velmute::hookTable()) {
    if (std::strcmp(row.hook.selector, selector) == 0) {
      return objc::isInstalled(objc::install(row.hook));
    }
  }
  return false;
}

objc::StrongRef newObject(const char* className) {
  // alloc and init hand over an owned reference, so it is adopted; retaining it again would leak
  // one object per call.
  return objc::StrongRef::adopt(
      objc::send<id>(objc::send<id>(objc::classNamed(className), objc::sel<"alloc">()), objc::sel<"init">()));
}

// A settings screen that has fetched the contact service, as after its view loaded.
objc::StrongRef makeScreen() {
  // Without the class the result is an empty reference, which openPicker tests before it starts
  // timing.
  Class screenClass = velmute::velmuteViewControllerClass();
  if (screenClass == nullptr) {
    return {};
  }
  objc::StrongRef screen =
      objc::StrongRef::adopt(objc::send<id>(objc::send<id>(screenClass, objc::sel<"alloc">()), objc::sel<"init">()));
  objc::send(screen.get(), objc::sel<"setConontact:">(), contactService());
  return screen;
}

// Undoes the presentation that each pass of openPicker ends with, so the next pass starts from a
// screen presenting nothing.
void dismiss(id screen) {
  objc::send(screen, objc::sel<"dismissViewControllerAnimated:completion:">(), objc::fromBool(true), id{nullptr});
}

// Both variants start from the same screen and the same known contacts. The library's variant
// sends the screen's own action, while the floor builds the selection, picker and navigation
// controller by hand and presents them.
void openPicker(benchmark::State& state, std::size_t entries, bool floor) {
  const objc::AutoreleasePool setUp;
  const Lists& lists = listsOf(entries);
  // Has to come before the loop: the floor puts each looked-up contact into a dictionary, and
  // setObject:forKey: raises on a nil object.
  addContacts(lists.users);
  const StoredLists stored(lists, {ListKind::User, ListKind::Member});
  const objc::StrongRef screen = makeScreen();
  if (!screen) {
    state.SkipWithError("the host has no UIViewController to make the screen on");
    return;
  }
  for (auto _ : state) {
    // Drained at the end of the loop body, after ResumeTiming, so releasing what the pass
    // autoreleased counts towards its time.
    const objc::AutoreleasePool pool;
    if (floor) {
      id contacts = contactService();
      const objc::StrongRef selection = newObject("NSMutableDictionary");
      objc::forEach(lists.userArray.get(), [&](id name) {
        objc::send(selection.get(), objc::sel<"setObject:forKey:">(),
                   objc::send<id>(contacts, objc::sel<"getContactForSearchByName:">(), name), name);
      });
      const objc::StrongRef picker = newObject("MultiSelectContactsViewController");
      objc::send(picker.get(), objc::sel<"setM_scene:">(), 1);
      objc::send(picker.get(), objc::sel<"setM_dicMultiSelect:">(), selection.get());
      objc::send(picker.get(), objc::sel<"setM_delegate:">(), screen.get());
      const objc::StrongRef navigation = objc::StrongRef::adopt(
          objc::send<id>(objc::send<id>(objc::classNamed("MMUINavigationController"), objc::sel<"alloc">()),
                         objc::sel<"initWithRootViewController:">(), picker.get()));
      objc::send(screen.get(), objc::sel<"presentViewController:animated:completion:">(), navigation.get(),
                 objc::fromBool(true), id{nullptr});
    } else {
      objc::send(screen.get(), objc::sel<"settingUserListController">());
    }
    state.PauseTiming();
    dismiss(screen.get());
    state.ResumeTiming();
  }
}

void flipContactSwitch(benchmark::State& state, std::size_t entries, bool floor) {
  const Lists& lists = listsOf(entries);
  if (!installRow("addUserForFiltList:")) {
    state.SkipWithError("the host has no contact page to add the switch's action to");
    return;
  }
  const StoredLists stored(lists, {ListKind::User, ListKind::Member});
  config().setMemberStageOn(true);
  const objc::AutoreleasePool pool;
  id name = objc::makeString("wxid_someone_new");
  objc::StrongRef contact = newObject("CContact");
  objc::send(contact.get(), objc::sel<"setM_nsUsrName:">(), name);
  const objc::StrongRef page = objc::StrongRef::adopt(
      objc::send<id>(objc::send<id>(objc::classNamed("ContactSettingViewController"), objc::sel<"alloc">()),
                     objc::sel<"initWithContact:">(), contact.get()));
  const objc::StrongRef on = newObject("UISwitch");
  const objc::StrongRef off = newObject("UISwitch");
  objc::send(on.get(), objc::sel<"setOn:">(), objc::fromBool(true));
  id key = velmute::keys::memberList();
  // The floor keeps its list where the defaults hold it, as the store would, and saves it as
  // the store must: written, synchronized and known to be stored.
  objc::StrongRef floorList = lists.memberArray;
  for (auto _ : state) {
    const objc::AutoreleasePool iteration;
    if (floor) {
      for (const bool listed : {true, false}) {
        objc::StrongRef next = objc::mutableCopyOf(floorList.get());
        if (listed) {
          objc::append(next.get(), name);
        } else {
          objc::send(next.get(), objc::sel<"removeObject:">(), name);
        }
        objc::defaultsSetObject(key, next.get());
        // Saved, and known to be stored, as every change must be.
        const objc::WrittenValue written{key, next.get(), false};
        benchmark::DoNotOptimize(objc::defaultsSaved(std::span(&written, 1)));
        floorList = next;
      }
    } else {
      objc::send(page.get(), objc::sel<"addUserForFiltList:">(), on.get());
      objc::send(page.get(), objc::sel<"addUserForFiltList:">(), off.get());
    }
  }
  config().setMemberStageOn(false);
  objc::send(objc::standardUserDefaults(), objc::sel<"removeObjectForKey:">(), velmute::keys::memberStage());
}

}  // namespace

// For example, "picker/open/floor/entries:1000"; the variant and the size keep each registered
// name distinct.
std::string pickerName(const char* pass, std::size_t entries) {
  return std::string("picker/open/") + pass + "/entries:" + std::to_string(entries);
}
std::string contactSwitchName(const char* pass, std::size_t entries) {
  return std::string("contact-switch/flip/") + pass + "/entries:" + std::to_string(entries);
}

// Three sizes, two variants and two actions give twelve benchmarks. The lambdas capture the size
// and variant by value because they run after these loops have ended.
void registerPickerBenchmarks() {
  for (const std::size_t entries : {1000U, 10000U, 100000U}) {
    for (const bool floor : {false, true}) {
      const char* pass = floor ? "floor" : "library";
      benchmark::RegisterBenchmark(pickerName(pass, entries).c_str(), [entries, floor](benchmark::State& state) {
        openPicker(state, entries, floor);
      })->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(contactSwitchName(pass, entries).c_str(), [entries, floor](benchmark::State& state) {
        flipContactSwitch(state, entries, floor);
      })->Unit(benchmark::kMillisecond);
    }
  }
}

}  // namespace bench
