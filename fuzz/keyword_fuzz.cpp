// The keyword matcher on arbitrary keywords and texts: never crashes, and agrees with a
// plain search for each folded keyword in the folded text, with full rows and with sparse
// states alike.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Velmute/core/KeywordMatcher.hpp"
#include "Velmute/core/TextFold.hpp"

namespace {

void require(bool ok, const char* what) {
  if (!ok) {
    std::fprintf(stderr, "violated: %s\n", what);
    std::abort();
  }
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

  const std::string foldedText = velmute::foldedText(text);
  bool expected = false;
  for (const std::string& keyword : keywords) {
    const std::string folded = velmute::foldedText(keyword);
    expected = expected || (!folded.empty() && foldedText.find(folded) != std::string::npos);
  }
  require(velmute::KeywordMatcher(keywords).matches(text) == expected, "the full table disagrees with a plain search");
  require(velmute::KeywordMatcher(keywords, 1).matches(text) == expected,
          "the sparse states disagree with a plain search");
  return 0;
}
