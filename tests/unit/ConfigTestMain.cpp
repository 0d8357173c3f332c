// The settings-store tests run this program a second time to read the defaults as another
// run of the host would: `--print-settings` prints what a fresh store reads, and
// `--set-member-list-and-wait NAME` stores a member list, says so, and waits to be killed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "Velmute/settings/VelmuteConfig.hpp"
#include "support/Foundation.hpp"

namespace {

void printSettings() {
  const objc::AutoreleasePool pool;
  const velmute::VelmuteConfig fresh;
  const auto s = fresh.settings();
  std::printf("member=%d tips=%d room=%d user=%d\n", s->memberStageOn, s->noticesOn, s->roomStageOn, s->privateStageOn);
  // Each list as the store hands it out; a name its index does not find is marked with '!'.
  const std::pair<const velmute::UserNameListPtr*, objc::StrongRef> lists[] = {
      {&s->memberList, fresh.memberArray()}, {&s->roomList, fresh.roomArray()}, {&s->userList, fresh.userArray()}};
  for (const auto& [list, array] : lists) {
    std::string line;
    for (const std::string& name : testing_support::strings(array.get())) {
      line.append((*list)->contains(name) ? "" : "!").append(name).append(",");
    }
    std::printf("[%s]\n", line.c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::strcmp(argv[1], "--print-settings") == 0) {
    printSettings();
    return 0;
  }
  if (argc >= 3 && std::strcmp(argv[1], "--set-member-list-and-wait") == 0) {
    const objc::AutoreleasePool pool;
    velmute::VelmuteConfig::sharedConfig().setMemberList(testing_support::stringArray({argv[2]}));
    std::printf("stored\n");
    std::fflush(stdout);
    pause();
    return 0;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
