// Driving the simulated host from a test, the way the host's own code would.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "objc/Foundation.hpp"

namespace sim {

// What the tests' settings profiles put on the lists.
inline constexpr const char* kBlockedRoom = "noisy@chatroom";
inline constexpr const char* kBlockedUser = "ex";
inline constexpr const char* kBlockedMember = "spammer";
inline constexpr const char* kOtherGroup = "team@chatroom";

struct MessageFields {
  std::string from;
  std::string content;
  std::uint32_t type = 1;
  std::uint32_t time = 1735629300;  // 2024-12-31 07:15:00 UTC, 15:15 in Shanghai
};

// An autoreleased CMessageWrap as the sync machinery hands it over.
[[nodiscard]] id message(const MessageFields& fields);
// An autoreleased NSArray of the given objects.
[[nodiscard]] id arrayOf(const std::vector<id>& objects);
// A new handler (+1).
[[nodiscard]] objc::StrongRef newSyncHandler();
void setPending(id handler, id list);
// Runs one of the handler's entry points and returns its result.
bool runEntryPoint(id handler, std::string_view entryPoint, bool batchFlag, bool showPush);

[[nodiscard]] id messageManager();
[[nodiscard]] id contactManager();
void resetMessages();
void addContact(std::string_view userName, std::string_view nickName);
// A contact whose nickname is whatever object is given.
void addContact(std::string_view userName, id nickName);

// Contents of what reached the host in a chat, in order (synced messages only).
[[nodiscard]] std::vector<std::string> received(std::string_view chat);
// The local notices posted in a chat.
[[nodiscard]] std::vector<id> notices(std::string_view chat);
[[nodiscard]] std::string contentOf(id message);

[[nodiscard]] std::string variant();

// The lines the library wrote to the platform's log while it loaded, from "Velmute: " on.
[[nodiscard]] std::vector<std::string> loadLogLines();
// What the library logs when no plugin manager could be reached.
inline constexpr const char* kPluginManagerMissingLine =
    "Velmute: screen not registered with the plugin manager: no WCPluginsMgr (no library at "
    "/Library/MobileSubstrate/DynamicLibraries/wcplugins.dylib or "
    "/var/jb/Library/MobileSubstrate/DynamicLibraries/wcplugins.dylib)";
// What the library logs, instead of anything about the plugin manager, when another party
// owns the class name VelmuteViewController.
inline constexpr const char* kScreenNameTakenLine =
    "Velmute: VelmuteViewController is another party's class: no settings-page entry, no plugin-manager "
    "registration";
// Where the plugin manager was installed before loading: "classic", "rootless" or "none".
[[nodiscard]] std::string pluginManagerLayout();

}  // namespace sim
