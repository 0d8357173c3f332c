/*
 * Settles once per batch which stages can drop anything, as flags that decide() and verdict() test
 * for each message, and cuts a group message down to what the keyword stage reads.
 */
#include "Velmute/core/BlockingStages.hpp"

namespace velmute {
namespace {
bool memberStageActive(const BlockingSettings& s) noexcept { return s.memberStageOn && !s.memberList->empty(); }
bool roomStageActive(const BlockingSettings& s) noexcept { return s.roomStageOn && !s.roomList->empty(); }
bool privateStageActive(const BlockingSettings& s) noexcept { return s.privateStageOn && !s.userList->empty(); }
// Not empty(): a list may hold only keywords that cannot match.
bool keywordStageActive(const BlockingSettings& s) noexcept { return s.keywordStageOn && s.keywords->canMatch(); }
}  // namespace

std::string_view writtenText(std::string_view content, bool group) noexcept {
  const std::optional<std::string_view> member = group ? memberOf(content) : std::nullopt;
  if (!member) {
    return content;  // a private chat's, or a group message naming no member
  }
  // The ':' sits at member->size(), so this start never passes the end and substr() cannot throw:
  // "ann:\nhi" leaves "\nhi", then "hi".
  std::string_view text = content.substr(member->size() + 1);
  if (text.starts_with('\n')) {
    text.remove_prefix(1);
  }
  return text;
}

// Only liveKeywords may be null. The lists and deadlines are borrowed, so they must outlive the
// plan. The last four flags read roomActive_, privateActive_ and the lists, which must stay
// declared before them.
StagePlan::StagePlan(const BlockingSettings& settings, Clock clock) noexcept
    : rooms_(*settings.roomList),
      users_(*settings.userList),
      members_(*settings.memberList),
      keywords_(*settings.keywords),
      roomExpiry_(settings.expiry->of(ExpiryKind::Rooms)),
      userExpiry_(settings.expiry->of(ExpiryKind::Users)),
      memberExpiry_(settings.expiry->of(ExpiryKind::Members)),
      liveKeywords_(settings.liveKeywords.get()),
      clock_(clock),
      memberActive_(memberStageActive(settings)),
      roomActive_(roomStageActive(settings)),
      privateActive_(privateStageActive(settings)),
      keywordActive_(keywordStageActive(settings)),
      roomsHoldGroupChats_(roomActive_ && rooms_.mayHold(true)),
      roomsHoldOthers_(roomActive_ && rooms_.mayHold(false)),
      usersHoldGroupChats_(privateActive_ && users_.mayHold(true)),
      usersHoldOthers_(privateActive_ && users_.mayHold(false)) {}

}  // namespace velmute
