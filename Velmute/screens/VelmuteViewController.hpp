// The settings screen, VelmuteViewController: a real class on the platform's
// UIViewController, made at load time so the plugin manager can create it by name and the
// picker's kind-of test finds it.
#pragma once

#include "objc/Runtime.hpp"

namespace velmute {

// Makes the screen's class once; nil while the process lacks UIViewController, or when
// another party already owns the name.
Class velmuteViewControllerClass() noexcept;

// Makes every class of the library's screens. Runs in the second load-time initialiser,
// before anything can ask for them by name.
void defineScreens() noexcept;

}  // namespace velmute
