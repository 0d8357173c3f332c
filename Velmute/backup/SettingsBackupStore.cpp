#include "Velmute/backup/SettingsBackupStore.hpp"

#include <string>
#include <vector>

#include "Velmute/core/KeywordList.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"

namespace velmute::backup {
namespace {

std::vector<std::string> stringsOf(const objc::StrongRef& array) {
  std::vector<std::string> out;
  if (!array) {
    return out;
  }
  out.reserve(objc::count(array.get()));
  std::string buffer;
  objc::forEach(array.get(), [&](id entry) {
    const std::optional<std::string_view> utf8 = objc::utf8Into(entry, buffer);
    if (utf8) {
      out.emplace_back(*utf8);
    }
  });
  return out;
}

// A new mutable array of the strings of `list`.
objc::StrongRef arrayOf(const std::vector<std::string>& list) {
  const objc::StrongRef array = objc::makeMutableArray(list.size());
  for (const std::string& entry : list) {
    objc::append(array.get(), objc::makeString(entry));
  }
  return array;
}

}  // namespace

std::optional<std::string_view> unreadableList(const VelmuteConfig& config) {
  using List = VelmuteConfig::List;
  if (config.isUnreadable(List::Room)) {
    return "已屏蔽群列表";
  }
  if (config.isUnreadable(List::User)) {
    return "已屏蔽用户列表";
  }
  if (config.isUnreadable(List::Member)) {
    return "群成员屏蔽名单";
  }
  if (config.isUnreadable(List::Keywords)) {
    return "已屏蔽关键词";
  }
  return std::nullopt;
}

SettingsBackup currentSettings(const VelmuteConfig& config, Keywords keywords) {
  const objc::AutoreleasePool pool;
  const auto s = config.settings();
  SettingsBackup out;
  out.memberStageOn = s->memberStageOn;
  out.noticesOn = s->noticesOn;
  out.roomStageOn = s->roomStageOn;
  out.privateStageOn = s->privateStageOn;
  out.keywordStageOn = s->keywordStageOn;
  out.rooms = stringsOf(config.roomArray());
  out.users = stringsOf(config.userArray());
  out.members = stringsOf(config.memberArray());
  if (keywords == Keywords::Stored) {
    out.keywords = stringsOf(config.keywordArray());
    return out;
  }
  std::vector<std::string> listed;
  for (const std::string& keyword : s->keywords->keywords()) {
    if (KeywordList::isListed(keyword)) {
      listed.push_back(keyword);
    }
  }
  out.keywords = distinctKeywords(listed);
  return out;
}

void storeSettings(VelmuteConfig& config, const SettingsBackup& settings) {
  const objc::AutoreleasePool pool;
  // Keywords as stored, those the user does not see included: a replace leaves none behind.
  const SettingsBackup now = currentSettings(config, Keywords::Stored);
  const struct {
    bool was;
    bool on;
    void (VelmuteConfig::*set)(bool);
  } switches[] = {
      {now.memberStageOn, settings.memberStageOn, &VelmuteConfig::setMemberStageOn},
      {now.noticesOn, settings.noticesOn, &VelmuteConfig::setNoticesOn},
      {now.roomStageOn, settings.roomStageOn, &VelmuteConfig::setRoomStageOn},
      {now.privateStageOn, settings.privateStageOn, &VelmuteConfig::setPrivateStageOn},
      {now.keywordStageOn, settings.keywordStageOn, &VelmuteConfig::setKeywordStageOn},
  };
  for (const auto& s : switches) {
    if (s.was != s.on) {
      (config.*s.set)(s.on);
    }
  }
  const struct {
    const std::vector<std::string>& was;
    const std::vector<std::string>& list;
    void (VelmuteConfig::*set)(id);
  } lists[] = {
      {now.rooms, settings.rooms, &VelmuteConfig::setRoomList},
      {now.users, settings.users, &VelmuteConfig::setUserList},
      {now.members, settings.members, &VelmuteConfig::setMemberList},
      {now.keywords, settings.keywords, &VelmuteConfig::setKeywordList},
  };
  for (const auto& l : lists) {
    if (l.was != l.list) {
      (config.*l.set)(arrayOf(l.list).get());
    }
  }
}

}  // namespace velmute::backup
