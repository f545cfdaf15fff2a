#pragma once
// The gateways of the maps joined edge to edge: a strip along a map's border leads to the
// neighbouring map. Every frame the manager shows the name of the map behind an exit under the
// mouse and asks the server for the map change when the own character stands on one. It is also
// the hovered map object of maze portals and event teleport areas, which set HoverMap themselves.
#include <array>
#include <cstdint>
#include <string>

#include "common/object.h"
#include "common/rect.h"
#include "ui/gr_basic.h"

namespace qel {

struct TGateWayEdge {
  TRect Strip;
  std::uint16_t TargetMap = 0;  // 0 = no exit
};

struct TGateWayRec {
  std::uint16_t MapNo = 0;
  std::array<TGateWayEdge, 4> Edges{};  // left, top, right, bottom
  TRect Inner;
};

class Tcs_GateWayManager;

// The event engine's areas, run by the gateway manager's tick with the own map and position and
// the mouse point on the map; installed by the game at start-up.
struct TGateWayEventHooks {
  void (*areas)(Tcs_GateWayManager& gateways, int map, int x, int y, int mouseX, int mouseY) = nullptr;
};
inline constinit TGateWayEventHooks g_GateWayEventHooks{};

class Tcs_GateWayManager : public TObject {
 public:
  static constexpr int kEntries = 22;

  Tcs_GateWayManager();

  // Every frame: the hover and stand tests of the current map.
  void Update();
  void CheckEdges();
  // The name of the hovered destination beside the mouse (screen), while the cursor shows the
  // gateway shape.
  void DrawHoverName(int mouseX, int mouseY) const;
  // True when the current map has a gateway record and the map point lies outside its inner
  // rectangle (nothing is snapped onto an edge strip).
  bool IsOutsideInner(std::int32_t x, std::int32_t y) const;
  // The record of a map; null for a map without edge exits.
  const TGateWayRec* Record(std::uint16_t map) const;

  // An edge request may be sent; cleared when one goes out, set again at the next map entry. The
  // own walk waits while it is clear.
  std::uint8_t Armed = 1;
  std::array<TGateWayRec, kEntries> Entries{};
  std::int32_t LabelPicture = -1;
  std::uint16_t HoverMap = 0;
};

// The text shown for a hovered destination: the region name below map 100, otherwise the place
// name with floor names for storeyed places and mazes.
std::string GateWay_HoverText(std::uint16_t map, const std::string& placeName);

// Where the hover name of a text length stands beside the mouse, kept on the screen.
Twb_Point GateWay_LabelPoint(int mouseX, int mouseY, int length);

// On maze maps: the portal under the mouse makes the gateway manager the hovered object and its
// destination the gateway's hover map (the last matching portal wins).
void Maze_HoverPortal(Tcs_GateWayManager* gateways);

// Null until the game stage creates it.
inline Tcs_GateWayManager* g_GateWayManager = nullptr;

}  // namespace qel
