// The benchmarks' names, and the per-iteration times this run measured for them.
#pragma once

#include <cstddef>
#include <map>
#include <string>

namespace bench {

[[nodiscard]] std::string batchName(const char* pass, std::size_t messages, std::size_t entries);
[[nodiscard]] std::string screenName(std::size_t entries);
[[nodiscard]] std::string pickerName(const char* pass, std::size_t entries);
[[nodiscard]] std::string contactSwitchName(const char* pass, std::size_t entries);
[[nodiscard]] std::string firstReadName(const char* pass, std::size_t entries);
inline const char* const kNoticeLibrary = "notice/library";  // the notices of a batch share their second
inline const char* const kNoticeLibraryNewSecond = "notice/library-new-second";
inline const char* const kNoticeHost = "notice/host-AddLocalMsg";
inline const char* const kSettingsAlone = "settings/read";
inline const char* const kSettingsWhileWriting = "settings/read-while-writing";

// Nanoseconds per iteration, by benchmark name, filled as the runs are reported.
[[nodiscard]] std::map<std::string, double>& figures();

void registerBatchBenchmarks();
void registerNoticeBenchmarks();
void registerSettingsBenchmarks();
void registerScreenBenchmarks();
void registerPickerBenchmarks();
void registerFirstReadBenchmarks();

}  // namespace bench
