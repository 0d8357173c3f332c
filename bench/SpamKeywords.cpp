#include "SpamKeywords.hpp"

namespace bench {

std::vector<std::string> spamKeywords(std::size_t n) {
  std::vector<std::string> out;
  out.reserve(n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::string number = std::to_string(i);
    switch (i % 3) {
      case 0:
        out.push_back("加微信领" + number + "号红包");
        break;
      case 1:
        out.push_back("PROMO-" + number + "x");
        break;
      default:
        out.push_back("兼职日赚" + number + "元");
    }
  }
  return out;
}

}  // namespace bench
