// What a piece of a test writes to standard error, where the platform's log (NSLog) goes.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace sim {

// Runs `fn` with standard error going to a scratch file, appends what was written to
// `captured`, and hands it to the real standard error too, so nothing is hidden. Returns
// what `fn` returns; -1 without running it when it cannot capture.
template <class Fn>
int capturingStandardError(Fn fn, std::string& captured) {
  std::FILE* scratch = std::tmpfile();
  const int saved = dup(STDERR_FILENO);
  if (scratch == nullptr || saved < 0) {
    return -1;
  }
  std::fflush(stderr);
  dup2(fileno(scratch), STDERR_FILENO);
  const int result = fn();
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::rewind(scratch);
  char buffer[4096];
  std::size_t n = 0;
  const std::size_t start = captured.size();
  while ((n = std::fread(buffer, 1, sizeof buffer, scratch)) > 0) {
    captured.append(buffer, n);
  }
  std::fclose(scratch);
  std::fwrite(captured.data() + start, 1, captured.size() - start, stderr);
  return result;
}

// The lines of `log` from "Velmute: " on, each up to its end.
[[nodiscard]] inline std::vector<std::string> velmuteLines(std::string_view log) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while ((at = log.find("Velmute: ", at)) != std::string_view::npos) {
    const std::size_t end = log.find('\n', at);
    lines.emplace_back(log.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
    at = end;
  }
  return lines;
}

}  // namespace sim
