/*
 * Asks the server for the change between joined maps and names the exit under the mouse. Each
 * tick, Update lets maze portals and the event hook set HoverMap, clears a map that may not be
 * entered, then runs CheckEdges, which tests the mouse and the own character against the strips
 * built in the constructor. DrawHoverName turns HoverMap into a text and a screen position.
 * HoverMap keeps its value between ticks until another is set or the entry test clears it, and
 * Armed lets one edge request out at a time.
 */
#include "world/gate_way_manager.h"

#include <algorithm>

#include "maps/maze_client.h"
#include "nation/scene_rules.h"
#include "net/msg_sender.h"
#include "render/map_view.h"
#include "render/role.h"
#include "render/walk_grid.h"
#include "shell/map_ctrl.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {

namespace {

// The exits (left, top, right, bottom) of the 22 joined maps.
struct Exits {
  std::uint16_t map;
  std::uint16_t left, top, right, bottom;
};
// Links come in pairs: where a map's left exit names a neighbour, that neighbour's right exit
// names the map, and top and bottom pair likewise. Map 2 has 5 on its left, so map 5 has 2 on its
// right. Change both rows together.
constexpr Exits kExits[Tcs_GateWayManager::kEntries] = {
    {1, 0, 0, 0, 2},          {2, 5, 1, 0, 3},          {3, 6, 2, 0, 4},          {4, 7, 3, 0, 0},
    {5, 8, 0, 2, 6},          {6, 9, 5, 3, 7},          {7, 10, 6, 4, 0},         {8, 11, 0, 5, 9},
    {9, 12, 8, 6, 10},        {10, 0, 9, 7, 0},         {11, 0, 0, 8, 12},        {12, 0, 11, 9, 0},
    {4647, 4649, 4648, 4651, 4650}, {4648, 0, 0, 0, 4647}, {4649, 0, 0, 4647, 0}, {4650, 0, 4647, 0, 0},
    {4651, 4647, 0, 0, 0},    {5109, 5111, 5110, 5113, 5112}, {5110, 0, 0, 0, 5109}, {5111, 0, 0, 5109, 0},
    {5112, 0, 5109, 0, 0},    {5113, 5109, 0, 0, 0},
};

// Index 0 serves map numbers ending in 51 and index 9 those ending in 60; mazes index by their
// last digit. Some letters are written as hex escapes because a \x escape takes in every hex digit
// that follows, so a plain C or E after \xA4 would be read as part of it.
constexpr std::array<const char*, 10> kFloors{
    "\xB2\xC4\xA4@\xBCh", "\xB2\xC4\xA4G\xBCh", "\xB2\xC4\xA4T\xBCh", "\xB2\xC4\xA5|\xBCh", "\xB2\xC4\xA4\xAD\xBCh",
    "\xB2\xC4\xA4\xBB\xBCh", "\xB2\xC4\xA4\x43\xBCh", "\xB2\xC4\xA4K\xBCh", "\xB2\xC4\xA4\x45\xBCh", "\xB2\xC4\xA4Q\xBCh"};
// 迷宮 (maze)
constexpr const char* kMaze = "\xB0g\xAE\x63";

bool In(const TRect& r, std::int32_t x, std::int32_t y) { return r.Contains(x, y); }

}  // namespace

Tcs_GateWayManager::Tcs_GateWayManager() {
  for (int i = 0; i < kEntries; ++i) {
    const Exits& e = kExits[i];
    TGateWayRec& r = Entries[static_cast<std::size_t>(i)];
    r.MapNo = e.map;
    // Maps 1 to 12 measure 14400 by 10800 with a right strip 50 wide, the others 2400 by 1800 with
    // one of 20. Top and bottom strips span the full width while the side strips stop 20 short,
    // which leaves the corners to top and bottom. Strips are filled even where the exit is 0, so
    // their users must test TargetMap too.
    const bool large = e.map <= 12;
    const int w = large ? 14400 : 2400, h = large ? 10800 : 1800;
    const int right = large ? 50 : 20;
    r.Edges[0] = {TRect{0, 20, 20, h - 20}, e.left};
    r.Edges[1] = {TRect{0, 0, w, 20}, e.top};
    r.Edges[2] = {TRect{w - right, 20, w, h - 20}, e.right};
    r.Edges[3] = {TRect{0, h - 20, w, h}, e.bottom};
    r.Inner = TRect{21, 21, w - right - 1, h - 21};
  }
  LabelPicture = Ui_FindPicId("tkpp3");
}

const TGateWayRec* Tcs_GateWayManager::Record(std::uint16_t map) const {
  for (const TGateWayRec& r : Entries)
    if (r.MapNo == map) return &r;
  return nullptr;
}

bool Tcs_GateWayManager::IsOutsideInner(std::int32_t x, std::int32_t y) const {
  const TGateWayRec* r = g_Role ? Record(g_Role->MapNo) : nullptr;
  return r && !In(r->Inner, x, y);
}

void Tcs_GateWayManager::Update() {
  if (!g_Role) return;
  Maze_HoverPortal(this);
  // The event areas, unless the own character rides on another's horse.
  if (g_GateWayEventHooks.areas && g_Role->RideShareRole != 2) {
    const MapViewPoint origin = MapView_Origin();
    // Without a menu handler the hook gets -1, -1, a point off the map.
    const int mx = g_MenuHandler ? origin.x + g_MenuHandler->MouseX : -1;
    const int my = g_MenuHandler ? origin.y + g_MenuHandler->MouseY : -1;
    g_GateWayEventHooks.areas(*this, g_Role->MapNo, g_Role->PosX, g_Role->PosY, mx, my);
  }
  // Runs after the portals and areas but before CheckEdges, so a map hovered on an edge strip
  // meets this entry test on the next tick.
  if (HoverMap != 0 && !Nation_CanEnterScene(HoverMap, true)) HoverMap = 0;
  CheckEdges();
}

void Tcs_GateWayManager::CheckEdges() {
  const TGateWayRec* r = g_Role ? Record(g_Role->MapNo) : nullptr;
  if (!r) return;
  // Hover: the map point under the mouse on an exit strip.
  if (g_MenuHandler) {
    const MapViewPoint origin = MapView_Origin();
    const std::int32_t px = origin.x + g_MenuHandler->MouseX, py = origin.y + g_MenuHandler->MouseY;
    if (!In(r->Inner, px, py)) {
      for (const TGateWayEdge& e : r->Edges) {
        if (e.TargetMap != 0 && In(e.Strip, px, py)) {
          g_MenuHandler->UnderMouse = this;
          HoverMap = e.TargetMap;
          break;
        }
      }
    }
  }
  // Stand: the own character on an exit strip, off a blocked cell, while armed.
  const std::int32_t x = g_Role->PosX, y = g_Role->PosY;
  if (g_WalkGrid && g_WalkGrid->IsBlockedAt(x, y)) return;
  if (In(r->Inner, x, y)) return;
  for (int i = 0; i < 4; ++i) {
    const TGateWayEdge& e = r->Edges[static_cast<std::size_t>(i)];
    if (!In(e.Strip, x, y) || e.TargetMap == 0) continue;
    // While disarmed, standing on the strip sends nothing more; otherwise each tick spent there
    // would repeat the request.
    if (!Armed) return;
    g_Role->StopAndReport();
    g_Role->ClearTarget();
    // The request carries the side, not the destination: 1 left, 2 top, 3 right, 4 bottom. On map
    // 2 the left strip sends 1, which stands for map 5. The order of Edges is therefore part of
    // the message.
    if (g_MsgSender) g_MsgSender->SendGatewayEnter(i + 1);
    Armed = 0;
    return;
  }
}

void Tcs_GateWayManager::DrawHoverName(int mouseX, int mouseY) const {
  // HoverMap can outlast the hover, so the cursor shape decides whether the name still shows.
  if (HoverMap == 0 || !g_Cursor || g_Cursor->Shape != 17) return;
  const std::string text = GateWay_HoverText(
      HoverMap, HoverMap < 100 ? Tcs_MapCtrl::RegionName(HoverMap) : Tcs_MapCtrl::PlaceName(HoverMap));
  const int length = static_cast<int>(text.size());
  const Twb_Point at = GateWay_LabelPoint(mouseX, mouseY, length);
  Ui_DrawPicRect(LabelPicture, at.x - 2, at.y - 1, Twb_Rect{20, 10, 9 * length + 20, 26}, true, 31);
  Ui_TextArgs args;
  args.x = at.x;
  args.y = at.y;
  args.lineStep = 12;
  args.maxWidth = 12 * length;
  args.backColor = 0;
  args.textColor = 31;
  Ui_TextOut(0, args, text);
}

// The length is in bytes. With 8 bytes and the mouse at 400, 300 the label stands at 380, 282; at
// x 790 the right limit of 720 applies. A mouse above y 40 puts the label below it instead.
Twb_Point GateWay_LabelPoint(int mouseX, int mouseY, int length) {
  const int x = mouseX < 20 ? mouseX + 30 : std::min(mouseX + 16 - 9 * length / 2, 800 - 10 * length);
  const int y = mouseY < 40 ? mouseY + 38 : mouseY > 580 ? 580 : mouseY - 18;
  return {x, y};
}

std::string GateWay_HoverText(std::uint16_t map, const std::string& placeName) {
  if (map == 63332) return "\xC0\xE7\xA6\x61";
  if (map == 63331) return "\xADx\xC0\xE7";
  const int city = map / 100, sub = map % 100;
  if (city == 49) {
    const int floor = map % 10;
    return std::string(kMaze) + kFloors[static_cast<std::size_t>(floor)];
  }
  // A region (below 100) keeps its name; storeyed places of the cities name their floor.
  if (map >= 100 && city <= 45 && city != 33 && sub >= 51 && sub <= 60)
    return kFloors[static_cast<std::size_t>(sub - 51)] + placeName;
  return placeName;
}

void Maze_HoverPortal(Tcs_GateWayManager* gateways) {
  if (!g_Role || g_Role->MapNo / 100 != 49 || !g_MazeClient || !g_MenuHandler) return;
  const MapViewPoint o = MapView_Origin();
  const std::int32_t mx = o.x + g_MenuHandler->MouseX, my = o.y + g_MenuHandler->MouseY;
  // Portals are numbered from 1. The right and bottom bounds are exclusive, so two portals that
  // share a border never both match there.
  for (int i = 1; i <= g_MazeClient->PortalCount; ++i) {
    TMazePortalRect r;
    g_MazeClient->GetPortal(i, r);
    if (mx < r.Left || mx >= r.Right || my < r.Top || my >= r.Bottom) continue;
    g_MenuHandler->UnderMouse = gateways;
    if (gateways) gateways->HoverMap = r.Target;
  }
}

}  // namespace qel
