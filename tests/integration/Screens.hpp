// What the simulated device shows, read as the user meets it: the top screen drawn as text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// The top screen as sim_ui_draw draws it, split into lines.
[[nodiscard]] std::vector<std::string> drawnLines();
[[nodiscard]] std::string drawnScreen();
// How many drawn lines read exactly `line`.
[[nodiscard]] std::size_t countLines(const std::vector<std::string>& lines, std::string_view line);
// The index of the first line that reads exactly `line`; lines.size() when none does.
[[nodiscard]] std::size_t lineIndex(const std::vector<std::string>& lines, std::string_view line);

// Covers the top screen with a blank page of its navigation stack and goes back to it, so
// it disappears and appears again.
void leaveAndReturn();

// The top screen's title and its controller's class.
[[nodiscard]] std::string topTitle();
[[nodiscard]] std::string topClass();
[[nodiscard]] const void* topController();

}  // namespace sim
