#include "events/event_manager.h"


namespace qel {

int Tok_eventManager::ListIndex(int subKind) {
  switch (subKind) {
    case 1: return 0;
    case 15: return 1;
    case 16: return 2;
    case 17: return 3;
    case 18: return 4;
    default: return 5;
  }
}

const std::vector<Tok_EventRegion>& Tok_eventManager::Regions(int subKind) const {
  static const std::vector<Tok_EventRegion> kNone;
  int i = ListIndex(subKind);
  return i == 5 ? kNone : regions_[static_cast<std::size_t>(i)];
}

std::vector<Tok_EventRegion>& Tok_eventManager::Regions(int subKind) {
  return regions_[static_cast<std::size_t>(ListIndex(subKind))];
}

bool Tok_eventManager::InRegion(int subKind, std::uint16_t map, int x, int y) const {
  const std::vector<Tok_EventRegion>& areas = Regions(subKind);
  for (std::size_t i = 1; i < areas.size(); ++i)
    if (const Tok_EventRegion& r = areas[i]; r.map == map && r.x1 <= x && x <= r.x2 && r.y1 <= y && y <= r.y2) return true;
  return false;
}

}  // namespace qel
