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

// The fields a verdict reads, read the plain way: copy the pending list, convert each
// sender to UTF-8 (getCString:maxLength:encoding: into a stack buffer) and, for a group
// message, take the first 64 characters of its content (getCharacters:range:), where the
// member's name is; write the list back. The library reads a sender kept as bytes more
// cheaply than this, by copying its bytes out as they are.
void verdictFieldsFloorPass(id handler);

}  // namespace bench
