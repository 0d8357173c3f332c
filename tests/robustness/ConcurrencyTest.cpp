// Lists replaced while sync threads run batches through the hooked entry points: every
// batch must be filtered by one consistent snapshot of the settings.
//
// Generation g of each list holds, for each bit i of g, the name "<list>1_<i>" when the bit
// is set and "<list>0_<i>" when it is clear, plus fillers no message uses. Every batch
// carries a probe message for each of those names, so what a batch dropped spells out the
// generation of each list it saw, and a torn list shows up as a bit dropped both ways or
// neither. The setter replaces member, room and user list in turn, so after k replacements
// the lists are at generations ((k+2)/3, (k+1)/3, k/3): any other triple means a batch mixed
// instants.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Velmute/settings/VelmuteConfig.hpp"
#include "integration/SimHost.hpp"
#include "objc/AutoreleasePool.hpp"
#include "robustness/Scale.hpp"

namespace {

constexpr int kBits = 14;
constexpr int kFillers = 8;
constexpr int kBatchThreads = 4;
constexpr std::size_t kBatchSize = 100;

enum ListKind : std::size_t { kMember, kRoom, kUser, kListKinds };

std::string listEntry(ListKind kind, int bit, bool set) {
  static constexpr std::array<const char*, kListKinds> prefix{"m", "r", "u"};
  std::string name = std::string(prefix[kind]) + (set ? "1_" : "0_") + std::to_string(bit);
  return kind == kRoom ? name + "@chatroom" : name;
}

// A fresh array for generation `g` of a list.
id listFor(ListKind kind, long g) {
  objc::StrongRef array = objc::makeMutableArray(kBits + kFillers);
  for (int bit = 0; bit < kBits; ++bit) {
    objc::append(array.get(), objc::makeString(listEntry(kind, bit, ((g >> bit) & 1) != 0)));
  }
  for (int j = 0; j < kFillers; ++j) {
    objc::append(array.get(), objc::makeString("fill" + std::to_string(g) + "_" + std::to_string(j) +
                                               (kind == kRoom ? "@chatroom" : "")));
  }
  return array.autorelease();
}

void storeGeneration(velmute::VelmuteConfig& config, ListKind kind, long g) {
  const objc::AutoreleasePool pool;
  switch (kind) {
    case kMember:
      config.setMemberList(listFor(kind, g));
      break;
    case kRoom:
      config.setRoomList(listFor(kind, g));
      break;
    default:
      config.setUserList(listFor(kind, g));
      break;
  }
}

struct Probe {
  objc::StrongRef message;
  ListKind kind = kListKinds;  // kListKinds: no list ever blocks it
  int bit = 0;
  bool set = false;
};

// One thread's batch: a probe for every name any generation can hold, and messages from
// people and chats that no list blocks, some of them sharing names with list entries.
std::vector<Probe> makeBatch(int thread) {
  const objc::AutoreleasePool pool;
  const std::string group = "probe" + std::to_string(thread) + "@chatroom";
  std::vector<Probe> batch;
  auto add = [&](const std::string& from, const std::string& content, ListKind kind, int bit, bool set) {
    batch.push_back({objc::StrongRef::retain(sim::message({from, content})), kind, bit, set});
  };
  for (int bit = 0; bit < kBits; ++bit) {
    for (const bool set : {false, true}) {
      add(group, listEntry(kMember, bit, set) + ":hello", kMember, bit, set);
      add(listEntry(kRoom, bit, set), "bob:hello", kRoom, bit, set);
      add(listEntry(kUser, bit, set), "hello", kUser, bit, set);
    }
  }
  for (std::size_t i = 0; batch.size() < kBatchSize; ++i) {
    const int bit = static_cast<int>(i % kBits);
    switch (i % 4) {
      case 0:  // a blocked member speaking privately
        add(listEntry(kMember, bit, true), "hi", kListKinds, 0, false);
        break;
      case 1:  // a blocked private contact speaking in a group
        add(group, listEntry(kUser, bit, true) + ":hi", kListKinds, 0, false);
        break;
      case 2:
        add("alice", "hi " + std::to_string(i), kListKinds, 0, false);
        break;
      default:
        add("team@chatroom", "carol:" + std::to_string(i), kListKinds, 0, false);
        break;
    }
  }
  return batch;
}

// What one batch shows: the generation of each list, or why it shows none.
struct Reading {
  std::array<long, kListKinds> generation{};
  std::string fault;
};

Reading read(const std::vector<Probe>& batch, id handedOn) {
  Reading r;
  const objc::NSUInteger n = objc::count(handedOn);
  objc::NSUInteger next = 0;
  std::vector<bool> dropped(batch.size());
  for (std::size_t i = 0; i < batch.size(); ++i) {
    const bool kept = next < n && objc::objectAt(handedOn, next) == batch[i].message.get();
    dropped[i] = !kept;
    next += kept ? 1 : 0;
  }
  if (next != n) {
    r.fault = "the host was handed messages out of order or not from the batch";
    return r;
  }
  for (std::size_t i = 0; i < batch.size(); ++i) {
    if (batch[i].kind == kListKinds && dropped[i]) {
      r.fault = "dropped a message no list blocks";
      return r;
    }
    if (batch[i].kind != kListKinds && batch[i].set && dropped[i]) {
      r.generation[batch[i].kind] |= 1L << batch[i].bit;
    }
  }
  for (std::size_t i = 0; i < batch.size(); ++i) {
    const Probe& p = batch[i];
    if (p.kind != kListKinds && dropped[i] != (((r.generation[p.kind] >> p.bit) & 1) == (p.set ? 1 : 0))) {
      r.fault = "a list seen torn: bit " + std::to_string(p.bit) + " of list " + std::to_string(p.kind);
      return r;
    }
  }
  return r;
}

struct ThreadReport {
  long batches = 0;
  long faults = 0;
  std::string firstFault;
  std::set<long> snapshots;
};

TEST(Concurrency, EveryBatchIsFilteredByOneSnapshotWhileTheListsAreReplaced) {
  const objc::AutoreleasePool pool;
  auto& config = velmute::VelmuteConfig::sharedConfig();
  config.setMemberStageOn(true);
  config.setRoomStageOn(true);
  config.setPrivateStageOn(true);
  config.setNoticesOn(false);
  for (const ListKind kind : {kMember, kRoom, kUser}) {
    storeGeneration(config, kind, 0);
  }
  sim::resetMessages();

  const long generations = std::min(robustness::counts.generations, (1L << kBits) - 1);
  const long batchesPerThread =
      std::max(1L, robustness::counts.messages / static_cast<long>(kBatchSize * kBatchThreads));
  std::atomic<long> published{0};  // replacements finished; the store may be one ahead
  std::atomic<int> ready{0};
  auto startTogether = [&ready] {
    ready.fetch_add(1);
    while (ready.load() < kBatchThreads + 1) {
      std::this_thread::yield();
    }
  };

  std::thread setter([&] {
    startTogether();
    for (long g = 1; g <= generations; ++g) {
      for (const ListKind kind : {kMember, kRoom, kUser}) {
        storeGeneration(config, kind, g);
        published.fetch_add(1);
      }
    }
  });

  std::vector<ThreadReport> reports(kBatchThreads);
  std::vector<std::thread> workers;
  for (int t = 0; t < kBatchThreads; ++t) {
    workers.emplace_back([&, t] {
      const objc::AutoreleasePool threadPool;
      const std::vector<Probe> batch = makeBatch(t);
      std::vector<id> objects;
      for (const Probe& p : batch) {
        objects.push_back(p.message.get());
      }
      objc::StrongRef handler = sim::newSyncHandler();
      ThreadReport& report = reports[static_cast<std::size_t>(t)];
      long last = 0;
      startTogether();
      for (long b = 0; b < batchesPerThread; ++b) {
        const objc::AutoreleasePool batchPool;
        sim::setPending(handler.get(), sim::arrayOf(objects));
        const long before = published.load();
        const bool entryResult = sim::runEntryPoint(
            handler.get(), b % 2 == 0 ? "BatchAddMsg:ShowPush:" : "HandleBatch:ShowPush:", true, false);
        const long after = published.load();
        Reading r = read(batch, objc::send<id>(handler.get(), objc::sel<"sim_lastBatch">()));
        const auto& [m, room, u] = r.generation;
        const long k = m + room + u;
        if (r.fault.empty() && !entryResult) {
          r.fault = "the host's result was lost";
        } else if (r.fault.empty() && !(m >= room && room >= u && m - u <= 1)) {
          r.fault = "lists from different instants: " + std::to_string(m) + "/" + std::to_string(room) + "/" +
                    std::to_string(u);
        } else if (r.fault.empty() && (k < before || k > after + 1 || k < last)) {
          r.fault = "a snapshot older than one already published: " + std::to_string(k) + " outside [" +
                    std::to_string(std::max(before, last)) + ", " + std::to_string(after + 1) + "]";
        }
        ++report.batches;
        if (!r.fault.empty()) {
          report.faults += 1;
          if (report.firstFault.empty()) {
            report.firstFault = "batch " + std::to_string(b) + ": " + r.fault;
          }
          continue;
        }
        last = k;
        report.snapshots.insert(k);
      }
    });
  }
  for (std::thread& w : workers) {
    w.join();
  }
  setter.join();

  std::set<long> seen;
  for (const ThreadReport& r : reports) {
    EXPECT_EQ(r.batches, batchesPerThread);
    EXPECT_EQ(r.faults, 0) << r.firstFault;
    seen.insert(r.snapshots.begin(), r.snapshots.end());
  }
  EXPECT_EQ(published.load(), generations * 3);
  // How much the run overlapped the setter, for whoever reads the log.
  std::printf("%zu distinct snapshots seen across %ld batches\n", seen.size(), batchesPerThread * kBatchThreads);
  sim::resetMessages();
}

}  // namespace
