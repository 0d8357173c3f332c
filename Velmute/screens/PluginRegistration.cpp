#include "Velmute/screens/PluginRegistration.hpp"

#include "Velmute/screens/ScreenIdentity.hpp"
#include "Velmute/screens/VelmuteViewController.hpp"
#include "objc/DynamicLoader.hpp"
#include "objc/Foundation.hpp"

namespace velmute {
namespace {

const char* openManagerLibrary() noexcept {
  for (const char* path : {kPluginManagerPath, kRootlessPluginManagerPath}) {
    if (objc::openLibrary(path)) {
      return path;
    }
  }
  return nullptr;
}

PluginRegistration registerOnce() noexcept {
  PluginRegistration outcome;
  // Failing to open is not the end: the manager may be in the process already.
  outcome.openedPath = openManagerLibrary();
  if (velmuteViewControllerClass() == nullptr) {
    outcome.reach = PluginRegistration::Reach::ScreenMissing;  // said when the screen was refused
    return outcome;
  }
  Class manager = objc::cls<"WCPluginsMgr">();
  if (manager == nullptr) {
    outcome.reach = PluginRegistration::Reach::ManagerMissing;
    return outcome;
  }
  id instance = objc::sendIfResponds<id>(manager, objc::sel<"sharedInstance">());
  if (instance == nullptr) {
    outcome.reach = PluginRegistration::Reach::NoInstance;
    return outcome;
  }
  const SEL registration = objc::sel<"registerControllerWithTitle:version:controller:">();
  if (!objc::respondsTo(instance, registration)) {
    outcome.reach = PluginRegistration::Reach::NoRegistration;
    return outcome;
  }
  objc::send(instance, registration, objc::str<kScreenTitle>(), objc::str<kVersion>(), objc::str<kScreenClassName>());
  outcome.reach = PluginRegistration::Reach::Registered;
  return outcome;
}

}  // namespace

const PluginRegistration& registerWithPluginManager() noexcept {
  static const PluginRegistration outcome = registerOnce();
  return outcome;
}

}  // namespace velmute
