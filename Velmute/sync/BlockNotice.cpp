#include "Velmute/sync/BlockNotice.hpp"

#include <ctime>
#include <string>

#include "Velmute/core/NoticeText.hpp"
#include "Velmute/failopen/FailOpen.hpp"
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

// Which kind of message the host's type code names, for the notice's label.
MessageKind kindOf(std::uint32_t type) {
  switch (type) {
    case host::kMessageTypeText:
      return MessageKind::kText;
    case host::kMessageTypeImage:
      return MessageKind::kImage;
    case host::kMessageTypeVoice:
      return MessageKind::kVoice;
    case host::kMessageTypeVideo:
      return MessageKind::kVideo;
    case host::kMessageTypeAnimatedSticker:
      return MessageKind::kAnimatedSticker;
    case host::kMessageTypeAppOrFile:
      return MessageKind::kFileOrOther;
    default:
      return MessageKind::kUnknown;
  }
}

}  // namespace

std::string displayNameFor(host::CMessageWrap droppedMessage, std::string_view member) {
  const host::CContactMgr contacts{host::liveService(host::CContactMgr::klass())};
  // A lookup that raises (a contact store not yet open) leaves him unnamed here, as a
  // stranger is: the notice and the rest of the batch go on.
  host::Contact contact;
  (void)failOpen("-[CContactMgr getContactForSearchByName:] (a block notice's name)",
                 [&] { contact = contacts.getContactForSearchByName(objc::makeString(member)); });
  std::string_view nick = objc::utf8View(contact.m_nsNickName());
  if (!nick.empty()) {
    return std::string(nick);
  }
  // A stranger in the group: the name the message itself carries, else the user name, so a
  // notice always names someone.
  std::string_view pushName = trimmedPushName(objc::utf8View(droppedMessage.m_nsPushPrefix()));
  return std::string(pushName.empty() ? member : pushName);
}

void postBlockNotice(host::CMessageWrap droppedMessage, std::string_view group, std::string_view member,
                     const BlockingSettings& settings) {
  if (!settings.noticesOn) {
    return;
  }
  const host::CMessageMgr messages{host::liveService(host::CMessageMgr::klass())};
  Class wrapClass = host::CMessageWrap::klass();
  if (messages.raw == nullptr || !host::CMessageWrap::canMakeNotice(wrapClass)) {
    return;  // the message is still dropped; the host just has nowhere to show a notice
  }
  // A message without a creation time: the notice is dated when it is posted.
  const std::uint32_t createTime =
      droppedMessage.hasCreateTime() ? droppedMessage.m_uiCreateTime() : static_cast<std::uint32_t>(std::time(nullptr));
  const std::string displayName = displayNameFor(droppedMessage, member);
  const std::string text = noticeText({.memberUserName = member,
                                       .displayName = displayName,
                                       .typeLabel = typeLabel(kindOf(droppedMessage.m_uiMessageType())),
                                       .timeText = timeText(createTime)});

  id chat = objc::makeString(group);
  const objc::StrongRef notice = host::CMessageWrap::makeNotice(wrapClass, chat, createTime, objc::makeString(text));
  (void)messages.AddLocalMsg(chat, {notice.get()});
}

}  // namespace velmute
