/*
 * Removes blocked messages from a handler's pending list before they go further. For each message,
 * filterPendingMessages calls decide, which checks the getters through MessageShape, reads the
 * sender, reads the content only when the member stage could use it, and leaves the verdict to
 * verdictFor. Kept messages go into a new array in their old order, and that array replaces the
 * pending list only if something was dropped.
 */
#include "Velmute/BatchFilter.hpp"

#include <optional>

#include "Velmute/BlockingStages.hpp"
#include "host/CMessageWrap.hpp"
#include "host/SyncCmdHandler.hpp"
#include "objc/Foundation.hpp"

namespace velmute {
namespace {

// Whether objects of a class answer the getters a verdict needs. Batches hold one class,
// so the answer is remembered for the last class seen.
class MessageShape {
 public:
  bool readable(id message) {
    Class c = object_getClass(message);
    // A null message has a null class, which equals the initial lastClass_, so the default answer
    // of false covers it; after another class, the null test below gives false.
    if (c != lastClass_) {
      lastClass_ = c;
      lastAnswer_ = message != nullptr && objc::classHasInstanceMethod(c, objc::sel<"m_nsFromUsr">()) &&
                    objc::classHasInstanceMethod(c, objc::sel<"m_nsContent">());
    }
    return lastAnswer_;
  }

 private:
  Class lastClass_ = nullptr;
  bool lastAnswer_ = false;
};

struct Decision {
  Verdict verdict = Verdict::Keep;
  std::string_view fromUser;
  std::optional<std::string_view> member;
};

Decision decide(id message, const BlockingSettings& settings, MessageShape& shape) {
  Decision d;
  if (!shape.readable(message)) {
    return d;
  }
  id from = host::CMessageWrap::m_nsFromUsr(message);
  // A message whose sender cannot be read as a string is kept, since the default verdict is Keep.
  if (!objc::isString(from)) {
    return d;
  }
  d.fromUser = objc::utf8View(from);
  std::optional<std::string_view> content;
  if (needsContent(settings, d.fromUser)) {
    id text = host::CMessageWrap::m_nsContent(message);
    if (objc::isString(text)) {
      content = objc::utf8View(text);
    }
  }
  d.verdict = verdictFor(settings, d.fromUser, content);
  if (d.verdict == Verdict::DroppedByMemberList) {
    // Dereferencing content is sound because verdictFor gives this verdict only when content is
    // present and names a member; that is also why the caller may dereference d.member.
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

  const objc::NSUInteger n = objc::count(pending);
  objc::StrongRef kept = objc::makeMutableArray(n);
  MessageShape shape;
  for (objc::NSUInteger i = 0; i < n; ++i) {
    id message = objc::objectAt(pending, i);
    const Decision d = decide(message, settings, shape);
    if (d.verdict == Verdict::Keep) {
      objc::append(kept.get(), message);
      ++outcome.kept;
      continue;
    }
    ++outcome.dropped;
    if (d.verdict == Verdict::DroppedByMemberList && onMemberDrop != nullptr) {
      onMemberDrop(message, d.fromUser, *d.member, settings);
    }
  }
  // A batch with no drops leaves the handler's own array in place; one with every message dropped
  // stores an empty array.
  if (outcome.dropped > 0) {
    objc::setValueForKeyPath(handler, kept.get(), key);
    outcome.rewritten = true;
  }
  return outcome;
}

}  // namespace velmute
