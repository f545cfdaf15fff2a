/*
 * Keeps one shared, replaceable drawer and forwards note requests to it; while empty, nothing is
 * drawn.
 */
#include "panels/panel_note.h"

namespace qel {

PanelNoteDrawer& Hint_PanelNoteDrawer() {
  static PanelNoteDrawer drawer;
  return drawer;
}

void Hint_DrawPanelNote(int kind, int tab, int tag, Twb_Point origin) {
  if (auto& drawer = Hint_PanelNoteDrawer()) drawer(kind, tab, tag, origin);
}

}  // namespace qel
