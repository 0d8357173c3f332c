// Runs the benchmarks, then prints the ratios that matter, each from figures of this run, and
// exits 0 only when every target was met. With --benchmark_repetitions=N only the median of
// each benchmark's N runs is printed, and the table is made of medians. Colour codes are
// left out when the output is not a terminal, unless --benchmark_color says otherwise.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "Figures.hpp"

namespace bench {

std::map<std::string, double>& figures() {
  static auto* const measured = new std::map<std::string, double>();
  return *measured;
}

std::set<std::string>& refusedReferences() {
  static auto* const refused = new std::set<std::string>();
  return *refused;
}

namespace {

class CollectingReporter : public benchmark::ConsoleReporter {
 public:
  explicit CollectingReporter(bool colour) : ConsoleReporter(colour ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    std::vector<Run> shown;
    for (const Run& run : runs) {
      // A median, when there are repetitions, stands for the single runs and the other
      // aggregates; an error is always shown.
      const bool stands = run.repetitions > 1 ? isMedian(run) : run.run_type == Run::RT_Iteration;
      if (stands || run.error_occurred) {
        shown.push_back(run);
      }
      if (stands && !run.error_occurred && run.iterations != 0) {
        figures()[run.run_name.function_name] =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
      }
    }
    if (!shown.empty()) {
      ConsoleReporter::ReportRuns(shown);
    }
  }

 private:
  static bool isMedian(const Run& run) { return run.run_type == Run::RT_Aggregate && run.aggregate_name == "median"; }
};

// Prints the table; true when every target was met (a target whose figures are missing is not).
bool printTable() {
  std::vector<Ratio> ratios = {
      {"literal / library, 1,000 entries", batchName("literal", 1000, 1000), batchName("library", 1000, 1000), true,
       20},
      {"literal / library, 10,000 entries", batchName("literal", 1000, 10000), batchName("library", 1000, 10000), true,
       100},
      {"library 100,000 / 10 entries", batchName("library", 1000, 100000), batchName("library", 1000, 10), false, 1.2},
      // Every hit on an entry with a deadline: its deadline is looked up and the clock read.
      {"1,000 timed among 100,000 / none", batchName("library-timed", 1000, 100000), batchName("library", 1000, 100000),
       false, 1.05},
      // The cheapest correct read of every field a verdict needs (References.hpp).
      {"batch / cheapest read, 10 entries", batchName("library", 1000, 10), batchName("floor-cheapest-read", 1000, 10),
       false, 1.3},
      {"  same, 1,000 entries", batchName("library", 1000, 1000), batchName("floor-cheapest-read", 1000, 1000), false,
       1.3},
      {"  same, 10,000 entries", batchName("library", 1000, 10000), batchName("floor-cheapest-read", 1000, 10000),
       false, 1.3},
      {"  same, 100,000 entries", batchName("library", 1000, 100000), batchName("floor-cheapest-read", 1000, 100000),
       false, 1.3},
      // How the batch's fixed costs weigh on small and large batches: information only.
      {"  same, batches of 10 messages", batchName("library", 10, 1000), batchName("floor-cheapest-read", 10, 1000),
       false, 0},
      {"  same, batches of 10,000 messages", batchName("library", 10000, 1000),
       batchName("floor-cheapest-read", 10000, 1000), false, 0},
      {"first read / floor, 10 entries a list", firstReadName("library", 10), firstReadName("floor", 10), false, 1.5},
      {"  same, 1,000 entries", firstReadName("library", 1000), firstReadName("floor", 1000), false, 1.5},
      {"  same, 10,000 entries", firstReadName("library", 10000), firstReadName("floor", 10000), false, 1.5},
      {"  same, 100,000 entries", firstReadName("library", 100000), firstReadName("floor", 100000), false, 1.5},
      // A backup from the pasteboard against reading as many lists at launch: information only.
      // The first read takes arrays the defaults already hold; an import has Foundation's JSON
      // parser make every string, and a replace then saves the lists (synchronized and read
      // back), as every change of the store does.
      {"import read+check / first read, 10,000 a list", importReadName(10000), firstReadName("library", 10000), false,
       0},
      {"  same, 100,000 entries", importReadName(100000), firstReadName("library", 100000), false, 0},
      {"import stored (replace) / first read, 10,000", importName(10000), firstReadName("library", 10000), false, 0},
      {"  same, 100,000 entries", importName(100000), firstReadName("library", 100000), false, 0},
      // The same import against the floor of any import of the document (ImportBench.cpp): the
      // library also keeps each entry's text and indexes the lists it stores.
      {"import stored (replace) / floor, 10,000 a list", importName(10000), importFloorName(10000), false, 1.2},
      {"  same, 100,000 entries", importName(100000), importFloorName(100000), false, 1.2},
      {"notice / floor", kNoticeLibrary, kNoticeFloor, false, 1.5},
      {"  same, each notice a new second", kNoticeLibraryNewSecond, kNoticeFloorNewSecond, false, 1.5},
      // What posting alone costs of a notice: information only.
      {"notice / host AddLocalMsg:MsgWrap:", kNoticeLibrary, kNoticeHost, false, 0},
      // A writer in a tight loop still shares the snapshot's lock and reference count with the
      // reader; what must never show here is the disk (tens of microseconds a write).
      {"settings wait, writer / alone", kSettingsWhileWriting, kSettingsAlone, false, 5},
      // The list rows show counts from the store's snapshot, never a pass over the lists.
      {"screen open, 100,000 / 1,000 entries", screenName(100000), screenName(1000), false, 1.5},
      // The picker opens with the whole user list chosen: each entry looked up and put in
      // the selection is the floor; the library also checks each record names its entry.
      {"picker open / floor, 1,000 entries", pickerName("library", 1000), pickerName("floor", 1000), false, 1.5},
      {"  same, 10,000 entries", pickerName("library", 10000), pickerName("floor", 10000), false, 1.5},
      {"  same, 100,000 entries", pickerName("library", 100000), pickerName("floor", 100000), false, 1.5},
      // Flipping on, then off: the floor copies the list, changes the one name, writes the key
      // and saves it (synchronized and read back), which is nearly all of it at 100,000 names.
      {"contact switch / floor, 1,000 entries", contactSwitchName("library", 1000), contactSwitchName("floor", 1000),
       false, 1.2},
      {"  same, 10,000 entries", contactSwitchName("library", 10000), contactSwitchName("floor", 10000), false, 1.2},
      {"  same, 100,000 entries", contactSwitchName("library", 100000), contactSwitchName("floor", 100000), false, 1.2},
  };
  const std::vector<Ratio> keyword = keywordRatios();
  ratios.insert(ratios.end(), keyword.begin(), keyword.end());
  const std::vector<Ratio> anchor = keywordAnchorRatios();
  ratios.insert(ratios.end(), anchor.begin(), anchor.end());
  const auto& measured = figures();
  bool allMet = true;
  std::printf("\nRatios (batches of 1,000 messages unless named; lists of 1,000 entries unless named)\n");
  std::printf("%-52s %10s %10s %8s  %s\n", "ratio", "value", "target", "", "from (ns per iteration)");
  for (const Ratio& r : ratios) {
    const auto n = measured.find(r.numerator);
    const auto d = measured.find(r.denominator);
    char target[16];
    if (r.information()) {
      std::snprintf(target, sizeof target, "(info)");
    } else {
      std::snprintf(target, sizeof target, "%s %g", r.atLeast ? ">=" : "<=", r.target);
    }
    if (refusedReferences().count(r.numerator) != 0 && d != measured.end()) {
      std::printf("%-52s %10s %10s %8s  (the reference could not be built)\n", r.what.c_str(), "-", target,
                  r.information() ? "" : "met");
      continue;
    }
    if (n == measured.end() || d == measured.end() || d->second <= 0) {
      std::printf("%-52s %10s %10s %8s\n", r.what.c_str(), "n/a", target, r.information() ? "" : "not run");
      allMet = allMet && r.information();
      continue;
    }
    const double value = n->second / d->second;
    const bool met = r.atLeast ? value >= r.target : value <= r.target;
    allMet = allMet && (met || r.information());
    std::printf("%-52s %10.2f %10s %8s  %.0f / %.0f\n", r.what.c_str(), value, target,
                r.information() ? "" : (met ? "met" : "MISSED"), n->second, d->second);
  }
  if (!keywordAnchorHasHyperscan()) {
    std::printf("fold + Hyperscan: not built here (Hyperscan is for x86-64 only); its rows are left out\n");
  }
  std::printf("%s\n", allMet ? "Every target met." : "Not every target met: see the rows marked MISSED or not run.");
  return allMet;
}

// Colour as --benchmark_color asks (true, yes, always, 1; anything else is no colour), else
// only on a terminal: Google Benchmark decides by $TERM alone, and writes colour codes into
// a file or a pipe.
bool colourWanted(int argc, char** argv) {
  constexpr std::string_view kFlag = "--benchmark_color=";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];  // NOLINT(cppcoreguidelines-pro-bounds-pointer-arithmetic)
    if (arg.starts_with(kFlag)) {
      const std::string_view value = arg.substr(kFlag.size());
      return value == "true" || value == "yes" || value == "always" || value == "1";
    }
  }
  return isatty(STDOUT_FILENO) != 0;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  bench::registerBatchBenchmarks();
  bench::registerEntryPointBenchmarks();
  bench::registerNoticeBenchmarks();
  bench::registerSettingsBenchmarks();
  bench::registerFirstReadBenchmarks();
  bench::registerImportBenchmarks();
  bench::registerScreenBenchmarks();
  bench::registerPickerBenchmarks();
  bench::registerKeywordBenchmarks();
  bench::registerKeywordAnchorBenchmarks();
  const bool colour = bench::colourWanted(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 2;
  }
  bench::CollectingReporter reporter(colour);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return bench::printTable() ? 0 : 1;
}
