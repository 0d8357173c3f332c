#include "Velmute/backup/SettingsBackupStore.hpp"

#include <array>
#include <string>
#include <unordered_set>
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
  objc::StrongRef array = objc::makeMutableArray(list.size());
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
  if (config.isExpiryUnreadable()) {
    return "限时屏蔽的期限";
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
  out.expiry = *s->expiry;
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
  // Deadlines only for what is exported: an import checks each against its list.
  const struct {
    const std::vector<std::string>& list;
    ExpiryKind kind;
  } lists[] = {{out.rooms, ExpiryKind::Rooms},
               {out.users, ExpiryKind::Users},
               {out.members, ExpiryKind::Members},
               {out.keywords, ExpiryKind::Keywords}};
  for (const auto& l : lists) {
    const std::unordered_set<std::string_view> held(l.list.begin(), l.list.end());
    std::vector<ExpiryList::Entry> kept;
    for (const ExpiryList::Entry& e : out.expiry.of(l.kind).entries()) {
      if (held.contains(e.first)) {
        kept.push_back(e);
      }
    }
    out.expiry.of(l.kind) = ExpiryList(std::move(kept));
  }
  return out;
}

namespace {

// Arrays that hold the lists of the settings stored, each entry a string: rooms, users,
// members, keywords; nil for one to be made from the settings' strings.
using ListArrays = std::array<id, 4>;

void store(VelmuteConfig& config, const SettingsBackup& settings, const ListArrays& given) {
  const objc::AutoreleasePool pool;
  // Keywords as stored, those the user does not see included: a replace leaves none behind.
  const SettingsBackup now = currentSettings(config, Keywords::Stored);
  VelmuteConfig::SettingsChange change;
  const auto setIfChanged = [](std::optional<bool>& out, bool was, bool on) {
    if (was != on) {
      out = on;
    }
  };
  setIfChanged(change.memberStageOn, now.memberStageOn, settings.memberStageOn);
  setIfChanged(change.noticesOn, now.noticesOn, settings.noticesOn);
  setIfChanged(change.roomStageOn, now.roomStageOn, settings.roomStageOn);
  setIfChanged(change.privateStageOn, now.privateStageOn, settings.privateStageOn);
  setIfChanged(change.keywordStageOn, now.keywordStageOn, settings.keywordStageOn);
  // Held here until the change is stored.
  std::vector<objc::StrongRef> arrays;
  const auto listIfChanged = [&](id& out, const std::vector<std::string>& was, const std::vector<std::string>& list,
                                 id array) {
    if (was != list) {
      arrays.push_back(array != nullptr ? objc::StrongRef::retain(array) : arrayOf(list));
      out = arrays.back().get();
    }
  };
  listIfChanged(change.roomList, now.rooms, settings.rooms, given[0]);
  listIfChanged(change.userList, now.users, settings.users, given[1]);
  listIfChanged(change.memberList, now.members, settings.members, given[2]);
  listIfChanged(change.keywordList, now.keywords, settings.keywords, given[3]);
  change.expiry = settings.expiry;
  config.changeSettings(change);
}

}  // namespace

void storeSettings(VelmuteConfig& config, const SettingsBackup& settings) { store(config, settings, {}); }

void storeSettings(VelmuteConfig& config, const ReadBackup& backup) {
  store(config, backup,
        {backup.roomArray.get(), backup.userArray.get(), backup.memberArray.get(), backup.keywordArray.get()});
}

}  // namespace velmute::backup
