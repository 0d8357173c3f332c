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

// The cheapest correct read of what a verdict needs, and no verdict: take the pending list's
// elements (no copy of the list), read each sender as CheapestNameReader does and, for a
// group message, its text's units up to the ':' that ends its member; write the list back
// as a new array. Each getter and string method is looked up once per class. Nothing
// cheaper reads every name right: the sender's length is what tells a NUL inside it from
// the end, and a group message names its member only through that ':'.
void cheapestReadFloorPass(id handler);

}  // namespace bench
