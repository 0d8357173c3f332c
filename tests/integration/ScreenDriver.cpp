/*
 * Reads and drives the simulated device through its C interface, and through Objective-C messages
 * where a controller has to be made or pushed. The text helpers all draw or ask afresh, so each
 * call shows the screen as it is at that moment. The helpers that push pages report failure
 * through fatal assertions, which end only the function they stand in; a helper that calls another
 * therefore has to check for a fatal failure itself before going on.
 */
#include "integration/ScreenDriver.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"
#include "sim_ui.h"

namespace sim {

std::string taken(char* text) {
  // The copy comes before the free, and a null pointer gets its own text so that a failed
  // expectation tells it from an empty string.
  std::string copy = text != nullptr ? text : "(null)";
  std::free(text);
  return copy;
}

std::string drawn() { return taken(sim_ui_draw()); }

std::vector<std::string> drawnLines() {
  std::vector<std::string> lines;
  std::istringstream in(drawn());
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
  }
  return lines;
}

// Matches across line breaks too, so a text with "\n" in it can check neighbouring rows together.
bool shows(std::string_view text) { return drawn().find(text) != std::string::npos; }

std::size_t countLines(const std::vector<std::string>& lines, std::string_view line) {
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

std::size_t lineIndex(const std::vector<std::string>& lines, std::string_view line) {
  return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

std::string topTitle() { return taken(sim_ui_top_title()); }
std::string topClass() { return taken(sim_ui_top_class()); }
id topController() { return static_cast<id>(sim_ui_top_controller()); }

void pushOnTop(id controller, bool animated) {
  const objc::AutoreleasePool pool;
  id navigation = objc::send<id>(topController(), objc::sel<"navigationController">());
  ASSERT_NE(navigation, nullptr) << "the top screen is not in a navigation stack";
  objc::send(navigation, objc::sel<"pushViewController:animated:">(), controller, objc::fromBool(animated));
}

void leaveAndReturn() {
  const objc::AutoreleasePool pool;
  id top = topController();
  // alloc and init hand over one reference, which `blank` gives up at the end of the scope.
  const objc::StrongRef blank = objc::StrongRef::adopt(
      objc::send<id>(objc::send<id>(objc::cls<"UIViewController">(), objc::sel<"alloc">()), objc::sel<"init">()));
  ASSERT_NO_FATAL_FAILURE(pushOnTop(blank.get(), true));
  ASSERT_EQ(sim_ui_back(), SIM_UI_OK);
  // Compared by identity: the same controller must be back on top, not a new one of its class.
  ASSERT_EQ(topController(), top);
}

void openScreen(Creation how) {
  ASSERT_EQ(sim_ui_launch(), SIM_UI_OK);
  const objc::AutoreleasePool pool;
  Class screenClass = objc::classNamed("VelmuteViewController");
  ASSERT_NE(screenClass, nullptr) << "the library defines the screen's class when it loads";
  id screen = objc::send<id>(screenClass, objc::sel<"alloc">());
  screen = how == Creation::PlainInit
               ? objc::send<id>(screen, objc::sel<"init">())
               : objc::send<id>(screen, objc::sel<"initWithNibName:bundle:">(), id{nullptr}, id{nullptr});
  // Adopted only after init, since init may return another object than alloc did. `held` keeps the
  // screen alive through the push and the class check, then drops this function's reference.
  const objc::StrongRef held = objc::StrongRef::adopt(screen);
  ASSERT_NO_FATAL_FAILURE(pushOnTop(screen, false));
  ASSERT_EQ(topClass(), "VelmuteViewController");
}

id contactNamed(id userName) {
  id contact = objc::send<id>(objc::send<id>(objc::classNamed("CContact"), objc::sel<"alloc">()), objc::sel<"init">());
  objc::send(contact, objc::sel<"setM_nsUsrName:">(), userName);
  // The reference from alloc and init passes to the autorelease pool, so the caller needs a pool
  // open for as long as it uses the contact.
  return objc::StrongRef::adopt(contact).autorelease();
}

std::vector<std::string> storedList(const char* key) {
  const objc::AutoreleasePool pool;
  id list = objc::defaultsObject(objc::makeString(key));
  // A value that is not an array reads as absent as well. A stored empty array gives an empty
  // vector instead, which lets tests tell "emptied" from "never stored".
  if (!objc::isArray(list)) {
    return {"(absent)"};
  }
  std::vector<std::string> names;
  objc::forEach(list, [&](id entry) { names.push_back(objc::utf8Copy(entry)); });
  return names;
}

}  // namespace sim
