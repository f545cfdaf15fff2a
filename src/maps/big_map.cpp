#include "maps/big_map.h"

#include <algorithm>

#include "shell/city_info.h"
#include "ui/menu_handler.h"
#include "world/role.h"

namespace qel {

TB_BigMap* g_BigMap = nullptr;

namespace {
TB_BigMap* openedMap = nullptr;  // the world map OpenNew made
}  // namespace

const std::vector<std::uint8_t>* TB_BigMap::RegionOfCity(int city) const {
  for (const auto& region : Regions) {
    if (std::find(region.begin(), region.end(), city) != region.end()) return &region;
  }
  return nullptr;
}

void TB_BigMap::DoKeyDown(std::uint16_t& key, int) {
  switch (key) {
    case 37: ViewX -= kScrollStep; break;
    case 38: ViewY -= kScrollStep; break;
    case 39: ViewX += kScrollStep; break;
    case 40: ViewY += kScrollStep; break;
    default: break;
  }
}

void TB_BigMap::OpenNew() {
  if (g_BigMap) return;
  g_BigMap = openedMap = new TB_BigMap();
  if (g_MenuHandler) g_MenuHandler->AddForm(g_BigMap);
}

void TB_BigMap::FreeOpened() {
  if (!openedMap) return;
  if (g_BigMap == openedMap) g_BigMap = nullptr;
  delete openedMap;
  openedMap = nullptr;
}

void TB_BigMap::ResetView() {
  ViewMode = kViewOwnCity;
  ViewX = ViewY = 0;
  if (g_Role) BigMap_UpdateMarkers(g_Role->MapNo);
}

void TB_BigMap::CloseSubForms() {
  Busy = 0;
  KeyLock = 0;
}

}  // namespace qel
