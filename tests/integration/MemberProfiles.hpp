// Settings profiles for the contact-page tests. Every setting they do not name is left
// absent.
//   - "members-<F>-<names>": member blocking as 0 or 1, then the member list;
//   - "pages-<M><U><R>-<members>-<users>-<rooms>": member, private and room blocking, each
//     as 0 or 1, then the member, user and room lists.
// A list is user names joined by "+", or "absent" for a list never stored.
#pragma once

#include <string>

namespace sim {

// Stores the profile `name` names; false when it names no contact-page profile.
bool storeMemberProfile(const std::string& name);

}  // namespace sim
