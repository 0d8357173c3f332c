// The settings profiles of the keyword tests, "keywords": the lists of the "blocking" profile
// with every stage and reminders on, and the keyword stage on with kKeywords; and
// "keywords-unseen", the same with keywords another run stored that cannot match (white
// space, format and direction controls alone, one of 65 characters) around "VIP".
#pragma once

#include <string>

namespace sim {

inline constexpr const char* kKeywords[] = {"VIP", "加微信", "", "ｐｒｏｍｏ"};

// One character past the limit: "长" 64 times, then "!".
inline std::string tooLongKeyword() {
  std::string keyword;
  for (int i = 0; i < 64; ++i) {
    keyword += "长";
  }
  return keyword + "!";
}

// Stores the profile `name` names; false when it names no keyword profile.
bool storeKeywordProfile(const std::string& name);

}  // namespace sim
