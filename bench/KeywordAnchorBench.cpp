// The keyword matcher on chat-length texts, in MB/s of message text, against what a user
// would pick instead: the same folded text fed to Hyperscan (fold + Hyperscan), and a floor
// that only skips the bytes that start no keyword. ASCII texts and Chinese texts, with 10,
// 1,000 and 100,000 keywords; a tenth of the texts hold one.
//
// Hyperscan is a bench-only dependency, on x86-64 only: elsewhere its rows are not built
// and the table says so.
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Figures.hpp"
#include "SpamKeywords.hpp"
#include "Velmute/core/KeywordMatcher.hpp"
#include "Velmute/core/TextFold.hpp"

#ifdef VELMUTE_BENCH_HYPERSCAN
#include <hs.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#endif

namespace bench {
namespace {

constexpr std::size_t kTexts = 512;
constexpr std::array<std::size_t, 3> kCounts{10, 1000, 100000};

enum class Script { Ascii, Cjk };
const char* nameOf(Script s) { return s == Script::Ascii ? "ascii" : "cjk"; }

// Chat-length texts (40 to 70 bytes) of everyday words; every tenth ends in a keyword of the
// list written in the same script.
std::vector<std::string> texts(Script script, const std::vector<std::string>& keywords) {
  static constexpr std::array<std::string_view, 16> kAscii{"hey",  "are",  "you",    "coming", "to",     "dinner",
                                                           "see",  "at 7", "the",    "file",   "please", "friday",
                                                           "okay", "sure", "thanks", "meeting"};
  static constexpr std::array<std::string_view, 16> kCjk{"今天", "晚上", "一起", "吃饭",  "我们", "七点",
                                                         "记得", "带上", "文件", "明天",  "开会", "好的",
                                                         "谢谢", "周末", "有空", "发给我"};
  std::vector<std::string> out;
  std::size_t word = 0;
  for (std::size_t i = 0; i < kTexts; ++i) {
    std::string text;
    const std::size_t length = 40 + (i * 13) % 31;
    while (text.size() < length) {
      word = (word * 5 + 3) % kAscii.size();
      text += script == Script::Ascii ? kAscii.at(word) : kCjk.at(word);
      text += script == Script::Ascii ? " " : "，";
    }
    if (i % 10 == 0) {
      // Keyword i % 3 == 1 is Latin, the others Chinese.
      std::size_t pick = (i * 7919) % keywords.size();
      while ((pick % 3 == 1) != (script == Script::Ascii)) {
        pick = (pick + 1) % keywords.size();
      }
      text += keywords[pick];
    }
    out.push_back(std::move(text));
  }
  return out;
}

std::size_t bytesOf(const std::vector<std::string>& texts) {
  std::size_t n = 0;
  for (const std::string& t : texts) {
    n += t.size();
  }
  return n;
}

// The floor: a byte that, folded, starts a keyword, or may fold to one that does, is
// counted; every other byte is skipped. Any matcher reads every byte at least this way.
class FirstByteFloor {
 public:
  explicit FirstByteFloor(const std::vector<std::string>& keywords) {
    std::array<bool, 256> first{};
    for (const std::string& k : keywords) {
      const std::string folded = velmute::foldedText(k);
      if (!folded.empty()) {
        first.at(static_cast<unsigned char>(folded.front())) = true;
      }
    }
    for (std::size_t b = 0; b < 256; ++b) {
      const auto byte = static_cast<unsigned char>(b);
      bool starts = first.at(velmute::asciiFolded(byte));
      if (velmute::isLeadByte(byte)) {
        const velmute::FoldedByteSet& folded = velmute::bytesFoldedFrom(byte);
        for (std::size_t f = 0; f < 256 && !starts; ++f) {
          starts = folded.contains(static_cast<unsigned char>(f)) && first.at(f);
        }
      }
      starts_.at(b) = starts ? 1 : 0;
    }
  }
  // Whether any byte of `text` may start a keyword: the bytes that cannot are skipped in a
  // loop of one table load and one test each, as a matcher skips them, and nothing is done
  // at the others but count them.
  [[nodiscard]] bool anyStart(std::string_view text) const {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = p + text.size();
    std::size_t seen = 0;
    while (p < end) {
      while (starts_[*p] == 0) {  // NOLINT(cppcoreguidelines-pro-bounds-constant-array-index): 256 entries
        if (++p == end) {
          return seen != 0;
        }
      }
      ++seen;
      ++p;
    }
    return seen != 0;
  }

 private:
  std::array<std::uint8_t, 256> starts_{};
};

#ifdef VELMUTE_BENCH_HYPERSCAN
// Hyperscan's compiler takes more than 6 GB for 100,000 of these keywords, on a machine
// others share: it is given this much address space beyond what the process holds, and
// fails cleanly past it.
constexpr std::size_t kCompileRoom = std::size_t{3} << 30U;

// Lowers the process's address-space limit to what it uses now and `room` more, for as
// long as the object lives.
class AddressSpaceCap {
 public:
  explicit AddressSpaceCap(std::size_t room) {
    std::size_t pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
      if (std::fscanf(statm, "%zu", &pages) != 1) {
        pages = 0;
      }
      (void)std::fclose(statm);
    }
    if (pages == 0 || getrlimit(RLIMIT_AS, &before_) != 0) {
      return;
    }
    rlimit capped = before_;
    capped.rlim_cur = std::min<rlim_t>(before_.rlim_cur, pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + room);
    applied_ = setrlimit(RLIMIT_AS, &capped) == 0;
  }
  AddressSpaceCap(const AddressSpaceCap&) = delete;
  AddressSpaceCap& operator=(const AddressSpaceCap&) = delete;
  AddressSpaceCap(AddressSpaceCap&&) = delete;
  AddressSpaceCap& operator=(AddressSpaceCap&&) = delete;
  ~AddressSpaceCap() {
    if (applied_) {
      (void)setrlimit(RLIMIT_AS, &before_);
    }
  }

 private:
  rlimit before_{};
  bool applied_ = false;
};

// The folded keywords as Hyperscan literals, one match enough; the text is folded the same
// way before each scan.
class FoldHyperscan {
 public:
  explicit FoldHyperscan(const std::vector<std::string>& keywords) {
    std::vector<std::string> folded;
    for (const std::string& k : keywords) {
      std::string f = velmute::foldedText(k);
      if (!f.empty()) {
        folded.push_back(std::move(f));
      }
    }
    std::vector<const char*> expressions;
    std::vector<std::size_t> lengths;
    std::vector<unsigned> flags(folded.size(), HS_FLAG_SINGLEMATCH);
    std::vector<unsigned> ids(folded.size(), 0);
    for (const std::string& f : folded) {
      expressions.push_back(f.data());
      lengths.push_back(f.size());
    }
    hs_compile_error_t* error = nullptr;
    const AddressSpaceCap cap(kCompileRoom);
    if (hs_compile_lit_multi(expressions.data(), flags.data(), ids.data(), lengths.data(),
                             static_cast<unsigned>(folded.size()), HS_MODE_BLOCK, nullptr, &database_,
                             &error) != HS_SUCCESS) {
      hs_free_compile_error(error);
      database_ = nullptr;
      return;
    }
    if (hs_alloc_scratch(database_, &scratch_) != HS_SUCCESS) {
      scratch_ = nullptr;
    }
  }
  FoldHyperscan(const FoldHyperscan&) = delete;
  FoldHyperscan& operator=(const FoldHyperscan&) = delete;
  FoldHyperscan(FoldHyperscan&&) = delete;
  FoldHyperscan& operator=(FoldHyperscan&&) = delete;
  ~FoldHyperscan() {
    hs_free_scratch(scratch_);
    hs_free_database(database_);
  }

  [[nodiscard]] bool ready() const { return database_ != nullptr && scratch_ != nullptr; }
  [[nodiscard]] bool matches(std::string_view text) {
    // Folding never makes a text more than half as long again.
    if (folded_.size() < 2 * text.size()) {
      folded_.resize(2 * text.size());
    }
    char* const begin = folded_.data();
    char* out = begin;
    velmute::forEachFoldedByte(text, [&](unsigned char b) {
      *out++ = static_cast<char>(b);
      return false;
    });
    const auto onMatch = [](unsigned, unsigned long long, unsigned long long, unsigned, void*) { return 1; };
    return hs_scan(database_, begin, static_cast<unsigned>(out - begin), 0, scratch_, onMatch, nullptr) ==
           HS_SCAN_TERMINATED;
  }

 private:
  hs_database_t* database_ = nullptr;
  hs_scratch_t* scratch_ = nullptr;
  std::string folded_;
};
#endif

// What a benchmark of `keywords` keywords scans, made once for all its passes.
struct Subject {
  std::vector<std::string> keywords;
  std::map<Script, std::vector<std::string>> texts;
  std::unique_ptr<velmute::KeywordMatcher> matcher;
#ifdef VELMUTE_BENCH_HYPERSCAN
  std::unique_ptr<FoldHyperscan> hyperscan;  // compiled for the first pass that asks
#endif
};
Subject& subjectOf(std::size_t keywords) {
  static auto* const made = new std::map<std::size_t, std::unique_ptr<Subject>>();
  auto& s = (*made)[keywords];
  if (!s) {
    s = std::make_unique<Subject>();
    s->keywords = spamKeywords(keywords);
    for (const Script script : {Script::Ascii, Script::Cjk}) {
      s->texts[script] = texts(script, s->keywords);
    }
    s->matcher = std::make_unique<velmute::KeywordMatcher>(s->keywords);
  }
  return *s;
}

// Scans every text with `matches` each pass, once checking it finds the texts that hold a
// keyword and only those.
template <class Matches>
void scanTexts(benchmark::State& state, const std::vector<std::string>& texts, Matches&& matches, bool check) {
  if (check) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
      if (matches(texts[i]) != (i % 10 == 0)) {
        state.SkipWithError("the matcher gave a wrong answer");
        return;
      }
    }
  }
  for (auto _ : state) {
    std::size_t found = 0;
    for (const std::string& t : texts) {
      found += static_cast<std::size_t>(matches(t));
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<benchmark::IterationCount>(bytesOf(texts)));
}

void registerAll() {
  for (const Script script : {Script::Ascii, Script::Cjk}) {
    for (const std::size_t n : kCounts) {
      benchmark::RegisterBenchmark(keywordAnchorName("stage", nameOf(script), n).c_str(), [=](benchmark::State& st) {
        const Subject& s = subjectOf(n);
        scanTexts(
            st, s.texts.at(script), [&](std::string_view t) { return s.matcher->matches(t); }, true);
      });
#ifdef VELMUTE_BENCH_HYPERSCAN
      benchmark::RegisterBenchmark(
          keywordAnchorName("fold-hyperscan", nameOf(script), n).c_str(), [=](benchmark::State& st) {
            Subject& s = subjectOf(n);
            if (!s.hyperscan) {
              s.hyperscan = std::make_unique<FoldHyperscan>(s.keywords);
            }
            if (!s.hyperscan->ready()) {
              refusedReferences().insert(keywordAnchorName("fold-hyperscan", nameOf(script), n));
              st.SkipWithError("Hyperscan could not build its database of the keywords within 3 GB");
              return;
            }
            scanTexts(
                st, s.texts.at(script), [&](std::string_view t) { return s.hyperscan->matches(t); }, true);
          });
#endif
      benchmark::RegisterBenchmark(
          keywordAnchorName("floor-first-byte", nameOf(script), n).c_str(), [=](benchmark::State& st) {
            const Subject& s = subjectOf(n);
            const FirstByteFloor floor(s.keywords);
            scanTexts(
                st, s.texts.at(script), [&](std::string_view t) { return floor.anyStart(t); }, false);
          });
    }
  }
}

}  // namespace

std::string keywordAnchorName(const char* pass, const char* script, std::size_t keywords) {
  return std::string("keyword-anchor/") + pass + "/" + script + "/keywords:" + std::to_string(keywords);
}

void registerKeywordAnchorBenchmarks() { registerAll(); }

std::vector<Ratio> keywordAnchorRatios() {
  std::vector<Ratio> out;
  for (const Script script : {Script::Ascii, Script::Cjk}) {
    for (const std::size_t n : kCounts) {
      const std::string what = std::string(script == Script::Ascii ? "ASCII" : "CJK") + " text, " +
                               (n == 10     ? "10"
                                : n == 1000 ? "1,000"
                                            : "100,000") +
                               " keywords";
#ifdef VELMUTE_BENCH_HYPERSCAN
      // Times over times: at least 1 where the stage is as fast as fold + Hyperscan.
      out.push_back({"fold+Hyperscan / stage, " + what, keywordAnchorName("fold-hyperscan", nameOf(script), n),
                     keywordAnchorName("stage", nameOf(script), n), true, 1.0});
#endif
      out.push_back({"first-byte floor / stage, " + what, keywordAnchorName("floor-first-byte", nameOf(script), n),
                     keywordAnchorName("stage", nameOf(script), n), true, 0});
    }
  }
  return out;
}

bool keywordAnchorHasHyperscan() {
#ifdef VELMUTE_BENCH_HYPERSCAN
  return true;
#else
  return false;
#endif
}

}  // namespace bench
