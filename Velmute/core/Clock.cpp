#include "Velmute/core/Clock.hpp"

#include <ctime>

namespace velmute {

// Called through the platform's library each time, never cached: a device's clock moves.
Deadline secondsNow() noexcept { return static_cast<Deadline>(std::time(nullptr)); }

}  // namespace velmute
