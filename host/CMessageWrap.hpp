// The host's message record.
#pragma once

#include <cstdint>

#include "host/MessageTypes.hpp"
#include "objc/Names.hpp"
#include "objc/Send.hpp"
#include "objc/StrongRef.hpp"

namespace host {

// A handle on one message: the object itself, borrowed.
struct CMessageWrap {
  id raw = nullptr;

  [[nodiscard]] static Class klass() noexcept { return objc::cls<"CMessageWrap">(); }

  // Object fields come back as the host stored them; callers check their kind.
  [[nodiscard]] id m_nsFromUsr() const { return objc::send<id>(raw, objc::sel<"m_nsFromUsr">()); }
  [[nodiscard]] id m_nsContent() const { return objc::send<id>(raw, objc::sel<"m_nsContent">()); }
  // The fields a notice reads yield nil or zero where the host's class lacks them.
  [[nodiscard]] id m_nsPushPrefix() const { return objc::sendIfResponds<id>(raw, objc::sel<"m_nsPushPrefix">()); }
  [[nodiscard]] std::uint32_t m_uiMessageType() const {
    return objc::sendIfResponds<std::uint32_t>(raw, objc::sel<"m_uiMessageType">());
  }
  [[nodiscard]] bool hasCreateTime() const { return objc::answers<std::uint32_t>(raw, objc::sel<"m_uiCreateTime">()); }
  [[nodiscard]] std::uint32_t m_uiCreateTime() const {
    return objc::sendIfResponds<std::uint32_t>(raw, objc::sel<"m_uiCreateTime">());
  }

  void setM_uiStatus(std::uint32_t v) const { objc::sendIfResponds(raw, objc::sel<"setM_uiStatus:">(), v); }
  void setM_nsToUsr(id v) const { objc::sendIfResponds(raw, objc::sel<"setM_nsToUsr:">(), v); }
  void setM_uiCreateTime(std::uint32_t v) const { objc::sendIfResponds(raw, objc::sel<"setM_uiCreateTime:">(), v); }
  void setM_nsContent(id v) const { objc::sendIfResponds(raw, objc::sel<"setM_nsContent:">(), v); }

  // Whether a new message of the class can be made and given everything a notice sets, each
  // method taking the types the setters above send.
  [[nodiscard]] static bool canMakeNotice(Class c) {
    return objc::instancesAnswer<id, std::uint32_t>(c, objc::sel<"initWithMsgType:">()) &&
           objc::instancesAnswer<void, std::uint32_t>(c, objc::sel<"setM_uiStatus:">()) &&
           objc::instancesAnswer<void, id>(c, objc::sel<"setM_nsToUsr:">()) &&
           objc::instancesAnswer<void, std::uint32_t>(c, objc::sel<"setM_uiCreateTime:">()) &&
           objc::instancesAnswer<void, id>(c, objc::sel<"setM_nsContent:">());
  }
  // A new local notice of class `c` (one that canMakeNotice) for `chat`: a system line,
  // already read, dated `createTime`, showing `content`.
  [[nodiscard]] static objc::StrongRef makeNotice(Class c, id chat, std::uint32_t createTime, id content) {
    objc::StrongRef notice = objc::StrongRef::adopt(
        objc::send<id>(objc::send<id>(c, objc::sel<"alloc">()), objc::sel<"initWithMsgType:">(), kNoticeMessageType));
    const CMessageWrap m{notice.get()};
    m.setM_uiStatus(kNoticeStatus);
    m.setM_nsToUsr(chat);
    m.setM_uiCreateTime(createTime);
    m.setM_nsContent(content);
    return notice;
  }
};

// Whether messages answer the getters a verdict needs: the sender for every stage, the
// content for the member and keyword stages, the type for the keyword stage. Batches hold
// one class, so the answers, and the getters themselves, are remembered for the last class
// seen.
class MessageShape {
 public:
  // Whether messages of class `c` answer the getters a verdict reads, as readable() asks.
  [[nodiscard]] static bool answersGetters(Class c) {
    return objc::instancesAnswer<id>(c, objc::sel<"m_nsFromUsr">()) &&
           objc::instancesAnswer<id>(c, objc::sel<"m_nsContent">()) &&
           objc::instancesAnswer<std::uint32_t>(c, objc::sel<"m_uiMessageType">());
  }
  // Not noexcept: looking a getter up may run the host class's +initialize.
  [[nodiscard]] bool readable(CMessageWrap message) {
    Class c = objc::classOf(message.raw);
    if (c != lastClass_) {
      lastClass_ = c;
      sender_ = objc::CachedMethod<id>::lookUp(message.raw, objc::sel<"m_nsFromUsr">());
      content_ = objc::CachedMethod<id>::lookUp(message.raw, objc::sel<"m_nsContent">());
      type_ = objc::CachedMethod<std::uint32_t>::lookUp(message.raw, objc::sel<"m_uiMessageType">());
    }
    return static_cast<bool>(sender_);
  }
  // For the message readable() was last asked about.
  [[nodiscard]] bool hasContent() const noexcept { return static_cast<bool>(content_); }
  // m_nsFromUsr and m_nsContent of that message (m_nsContent only where hasContent()).
  [[nodiscard]] id sender(CMessageWrap message) const { return sender_(message.raw); }
  [[nodiscard]] id content(CMessageWrap message) const { return content_(message.raw); }
  // Whether that message is a text message; false where its class has no type.
  [[nodiscard]] bool isText(CMessageWrap message) const { return type_ && type_(message.raw) == kMessageTypeText; }

 private:
  Class lastClass_ = nullptr;
  objc::CachedMethod<id> sender_;
  objc::CachedMethod<id> content_;
  objc::CachedMethod<std::uint32_t> type_;
};

}  // namespace host
