/*
 * Starts the running executable again with given arguments and collects its stdout through a pipe.
 * The spawning helper sets up the pipe and hands back the child's pid and the read end; the caller
 * then reads until end of file or the marker, closes the pipe and reaps the child. A plain run is
 * the same path with an empty marker, which never triggers the kill.
 */
#include "support/ChildProcess.hpp"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>

extern char** environ;

namespace testing_support {
namespace {

pid_t spawnSelf(const std::vector<std::string>& args, int& readEnd) {
  std::array<int, 2> fds{};
  if (pipe(fds.data()) != 0) {
    return -1;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  // The defaults domain is named after the program, so the child must run under our name.
  std::array<char, 4096> self{};
  const ssize_t len = readlink("/proc/self/exe", self.data(), self.size() - 1);
  if (len <= 0) {
    return -1;
  }
  std::vector<std::string> argvStorage{std::string(self.data(), static_cast<std::size_t>(len))};
  argvStorage.insert(argvStorage.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // Pointers are taken only once argvStorage is complete, because growing it could move the
  // strings.
  for (std::string& a : argvStorage) {
    argv.push_back(a.data());
  }
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argvStorage[0].c_str(), &actions, nullptr, argv.data(), environ) != 0) {
    pid = -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  // The parent's copy of the write end must go, or read would never reach end of file.
  close(fds[1]);
  readEnd = fds[0];
  return pid;
}

}  // namespace

ChildResult runSelf(const std::vector<std::string>& args) { return runSelfAndKillAfter(args, ""); }

ChildResult runSelfAndKillAfter(const std::vector<std::string>& args, const std::string& marker) {
  ChildResult result;
  int fd = -1;
  const pid_t pid = spawnSelf(args, fd);
  if (pid < 0) {
    return result;
  }
  std::array<char, 4096> buffer{};
  ssize_t n = 0;
  while ((n = read(fd, buffer.data(), buffer.size())) > 0) {
    result.output.append(buffer.data(), static_cast<std::size_t>(n));
    // Searches all output so far, so a marker split across two reads is still found.
    if (!marker.empty() && result.output.find(marker) != std::string::npos) {
      kill(pid, SIGKILL);
      break;
    }
  }
  close(fd);
  waitpid(pid, &result.status, 0);
  return result;
}

}  // namespace testing_support
