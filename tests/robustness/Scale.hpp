// Iteration counts of the long runs. Each defaults to its full size and can be lowered on
// the command line (see RobustnessMain), so a sanitizer run stays well under a minute.
#pragma once

namespace robustness {

struct Counts {
  long generations = 10000;  // --generations=N: replacements of each list
  long messages = 1000000;   // --messages=N: messages over all sync threads
  long batches = 100000;     // --batches=N: batches of the memory run
};

extern Counts counts;

}  // namespace robustness
