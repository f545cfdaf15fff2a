#pragma once
// The explanation texts of command-panel buttons, drawn into the panel's note area while the
// mouse is over a button. The panel that owns the texts installs the drawer.
#include <functional>

#include "ui/gr_basic.h"

namespace qel {

using PanelNoteDrawer = std::function<void(int kind, int tab, int tag, Twb_Point origin)>;

// The installed drawer; empty until a command panel installs one.
PanelNoteDrawer& Hint_PanelNoteDrawer();

// Draws the note of button `tag` of panel `kind` (3 = the multi-function command panel) on `tab`.
void Hint_DrawPanelNote(int kind, int tab, int tag, Twb_Point origin);

}  // namespace qel
