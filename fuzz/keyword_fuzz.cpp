// The keyword matcher on arbitrary keywords and texts: never crashes, and agrees with a
// plain search for each folded keyword that can match (KeywordText.hpp) in the folded text,
// with full rows and with sparse states alike; and the keyword stage's decision, as the
// batch makes it, agrees with that search over what the message's writer wrote.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Velmute/core/BlockingStages.hpp"
#include "Velmute/core/KeywordMatcher.hpp"
#include "Velmute/core/KeywordText.hpp"
#include "Velmute/core/TextFold.hpp"

namespace {

void require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "violated: %s\n", what);
    std::abort();
  }
}

bool plainSearch(const std::vector<std::string>& keywords, std::string_view text) {
  const std::string folded = velmute::foldedText(text);
  bool found = false;
  for (const std::string& keyword : keywords) {
    const std::string k = velmute::foldedText(keyword);
    found = found || (velmute::isUsableKeyword(keyword) && folded.find(k) != std::string::npos);
  }
  return found;
}

// A group message's writer wrote what follows "member:" and one line break.
void checkDecision(const std::vector<std::string>& keywords, const std::string& content, bool group, bool text) {
  velmute::BlockingSettings settings;
  settings.keywordStageOn = true;
  settings.keywords = std::make_shared<const velmute::KeywordList>(keywords);
  const velmute::StagePlan plan(settings);
  const std::string fromUser = group ? "team@chatroom" : "alice";
  const velmute::Decision d = plan.decide(
      fromUser, [&] { return velmute::memberOf(content); },
      [&] { return text ? std::optional<std::string_view>(content) : std::nullopt; });
  const std::size_t colon = content.find(':');
  const bool named = group && colon != std::string::npos && colon > 0;
  std::string_view written = content;
  if (named) {
    written = written.substr(colon + 1);
    if (!written.empty() && written.front() == '\n') {
      written.remove_prefix(1);
    }
  }
  const bool dropped = text && plainSearch(keywords, written);
  bool anyKeyword = false;
  for (const std::string& keyword : keywords) {
    anyKeyword = anyKeyword || velmute::isUsableKeyword(keyword);
  }
  require(plan.anyActive() == anyKeyword, "the stage is active exactly while a keyword can match");
  require((d.verdict == velmute::Verdict::DroppedByKeyword) == dropped, "the keyword stage disagrees with a search");
  require(d.verdict == velmute::Verdict::DroppedByKeyword || d.verdict == velmute::Verdict::Keep,
          "a stage that is off dropped a message");
  require(d.member == (dropped && named ? std::string_view(content).substr(0, colon) : std::string_view{}),
          "the notice would not name the group message's member");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  std::vector<std::string> keywords(in.ConsumeIntegralInRange<std::size_t>(0, 12));
  for (std::string& keyword : keywords) {
    keyword = in.ConsumeRandomLengthString(12);
  }
  std::string text = in.ConsumeRandomLengthString(96);
  // Often a keyword inside the text, in another case or width.
  if (!keywords.empty() && in.ConsumeBool()) {
    text.insert(in.ConsumeIntegralInRange<std::size_t>(0, text.size()),
                keywords[in.ConsumeIntegralInRange<std::size_t>(0, keywords.size() - 1)]);
  }

  const bool expected = plainSearch(keywords, text);
  require(velmute::KeywordMatcher(keywords).matches(text) == expected, "the full table disagrees with a plain search");
  require(velmute::KeywordMatcher(keywords, 1).matches(text) == expected,
          "the sparse states disagree with a plain search");
  checkDecision(keywords, text, in.ConsumeBool(), in.ConsumeBool());
  return 0;
}
