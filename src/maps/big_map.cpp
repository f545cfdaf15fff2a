#include "maps/big_map.h"

#include <algorithm>

#include "ui/menu_handler.h"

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
}

void TB_BigMap::CloseSubForms() {
  Busy = 0;
  KeyLock = 0;
}

}  // namespace qel
