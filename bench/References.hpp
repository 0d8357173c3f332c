// What the batch path is measured against.
#pragma once

#include "BenchHost.hpp"
#include "objc/Runtime.hpp"

namespace bench {

// The algorithm as a plain reading of the design writes it: a mutable copy of the pending
// list, then the member, room and private stages, each building a new array with a linear
// containsObject: on the stored list and componentsSeparatedByString: on group content,
// and the result written back by key path.
void literalFilter(id handler, const Lists& lists);

// The work no filter can avoid: copy the pending list, read each message's sender chat and
// content, write the list back.
void floorPass(id handler);

// The same, also taking the text of each sender and content (their UTF8String), since
// deciding a message needs its sender's name and its member's: the floor of a filter that
// reads strings through Foundation's plain calls.
void floorReadingTextsPass(id handler);

}  // namespace bench
