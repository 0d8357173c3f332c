#include "Velmute/screens/PluginRegistration.hpp"

#include "Velmute/failopen/FailOpen.hpp"
#include "Velmute/screens/ScreenIdentity.hpp"
#include "Velmute/screens/VelmuteViewController.hpp"
#include "objc/DynamicLoader.hpp"
#include "objc/Foundation.hpp"

namespace velmute {
namespace {

// Opening runs the library's initialisers, another party's code: not noexcept, so what
// they throw reaches the guard around the call rather than ending the process.
const char* openManagerLibrary() {
  for (const char* path : {kPluginManagerPath, kRootlessPluginManagerPath}) {
    if (objc::openLibrary(path)) {
      return path;
    }
  }
  return nullptr;
}

// Hands the manager the registration record; what it found on the way when it cannot.
PluginRegistration::Reach registerScreen() {
  Class manager = objc::cls<"WCPluginsMgr">();
  if (manager == nullptr) {
    return PluginRegistration::Reach::ManagerMissing;
  }
  id instance = objc::sendIfResponds<id>(manager, objc::sel<"sharedInstance">());
  if (instance == nullptr) {
    return PluginRegistration::Reach::NoInstance;
  }
  const SEL registration = objc::sel<"registerControllerWithTitle:version:controller:">();
  if (!objc::answers<void, id, id, id>(instance, registration)) {
    return PluginRegistration::Reach::NoRegistration;
  }
  objc::send(instance, registration, objc::str<kScreenTitle>(), objc::str<kVersion>(), objc::str<kScreenClassName>());
  return PluginRegistration::Reach::Registered;
}

PluginRegistration registerOnce() {
  PluginRegistration outcome;
  // Failing to open is not the end: the manager may be in the process already.
  outcome.openedPath =
      failOpen("opening the plugin manager's library", &openManagerLibrary, []() -> const char* { return nullptr; });
  if (velmuteViewControllerClass() == nullptr) {
    outcome.reach = PluginRegistration::Reach::ScreenMissing;  // said when the screen was refused
    return outcome;
  }
  // Another party's code: whatever it raises stays here, and the host loads on.
  outcome.reach = failOpen("-[WCPluginsMgr registerControllerWithTitle:version:controller:]", &registerScreen,
                           [] { return PluginRegistration::Reach::Failed; });
  return outcome;
}

}  // namespace

const PluginRegistration& registerWithPluginManager() {
  static const PluginRegistration outcome = registerOnce();
  return outcome;
}

}  // namespace velmute
