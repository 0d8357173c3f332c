#include "Velmute/sync/BatchFilter.hpp"

#include <optional>
#include <string>
#include <vector>

#include "Velmute/core/BlockingStages.hpp"
#include "host/CMessageWrap.hpp"
#include "host/SyncCmdHandler.hpp"
#include "objc/Foundation.hpp"

namespace velmute {
namespace {

// Whether objects of a class answer the getters a verdict needs: the sender for every
// stage, the content only for the member stage. Batches hold one class, so the answers are
// remembered for the last class seen.
class MessageShape {
 public:
  bool readable(id message) {
    see(message);
    return hasSender_;
  }
  [[nodiscard]] bool hasContent() const { return hasContent_; }

 private:
  void see(id message) {
    Class c = object_getClass(message);
    if (c != lastClass_) {
      lastClass_ = c;
      hasSender_ = message != nullptr && objc::classHasInstanceMethod(c, objc::sel<"m_nsFromUsr">());
      hasContent_ = message != nullptr && objc::classHasInstanceMethod(c, objc::sel<"m_nsContent">());
    }
  }

  Class lastClass_ = nullptr;
  bool hasSender_ = false;
  bool hasContent_ = false;
};

struct Decision {
  Verdict verdict = Verdict::Keep;
  std::string_view fromUser;
  std::optional<std::string_view> member;
};

// Text buffers reused from one message to the next, so reading a field allocates nothing.
struct FieldBuffers {
  std::string fromUser;
  std::string content;
};

Decision decide(id message, const BlockingSettings& settings, MessageShape& shape, FieldBuffers& buffers) {
  Decision d;
  if (!shape.readable(message)) {
    return d;
  }
  id from = host::CMessageWrap::m_nsFromUsr(message);
  if (!objc::isString(from)) {
    return d;
  }
  d.fromUser = objc::utf8Into(from, buffers.fromUser);
  std::optional<std::string_view> content;
  if (shape.hasContent() && needsContent(settings, d.fromUser)) {
    id text = host::CMessageWrap::m_nsContent(message);
    if (objc::isString(text)) {
      // The member is the text before the first ':', so nothing after it is read.
      content = objc::utf8Through(text, ':', buffers.content);
    }
  }
  d.verdict = verdictFor(settings, d.fromUser, content);
  if (d.verdict == Verdict::DroppedByMemberList) {
    d.member = memberOf(*content);
  }
  return d;
}

}  // namespace

BatchOutcome filterPendingMessages(id handler, const BlockingSettings& settings, MemberDropHandler onMemberDrop) {
  BatchOutcome outcome;
  if (!anyStageActive(settings) || !objc::hasKey(handler, host::SyncCmdHandler::kPendingList)) {
    return outcome;
  }
  id key = host::SyncCmdHandler::pendingListKey();
  id pending = objc::valueForKey(handler, key);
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
  MessageShape shape;
  FieldBuffers buffers;
  for (id message : messages) {
    const Decision d = decide(message, settings, shape, buffers);
    if (d.verdict == Verdict::Keep) {
      kept.push_back(message);
      continue;
    }
    ++outcome.dropped;
    if (d.verdict == Verdict::DroppedByMemberList && onMemberDrop != nullptr) {
      onMemberDrop(message, d.fromUser, *d.member, settings);
    }
  }
  outcome.kept = kept.size();
  if (outcome.dropped > 0) {
    objc::setValueForKeyPath(handler, objc::makeMutableArray(kept).get(), key);
    outcome.rewritten = true;
  }
  return outcome;
}

}  // namespace velmute
