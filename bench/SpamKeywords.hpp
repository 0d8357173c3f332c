// Keywords as users list them against spam, for the keyword benchmarks.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace bench {

// Chinese phrases and Latin words, numbered so none is in another.
[[nodiscard]] std::vector<std::string> spamKeywords(std::size_t n);

}  // namespace bench
