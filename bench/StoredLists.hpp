// The benchmark's lists stored through the store's own setters, as the screens store them,
// for as long as the object lives; afterwards the store is emptied again and the keys leave
// the bench's defaults, which the other benchmarks expect to hold nothing of ours.
#pragma once

#include <initializer_list>

#include "BenchHost.hpp"

namespace bench {

enum class ListKind { Member, Room, User };

class StoredLists {
 public:
  // Only the lists named are stored: what else the defaults hold changes what writing
  // them costs.
  StoredLists(const Lists& lists, std::initializer_list<ListKind> kinds);
  StoredLists(const StoredLists&) = delete;
  StoredLists& operator=(const StoredLists&) = delete;
  StoredLists(StoredLists&&) = delete;
  StoredLists& operator=(StoredLists&&) = delete;
  ~StoredLists();
};

}  // namespace bench
