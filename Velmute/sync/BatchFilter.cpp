#include "Velmute/sync/BatchFilter.hpp"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Velmute/core/BlockingStages.hpp"
#include "Velmute/counts/ProcessDropCounts.hpp"
#include "Velmute/failopen/FailOpen.hpp"
#include "host/CMessageWrap.hpp"
#include "host/SyncCmdHandler.hpp"
#include "objc/Foundation.hpp"

namespace velmute {
namespace {

// What a notice's failure is logged under: posting it is the host's call that may refuse.
constexpr std::string_view kNoticeEntryPoint = "-[CMessageMgr AddLocalMsg:MsgWrap:] (a block notice)";

// Text buffers reused from one message to the next, so reading a field allocates nothing:
// a user name fits the stack ones, read in one call; anything else takes the general read.
struct FieldBuffers {
  static constexpr std::size_t kShort = 127;
  std::array<char, kShort + 1> sender{};  // one byte spare: GNUstep may write one past maxLength
  std::array<char, objc::Utf8Reader::kBeforeUnits> member{};
  objc::Utf8Reader reader;
  std::string fromUser;
  std::string content;
};

// The sender written into the stack buffer and measured whole; nullopt when it does not
// fit, or does not convert the cheap way.
std::optional<std::size_t> senderIntoRoom(id from, FieldBuffers& buffers) {
  const std::size_t length = buffers.reader.lengthIntoRoom(from, buffers.sender.data(), FieldBuffers::kShort);
  return length == objc::Utf8Reader::kNotMeasured ? std::nullopt : std::optional<std::size_t>(length);
}

// The sender's user name; nullopt where the message has none that can be read (no getter,
// not a string, no UTF-8 form): such a message is kept.
std::optional<std::string_view> senderOf(host::CMessageWrap message, host::MessageShape& shape, FieldBuffers& buffers) {
  if (!shape.readable(message)) {
    return std::nullopt;
  }
  id from = shape.sender(message);
  if (const auto length = senderIntoRoom(from, buffers)) {
    return std::string_view(buffers.sender.data(), *length);
  }
  // Only a sender the cheap read refused is asked its kind.
  if (!objc::isString(from)) {
    return std::nullopt;
  }
  return objc::utf8Into(from, buffers.fromUser);
}

// The member of a group message (its text before the first ':'; nothing after it is read),
// or nullopt where it names none or has none that can be read.
std::optional<std::string_view> memberOfMessage(host::CMessageWrap message, const host::MessageShape& shape,
                                                FieldBuffers& buffers) {
  if (!shape.hasContent()) {
    return std::nullopt;
  }
  id text = shape.content(message);
  const std::size_t length = buffers.reader.lengthBefore(text, ':', buffers.member.data(), buffers.member.size());
  if (length != objc::Utf8Reader::kNotMeasured) {
    return length == 0 ? std::nullopt
                       : std::optional<std::string_view>(std::string_view(buffers.member.data(), length));
  }
  if (!objc::isString(text)) {
    return std::nullopt;
  }
  const std::optional<std::string_view> content = buffers.reader.through(text, ':', buffers.content);
  return content ? memberOf(*content) : std::nullopt;
}

// The whole text of a text message, or nullopt for any other type and where it has none
// that can be read.
std::optional<std::string_view> textOf(host::CMessageWrap message, const host::MessageShape& shape,
                                       FieldBuffers& buffers) {
  if (!shape.hasContent() || !shape.isText(message)) {
    return std::nullopt;
  }
  id text = shape.content(message);
  if (!objc::isString(text)) {
    return std::nullopt;
  }
  // The whole text, U+0000 included.
  return buffers.reader.through(text, '\0', buffers.content);
}

// The decision for one message from `fromUser`; its views are into `buffers`, valid until
// the next message.
Decision decide(host::CMessageWrap message, std::string_view fromUser, const StagePlan& plan,
                const host::MessageShape& shape, FieldBuffers& buffers) {
  return plan.decide(
      fromUser, [&] { return memberOfMessage(message, shape, buffers); },
      [&] { return textOf(message, shape, buffers); });
}

// The group messages the member or the keyword stage dropped, each with its group chat and
// member copied out of the reused buffers (into one text, so a batch allocates for them
// once or twice), for their notices.
class MemberDrops {
 public:
  void add(id message, std::string_view group, std::string_view member) {
    drops_.push_back({message, names_.size(), group.size(), member.size()});
    names_.append(group).append(member);
  }
  template <class Fn>
  void forEach(Fn&& fn) const {
    const std::string_view names(names_);
    for (const Drop& d : drops_) {
      fn(d.message, names.substr(d.at, d.groupSize), names.substr(d.at + d.groupSize, d.memberSize));
    }
  }

 private:
  struct Drop {
    id message;
    std::size_t at;
    std::size_t groupSize;
    std::size_t memberSize;
  };
  std::vector<Drop> drops_;
  std::string names_;
};

}  // namespace

void filterPendingMessages(host::SyncCmdHandler handler, const BlockingSettings& settings,
                           MemberDropHandler onMemberDrop) {
  const StagePlan plan(settings);
  if (!plan.anyActive() || !handler.hasPendingList()) {
    return;
  }
  id pending = handler.m_arrMsgList();
  if (!objc::isArray(pending)) {
    return;
  }

  // Held for the whole pass: a notice calls into the host, which may replace the handler's
  // list and so release the one whose elements we read.
  const objc::StrongRef held = objc::StrongRef::retain(pending);
  std::vector<id> messages;
  objc::copyElements(held.get(), messages);
  std::vector<id> kept;
  kept.reserve(messages.size());
  MemberDrops memberDrops;
  host::MessageShape shape;
  FieldBuffers buffers;
  DropCounts drops;
  // Every verdict first, then the list written back, then the notices: a fault before the
  // write-back leaves the host's list as it came with no notice posted, and a notice that
  // fails after it is skipped alone, so no notice stands for a message the host then gets.
  for (id message : messages) {
    // A message whose sender cannot be read is kept.
    const std::optional<std::string_view> fromUser = senderOf({message}, shape, buffers);
    const Decision d = fromUser ? decide({message}, *fromUser, plan, shape, buffers) : Decision{};
    if (d.verdict == Verdict::Keep) {
      kept.push_back(message);
      continue;
    }
    drops.add(d.verdict);
    if (!d.member.empty() && onMemberDrop != nullptr) {
      memberDrops.add(message, *fromUser, d.member);
    }
  }
  if (kept.size() < messages.size()) {
    handler.setM_arrMsgList(objc::makeMutableArray(kept).get());
    // Counted once the host has the filtered list: a batch that fails before passes whole.
    addDrops(drops);
  }
  memberDrops.forEach([&](id message, std::string_view group, std::string_view member) {
    (void)failOpen(kNoticeEntryPoint, [&] { onMemberDrop({message}, group, member, settings); });
  });
}

}  // namespace velmute
