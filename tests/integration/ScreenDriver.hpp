// Driving the simulated device's screens from a test, as a user does: the screen on top
// drawn as text, and the settings screen opened as the plugin manager and the settings page
// open it (created by its class name and pushed).
#pragma once

#include <string>
#include <vector>

namespace sim {

// The text of a malloc'd string from the device (freed here); "(null)" for none.
[[nodiscard]] std::string taken(char* text);
// The top screen as the device draws it.
[[nodiscard]] std::string drawn();

enum class Creation { PlainInit, InitWithNibName };
// A fresh UI with the settings screen pushed over the "我" page. Fails the test (fatally)
// when the library did not define the screen's class.
void openScreen(Creation how = Creation::PlainInit);

// A list as the store last wrote it to the user defaults ("(absent)" alone when absent).
[[nodiscard]] std::vector<std::string> storedList(const char* key);

}  // namespace sim
