#include "integration/ContactPages.hpp"

#include <gtest/gtest.h>

#include <cstdio>

#include "integration/ScreenDriver.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/ClassDefinition.hpp"
#include "objc/Foundation.hpp"
#include "sim_ui.h"
#include "support/ChildProcess.hpp"

namespace sim {
namespace {

constexpr const char* kListKeys[] = {kMemberKey, kUserKey, kRoomKey};

BOOL raisingIsOn(id /*self*/, SEL /*cmd*/) {
  objc::send(objc::cls<"NSException">(), objc::sel<"raise:format:">(),
             objc::makeString("NSInternalInconsistencyException"), objc::makeString("no state"));
  // Not reached, since the raise unwinds past it; it only satisfies the return type.
  return 0;
}
constexpr objc::ClassDefinition kRaisingSwitch{"ContactTestRaisingSwitch", "NSObject", objc::protocols(), objc::ivars(),
                                               objc::methods(objc::method<&raisingIsOn>("isOn"))};

// Only run by listOfAFreshRun, in a process of its own: every list, each between its
// markers.
TEST(FreshRunChild, PrintsTheLists) {
  for (const char* key : kListKeys) {
    std::printf("<<<%s\n", key);
    for (const std::string& name : storedList(key)) {
      std::printf("%s\n", name.c_str());
    }
    std::printf(">>>\n");
  }
  std::fflush(stdout);
}

}  // namespace

namespace {

// Our rows as drawn: the switches given, and after them, while one of them is on, the timed
// row, for ever unless the test drew it itself.
std::string withTimedRow(const std::string& ours) {
  if (ours.find("  [on]\n") == std::string::npos || ours.find("限时屏蔽") != std::string::npos) {
    return ours;
  }
  return ours + timedRow("永久");
}

}  // namespace

std::string timedRow(const std::string& left) {
  const bool disclosure = objc::classAnswers<id, SEL, id, id, id, BOOL>(
      objc::cls<"WCTableViewCellManager">(),
      objc::sel<"normalCellForSel:target:title:rightValue:WithDisclosureIndicator:">());
  return "  限时屏蔽  " + left + (disclosure ? " >\n" : "\n");
}

std::string personPage(const std::string& given) {
  const std::string ours = withTimedRow(given);
  return "title: 资料设置\n"
         "back: 我\n"
         "\n#\n  设置备注和标签 >\n" +
         ours +
         "\n#\n  把他推荐给朋友 >\n"
         "\n#\n  设为星标朋友  [off]\n  加入黑名单  [off]\n";
}

std::string groupPage(const std::string& name, const std::string& given) {
  const std::string ours = withTimedRow(given);
  return "title: 聊天信息\n"
         "back: 我\n"
         "\n#\n  群聊名称" +
         (name.empty() ? "" : "  " + name) + " >\n" + ours + "\n#\n  消息免打扰  [off]\n  置顶聊天  [off]\n";
}

std::string switchRow(const char* title, bool on) {
  return std::string("  ") + title + (on ? "  [on]\n" : "  [off]\n");
}

void openContact(const char* userName, const char* nickName) {
  // A failed ASSERT returns from this helper alone, so the calling test carries on.
  ASSERT_EQ(sim_ui_launch(), SIM_UI_OK);
  sim_ui_add_contact(userName, nickName);
  ASSERT_EQ(sim_ui_open_contact(userName), SIM_UI_OK) << userName;
}

void sendSwitchAction(SEL action, bool on) {
  const objc::AutoreleasePool pool;
  id control = objc::StrongRef::adopt(objc::send<id>(objc::send<id>(objc::classNamed("UISwitch"), objc::sel<"alloc">()),
                                                     objc::sel<"init">()))
                   .autorelease();
  objc::send(control, objc::sel<"setOn:">(), objc::fromBool(on));
  objc::send(topController(), action, control);
}

id raisingSwitch() {
  // The caller needs an autorelease pool that outlives its use of the control.
  return objc::StrongRef::adopt(objc::send<id>(objc::definedClass<kRaisingSwitch>(), objc::sel<"new">())).autorelease();
}

Names listOfAFreshRun(const char* key) {
  const auto child = testing_support::runSelf({"--settings=keep", "--gtest_filter=FreshRunChild.PrintsTheLists"});
  const std::string& out = child.output;
  const std::string marker = std::string("<<<") + key + "\n";
  const auto begin = out.find(marker);
  // Searching from begin skips the closing markers of lists printed earlier.
  const auto end = begin == std::string::npos ? begin : out.find(">>>\n", begin);
  if (child.status != 0 || end == std::string::npos) {
    // The output becomes the sole entry, so a failed comparison shows what the child printed.
    return {"child failed: " + out};
  }
  Names names;
  // For key "k" holding bob, the text "<<<k\nbob\n>>>\n" gives at 5, eol 8 and end 9: one name,
  // then the loop stops. An empty list starts with at equal to end.
  for (std::size_t at = begin + marker.size(); at < end;) {
    const std::size_t eol = out.find('\n', at);
    names.push_back(out.substr(at, eol - at));
    at = eol + 1;
  }
  return names;
}

}  // namespace sim
