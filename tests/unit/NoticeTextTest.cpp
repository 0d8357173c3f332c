#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Velmute/core/NoticeText.hpp"

namespace velmute {
namespace {

TEST(NoticeText, PlainNamesGiveTheHostsMarkupExactly) {
  EXPECT_EQ(noticeText({"wxid_a1", "Anna", "[语音]", "2024-01-02 09:05:00"}),
            "⚠️已为您屏蔽<a href=\"weixin://contacts/profile/wxid_a1/\">Anna</a>的[语音]消息⚠️\n"
            "<_wc_custom_link_ color=\"#FF0000\" href=\"\">2024-01-02 09:05:00</_wc_custom_link_>");
}

TEST(NoticeText, TemplateHasFourPlaceholdersFilledInOrder) {
  EXPECT_EQ(fillPlaceholders(noticeTemplate(), {"1", "2", "3", "4"}).find("%@"), std::string::npos);
  EXPECT_EQ(fillPlaceholders("%@-%@-%@", {"a", "b"}), "a-b-");
  EXPECT_EQ(fillPlaceholders("%@", {"%@"}), "%@");  // a value is never read as a placeholder
}

TEST(NoticeText, UserNamesAreSafeAsALinkSegment) {
  const std::vector<std::pair<std::string, std::string>> cases{{"wxid_abc-1.2~x", "wxid_abc-1.2~x"},
                                                               {"a/b", "a%2Fb"},
                                                               {"a\"b", "a%22b"},
                                                               {"../x", "..%2Fx"},
                                                               {"a b", "a%20b"},
                                                               {"名", "%E5%90%8D"},
                                                               {"a?b#c", "a%3Fb%23c"},
                                                               {"x@chatroom", "x@chatroom"}};
  for (const auto& [name, encoded] : cases) {
    EXPECT_EQ(escapeLinkSegment(name), encoded) << name;
  }
}

}  // namespace
}  // namespace velmute
