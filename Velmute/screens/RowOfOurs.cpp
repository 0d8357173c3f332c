#include "Velmute/screens/RowOfOurs.hpp"

#include "objc/ClassDefinition.hpp"
#include "objc/Foundation.hpp"
#include "objc/Names.hpp"

namespace velmute {
namespace {

inline constexpr objc::Name kHostRowClassName{"WCTableViewCellManager"};

constexpr objc::ClassDefinition kRowOfOurs{"VelmuteHostRow", kHostRowClassName.text, objc::protocols(), objc::ivars(),
                                           objc::methods()};

// Nil where the host has no row class, or the name is another party's.
Class rowOfOursClass() { return objc::definedClass<kRowOfOurs>(); }

}  // namespace

bool holdsRowOfOurs(host::WCTableViewSectionManager section) {
  id rows = section.cells();
  Class ours = rowOfOursClass();
  if (rows == nullptr || ours == nullptr) {
    return false;
  }
  bool held = false;
  objc::forEach(rows, [&](id row) { held = held || objc::isKindOf(row, ours); });
  return held;
}

void addRowOfOurs(host::WCTableViewSectionManager section, id row) {
  if (row == nullptr) {
    return;
  }
  // Only a row of exactly the class the mark derives from: the mark must add nothing to
  // what the row is.
  Class ours = rowOfOursClass();
  if (ours != nullptr && objc::classOf(row) == objc::cls<kHostRowClassName>()) {
    objc::setClassOf(row, ours);
  }
  section.addCell(row);
}

}  // namespace velmute
