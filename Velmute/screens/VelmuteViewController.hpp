// The settings screen, VelmuteViewController: a real class on the platform's
// UIViewController, made at load time so the plugin manager can create it by name and the
// picker's kind-of test finds it.
#pragma once

#include "objc/Runtime.hpp"

namespace velmute {

// The screen's class as the library made it (once); nil while the process lacks
// UIViewController, or when another party already owns the name. Everything that opens,
// registers or recognises the screen goes by this class, never by its name.
Class velmuteViewControllerClass() noexcept;

// Makes every class of the library's screens. Runs in the second load-time initialiser,
// before anything can ask for them by name; says in one log line when the screen could not
// be made.
void defineScreens();

}  // namespace velmute
