// The library's two load-time initialisers. The loader runs them in this order when it
// loads the library into the host, after the host's classes exist and before any method
// we install can be called.
#include "Velmute/HookTable.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Runtime.hpp"

namespace {

// First: the service center, which every later feature may ask for the host's services.
VELMUTE_LOAD_TIME_INITIALISER(0) void velmuteInstallServiceCenter() {
  const objc::AutoreleasePool pool;
  velmute::installHooks(velmute::serviceCenterHooks());
}

// Second: every other hook, in table order.
VELMUTE_LOAD_TIME_INITIALISER(1) void velmuteInstallHostHooks() {
  const objc::AutoreleasePool pool;
  velmute::installHooks(velmute::hostHooks());
}

}  // namespace
