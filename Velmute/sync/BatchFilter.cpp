#include "Velmute/sync/BatchFilter.hpp"

#include <array>
#include <string>
#include <vector>

#include "Velmute/core/BlockingStages.hpp"
#include "host/CMessageWrap.hpp"
#include "host/SyncCmdHandler.hpp"
#include "objc/Foundation.hpp"

namespace velmute {
namespace {

struct Decision {
  Verdict verdict = Verdict::Keep;
  std::string_view fromUser;
  std::string_view member;  // empty unless the member stage dropped the message
};

// Text buffers reused from one message to the next, so reading a field allocates nothing:
// a user name fits the stack one, read in one call; anything else takes the general read.
struct FieldBuffers {
  static constexpr std::size_t kShort = 127;
  static_assert((kShort + 1) % 8 == 0, "the sender is measured a word at a time");
  // Cleared once: the measure reads whole words, past the text's end within the array.
  std::array<char, kShort + 1> sender{};
  objc::Utf8Reader reader;
  std::string fromUser;
  std::string content;
};

Decision decide(host::CMessageWrap message, const StagePlan& plan, host::MessageShape& shape, FieldBuffers& buffers) {
  Decision d;
  if (!shape.readable(message)) {
    return d;
  }
  id from = shape.sender(message);
  if (!objc::isString(from)) {
    return d;
  }
  if (const auto length = buffers.reader.measuredIntoRoom(from, buffers.sender.data(), FieldBuffers::kShort)) {
    d.fromUser = {buffers.sender.data(), *length};
  } else {
    d.fromUser = objc::utf8Into(from, buffers.fromUser);
  }
  const bool group = isGroupChat(d.fromUser);
  std::string_view member;
  if (shape.hasContent() && plan.needsContent(group)) {
    id text = shape.content(message);
    if (objc::isString(text)) {
      // The member is the text before the first ':', so nothing after it is read. The text
      // read ends at its first ':', so that is its last byte when there is one: memberOf
      // without searching again.
      const std::string_view through = buffers.reader.through(text, ':', buffers.content);
      if (through.size() > 1 && through.back() == ':') {
        member = through.substr(0, through.size() - 1);
      }
    }
  }
  d.verdict = plan.verdict(d.fromUser, group, member);
  if (d.verdict == Verdict::DroppedByMemberList) {
    d.member = member;
  }
  return d;
}

}  // namespace

BatchOutcome filterPendingMessages(host::SyncCmdHandler handler, const BlockingSettings& settings,
                                   MemberDropHandler onMemberDrop) {
  BatchOutcome outcome;
  const StagePlan plan(settings);
  if (!plan.anyActive() || !handler.hasPendingList()) {
    return outcome;
  }
  id pending = handler.m_arrMsgList();
  if (!objc::isArray(pending)) {
    return outcome;
  }

  // Held for the whole pass: a notice calls into the host, which may replace the handler's
  // list and so release the one whose elements we read.
  const objc::StrongRef held = objc::StrongRef::retain(pending);
  std::vector<id> messages;
  objc::copyElements(held.get(), messages);
  std::vector<id> kept;
  kept.reserve(messages.size());
  host::MessageShape shape;
  FieldBuffers buffers;
  for (id message : messages) {
    const Decision d = decide({message}, plan, shape, buffers);
    if (d.verdict == Verdict::Keep) {
      kept.push_back(message);
      continue;
    }
    ++outcome.dropped;
    if (d.verdict == Verdict::DroppedByMemberList && onMemberDrop != nullptr) {
      onMemberDrop({message}, d.fromUser, d.member, settings);
    }
  }
  outcome.kept = kept.size();
  if (outcome.dropped > 0) {
    handler.setM_arrMsgList(objc::makeMutableArray(kept).get());
    outcome.rewritten = true;
  }
  return outcome;
}

}  // namespace velmute
