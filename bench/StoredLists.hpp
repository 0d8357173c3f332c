// The benchmark's lists stored through the store's own setters, as the screens store them,
// for as long as the object lives; afterwards the store is emptied again and the keys leave
// the bench's defaults, which the other benchmarks expect to hold nothing of ours.
#pragma once

#include "BenchHost.hpp"

namespace bench {

class StoredLists {
 public:
  explicit StoredLists(const Lists& lists);
  StoredLists(const StoredLists&) = delete;
  StoredLists& operator=(const StoredLists&) = delete;
  StoredLists(StoredLists&&) = delete;
  StoredLists& operator=(StoredLists&&) = delete;
  ~StoredLists();
};

}  // namespace bench
