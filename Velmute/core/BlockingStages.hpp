// The blocking stages, as plain C++ over the fields of one message.
//
// The four stages run in one pass over the batch: room, then member, then private, then
// keyword. A stage that is off, or whose list is empty, drops nothing. Running the room stage
// first means a member's message inside a blocked group is dropped silently, without a
// notice; the keyword stage comes last, so it reads only messages no list drops.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "Velmute/core/BlockingSettings.hpp"

namespace velmute {

enum class Verdict {
  Keep,
  DroppedByRoomList,    // the whole group chat is blocked
  DroppedByMemberList,  // its sender is blocked inside every group chat
  DroppedByUserList,    // a private chat with a blocked person
  DroppedByKeyword,     // a text message holding a keyword
};

// The sending member of a group message: the text before the first ':'. Content without a
// ':' or with nothing before it names no member.
// Inline: the batch asks it for a group message whose member it could not read in one small
// chunk, and for each one the keyword stage drops.
[[nodiscard]] inline std::optional<std::string_view> memberOf(std::string_view content) noexcept {
  // A byte at a time: the batch has just written the text byte by byte, and a library
  // search's wide loads would wait for those writes to land.
  for (std::size_t i = 0; i < content.size(); ++i) {
    if (content[i] == ':') {
      return i == 0 ? std::nullopt : std::optional<std::string_view>(content.substr(0, i));
    }
  }
  return std::nullopt;
}

// What the keyword stage reads of a message's content: a group message's text begins with
// its member's prefix ("member:" and a line break), which is not part of what was written.
[[nodiscard]] std::string_view writtenText(std::string_view content, bool group) noexcept;

// For a caller with no text messages to give: the keyword stage reads nothing.
struct NoText {
  [[nodiscard]] std::optional<std::string_view> operator()() const noexcept { return std::nullopt; }
};

// What the stages decided for one message, and the sending member of a group message the
// member or the keyword stage dropped, for its notice (empty for any other verdict).
struct Decision {
  Verdict verdict = Verdict::Keep;
  std::string_view member;
};

// What the verdicts of one batch ask, settled once for all its messages: which stages can
// drop anything. Borrows the settings' lists.
class StagePlan {
 public:
  // `clock` is read only for a hit on an entry with a deadline, and then once for the batch.
  explicit StagePlan(const BlockingSettings& settings, Clock clock = &secondsNow) noexcept;

  // Whether any stage can drop anything at all; when none can, a batch passes untouched.
  [[nodiscard]] bool anyActive() const noexcept {
    return memberActive_ || roomActive_ || privateActive_ || keywordActive_;
  }

  // The decision for one message from `fromUser`. `readMember()` is called only when the
  // member stage could drop the message (a group message, while that stage can drop
  // anything) and gives its member as memberOf() finds it in its text, or nullopt where it
  // names none or has no text that can be read. `readText()` is called only when the
  // keyword stage could drop a message no list drops, and gives the whole text of a text
  // message, or nullopt for any other type and where it has none that can be read. Nothing
  // else of the message is read.
  // Inline: the batch asks it for every message.
  template <class ReadMember, class ReadText = NoText>
  [[nodiscard]] Decision decide(std::string_view fromUser, ReadMember&& readMember, ReadText&& readText = {}) const {
    const bool group = isGroupChat(fromUser);
    std::string_view member;
    if (group && memberActive_) {
      member = readMember().value_or(std::string_view{});
    }
    const Verdict v = verdict(fromUser, group, member);
    if (v == Verdict::Keep && keywordActive_) {
      const std::optional<std::string_view> text = readText();
      if (text && keywords_.matches(writtenText(*text, group)) &&
          (liveKeywords_ == nullptr || liveKeywords_->stillMatches(writtenText(*text, group), clock_))) {
        return {Verdict::DroppedByKeyword, group ? memberOf(*text).value_or(std::string_view{}) : std::string_view{}};
      }
    }
    return {v, v == Verdict::DroppedByMemberList ? member : std::string_view{}};
  }

 private:
  // `member` is empty where the message names none or its text was not read.
  // Not noexcept: a stored list reads its names back from the array it came from.
  [[nodiscard]] Verdict verdict(std::string_view fromUser, bool group, std::string_view member) const {
    // A list is asked only about a sender of a kind it holds (group chats, or others); both
    // may be asked about one: hash it once, and only when one is.
    const bool askRooms = group ? roomsHoldGroupChats_ : roomsHoldOthers_;
    const bool askUsers = group ? usersHoldGroupChats_ : usersHoldOthers_;
    const std::uint64_t senderHash = askRooms || askUsers ? UserNameList::hashOf(fromUser) : 0;
    // A hit on a timed entry past its deadline blocks no more: the next stage decides.
    const auto now = [this] { return this->now(); };
    if (askRooms && rooms_.contains(fromUser, senderHash) && roomExpiry_.stillBlocks(fromUser, senderHash, now)) {
      return Verdict::DroppedByRoomList;
    }
    if (!member.empty() && group && memberActive_) {
      const std::uint64_t memberHash = UserNameList::hashOf(member);
      if (members_.contains(member, memberHash) && memberExpiry_.stillBlocks(member, memberHash, now)) {
        return Verdict::DroppedByMemberList;
      }
    }
    if (askUsers && users_.contains(fromUser, senderHash) && userExpiry_.stillBlocks(fromUser, senderHash, now)) {
      return Verdict::DroppedByUserList;
    }
    return Verdict::Keep;
  }

  // The clock as the batch first needed it: a batch is decided at one instant.
  [[nodiscard]] Deadline now() const {
    if (!nowRead_) {
      now_ = clock_();
      nowRead_ = true;
    }
    return now_;
  }

  const UserNameList& rooms_;
  const UserNameList& users_;
  const UserNameList& members_;
  const KeywordList& keywords_;
  const ExpiryList& roomExpiry_;
  const ExpiryList& userExpiry_;
  const ExpiryList& memberExpiry_;
  const LiveKeywords* liveKeywords_;
  Clock clock_;
  mutable Deadline now_ = 0;
  mutable bool nowRead_ = false;
  bool memberActive_;
  bool roomActive_;
  bool privateActive_;
  bool keywordActive_;
  // Whether the room (the user) stage is active and its list holds group chats' names, or others'.
  bool roomsHoldGroupChats_;
  bool roomsHoldOthers_;
  bool usersHoldGroupChats_;
  bool usersHoldOthers_;
};

}  // namespace velmute
