// The library's two load-time initialisers. The loader runs them in this order when it
// loads the library into the host, after the host's classes exist and before any method
// we install can be called. What could not be set up is said once in the platform's log.
#include "Velmute/HookTable.hpp"
#include "Velmute/LoadLog.hpp"
#include "Velmute/screens/PluginRegistration.hpp"
#include "Velmute/screens/VelmuteViewController.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Runtime.hpp"

namespace {

VELMUTE_LOAD_TIME_INITIALISER(0) void velmuteInstallServiceCenter() {
  const objc::AutoreleasePool pool;
  velmute::logUninstalledRows(velmute::installHooks(velmute::Initialiser::First));
}

VELMUTE_LOAD_TIME_INITIALISER(1) void velmuteInstallHostHooks() {
  const objc::AutoreleasePool pool;
  // Before anyone can ask for the screen by its class name, the plugin manager included.
  velmute::defineScreens();
  velmute::logPluginManager(velmute::registerWithPluginManager());
  velmute::logUninstalledRows(velmute::installHooks(velmute::Initialiser::Second));
}

}  // namespace
