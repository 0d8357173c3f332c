// The same batch under the "off" and "tipsoff" profiles (see IntegrationMain).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "integration/SimHost.hpp"
#include "objc/AutoreleasePool.hpp"

namespace {

// One message for each way to be dropped, and one that passes: a blocked room, a blocked user, a
// blocked member in another group, and bob in that same group. Both tests share these fields,
// while the message objects are made anew for each delivery.
const std::vector<sim::MessageFields>& mixedBatch() {
  static const std::vector<sim::MessageFields> batch{{sim::kBlockedRoom, "a:1"},
                                                     {sim::kBlockedUser, "2"},
                                                     {sim::kOtherGroup, "spammer:3"},
                                                     {sim::kOtherGroup, "bob:4"}};
  return batch;
}

// Opens no autorelease pool of its own; both tests open one before they call it. The messages are
// set as pending before the entry point runs, as that is the batch it is to handle.
void deliverMixedBatch() {
  std::vector<id> messages;
  for (const auto& s : mixedBatch()) {
    messages.push_back(sim::message(s));
  }
  objc::StrongRef handler = sim::newSyncHandler();
  sim::setPending(handler.get(), sim::arrayOf(messages));
  (void)sim::runEntryPoint(handler.get(), "HandleBatch:ShowPush:", false, false);
}

TEST(SwitchesOff, TheBatchReachesTheHostUnchangedAndNothingIsPosted) {
  const objc::AutoreleasePool pool;
  sim::resetMessages();
  deliverMixedBatch();
  EXPECT_EQ(sim::received(sim::kBlockedRoom), (std::vector<std::string>{"a:1"}));
  EXPECT_EQ(sim::received(sim::kBlockedUser), (std::vector<std::string>{"2"}));
  // Both messages of the group arrive, and in the order they were sent.
  EXPECT_EQ(sim::received(sim::kOtherGroup), (std::vector<std::string>{"spammer:3", "bob:4"}));
  EXPECT_EQ(objc::send<objc::NSUInteger>(sim::messageManager(), objc::sel<"sim_addLocalMsgCount">()), 0U);
}

TEST(RemindersOff, DroppedMemberMessagesLeaveNothingInTheChat) {
  const objc::AutoreleasePool pool;
  sim::resetMessages();
  deliverMixedBatch();
  // Only the member's message is missing from the group, so blocking still works with reminders
  // off. The zero count at the end then shows that the drop added no local message in its place.
  EXPECT_EQ(sim::received(sim::kOtherGroup), (std::vector<std::string>{"bob:4"}));
  EXPECT_TRUE(sim::received(sim::kBlockedRoom).empty());
  EXPECT_TRUE(sim::received(sim::kBlockedUser).empty());
  EXPECT_EQ(objc::send<objc::NSUInteger>(sim::messageManager(), objc::sel<"sim_addLocalMsgCount">()), 0U);
}

}  // namespace
