// Driving the simulated device's screens from a test, as a user does: the screen on top
// drawn as text, its title and class, pages pushed over it, and the settings screen opened
// as the plugin manager and the settings page open it (created by its class name and pushed).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "objc/Runtime.hpp"

namespace sim {

// The text of a malloc'd string from the device (freed here); "(null)" for none.
[[nodiscard]] std::string taken(char* text);

// The top screen as the device draws it, whole and split into lines.
[[nodiscard]] std::string drawn();
[[nodiscard]] std::vector<std::string> drawnLines();
// Whether the drawn top screen contains `text`.
[[nodiscard]] bool shows(std::string_view text);
// How many drawn lines read exactly `line`.
[[nodiscard]] std::size_t countLines(const std::vector<std::string>& lines, std::string_view line);
// The index of the first line that reads exactly `line`; lines.size() when none does.
[[nodiscard]] std::size_t lineIndex(const std::vector<std::string>& lines, std::string_view line);

// The top screen's title, its controller's class and its controller.
[[nodiscard]] std::string topTitle();
[[nodiscard]] std::string topClass();
[[nodiscard]] id topController();

// Pushes `controller` onto the top screen's navigation stack. Fails the test (fatally) when
// the top screen is in none.
void pushOnTop(id controller, bool animated);
// Covers the top screen with a blank page of its navigation stack and goes back to it, so
// it disappears and appears again.
void leaveAndReturn();

enum class Creation { PlainInit, InitWithNibName };
// A fresh UI with the settings screen pushed over the "我" page. Fails the test (fatally)
// when the library did not define the screen's class.
void openScreen(Creation how = Creation::PlainInit);

// A new autoreleased host contact record with `userName` (any object, or nil).
[[nodiscard]] id contactNamed(id userName);

// A list as the store last wrote it to the user defaults ("(absent)" alone when absent).
[[nodiscard]] std::vector<std::string> storedList(const char* key);

}  // namespace sim
