#include "integration/ScreenDriver.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"
#include "sim_ui.h"

namespace sim {

std::string taken(char* text) {
  std::string copy = text != nullptr ? text : "(null)";
  std::free(text);
  return copy;
}

std::string drawn() { return taken(sim_ui_draw()); }

void openScreen(Creation how) {
  ASSERT_EQ(sim_ui_launch(), SIM_UI_OK);
  const objc::AutoreleasePool pool;
  id page = static_cast<id>(sim_ui_top_controller());
  id navigation = objc::send<id>(page, objc::sel<"navigationController">());
  Class screenClass = objc::classNamed("VelmuteViewController");
  ASSERT_NE(screenClass, nullptr) << "the library defines the screen's class when it loads";
  id screen = objc::send<id>(screenClass, objc::sel<"alloc">());
  screen = how == Creation::PlainInit
               ? objc::send<id>(screen, objc::sel<"init">())
               : objc::send<id>(screen, objc::sel<"initWithNibName:bundle:">(), id{nullptr}, id{nullptr});
  objc::send(navigation, objc::sel<"pushViewController:animated:">(), screen, objc::fromBool(false));
  objc::send(screen, objc::sel<"release">());
  ASSERT_EQ(taken(sim_ui_top_class()), "VelmuteViewController");
}

std::vector<std::string> storedList(const char* key) {
  const objc::AutoreleasePool pool;
  id list = objc::defaultsObject(objc::makeString(key));
  if (!objc::isArray(list)) {
    return {"(absent)"};
  }
  std::vector<std::string> names;
  objc::forEach(list, [&](id entry) { names.push_back(objc::utf8Copy(entry)); });
  return names;
}

}  // namespace sim
