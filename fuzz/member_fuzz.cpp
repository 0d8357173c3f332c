// The member extraction and the verdict over a settings snapshot, on arbitrary user names
// and content: never crashes, and agrees with a plain linear reading of the lists.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Velmute/core/BlockingStages.hpp"

namespace {

// Aborts instead of using assert, so a failed check still stops the fuzzer on that input in a
// build with NDEBUG defined.
void require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "violated: %s\n", what);
    std::abort();
  }
}

bool holds(const std::vector<std::string>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Gives zero to six entries of up to 24 bytes. Empty and repeated entries are kept, so the list
// builder gets those too.
std::vector<std::string> names(FuzzedDataProvider& in) {
  std::vector<std::string> out(in.ConsumeIntegralInRange<std::size_t>(0, 6));
  for (std::string& name : out) {
    name = in.ConsumeRandomLengthString(24);
  }
  return out;
}

// Often one of the listed names, so the stages have something to match.
std::string nameFrom(FuzzedDataProvider& in, const std::vector<std::string>& listed) {
  // The empty test must come first: with no entries, size() - 1 would wrap round to a huge index.
  if (!listed.empty() && in.ConsumeBool()) {
    return listed[in.ConsumeIntegralInRange<std::size_t>(0, listed.size() - 1)];
  }
  return in.ConsumeRandomLengthString(24);
}

void checkMemberOf(std::string_view content) {
  const std::optional<std::string_view> member = velmute::memberOf(content);
  const std::size_t colon = content.find(':');
  // "ab" and ":ab" have no member, while "a:b" has the member "a".
  if (!member) {
    require(colon == std::string_view::npos || colon == 0, "a member before a colon was missed");
    return;
  }
  require(!member->empty(), "an empty member");
  // Compares addresses, not text: the result has to be a view into the content, so an equal string
  // stored elsewhere fails.
  require(member->data() == content.data(), "the member is not where the content starts");
  require(member->size() == colon, "the member does not end at the first colon");
}

}  // namespace

// Every choice is drawn from the input in sequence, so adding or moving a draw changes what saved
// inputs mean.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  // The switches are drawn apart from the lists, so a stage may be on with an empty list or off
  // with a full one.
  const bool memberOn = in.ConsumeBool();
  const bool roomOn = in.ConsumeBool();
  const bool userOn = in.ConsumeBool();
  const std::vector<std::string> members = names(in);
  const std::vector<std::string> rooms = names(in);
  const std::vector<std::string> users = names(in);

  velmute::BlockingSettings settings;
  settings.memberStageOn = memberOn;
  settings.roomStageOn = roomOn;
  settings.privateStageOn = userOn;
  settings.memberList = velmute::makeUserNameList(members);
  settings.roomList = velmute::makeUserNameList(rooms);
  settings.userList = velmute::makeUserNameList(users);

  std::string fromUser = nameFrom(in, in.ConsumeBool() ? rooms : users);
  // The suffix goes on after the name is picked, so a listed "ab" becomes "ab@chatroom" and then
  // matches only if that longer name is listed too.
  if (in.ConsumeBool()) {
    fromUser += "@chatroom";
  }
  std::optional<std::string> content;
  if (in.ConsumeBool()) {
    content = in.ConsumeBool() ? nameFrom(in, members) + ":" + in.ConsumeRandomLengthString(32)
                               : in.ConsumeRandomLengthString(48);
  }

  if (content) {
    checkMemberOf(*content);
  }
  // Stays empty when there is no content, which differs from content of zero length. It points
  // into `content`, which must not change from here on.
  std::optional<std::string_view> contentView;
  if (content) {
    contentView = *content;
  }
  // As the batch asks it: the content handed over only when asked for.
  const velmute::StagePlan plan(settings);
  bool contentRead = false;
  const velmute::Decision decision = plan.decide(fromUser, [&] {
    contentRead = true;
    return contentView ? velmute::memberOf(*contentView) : std::nullopt;
  });
  const velmute::Verdict verdict = decision.verdict;

  const bool group = std::string_view(fromUser).ends_with("@chatroom");
  require(velmute::isGroupChat(fromUser) == group, "group chats are the names ending in @chatroom");
  require(contentRead == (memberOn && !members.empty() && group),
          "content is read exactly when the member stage can drop a group message");
  const std::optional<std::string_view> member = content ? velmute::memberOf(*content) : std::nullopt;
  // The order of the branches decides when several lists match: "g@chatroom" in the room list with
  // "bob:hi" from a listed bob expects the room verdict.
  velmute::Verdict expected = velmute::Verdict::Keep;
  if (roomOn && holds(rooms, fromUser)) {
    expected = velmute::Verdict::DroppedByRoomList;
  } else if (memberOn && group && member && holds(members, *member)) {
    expected = velmute::Verdict::DroppedByMemberList;
  } else if (userOn && holds(users, fromUser)) {
    expected = velmute::Verdict::DroppedByUserList;
  }
  require(verdict == expected, "the verdict disagrees with the lists");
  // Reading *member relies on the check above: a member verdict equal to the expected one means a
  // member was found.
  require(decision.member == (verdict == velmute::Verdict::DroppedByMemberList ? *member : std::string_view{}),
          "a member drop names its member, and only a member drop names one");
  require(plan.anyActive() || verdict == velmute::Verdict::Keep, "a message was dropped with no stage active");
  return 0;
}
