/*
 * Supplies the backup section, with its export and import rows, and the Chinese texts that go with
 * them. contentsText is the shared part, which exportedMessage and importMessage wrap in their own
 * wording.
 */
#include "Velmute/screencontent/BackupScreenContent.hpp"

namespace velmute::screen {

Section backupSection() {
  return {backup::kHeader,
          backup::kFooter,
          {
              {Row::Kind::Value, backup::kExportRow, Action::ExportBackup, false, {}},
              {Row::Kind::Value, backup::kImportRow, Action::ImportBackup, false, {}},
          }};
}

namespace backup {

// Empty lists are still named: sizes 2, 0, 1 and 3 give "2 个群、0 位好友、1 位群成员、3 个关键词".
std::string contentsText(const SettingsBackup& backup) {
  return std::to_string(backup.rooms.size()) + " 个群、" + std::to_string(backup.users.size()) + " 位好友、" +
         std::to_string(backup.members.size()) + " 位群成员、" + std::to_string(backup.keywords.size()) + " 个关键词";
}

std::string exportedMessage(const SettingsBackup& exported) { return "已导出 " + contentsText(exported); }

std::string unreadableExport(std::string_view listTitle) { return std::string(listTitle) + "无法读取，备份会缺少它"; }

// The loss differs from the export's: there the backup lacks the list, here the import overwrites
// it.
std::string unreadableImport(std::string_view listTitle) { return std::string(listTitle) + "无法读取，导入会把它覆盖"; }

std::string importMessage(const SettingsBackup& backup) {
  return "备份中有 " + contentsText(backup) +
         "。\n合并：保留现有的设置，加入备份中没有的项；\n替换：全部改为备份中的设置，开关也一样";
}

}  // namespace backup
}  // namespace velmute::screen
