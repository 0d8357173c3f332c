// Plain screen content (../screencontent) on a screen of ours: a section appended to the
// screen's table as the host's section, header and footer, with its rows in order, each
// calling on the screen the selector of its action. A screen's sections are then each one
// call of addContentSection.
#pragma once

#include "Velmute/screencontent/SettingsScreenContent.hpp"
#include "objc/Runtime.hpp"

namespace velmute {

// The selector a row's action calls on its screen.
[[nodiscard]] SEL selectorOf(screen::Action action) noexcept;

// Appends `content` to the table of `screen`. Switch and list rows are made by the
// screen's own row makers where it has them (-addSwitchCellForSel:title:on:,
// -addNormalCellForSel:title:rightValue:), by the host's row factories otherwise.
void addContentSection(id screen, const screen::Section& content);

}  // namespace velmute
