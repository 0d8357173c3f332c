/*
 * Builds the lookup index as views into the strings of names_, and creates the shared empty list,
 * which is never destroyed.
 */
#include "Velmute/UserNameList.hpp"

namespace velmute {

UserNameList::UserNameList(std::vector<std::string> names) : names_(std::move(names)) {
  index_.reserve(names_.size());
  for (const std::string& name : names_) {
    // Duplicate names collapse here, while names_ keeps them.
    index_.insert(name);
  }
}

const UserNameListPtr& emptyUserNameList() {
  static const auto* const empty =
      new UserNameListPtr(std::make_shared<const UserNameList>(std::vector<std::string>{}));
  return *empty;
}

}  // namespace velmute
