// Settings profiles for the screen tests, named "screen-FTRU-<rooms>-<users>[-junk]": the
// four switches as 0 or 1 (member blocking, reminders, room blocking, private blocking),
// then how many group chats and people the room and user lists hold; "-junk" adds entries
// that are not strings to both lists, as another party might have stored them. And
// "screen-unsorted": both lists out of order, with an unknown entry first and a duplicate.
#pragma once

#include <cstddef>
#include <string>

namespace sim {

struct ScreenProfile {
  bool memberOn = false;
  bool tipsOn = false;
  bool roomOn = false;
  bool userOn = false;
  std::size_t rooms = 0;
  std::size_t users = 0;
  bool junk = false;

  [[nodiscard]] std::string name() const;
};

// Stores the profile `name` names; false when it names no screen profile.
bool storeScreenProfile(const std::string& name);

}  // namespace sim
