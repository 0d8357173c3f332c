// Registration of the settings screen with the plugin manager, another party's optional
// library that lists add-on screens and creates each by class name.
#pragma once

namespace velmute {

// Where the plugin manager's library lives: the classic layout first, then the rootless one.
inline constexpr const char* kPluginManagerPath = "/Library/MobileSubstrate/DynamicLibraries/wcplugins.dylib";
inline constexpr const char* kRootlessPluginManagerPath =
    "/var/jb/Library/MobileSubstrate/DynamicLibraries/wcplugins.dylib";

struct PluginRegistration {
  enum class Reach {
    Registered,
    ManagerMissing,  // no WCPluginsMgr in the process
    NoInstance,      // its +sharedInstance is missing or gives nothing
    NoRegistration,  // the instance lacks -registerControllerWithTitle:version:controller:
    ScreenMissing,   // the library has no screen class of its own to register
    Failed,          // the manager raised (logged where it was caught)
  };
  const char* openedPath = nullptr;  // the path that opened, null when neither did
  Reach reach = Reach::ManagerMissing;
};

// Opens the manager's library and registers the screen, once per process: later calls do
// nothing and say what the first did. A missing library or class registers nothing, and
// so does a screen the library could not make (its name taken): the manager would create
// another party's class by that name.
const PluginRegistration& registerWithPluginManager();

}  // namespace velmute
