#include "maps/zoom_map.h"

#include "ui/menu_handler.h"

namespace qel {

void TZo_ZoomMap::Create() {
  if (g_ZoomMap) return;
  g_ZoomMap = new TZo_ZoomMap();
  if (g_MenuHandler) g_MenuHandler->AddForm(g_ZoomMap);
}

}  // namespace qel
