// A row the library adds to a section the host made (the settings page's entry, a contact
// page's switches), added once with nothing remembered: each is marked as ours by its
// class, VelmuteHostRow, a subclass of the host's row class that adds no state, so the
// section itself says whether a row of ours is there. A host that rebuilds its sections
// hands back new ones without; one that keeps them still holds the rows from last time.
#pragma once

#include "host/TableViews.hpp"
#include "objc/Runtime.hpp"

namespace velmute {

// Whether `section` holds a row of ours. False where the section does not list its rows:
// the host is then taken to rebuild its sections, as the page's own contract says.
[[nodiscard]] bool holdsRowOfOurs(host::WCTableViewSectionManager section);

// Appends `row`, made by the host's row factory, to `section`, marked as ours. A row of
// another class than the host's plain row is added unmarked.
void addRowOfOurs(host::WCTableViewSectionManager section, id row);

}  // namespace velmute
