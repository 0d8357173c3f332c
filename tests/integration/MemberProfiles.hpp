// Settings profiles for the contact-page tests, named "members-<F>-<names>": member
// blocking as 0 or 1, then the member list as user names joined by "+", or "absent" for a
// list never stored. Every other setting is left absent.
#pragma once

#include <string>

namespace sim {

// Stores the profile `name` names; false when it names no member profile.
bool storeMemberProfile(const std::string& name);

}  // namespace sim
