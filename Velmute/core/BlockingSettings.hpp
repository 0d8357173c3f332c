// One consistent view of every blocking setting, as a batch sees it.
#pragma once

#include "Velmute/core/BlockExpiry.hpp"
#include "Velmute/core/KeywordList.hpp"
#include "Velmute/core/UserNameList.hpp"

namespace velmute {

struct BlockingSettings {
  bool memberStageOn = false;   // the member list drops its people's messages in every group
  bool noticesOn = false;       // each group message the member or keyword stage drops leaves a notice
  bool roomStageOn = false;     // the room list drops whole group chats
  bool privateStageOn = false;  // the user list drops private chats
  UserNameListPtr memberList = emptyUserNameList();
  UserNameListPtr roomList = emptyUserNameList();
  UserNameListPtr userList = emptyUserNameList();
  bool keywordStageOn = false;  // text messages holding a keyword are dropped
  KeywordListPtr keywords = emptyKeywordList();
  // The deadlines of timed entries of the lists above; an entry without one blocks for ever.
  BlockExpiryPtr expiry = emptyBlockExpiry();
  // Null unless some keyword has a deadline.
  LiveKeywordsPtr liveKeywords;
};

}  // namespace velmute
