// The settings profile of the keyword tests, "keywords": the lists of the "blocking" profile
// with every stage and reminders on, and the keyword stage on with kKeywords.
#pragma once

#include <string>

namespace sim {

inline constexpr const char* kKeywords[] = {"VIP", "加微信", "", "ｐｒｏｍｏ"};

// Stores the profile `name` names; false when it names no keyword profile.
bool storeKeywordProfile(const std::string& name);

}  // namespace sim
