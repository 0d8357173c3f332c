// The batch replacement, the literal algorithm and the cheapest-read floor on the same sync batches, each
// timed as PassTimer.hpp says.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

#include "BenchHost.hpp"
#include "Figures.hpp"
#include "PassTimer.hpp"
#include "References.hpp"
#include "Velmute/sync/BatchFilter.hpp"
#include "Velmute/sync/BlockNotice.hpp"

namespace bench {
namespace {

void runPass(benchmark::State& state, std::size_t messages, const Lists& lists, const Pass& pass, bool filters) {
  const Batch batch = makeBatch(messages, lists);
  timeBatchPass(state, batch.messages.get(), messages, filters ? batch.kept : messages, pass);
}

void add(const std::string& name, std::size_t messages, std::size_t entries, Pass (*make)(const Lists&), bool filters) {
  benchmark::RegisterBenchmark(name.c_str(),
                               [=](benchmark::State& state) {
                                 const Lists& lists = listsOf(entries);
                                 runPass(state, messages, lists, make(lists), filters);
                               })
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
}

Pass libraryPass(const Lists& lists) {
  auto settings = std::make_shared<const velmute::BlockingSettings>(settingsFor(lists, false));
  return
      [settings](id handler) { (void)velmute::filterPendingMessages({handler}, *settings, &velmute::postBlockNotice); };
}

// As libraryPass, with 1,000 entries of each list given a deadline still ahead: the first
// 1,000 names the batch picks (makeBatch), so every hit is on a timed entry, the dearest case.
Pass timedLibraryPass(const Lists& lists) {
  velmute::BlockingSettings s = settingsFor(lists, false);
  velmute::BlockExpiry expiry;
  constexpr std::size_t kTimed = 1000;
  constexpr velmute::Deadline kAhead = velmute::Deadline{1} << 40;  // far beyond any clock
  const std::size_t entries = lists.members.size();
  std::vector<velmute::ExpiryList::Entry> rooms;
  std::vector<velmute::ExpiryList::Entry> users;
  std::vector<velmute::ExpiryList::Entry> members;
  for (std::size_t i = 0; i < kTimed && i < entries; ++i) {
    const std::size_t pick = (i * kPickStride) % entries;
    rooms.emplace_back(lists.rooms[pick], kAhead);
    users.emplace_back(lists.users[pick], kAhead);
    members.emplace_back(lists.members[pick], kAhead);
  }
  expiry.of(velmute::ExpiryKind::Rooms) = velmute::ExpiryList(std::move(rooms));
  expiry.of(velmute::ExpiryKind::Users) = velmute::ExpiryList(std::move(users));
  expiry.of(velmute::ExpiryKind::Members) = velmute::ExpiryList(std::move(members));
  s.expiry = std::make_shared<const velmute::BlockExpiry>(std::move(expiry));
  auto settings = std::make_shared<const velmute::BlockingSettings>(std::move(s));
  return
      [settings](id handler) { (void)velmute::filterPendingMessages({handler}, *settings, &velmute::postBlockNotice); };
}

Pass literalPass(const Lists& lists) {
  return [&lists](id handler) { literalFilter(handler, lists); };
}

Pass cheapestReadFloor(const Lists& /*lists*/) {
  return [](id handler) { cheapestReadFloorPass(handler); };
}

}  // namespace

std::string batchName(const char* pass, std::size_t messages, std::size_t entries) {
  return std::string("batch/") + pass + "/messages:" + std::to_string(messages) + "/entries:" + std::to_string(entries);
}

void registerBatchBenchmarks() {
  for (const std::size_t entries : {10U, 1000U, 10000U, 100000U}) {
    add(batchName("library", 1000, entries), 1000, entries, &libraryPass, true);
  }
  for (const std::size_t messages : {10U, 10000U}) {
    add(batchName("library", messages, 1000), messages, 1000, &libraryPass, true);
  }
  add(batchName("library-timed", 1000, 100000), 1000, 100000, &timedLibraryPass, true);
  // The literal algorithm's cost grows with the lists; 100,000 entries would take seconds
  // per batch and adds nothing to the comparison.
  for (const std::size_t entries : {10U, 1000U, 10000U}) {
    add(batchName("literal", 1000, entries), 1000, entries, &literalPass, true);
  }
  // Batches name entries of their lists, so each list size has its own.
  for (const std::size_t entries : {10U, 1000U, 10000U, 100000U}) {
    add(batchName("floor-cheapest-read", 1000, entries), 1000, entries, &cheapestReadFloor, false);
  }
  for (const std::size_t messages : {10U, 10000U}) {
    add(batchName("floor-cheapest-read", messages, 1000), messages, 1000, &cheapestReadFloor, false);
  }
}

}  // namespace bench
