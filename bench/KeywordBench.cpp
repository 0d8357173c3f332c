// The keyword stage alone (the three lists off) on a batch of 1,000 messages, with 10 and
// with 1,000 keywords, against the floor every keyword stage pays: each text message's whole
// text read. Timed as PassTimer.hpp says. Then the matcher's build, timed, with the memory
// it needs at its peak and keeps, per byte of the keywords it is built from.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BenchHost.hpp"
#include "CountingAllocator.hpp"
#include "Figures.hpp"
#include "PassTimer.hpp"
#include "SpamKeywords.hpp"
#include "Velmute/core/KeywordMatcher.hpp"
#include "Velmute/sync/BatchFilter.hpp"
#include "Velmute/sync/BlockNotice.hpp"
#include "host/MessageTypes.hpp"
#include "objc/AutoreleasePool.hpp"
#include "objc/Foundation.hpp"

namespace bench {
namespace {

constexpr std::size_t kMessages = 1000;

id message(const std::string& chat, const std::string& content, std::uint32_t type, std::uint32_t time) {
  return objc::send<id>(objc::cls<"CMessageWrap">(), objc::sel<"sim_messageFrom:content:type:time:">(),
                        objc::makeString(chat), objc::makeString(content), type, time);
}

// Half group messages, half private; a tenth of them images; a tenth texts holding a
// keyword, spread over the whole list.
Batch keywordBatch(const std::vector<std::string>& words) {
  const objc::AutoreleasePool pool;
  Batch batch;
  objc::StrongRef array = objc::makeMutableArray(kMessages);
  for (std::size_t i = 0; i < kMessages; ++i) {
    const auto time = static_cast<std::uint32_t>(1735658100 + i);
    const bool image = i % 10 == 5;
    std::string text = image ? "(image)" : "今天晚上一起吃饭吗？ see you at 7";
    if (i % 10 == 0) {
      text += " " + words[(i * 7919) % words.size()];
    } else {
      ++batch.kept;
    }
    const std::uint32_t type = image ? host::kMessageTypeImage : host::kMessageTypeText;
    objc::append(array.get(), i % 2 == 0 ? message(std::to_string(2000000 + i % 20) + "@chatroom",
                                                   "wxid_member" + std::to_string(i % 200) + ":\n" + text, type, time)
                                         : message("wxid_friend" + std::to_string(i % 200), text, type, time));
  }
  batch.messages = std::move(array);
  return batch;
}

void registerStage(std::size_t n) {
  benchmark::RegisterBenchmark(keywordName("library", n).c_str(),
                               [n](benchmark::State& state) {
                                 const std::vector<std::string> words = spamKeywords(n);
                                 const Batch batch = keywordBatch(words);
                                 auto settings = std::make_shared<velmute::BlockingSettings>();
                                 settings->keywordStageOn = true;
                                 settings->keywords = std::make_shared<const velmute::KeywordList>(words);
                                 timeBatchPass(state, batch.messages.get(), kMessages, batch.kept, [&](id handler) {
                                   (void)velmute::filterPendingMessages({handler}, *settings,
                                                                        &velmute::postBlockNotice);
                                 });
                               })
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
}

// Copy the pending list, read each message's type and each text message's whole text (the
// stage's own read), write the list back.
void wholeTextFloor(id handler) {
  id key = objc::str<"m_arrMsgList">();
  const objc::StrongRef messages = objc::mutableCopyOf(objc::valueForKey(handler, key));
  objc::Utf8Reader reader;
  std::string buffer;
  objc::forEach(messages.get(), [&](id m) {
    if (objc::send<std::uint32_t>(m, objc::sel<"m_uiMessageType">()) == host::kMessageTypeText) {
      benchmark::DoNotOptimize(reader.through(objc::send<id>(m, objc::sel<"m_nsContent">()), '\0', buffer));
    }
  });
  objc::setValueForKeyPath(handler, messages.get(), key);
}

// Keywords of the longest kind a user may add, 64 characters: Chinese text from a few
// hundred common characters, each keyword its own (its number at the start), so the trie is
// long chains below a bushy top.
std::vector<std::string> longestKeywords(std::size_t n) {
  std::vector<std::string> out;
  out.reserve(n);
  std::uint32_t seed = 12345;
  for (std::size_t i = 0; i < n; ++i) {
    std::string keyword = std::to_string(i);
    for (std::size_t characters = keyword.size(); characters < 64; ++characters) {
      seed = seed * 1103515245U + 12345U;
      const char32_t c = 0x4E00 + (seed >> 16U) % 400;
      keyword += static_cast<char>(0xE0U | (c >> 12U));
      keyword += static_cast<char>(0x80U | ((c >> 6U) & 0x3FU));
      keyword += static_cast<char>(0x80U | (c & 0x3FU));
    }
    out.push_back(std::move(keyword));
  }
  return out;
}

// The build's bytes per keyword byte, as the table at the end compares them with their
// bounds (over kOne).
std::string buildFigure(const char* kind, std::size_t n, const char* what) {
  return std::string("keyword/build-") + kind + "/keywords:" + std::to_string(n) + "/" + what + "-bytes-per-byte";
}
const char* const kOne = "one";

void registerBuild(const char* kind, std::vector<std::string> (*make)(std::size_t), std::size_t n) {
  benchmark::RegisterBenchmark((std::string("keyword/build-") + kind + "/keywords:" + std::to_string(n)).c_str(),
                               [kind, make, n](benchmark::State& state) {
                                 const std::vector<std::string> words = make(n);
                                 double bytes = 0;
                                 for (const std::string& w : words) {
                                   bytes += static_cast<double>(w.size());
                                 }
                                 std::unique_ptr<velmute::KeywordMatcher> matcher;
                                 const AllocatedBytes measured = measureAllocations(
                                     [&] { matcher = std::make_unique<velmute::KeywordMatcher>(words); });
                                 // Beyond the dense rows, which the budget bounds whatever the list.
                                 const auto fixed = static_cast<double>(matcher->denseTableBytes());
                                 matcher.reset();
                                 for (auto _ : state) {
                                   velmute::KeywordMatcher built(words);
                                   benchmark::DoNotOptimize(built.empty());
                                 }
                                 state.counters["keyword_MB"] = bytes / 1e6;
                                 state.counters["table_MB"] = fixed / 1e6;
                                 const double peak = (static_cast<double>(measured.peak) - fixed) / bytes;
                                 const double kept = (static_cast<double>(measured.kept) - fixed) / bytes;
                                 state.counters["peak_B_per_byte"] = peak;
                                 state.counters["kept_B_per_byte"] = kept;
                                 figures()[buildFigure(kind, n, "peak")] = peak;
                                 figures()[buildFigure(kind, n, "kept")] = kept;
                                 figures()[kOne] = 1;
                               })
      ->Unit(benchmark::kMillisecond)
      ->Iterations(n >= 100000 ? 2 : 20);
}

}  // namespace

std::string keywordName(const char* pass, std::size_t keywords) {
  return std::string("keyword/") + pass + "/messages:1000/keywords:" + std::to_string(keywords);
}

void registerKeywordBenchmarks() {
  registerStage(10);
  registerStage(1000);
  benchmark::RegisterBenchmark(keywordName("floor-whole-text", 1000).c_str(),
                               [](benchmark::State& state) {
                                 const Batch batch = keywordBatch(spamKeywords(1000));
                                 timeBatchPass(state, batch.messages.get(), kMessages, kMessages, &wholeTextFloor);
                               })
      ->UseManualTime()
      ->Unit(benchmark::kMicrosecond);
  for (const std::size_t n : {std::size_t{1000}, std::size_t{100000}}) {
    registerBuild("phrases", &spamKeywords, n);
    registerBuild("longest", &longestKeywords, n);
  }
}

std::vector<Ratio> keywordRatios() {
  return {
      {"keyword stage, 1,000 / 10 keywords", keywordName("library", 1000), keywordName("library", 10), false, 1.3},
      {"keyword stage / whole-text floor", keywordName("library", 1000), keywordName("floor-whole-text", 1000), false,
       2},
      {"  same, 10 keywords", keywordName("library", 10), keywordName("floor-whole-text", 1000), false, 2},
      // Bytes per keyword byte beyond the dense rows (64 characters each; phrases as spam
      // is listed): what the matcher's build needs at its peak, and what it keeps.
      {"matcher build peak, 1,000 longest", buildFigure("longest", 1000, "peak"), kOne, false, 16},
      {"  same, 100,000 longest", buildFigure("longest", 100000, "peak"), kOne, false, 16},
      {"  same, 1,000 phrases", buildFigure("phrases", 1000, "peak"), kOne, false, 16},
      {"  same, 100,000 phrases", buildFigure("phrases", 100000, "peak"), kOne, false, 16},
      {"matcher kept, 1,000 longest", buildFigure("longest", 1000, "kept"), kOne, false, 8},
      {"  same, 100,000 longest", buildFigure("longest", 100000, "kept"), kOne, false, 8},
      {"  same, 1,000 phrases", buildFigure("phrases", 1000, "kept"), kOne, false, 8},
      {"  same, 100,000 phrases", buildFigure("phrases", 100000, "kept"), kOne, false, 8},
  };
}

}  // namespace bench
