#pragma once
// The help texts the command buttons show while the mouse rests on them: the system panel (kind
// 2), the party and militia command panel (kind 3) and the skills panel (kind 4).
#include <string>

#include "ui/gr_basic.h"

namespace qel {

// The text of button `index` (row x 5 + column) on `page` of a panel of that kind; empty when the
// button has none.
std::string CommandHelp_Text(int kind, int page, int index);
// Draws the text in the panel's help area below its buttons (from the panel's client origin);
// nothing for a button without a text.
void CommandHelp_Draw(int kind, int page, int index, Twb_Point origin);

}  // namespace qel
