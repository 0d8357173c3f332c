// The library's load-time work. The loader runs the one initialiser below when it loads
// the library into the host, after the host's classes exist; it runs its parts in their
// order by calling one after the other, so no loader's ordering of initialisers matters.
// The host may already have threads of its own calling its methods by then: each hook
// makes what it forwards to known before it can run (objc/Hook.hpp), so a call during
// installation still reaches the host's own method. What could not be set up is said once
// in the platform's log, and a part that fails leaves the others to load.
#include <string_view>

#include "Velmute/HookTable.hpp"
#include "Velmute/HostMethodTypes.hpp"
#include "Velmute/LoadLog.hpp"
#include "Velmute/failopen/FailOpen.hpp"
#include "Velmute/screens/PluginRegistration.hpp"
#include "Velmute/screens/VelmuteViewController.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Runtime.hpp"

namespace {

// Each part of the load in a guard of its own: whatever one throws (out of memory, a
// std::system_error from a lock, an exception of another party's code) leaves that part
// undone with one line in the log, and the load goes on with the next; the host starts
// either way.
template <class Part>
void loadPart(std::string_view name, Part&& part) {
  (void)velmute::failOpen(name, [&] {
    const objc::AutoreleasePool pool;
    part();
  });
}

VELMUTE_LOAD_TIME_INITIALISER void velmuteLoad() {
  // First: +[MMServiceCenter defaultCenter], which every later feature may ask for the
  // host's services.
  loadPart("loading +[MMServiceCenter defaultCenter]",
           [] { velmute::logUninstalledRows(velmute::installHooks(velmute::Initialiser::ServiceCenter)); });
  // Then the screen, before anyone can ask for it by its class name (the plugin manager
  // included), its registration, and every other hook.
  loadPart("loading the screens", [] { velmute::defineScreens(); });
  loadPart("registering with the plugin manager",
           [] { velmute::logPluginManager(velmute::registerWithPluginManager()); });
  loadPart("loading the hooks",
           [] { velmute::logUninstalledRows(velmute::installHooks(velmute::Initialiser::Features)); });
  // Last, what the features ask of the host's classes before they use them.
  loadPart("checking the host's methods", [] { velmute::checkHostMethodTypes(); });
}

}  // namespace
