// Runs this test program again as a second process, to see what another run of the host
// would read from the user defaults.
#pragma once

#include <string>
#include <vector>

namespace testing_support {

struct ChildResult {
  int status = -1;     // raw wait status
  std::string output;  // everything the child wrote to stdout
};

// Runs this program again with `args` and waits for it.
ChildResult runSelf(const std::vector<std::string>& args);

// Starts this program again with `args`, reads its stdout until `marker` appears, then kills it
// with SIGKILL at once, before it can do anything else.
ChildResult runSelfAndKillAfter(const std::vector<std::string>& args, const std::string& marker);

}  // namespace testing_support
