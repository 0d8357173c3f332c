// The library's load-time work. The loader runs the one initialiser below when it loads
// the library into the host, after the host's classes exist; it runs the two steps in
// their order by calling one after the other, so no loader's ordering of initialisers
// matters. The host may already have threads of its own calling its methods by then: each
// hook makes what it forwards to known before it can run (objc/Hook.hpp), so a call during
// installation still reaches the host's own method. What could not be set up is said once
// in the platform's log.
#include "Velmute/HookTable.hpp"
#include "Velmute/LoadLog.hpp"
#include "Velmute/screens/PluginRegistration.hpp"
#include "Velmute/screens/VelmuteViewController.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Runtime.hpp"

namespace {

// First: +[MMServiceCenter defaultCenter], which every later feature may ask for the
// host's services.
void installServiceCenter() {
  const objc::AutoreleasePool pool;
  velmute::logUninstalledRows(velmute::installHooks(velmute::Initialiser::ServiceCenter));
}

// Then the screen, its registration with the plugin manager, and every other hook.
void installFeatures() {
  const objc::AutoreleasePool pool;
  // Before anyone can ask for the screen by its class name, the plugin manager included.
  velmute::defineScreens();
  velmute::logPluginManager(velmute::registerWithPluginManager());
  velmute::logUninstalledRows(velmute::installHooks(velmute::Initialiser::Features));
}

VELMUTE_LOAD_TIME_INITIALISER void velmuteLoad() {
  installServiceCenter();
  installFeatures();
}

}  // namespace
