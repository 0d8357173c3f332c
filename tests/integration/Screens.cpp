/*
 * Reads the device's top screen as text and can make it disappear and appear again. Every reader
 * asks the device anew and keeps nothing between calls, so lines taken before a tap do not follow
 * what the tap changes.
 */
#include "integration/Screens.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"
#include "sim_ui.h"

namespace sim {
namespace {

std::string taken(char* text) {
  // A null pointer reads as an empty string here, so the two cannot be told apart by the result.
  std::string copy = text != nullptr ? text : "";
  std::free(text);
  return copy;
}

}  // namespace

std::string drawnScreen() { return taken(sim_ui_draw()); }

std::vector<std::string> drawnLines() {
  std::vector<std::string> lines;
  std::istringstream in(drawnScreen());
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

std::size_t countLines(const std::vector<std::string>& lines, std::string_view line) {
  // Whole lines are compared, so `line` must carry the indentation and any trailing mark exactly
  // as drawn.
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

std::size_t lineIndex(const std::vector<std::string>& lines, std::string_view line) {
  return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

void leaveAndReturn() {
  const objc::AutoreleasePool pool;
  id top = static_cast<id>(sim_ui_top_controller());
  id navigation = objc::send<id>(top, objc::sel<"navigationController">());
  // A fatal assertion returns from this function only; the calling test runs on unless it checks
  // for it.
  ASSERT_NE(navigation, nullptr) << "the top screen is not in a navigation stack";
  const objc::StrongRef blank = objc::StrongRef::adopt(
      objc::send<id>(objc::send<id>(objc::cls<"UIViewController">(), objc::sel<"alloc">()), objc::sel<"init">()));
  objc::send(navigation, objc::sel<"pushViewController:animated:">(), blank.get(), objc::fromBool(true));
  ASSERT_EQ(sim_ui_back(), SIM_UI_OK);
  // Going back must uncover the very controller that was on top before, or later checks would look
  // at another screen.
  ASSERT_EQ(sim_ui_top_controller(), static_cast<void*>(top));
}

std::string topTitle() { return taken(sim_ui_top_title()); }
std::string topClass() { return taken(sim_ui_top_class()); }
const void* topController() { return sim_ui_top_controller(); }

}  // namespace sim
