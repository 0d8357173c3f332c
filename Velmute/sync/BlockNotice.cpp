#include "Velmute/sync/BlockNotice.hpp"

#include <ctime>
#include <string>

#include "Velmute/core/NoticeText.hpp"
#include "Velmute/sync/ServiceCenter.hpp"
#include "Velmute/sync/TimeText.hpp"
#include "host/CMessageWrap.hpp"
#include "host/MessageTypes.hpp"
#include "host/Services.hpp"
#include "objc/Foundation.hpp"

namespace velmute {
namespace {

std::string_view trimmedPushName(std::string_view prefix) {
  // The push prefix reads "Name: " (or "Name:"): the sender as the host shows it.
  while (!prefix.empty() && (prefix.back() == ' ' || prefix.back() == ':')) {
    prefix.remove_suffix(1);
  }
  return prefix;
}

}  // namespace

std::string displayNameFor(id droppedMessage, std::string_view member) {
  id contacts = liveService(host::CContactMgr::klass());
  id contact = host::CContactMgr::getContactForSearchByName(contacts, objc::makeString(member));
  std::string_view nick = objc::utf8View(host::Contact::m_nsNickName(contact));
  if (!nick.empty()) {
    return std::string(nick);
  }
  // A stranger in the group: the name the message itself carries, else the user name, so a
  // notice always names someone.
  std::string_view pushName = trimmedPushName(objc::utf8View(host::CMessageWrap::m_nsPushPrefix(droppedMessage)));
  return std::string(pushName.empty() ? member : pushName);
}

void postBlockNotice(id droppedMessage, std::string_view group, std::string_view member,
                     const BlockingSettings& settings) {
  if (!settings.noticesOn) {
    return;
  }
  id messages = liveService(host::CMessageMgr::klass());
  Class wrapClass = host::CMessageWrap::klass();
  if (messages == nullptr || !host::CMessageWrap::canMakeNotice(wrapClass)) {
    return;  // the message is still dropped; the host just has nowhere to show a notice
  }
  // A message without a creation time: the notice is dated when it is posted.
  const std::uint32_t createTime = host::CMessageWrap::hasCreateTime(droppedMessage)
                                       ? host::CMessageWrap::m_uiCreateTime(droppedMessage)
                                       : static_cast<std::uint32_t>(std::time(nullptr));
  const std::string displayName = displayNameFor(droppedMessage, member);
  const std::string text =
      noticeText({.memberUserName = member,
                  .displayName = displayName,
                  .typeLabel = host::typeLabelFor(host::CMessageWrap::m_uiMessageType(droppedMessage)),
                  .timeText = timeText(createTime)});

  objc::StrongRef notice = objc::StrongRef::adopt(objc::send<id>(
      objc::send<id>(wrapClass, objc::sel<"alloc">()), objc::sel<"initWithMsgType:">(), host::kNoticeMessageType));
  id chat = objc::makeString(group);
  host::CMessageWrap::setM_uiStatus(notice.get(), host::kNoticeStatus);
  host::CMessageWrap::setM_nsToUsr(notice.get(), chat);
  host::CMessageWrap::setM_uiCreateTime(notice.get(), createTime);
  host::CMessageWrap::setM_nsContent(notice.get(), objc::makeString(text));
  (void)host::CMessageMgr::AddLocalMsg(messages, chat, notice.get());
}

}  // namespace velmute
