#include "Velmute/backup/BackupDocument.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "Velmute/core/KeywordList.hpp"
#include "Velmute/core/TextFold.hpp"
#include "Velmute/screencontent/KeywordScreenContent.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"

namespace velmute::backup {
namespace {

using Switch = bool SettingsBackup::*;
using List = std::vector<std::string> SettingsBackup::*;

struct SwitchField {
  std::string_view name;
  Switch field;
};
constexpr std::array<SwitchField, 5> kSwitches{{
    {"memberBlocking", &SettingsBackup::memberStageOn},
    {"notices", &SettingsBackup::noticesOn},
    {"roomBlocking", &SettingsBackup::roomStageOn},
    {"privateBlocking", &SettingsBackup::privateStageOn},
    {"keywordBlocking", &SettingsBackup::keywordStageOn},
}};

struct ListField {
  std::string_view name;
  List field;
  ExpiryKind kind;
  objc::StrongRef ReadBackup::*array;
};
constexpr std::array<ListField, 4> kLists{{
    {"rooms", &SettingsBackup::rooms, ExpiryKind::Rooms, &ReadBackup::roomArray},
    {"users", &SettingsBackup::users, ExpiryKind::Users, &ReadBackup::userArray},
    {"members", &SettingsBackup::members, ExpiryKind::Members, &ReadBackup::memberArray},
    {"keywords", &SettingsBackup::keywords, ExpiryKind::Keywords, &ReadBackup::keywordArray},
}};

constexpr std::array<std::string_view, 4> kHead{"format", "version", "switches", "expiry"};

id text(std::string_view utf8) { return objc::makeString(utf8); }

std::string quoted(std::string_view name) { return "“" + std::string(name) + "”"; }

// A string array of `list`, or nil where one of them could not be made.
objc::StrongRef arrayOf(const std::vector<std::string>& list) {
  objc::StrongRef array = objc::makeMutableArray(list.size());
  for (const std::string& entry : list) {
    id string = text(entry);
    if (string == nullptr) {
      return {};
    }
    objc::append(array.get(), string);
  }
  return array;
}

// ---- reading

// The strings of the array `value` named `name`, or why it is not one of strings only.
bool readStrings(id value, std::string_view name, std::vector<std::string>& out, std::string& why) {
  if (value == nullptr) {
    why = "备份中缺少" + quoted(name);
    return false;
  }
  if (!objc::isArray(value)) {
    why = quoted(name) + "应为由文字组成的列表";
    return false;
  }
  out.reserve(objc::count(value));
  std::size_t at = 0;
  bool ok = true;
  std::string buffer;  // each entry's text, converted without an autoreleased copy
  objc::forEach(value, [&](id entry) {
    ++at;
    if (!ok) {
      return;
    }
    if (!objc::isString(entry)) {
      why = quoted(name) + "的第 " + std::to_string(at) + " 项不是文字";
      ok = false;
      return;
    }
    const std::optional<std::string_view> utf8 = objc::utf8Into(entry, buffer);
    if (!utf8) {
      why = quoted(name) + "的第 " + std::to_string(at) + " 项无法读取";
      ok = false;
      return;
    }
    out.emplace_back(*utf8);
  });
  return ok;
}

// Why the keywords cannot be stored as they are; "" when they can.
std::string keywordRefusal(const std::vector<std::string>& keywords) {
  std::unordered_map<std::string, std::size_t> seen;  // folded form -> position, from 1
  seen.reserve(keywords.size());
  for (std::size_t i = 0; i < keywords.size(); ++i) {
    const std::string at = quoted("keywords") + "的第 " + std::to_string(i + 1) + " 项";
    const keywords::NewKeyword typed = keywords::newKeyword(*emptyKeywordList(), keywords[i]);
    if (typed.refusal != keywords::Refusal::None) {
      return at + "：" + keywords::refusalMessage(typed);
    }
    if (typed.keyword != keywords[i]) {
      return at + "：关键词首尾不能有空白";
    }
    const auto [first, added] = seen.emplace(foldedText(keywords[i]), i + 1);
    if (!added) {
      return at + "与第 " + std::to_string(first->second) + " 项相同（不区分大小写、全角半角和繁简体，忽略不可见字符）";
    }
  }
  return {};
}

ReadDocument refused(std::string why) { return {std::nullopt, std::move(why)}; }

// The deadlines of the dictionary `value` (nil: none), each for an entry of its list in
// `settings`; or why they are not.
bool readExpiry(id value, SettingsBackup& settings, std::string& why) {
  if (value == nullptr) {
    return true;
  }
  if (!objc::isDictionary(value)) {
    why = quoted("expiry") + "应为各名单的期限";
    return false;
  }
  std::size_t known = 0;
  for (const ListField& l : kLists) {
    id table = objc::objectForKey(value, text(l.name));
    if (table == nullptr) {
      continue;
    }
    ++known;
    const std::string at = quoted("expiry") + "中的" + quoted(l.name);
    if (!objc::isDictionary(table)) {
      why = at + "应为从名单中的项到期限的对照";
      return false;
    }
    const std::vector<std::string>& list = settings.*l.field;
    const std::unordered_set<std::string_view> held(list.begin(), list.end());
    std::vector<ExpiryList::Entry> deadlines;
    deadlines.reserve(objc::count(table));
    objc::forEachEntry(table, [&](id entry, id deadline) {
      if (!why.empty()) {
        return;
      }
      const std::optional<std::string_view> name = objc::isString(entry) ? objc::utf8Text(entry) : std::nullopt;
      if (!name || !held.contains(*name)) {
        why = at + "中有不在" + quoted(l.name) + "里的项" + (name ? quoted(*name) : std::string());
      } else if (!objc::isWholeNumber(deadline) || objc::longLongValue(deadline) < 0) {
        why = at + "中" + quoted(*name) + "的期限应为自 1970 年起的整秒数";
      } else {
        deadlines.emplace_back(std::string(*name), objc::longLongValue(deadline));
      }
    });
    if (!why.empty()) {
      return false;
    }
    settings.expiry.of(l.kind) = ExpiryList(std::move(deadlines));
  }
  if (known != objc::count(value)) {
    why = quoted("expiry") + "中有不认识的名单";
    return false;
  }
  return true;
}

}  // namespace

objc::StrongRef documentText(const SettingsBackup& settings) {
  const objc::AutoreleasePool pool;
  const objc::StrongRef document = objc::makeMutableDictionary();
  objc::setObjectForKey(document.get(), text(kFormat), text("format"));
  objc::setObjectForKey(document.get(), objc::makeNumber(kVersion), text("version"));
  const objc::StrongRef switches = objc::makeMutableDictionary();
  for (const SwitchField& s : kSwitches) {
    objc::setObjectForKey(switches.get(), objc::makeBoolNumber(settings.*s.field), text(s.name));
  }
  objc::setObjectForKey(document.get(), switches.get(), text("switches"));
  for (const ListField& l : kLists) {
    const objc::StrongRef array = arrayOf(settings.*l.field);
    if (!array) {
      return {};
    }
    objc::setObjectForKey(document.get(), array.get(), text(l.name));
  }
  const objc::StrongRef expiry = objc::makeMutableDictionary();
  for (const ListField& l : kLists) {
    const ExpiryList& deadlines = settings.expiry.of(l.kind);
    if (deadlines.empty()) {
      continue;
    }
    const objc::StrongRef table = objc::makeMutableDictionary();
    for (const ExpiryList::Entry& e : deadlines.entries()) {
      id entry = text(e.first);
      if (entry == nullptr) {
        return {};
      }
      objc::setObjectForKey(table.get(), objc::makeNumber(e.second), entry);
    }
    objc::setObjectForKey(expiry.get(), table.get(), text(l.name));
  }
  objc::setObjectForKey(document.get(), expiry.get(), text("expiry"));
  return objc::jsonText(document.get());
}

ReadDocument readDocument(id pasted) {
  const objc::AutoreleasePool pool;
  if (!objc::isString(pasted) || objc::send<objc::NSUInteger>(pasted, objc::sel<"length">()) == 0) {
    return refused("剪贴板中没有文字");
  }
  const objc::StrongRef value = objc::jsonValue(pasted);
  if (!value) {
    return refused("剪贴板中的文字不是 JSON");
  }
  id document = value.get();
  if (!objc::isDictionary(document) || !objc::isEqual(objc::objectForKey(document, text("format")), text(kFormat))) {
    return refused("剪贴板中的文字不是 Velmute 的备份");
  }
  id version = objc::objectForKey(document, text("version"));
  if (!objc::isWholeNumber(version) || objc::longLongValue(version) != kVersion) {
    return refused("备份的版本不受支持（支持版本 " + std::to_string(kVersion) + "）");
  }
  std::string why;
  objc::forEachEntry(document, [&](id key, id) {
    if (!why.empty()) {
      return;
    }
    const std::string_view name = objc::isString(key) ? objc::utf8View(key) : std::string_view{};
    const bool known = std::find(kHead.begin(), kHead.end(), name) != kHead.end() ||
                       std::any_of(kLists.begin(), kLists.end(), [&](const ListField& l) { return l.name == name; });
    if (!known) {
      why = "备份中有不认识的项" + quoted(name);
    }
  });
  if (!why.empty()) {
    return refused(why);
  }

  ReadBackup settings;
  id switches = objc::objectForKey(document, text("switches"));
  if (switches == nullptr) {
    return refused("备份中缺少" + quoted("switches"));
  }
  if (!objc::isDictionary(switches)) {
    return refused(quoted("switches") + "应为开关的集合");
  }
  for (const SwitchField& s : kSwitches) {
    id on = objc::objectForKey(switches, text(s.name));
    if (!objc::isBoolNumber(on)) {
      return refused(quoted("switches") + "中的" + quoted(s.name) + "应为 true 或 false");
    }
    settings.*s.field = objc::toBool(objc::send<BOOL>(on, objc::sel<"boolValue">()));
  }
  if (objc::count(switches) != kSwitches.size()) {
    return refused(quoted("switches") + "中有不认识的开关");
  }
  for (const ListField& l : kLists) {
    id list = objc::objectForKey(document, text(l.name));
    if (!readStrings(list, l.name, settings.*l.field, why)) {
      return refused(why);
    }
    settings.*l.array = objc::StrongRef::retain(list);
  }
  why = keywordRefusal(settings.keywords);
  if (!why.empty() || !readExpiry(objc::objectForKey(document, text("expiry")), settings, why)) {
    return refused(why);
  }
  return {std::move(settings), {}};
}

}  // namespace velmute::backup
