// The benchmarks' names, and the per-iteration times this run measured for them.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace bench {

[[nodiscard]] std::string batchName(const char* pass, std::size_t messages, std::size_t entries);
[[nodiscard]] std::string screenName(std::size_t entries);
[[nodiscard]] std::string pickerName(const char* pass, std::size_t entries);
[[nodiscard]] std::string contactSwitchName(const char* pass, std::size_t entries);
[[nodiscard]] std::string firstReadName(const char* pass, std::size_t entries);
[[nodiscard]] std::string importName(std::size_t entries);
[[nodiscard]] std::string importReadName(std::size_t entries);
[[nodiscard]] std::string importFloorName(std::size_t entries);
[[nodiscard]] std::string keywordName(const char* pass, std::size_t keywords);
inline const char* const kNoticeLibrary = "notice/library";  // the notices of a batch share their second
inline const char* const kNoticeLibraryNewSecond = "notice/library-new-second";
inline const char* const kNoticeFloor = "notice/floor";
inline const char* const kNoticeFloorNewSecond = "notice/floor-new-second";
inline const char* const kNoticeHost = "notice/host-AddLocalMsg";
inline const char* const kSettingsAlone = "settings/read";
inline const char* const kSettingsWhileWriting = "settings/read-while-writing";

// One row of the table `make bench` ends with: numerator / denominator against the target.
struct Ratio {
  std::string what;
  std::string numerator;
  std::string denominator;
  bool atLeast;   // the target is a lower bound (else an upper one)
  double target;  // 0: the row is information, with no target
  [[nodiscard]] bool information() const noexcept { return target == 0; }
};

// The keyword stage's rows, after the rest, and its matcher against fold + Hyperscan and the
// first-byte floor (without Hyperscan where it is not built: keywordAnchorHasHyperscan()).
[[nodiscard]] std::vector<Ratio> keywordRatios();
[[nodiscard]] std::vector<Ratio> keywordAnchorRatios();
[[nodiscard]] bool keywordAnchorHasHyperscan();
[[nodiscard]] std::string keywordAnchorName(const char* pass, const char* script, std::size_t keywords);

// Nanoseconds per iteration, by benchmark name, filled as the runs are reported.
[[nodiscard]] std::map<std::string, double>& figures();
// The references that could not be run at all (a matcher that cannot be built within the
// room it is given): a row measured against one is met, and says so.
[[nodiscard]] std::set<std::string>& refusedReferences();

void registerBatchBenchmarks();
void registerEntryPointBenchmarks();
void registerNoticeBenchmarks();
void registerSettingsBenchmarks();
void registerScreenBenchmarks();
void registerPickerBenchmarks();
void registerFirstReadBenchmarks();
void registerImportBenchmarks();
void registerKeywordBenchmarks();
void registerKeywordAnchorBenchmarks();

}  // namespace bench
