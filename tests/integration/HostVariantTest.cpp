// The library in hosts that lack something it uses: it loads, the rest works, the host's
// implementation always runs, and nothing is dropped that the settings do not block.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "integration/ContactPages.hpp"
#include "integration/KeywordProfiles.hpp"
#include "integration/ScreenDriver.hpp"
#include "integration/SimHost.hpp"
#include "integration/StandardErrorCapture.hpp"
#include "objc/AutoreleasePool.hpp"
#include "sim_ui.h"
#include "support/Foundation.hpp"

namespace {

struct Expectation {
  bool hostStores = true;                // the host's implementation stores what it is handed
  bool sendersBlocked = true;            // the room and user lists drop what they name
  bool membersBlocked = true;            // the member list drops what it names
  std::size_t notices = 2;               // notices for the two blocked member messages
  const char* noticeName = "Spam King";  // the member with a contact
  const char* strangerName = "Sam";      // the member without one, by push prefix
  const char* typeLabel = "[文本]";
  bool centerServes = true;     // +[MMServiceCenter defaultCenter] hands out services
  bool datedByMessage = true;   // a notice carries the dropped message's time
  bool entryDisclosure = true;  // the settings-page entry carries the disclosure mark
  bool screenOurs = true;       // the screen's class name was free for the library's class
  bool listsRead = true;        // the stored lists can be read
  // What the library logs at load about the rows it could not install, in table order.
  std::vector<std::string> notInstalled{};
  // What it logs while the batches run: a line per failing call and kind, once a process.
  std::vector<std::string> failures{};
  // What else it logs at load about what it could not make.
  std::vector<std::string> alsoLogged{};
};

std::string foreignFailure(const std::string& call) {
  return "Velmute: " + call +
         " failed (an Objective-C exception or another foreign one); Velmute's part of it is left undone";
}

Expectation expectationFor(const std::string& variant) {
  static const std::map<std::string, Expectation> table{
      {"full", {}},
      {"nodefaultcenter", {}},  // services come through MMContext
      {"nocontext", {}},
      {"nosynchandler",
       {.hostStores = false,
        .notices = 0,
        .notInstalled = {"Velmute: -[SyncCmdHandler BatchAddMsg:ShowPush:] not installed: class missing",
                         "Velmute: -[SyncCmdHandler HandleBatch:ShowPush:] not installed: class missing"}}},
      {"nomsglist", {.hostStores = false, .notices = 0}},
      {"nohandlebatch",
       {.notInstalled = {"Velmute: -[SyncCmdHandler HandleBatch:ShowPush:] not installed: method missing"}}},
      {"inheritedbatch", {}},
      {"nocontactmgr", {.noticeName = "spammer"}},  // no contacts: named by user name
      {"noaddlocalmsg", {.notices = 0}},
      {"nomessagewrapinit", {.notices = 0}},
      // A message whose sender cannot be read is kept.
      {"nofromusr", {.sendersBlocked = false, .membersBlocked = false, .notices = 0}},
      // Without content no member is known; the lists that go by sender still work.
      {"nocontent", {.membersBlocked = false, .notices = 0}},
      {"nopushprefix", {.strangerName = "wxid_&lt;b&gt;"}},
      {"nomessagetype", {.typeLabel = "[未知]"}},
      {"nocreatetime", {.datedByMessage = false}},  // dated when posted
      // A notice the host cannot be told everything about is not posted.
      {"nosetstatus", {.notices = 0}},
      {"nosettousr", {.notices = 0}},
      {"nosetcreatetime", {.notices = 0}},
      {"nosetcontent", {.notices = 0}},
      {"nocenterservice", {.centerServes = false}},  // the context serves instead
      {"nocurrentcontext", {.notices = 0, .centerServes = false}},
      {"nocontextservice", {.notices = 0, .centerServes = false}},
      {"nocontactsearch", {.noticeName = "spammer"}},
      {"nonickname", {.noticeName = "spammer"}},
      {"nobatchaddmsg",
       {.notInstalled = {"Velmute: -[SyncCmdHandler BatchAddMsg:ShowPush:] not installed: method missing"}}},
      // The context serves instead.
      {"noservicecenter",
       {.centerServes = false,
        .notInstalled = {"Velmute: +[MMServiceCenter defaultCenter] not installed: class missing"}}},
      {"nomessagemgr", {.notices = 0}},  // nowhere to post a notice
      // Posting a notice swaps the pending list for one of new messages mid-pass.
      {"reloadedpending", {}},
      // A member that raises while we filter: the host's method gets the whole batch as it
      // came, and no notice is posted.
      {"raisingcontent",
       {.sendersBlocked = false,
        .membersBlocked = false,
        .notices = 0,
        .failures = {foreignFailure("-[SyncCmdHandler BatchAddMsg:ShowPush:]"),
                     foreignFailure("-[SyncCmdHandler HandleBatch:ShowPush:]")}}},
      // A contact lookup that raises names the member as a stranger is named; the batch
      // stays filtered.
      {"raisingcontactsearch",
       {.noticeName = "spammer",
        .failures = {foreignFailure("-[CContactMgr getContactForSearchByName:] (a block notice's name)")}}},
      // No +defaultCenter, and the context raises: ours answers nil, as the host would. The
      // batch stays filtered; its notices, which need a service, are skipped.
      {"raisingcurrentcontext",
       {.notices = 0,
        .centerServes = false,
        .failures = {foreignFailure("+[MMServiceCenter defaultCenter]"),
                     foreignFailure("-[CMessageMgr AddLocalMsg:MsgWrap:] (a block notice)")}}},
      // Stored lists that raise when read are read as missing: nothing to block.
      {"raisinglists", {.sendersBlocked = false, .membersBlocked = false, .notices = 0, .listsRead = false}},
      // The store refuses the second notice of each batch: that one alone is skipped.
      {"raisingsecondnotice",
       {.notices = 1, .failures = {foreignFailure("-[CMessageMgr AddLocalMsg:MsgWrap:] (a block notice)")}}},
      // A setter that takes a whole word where the library sends 32 bits: no notice is
      // made, said at load, and blocking goes on.
      {"widestatus",
       {.notices = 0,
        .alsoLogged = {"Velmute: -[CMessageWrap setM_uiStatus:] takes other types in this host (v24@0:8q16) than "
                       "Velmute sends (v@:I): it is not called, and what needs it stays off"}}},
      // The host's screens.
      {"nodisclosure", {.entryDisclosure = false}},  // the four-argument row factory only
      {"nouiutil", {}},
      {"ios10", {}},
      {"keepsrows", {}},         // the settings page keeps its rows between appearances
      {"contactkeepsrows", {}},  // a contact's page keeps its rows between reloads
      // No contact page: its two rows alone stay out; blocking, the entry and the picker stay.
      {"nocontactsettings",
       {.notInstalled =
            {"Velmute: -[ContactSettingViewController addUserForFiltList:] not installed: class missing",
             "Velmute: -[ContactSettingViewController reloadTableView] not installed: class missing",
             "Velmute: -[ContactSettingViewController addUserForUserFiltList:] not installed: class missing",
             "Velmute: -[ContactSettingViewController addRoomForRoomFiltList:] not installed: class missing",
             "Velmute: -[ContactSettingViewController velmuteTimedBlock] not installed: class missing"}}},
      // Another party's VelmuteViewController: no entry and no registration lead to it.
      {"takenscreenname", {.screenOurs = false}},
      // Another party's VelmuteKeywordViewController: the keyword row opens nothing.
      {"takenkeywordscreen",
       {.alsoLogged = {"Velmute: VelmuteKeywordViewController is another party's class: the keyword list does not "
                       "open"}}},
      // Its table model refuses our screen's sections; the entry is a row, not a section.
      {"raisingaddsection", {}},
  };
  const auto found = table.find(variant);
  EXPECT_NE(found, table.end()) << "no expectation for host variant " << variant;
  return found == table.end() ? Expectation{} : found->second;
}

std::vector<id> mixedBatch() {
  id stranger = sim::message({sim::kOtherGroup, "wxid_<b>:6"});
  objc::send(stranger, objc::sel<"setM_nsPushPrefix:">(), objc::makeString("Sam: "));
  return {sim::message({sim::kBlockedRoom, "a:1"}),      sim::message({sim::kBlockedUser, "2"}),
          sim::message({sim::kOtherGroup, "spammer:3"}), stranger,
          sim::message({sim::kOtherGroup, "bob:4"}),     sim::message({"alice", "5"})};
}

using Texts = std::vector<std::string>;

TEST(Variant, BlockingWorksWhereverTheHostAllowsAndTheHostAlwaysRuns) {
  const objc::AutoreleasePool pool;
  const std::string variant = sim::variant();
  const Expectation expect = expectationFor(variant);
  if (objc::cls<"SyncCmdHandler">() == nullptr) {
    EXPECT_FALSE(expect.hostStores) << variant;
    return;
  }
  sim::addContact(sim::kBlockedMember, "Spam King");
  const std::time_t started = std::time(nullptr);
  int entryPoints = 0;
  std::string log;
  for (const char* entry : {"BatchAddMsg:ShowPush:", "HandleBatch:ShowPush:"}) {
    SCOPED_TRACE(std::string(variant) + " " + entry);
    const SEL selector = sel_registerName(entry);
    if (!objc::classHasInstanceMethod(objc::cls<"SyncCmdHandler">(), selector)) {
      continue;
    }
    ++entryPoints;
    sim::resetMessages();
    objc::StrongRef handler = sim::newSyncHandler();
    {
      // The handler's list is then all that holds the messages, as when the host fills it.
      const objc::AutoreleasePool batchPool;
      sim::setPending(handler.get(), sim::arrayOf(mixedBatch()));
    }
    EXPECT_EQ(sim::capturingStandardError(
                  [&] { return static_cast<int>(sim::runEntryPoint(handler.get(), entry, true, false)); }, log),
              1);
    EXPECT_EQ(objc::send<objc::NSUInteger>(handler.get(), objc::sel<"sim_callCount">()), 1U);
    if (expect.hostStores) {
      EXPECT_EQ(sim::received("alice"), (Texts{"5"}));
      EXPECT_EQ(sim::received(sim::kOtherGroup),
                (expect.membersBlocked ? Texts{"bob:4"} : Texts{"spammer:3", "wxid_<b>:6", "bob:4"}));
      EXPECT_EQ(sim::received(sim::kBlockedRoom), (expect.sendersBlocked ? Texts{} : Texts{"a:1"}));
      EXPECT_EQ(sim::received(sim::kBlockedUser), (expect.sendersBlocked ? Texts{} : Texts{"2"}));
    }
    const auto notices = sim::notices(sim::kOtherGroup);
    ASSERT_EQ(notices.size(), expect.notices);
    const std::vector<const char*> names{expect.noticeName, expect.strangerName};
    for (std::size_t i = 0; i < notices.size(); ++i) {
      const std::string text = sim::contentOf(notices[i]);
      EXPECT_NE(text.find(std::string(">") + names[i] + "</a>"), std::string::npos) << text;
      EXPECT_NE(text.find(std::string("的") + expect.typeLabel + "消息"), std::string::npos) << text;
      // Read through the field itself, which every variant has.
      const auto time = objc::send<unsigned>(objc::valueForKey(notices[i], objc::makeString("m_uiCreateTime")),
                                             objc::sel<"unsignedIntValue">());
      if (expect.datedByMessage) {
        EXPECT_EQ(time, sim::MessageFields{}.time);
      } else {
        EXPECT_GE(time, static_cast<unsigned>(started));
      }
    }
  }
  EXPECT_GT(entryPoints, 0);
  EXPECT_EQ(sim::velmuteLines(log), expect.failures);
}

TEST(Variant, DefaultCenterServesWheneverTheHostHasServices) {
  const objc::AutoreleasePool pool;
  id center = objc::sendIfResponds<id>(objc::cls<"MMServiceCenter">(), objc::sel<"defaultCenter">());
  Class store = object_getClass(sim::messageManager());  // the host's store, whatever its name
  if (!expectationFor(sim::variant()).centerServes) {
    EXPECT_EQ(objc::sendIfResponds<id>(center, objc::sel<"getService:">(), store), nullptr);
    return;
  }
  ASSERT_NE(center, nullptr) << sim::variant();
  EXPECT_EQ(objc::send<id>(center, objc::sel<"getService:">(), store), sim::messageManager());
}

// The settings of profile "blocking": its lists, each read through `stored` (given the key),
// and its switches.
template <class Read>
void expectStoredAsTheProfileHasThem(Read stored) {
  const auto list = [&](const char* key) { return stored(objc::makeString(key)); };
  EXPECT_EQ(list("filtRoomUserListArrKey"), (Texts{sim::kBlockedMember, "wxid_<b>"}));
  EXPECT_EQ(list("filtRoomListArrKey"), (Texts{sim::kBlockedRoom}));
  EXPECT_EQ(list("filtUserListArrKey"), (Texts{sim::kBlockedUser}));
  for (const char* key : {"isFileEnbaleKey", "isRoomFiltEnbaleKey", "isUserFiltEnbaleKey", "isOpenFiltTipsKey"}) {
    EXPECT_TRUE(objc::defaultsBool(objc::makeString(key))) << key;
  }
}

// A host whose members raise while its batches run (its content, its contact search, its
// message store) keeps every setting as stored.
TEST(Variant, MembersThatRaiseChangeNoSetting) {
  const objc::AutoreleasePool pool;
  if (sim::variant().rfind("raising", 0) != 0 || objc::cls<"SyncCmdHandler">() == nullptr ||
      objc::respondsTo(objc::standardUserDefaults(), objc::sel<"sim_storedObjectForKey:">())) {
    GTEST_SKIP() << "the raising hosts whose stored lists read (the raisinglists host: below)";
  }
  for (const char* entry : {"BatchAddMsg:ShowPush:", "HandleBatch:ShowPush:"}) {
    objc::StrongRef handler = sim::newSyncHandler();
    sim::setPending(handler.get(), sim::arrayOf(mixedBatch()));
    EXPECT_TRUE(sim::runEntryPoint(handler.get(), entry, true, false)) << entry;
  }
  expectStoredAsTheProfileHasThem([](id key) { return testing_support::strings(objc::defaultsObject(key)); });
}

// Stored lists the store cannot read stay exactly as stored, and so do the switches: a batch
// and the store's first read change no setting. The store reads them as missing: the
// settings screen shows every switch as stored and every list as empty.
TEST(Variant, ListsThatRaiseWhenReadAreLeftAsStored) {
  const objc::AutoreleasePool pool;
  id defaults = objc::standardUserDefaults();
  if (!objc::respondsTo(defaults, objc::sel<"sim_storedObjectForKey:">())) {
    GTEST_SKIP() << "only the raisinglists host's lists raise";
  }
  objc::StrongRef handler = sim::newSyncHandler();
  sim::setPending(handler.get(), sim::arrayOf(mixedBatch()));
  EXPECT_TRUE(sim::runEntryPoint(handler.get(), "BatchAddMsg:ShowPush:", true, false));
  const auto stored = [&](id key) {
    return testing_support::strings(objc::send<id>(defaults, objc::sel<"sim_storedObjectForKey:">(), key));
  };
  expectStoredAsTheProfileHasThem(stored);
  // Its profile stores a keyword list too (blocking+keywords).
  EXPECT_EQ(stored(objc::makeString("VelmuteKeywordList")),
            (Texts{std::begin(sim::kKeywords), std::end(sim::kKeywords)}));
  EXPECT_TRUE(objc::defaultsBool(objc::makeString("VelmuteKeywordBlocking")));
  sim::openScreen();
  EXPECT_TRUE(sim::shows("  开启群消息屏蔽  [on]\n  已屏蔽群列表  未选择 >\n")) << sim::drawn();
  EXPECT_TRUE(sim::shows("  开启关键词屏蔽  [on]\n  已屏蔽关键词  未设置 >\n")) << sim::drawn();
}

// Our override lives on the subclass only: the superclass the host shares is untouched.
TEST(Variant, AnInheritedEntryPointIsOverriddenOnTheSubclassOnly) {
  Class base = objc::classNamed("SyncCmdHandlerBase");
  if (base == nullptr) {
    GTEST_SKIP() << "only the inheritedbatch host splits its handler";
  }
  const objc::AutoreleasePool pool;
  sim::resetMessages();
  objc::StrongRef handler =
      objc::StrongRef::adopt(objc::send<id>(objc::send<id>(base, objc::sel<"alloc">()), objc::sel<"init">()));
  sim::setPending(handler.get(), sim::arrayOf({sim::message({sim::kBlockedUser, "unfiltered"})}));
  EXPECT_TRUE(sim::runEntryPoint(handler.get(), "BatchAddMsg:ShowPush:", false, false));
  EXPECT_EQ(sim::received(sim::kBlockedUser), (std::vector<std::string>{"unfiltered"}));
}

// The test device root has no plugin manager, so every host with a screen to register also
// gets its line; a host where the screen's name is taken gets that line instead, and one
// where the keyword list's name is taken a line saying so.
TEST(Variant, LoadLogNamesEachRowNotInstalledAndTheMissingPluginManager) {
  const Expectation expect = expectationFor(sim::variant());
  std::vector<std::string> expected = expect.notInstalled;
  expected.insert(expected.end(), expect.alsoLogged.begin(), expect.alsoLogged.end());
  expected.emplace_back(expect.screenOurs ? sim::kPluginManagerMissingLine : sim::kScreenNameTakenLine);
  // Each line once; their order follows the initialisers, not this table.
  std::vector<std::string> logged = sim::loadLogLines();
  std::sort(expected.begin(), expected.end());
  std::sort(logged.begin(), logged.end());
  EXPECT_EQ(logged, expected);
}

// The entry sits among the host's own settings, after "通用", once however often the page
// appears, whether the host rebuilds its rows or keeps them; none where the screen's class
// is another party's.
TEST(Variant, SettingsPageShowsOneEntryEachTimeItAppears) {
  const Expectation expect = expectationFor(sim::variant());
  const std::string entry = expect.entryDisclosure ? "  消息屏蔽  版本1.0-3 >" : "  消息屏蔽  版本1.0-3";
  ASSERT_EQ(sim_ui_launch(), SIM_UI_OK);
  for (int opening = 0; opening < 2; ++opening) {
    ASSERT_EQ(sim_ui_open_settings(), SIM_UI_OK);
    for (int appearance = 0; appearance < 3; ++appearance) {
      SCOPED_TRACE("opening " + std::to_string(opening) + ", appearance " + std::to_string(appearance));
      const std::vector<std::string> lines = sim::drawnLines();
      ASSERT_EQ(sim::topTitle(), "设置") << sim::drawn();
      EXPECT_EQ(sim::countLines(lines, entry), expect.screenOurs ? 1U : 0U) << sim::drawn();
      const std::size_t general = sim::lineIndex(lines, "  通用 >");
      ASSERT_LT(general + 1, lines.size()) << sim::drawn();
      if (expect.screenOurs) {
        EXPECT_EQ(lines[general + 1], entry);
      }
      sim::leaveAndReturn();
    }
  }
}

// A blocked member's page shows each of our switches once however often it reloads,
// whether the host rebuilds its rows or keeps them, the member's switch on where the list
// can be read.
TEST(Variant, ContactPageShowsEachSwitchOnceEachTimeItReloads) {
  if (objc::cls<"ContactSettingViewController">() == nullptr || objc::cls<"CContactMgr">() == nullptr) {
    GTEST_SKIP() << "no contact page to open in " << sim::variant();
  }
  const Expectation expect = expectationFor(sim::variant());
  ASSERT_NO_FATAL_FAILURE(sim::openContact(sim::kBlockedMember, "Spam King"));
  const std::string ours = sim::switchRow(sim::kMemberTitle, expect.listsRead) + sim::switchRow(sim::kUserTitle, false);
  for (int reload = 0; reload < 3; ++reload) {
    SCOPED_TRACE("reload " + std::to_string(reload));
    EXPECT_EQ(sim::drawn(), sim::personPage(ours));
    sim::leaveAndReturn();
  }
}

}  // namespace
