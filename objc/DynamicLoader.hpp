// The platform's dynamic loader, for libraries of other parties that the library opens.
#pragma once

namespace objc {

// Opens the library at the absolute UTF-8 `path` and keeps it loaded for the life of the
// process (its classes register as it loads). False when it cannot be opened.
// The library's initialisers run now, foreign code that may raise.
[[nodiscard]] bool openLibrary(const char* path);

}  // namespace objc
