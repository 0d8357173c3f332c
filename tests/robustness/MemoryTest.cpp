// Many realistic batches through the hooked entry point, with notices on: the library must
// keep nothing per batch. LeakSanitizer cannot tell us about Objective-C objects (they are
// allocated inside the runtime, whose allocations tests/lsan.supp suppresses), so the live
// instance counts GNUstep keeps are compared instead, and resident memory is checked too.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "Velmute/settings/VelmuteConfig.hpp"
#include "integration/SimHost.hpp"
#include "objc/AutoreleasePool.hpp"
#include "robustness/Scale.hpp"
#include "support/Foundation.hpp"

// GNUstep's per-class instance counts (Foundation/NSDebug.h, an Objective-C header).
extern "C" {
BOOL GSDebugAllocationActive(BOOL active);
int GSDebugAllocationCount(Class cls);
Class* GSDebugAllocationClassList();
}

namespace {

constexpr long kStoreReset = 1000;  // the host's own store is emptied this often

long residentKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) {
      return std::stol(line.substr(6));
    }
  }
  return -1;
}

// Live instances of every class GNUstep has seen allocated since counting began.
long liveObjects() {
  long live = 0;
  for (Class* c = GSDebugAllocationClassList(); c != nullptr && *c != nullptr; ++c) {
    live += GSDebugAllocationCount(*c);
  }
  return live;
}

struct Texts {
  std::vector<objc::StrongRef> from;
  std::vector<objc::StrongRef> content;
  std::size_t kept = 0;
  std::size_t dropped = 0;
  std::size_t notices = 0;
};

// Sixteen messages: one from a blocked group, one from a blocked person, a blocked member
// with a contact and one without (two notices), and twelve that reach the host.
Texts batchTexts() {
  const objc::AutoreleasePool pool;
  Texts t;
  auto add = [&t](const std::string& from, const std::string& content) {
    t.from.push_back(objc::StrongRef::retain(objc::makeString(from)));
    t.content.push_back(objc::StrongRef::retain(objc::makeString(content)));
  };
  add("noisy@chatroom", "carol:anyone?");
  add("ex", "miss you");
  add("team@chatroom", "spammer:buy now");
  add("team@chatroom", "wxid_stranger:click here");
  t.dropped = 4;
  t.notices = 2;
  for (int i = 0; i < 12; ++i) {
    add(i % 3 == 0 ? "alice" : "team@chatroom",
        i % 3 == 0 ? "see you at " + std::to_string(i) : "bob:msg " + std::to_string(i));
  }
  t.kept = 12;
  return t;
}

TEST(Memory, ManyBatchesWithNoticesKeepNothingBehind) {
  const objc::AutoreleasePool pool;
  auto& config = velmute::VelmuteConfig::sharedConfig();
  config.setMemberStageOn(true);
  config.setRoomStageOn(true);
  config.setPrivateStageOn(true);
  config.setNoticesOn(true);
  config.setMemberList(testing_support::stringArray({"spammer", "wxid_stranger"}));
  config.setRoomList(testing_support::stringArray({"noisy@chatroom"}));
  config.setUserList(testing_support::stringArray({"ex"}));
  sim::addContact("spammer", "Spam King");
  sim::resetMessages();
  const Texts texts = batchTexts();
  objc::StrongRef prefix = objc::StrongRef::retain(objc::makeString("Stranger: "));
  objc::StrongRef handler = sim::newSyncHandler();
  id store = sim::messageManager();

  const long batches = robustness::counts.batches;
  const long warmUp = batches / 10;
  long liveAfterWarmUp = 0;
  long residentAfterWarmUp = 0;
  long wrong = 0;
  for (long b = 0; b < batches; ++b) {
    if (b % kStoreReset == 0 || b == warmUp) {
      const objc::AutoreleasePool resetPool;
      sim::resetMessages();
    }
    if (b == warmUp) {
      GSDebugAllocationActive(YES);
      liveAfterWarmUp = liveObjects();
      residentAfterWarmUp = residentKiB();
    }
    const objc::AutoreleasePool batchPool;
    const auto addedBefore = objc::send<objc::NSUInteger>(store, objc::sel<"sim_addMsgCount">());
    const auto noticesBefore = objc::send<objc::NSUInteger>(store, objc::sel<"sim_addLocalMsgCount">());
    std::vector<id> messages;
    for (std::size_t i = 0; i < texts.from.size(); ++i) {
      id m =
          objc::send<id>(objc::cls<"CMessageWrap">(), objc::sel<"sim_messageFrom:content:type:time:">(),
                         texts.from[i].get(), texts.content[i].get(), 1U, static_cast<std::uint32_t>(1735629300 + b));
      if (i == 3) {
        objc::send(m, objc::sel<"setM_nsPushPrefix:">(), prefix.get());
      }
      messages.push_back(m);
    }
    sim::setPending(handler.get(), sim::arrayOf(messages));
    (void)sim::runEntryPoint(handler.get(), b % 2 == 0 ? "BatchAddMsg:ShowPush:" : "HandleBatch:ShowPush:", true, true);
    const auto added = objc::send<objc::NSUInteger>(store, objc::sel<"sim_addMsgCount">()) - addedBefore;
    const auto posted = objc::send<objc::NSUInteger>(store, objc::sel<"sim_addLocalMsgCount">()) - noticesBefore;
    wrong += (added == texts.kept && posted == texts.notices) ? 0 : 1;
  }
  // Same point of the store's cycle as at the warm-up mark: it holds the same batches.
  {
    const objc::AutoreleasePool resetPool;
    sim::resetMessages();
  }
  const long liveAtEnd = liveObjects();
  const long residentAtEnd = residentKiB();
  GSDebugAllocationActive(NO);

  EXPECT_EQ(wrong, 0) << "batches whose kept messages or notices were not as expected";
  // Counted from the warm-up mark with the store emptied at both ends: whatever is still
  // alive at the end was left behind by the batches in between.
  EXPECT_LE(liveAtEnd, liveAfterWarmUp + 0) << "live Objective-C objects grew over " << batches - warmUp << " batches";
  // Resident memory: one object of 32 bytes kept per batch would be 2.8 MiB over the
  // 90,000 batches after warm-up (more with the sanitizer's redzones); allocator caches
  // and the sanitizer's quarantine (bounded by quarantine_size_mb in the test's
  // environment) account for the rest of the slack.
  constexpr long kSlackKiB = 2048;
  EXPECT_LE(residentAtEnd, residentAfterWarmUp + kSlackKiB)
      << "resident memory went from " << residentAfterWarmUp << " KiB to " << residentAtEnd << " KiB";
  std::printf("resident %ld KiB after warm-up, %ld KiB at the end; live objects %ld -> %ld\n", residentAfterWarmUp,
              residentAtEnd, liveAfterWarmUp, liveAtEnd);
}

}  // namespace
