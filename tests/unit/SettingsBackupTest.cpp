// What a merge of a backup into the settings in force keeps, adds and leaves alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Velmute/core/SettingsBackup.hpp"

namespace {

using velmute::SettingsBackup;
using List = std::vector<std::string>;

// Hands mergedSettings two SettingsBackup values, the settings in force first and the backup
// second, and checks the result field by field. The order of the arguments matters: whatever the
// first holds stays as it is, and the second only adds entries the first lacks. Deadlines follow
// the lists, since an entry brings its backup deadline only when the merge adds it. Each test
// builds its own values, so no state passes between them.
TEST(SettingsBackupMerge, ListsKeepTheirEntriesAndOrderAndGainTheNewOnesOnceAfterThem) {
  const struct {
    const char* what;
    List current;
    List backup;
    List merged;
  } cases[] = {
      {"into nothing", {}, {"b", "a"}, {"b", "a"}},
      {"nothing new", {"a", "b"}, {"b", "a"}, {"a", "b"}},
      {"new ones after, in the backup's order", {"c", "a"}, {"b", "a", "d"}, {"c", "a", "b", "d"}},
      {"twice in the backup, added once", {"a"}, {"b", "b", "a"}, {"a", "b"}},
      {"the list's own repeat is its own", {"a", "a"}, {"a"}, {"a", "a"}},
      {"names compare exactly", {"Bob"}, {"bob", "ｂｏｂ"}, {"Bob", "bob", "ｂｏｂ"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SettingsBackup current;
    // One table serves all three lists, which must merge alike. With {c, a} in force and {b, a, d}
    // in the backup, "a" is skipped and b, then d, go to the end.
    current.rooms = c.current;
    current.users = c.current;
    current.members = c.current;
    SettingsBackup backup;
    backup.rooms = c.backup;
    backup.users = c.backup;
    backup.members = c.backup;
    const SettingsBackup merged = velmute::mergedSettings(current, backup);
    EXPECT_EQ(merged.rooms, c.merged);
    EXPECT_EQ(merged.users, c.merged);
    EXPECT_EQ(merged.members, c.merged);
  }
}

TEST(SettingsBackupMerge, KeywordsCompareFoldedAndKeepTheFormInForce) {
  SettingsBackup current;
  current.keywords = {"VIP", "", "加微信"};
  SettingsBackup backup;
  // "vip" and its full-width form both fold to what "VIP" folds to, so neither is added; "PROMO"
  // repeats "Promo", whose form came first.
  backup.keywords = {"vip", "ＶＩＰ", "Promo", "PROMO", "加微信", "广告"};
  EXPECT_EQ(velmute::mergedSettings(current, backup).keywords, (List{"VIP", "", "加微信", "Promo", "广告"}));
  // With no list in force to compare against, the first form in the backup wins, so "vip" is kept
  // here.
  EXPECT_EQ(velmute::distinctKeywords(backup.keywords), (List{"vip", "Promo", "加微信", "广告"}));
}

TEST(SettingsBackupMerge, EntriesInForceKeepTheirDeadlinesAndAddedOnesBringTheBackups) {
  using velmute::ExpiryKind;
  using velmute::ExpiryList;
  SettingsBackup current;
  current.rooms = {"a", "b"};
  current.keywords = {"VIP"};
  // "a" is in force without a deadline, and the backup's 100 must not give it one.
  current.expiry.of(ExpiryKind::Rooms) = ExpiryList({{"b", 200}});
  SettingsBackup backup;
  backup.rooms = {"a", "b", "c", "d"};
  // In force "a" is a room but not a user, so it is new here and brings its 500: each list is
  // compared only with its own kind.
  backup.users = {"a"};
  backup.keywords = {"vip", "new"};
  backup.expiry.of(ExpiryKind::Rooms) = ExpiryList({{"a", 100}, {"b", 300}, {"c", 400}});
  backup.expiry.of(ExpiryKind::Users) = ExpiryList({{"a", 500}});
  backup.expiry.of(ExpiryKind::Keywords) = ExpiryList({{"vip", 600}, {"new", 700}});
  const SettingsBackup merged = velmute::mergedSettings(current, backup);
  using Entries = std::vector<ExpiryList::Entry>;
  EXPECT_EQ(merged.expiry.of(ExpiryKind::Rooms).entries(), (Entries{{"b", 200}, {"c", 400}}))
      << "a stays for ever, b keeps its own, c brings the backup's, d comes for ever";
  EXPECT_EQ(merged.expiry.of(ExpiryKind::Users).entries(), (Entries{{"a", 500}}));
  EXPECT_TRUE(merged.expiry.of(ExpiryKind::Members).empty());
  EXPECT_EQ(merged.expiry.of(ExpiryKind::Keywords).entries(), (Entries{{"new", 700}}))
      << "\"vip\" is not added beside \"VIP\", so neither is its deadline";
}

TEST(SettingsBackupMerge, TheSwitchesStayAsInForce) {
  SettingsBackup current;
  current.noticesOn = true;
  current.keywordStageOn = true;
  SettingsBackup backup;
  // These are the three switches current leaves untouched, so joining both sides with OR would
  // turn on all five.
  backup.memberStageOn = backup.roomStageOn = backup.privateStageOn = true;
  const SettingsBackup merged = velmute::mergedSettings(current, backup);
  EXPECT_EQ((std::vector<bool>{merged.memberStageOn, merged.noticesOn, merged.roomStageOn, merged.privateStageOn,
                               merged.keywordStageOn}),
            (std::vector<bool>{false, true, false, false, true}));
}

}  // namespace
