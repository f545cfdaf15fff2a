#pragma once
// The view of the map: an 800 x 600 window whose top-left corner, the view origin, is a map
// pixel. The rules that move it (following the own character, keeping it visible, edge and
// arrow-key scrolling, the free camera), the per-tick update and the per-frame draw pass of an
// ordinary map and of the war map, and the act-toward helpers that turn a figure toward another
// and start a motion.
#include <cstdint>
#include <string_view>

#include "common/rect.h"

namespace qel {

class CRole;

struct MapViewPoint {
  int x = 0;
  int y = 0;
};

struct TMapViewState {
  MapViewPoint Origin;
  std::uint32_t ObjectTimer = 0;  // last up-object and water animation step
  std::uint32_t RoleTimer = 0;    // last character animation step
};
TMapViewState& Map_ViewState();

// The map control's copy of the view origin ((0, 0) without a map control), asked of the game
// (render_hooks.h).
MapViewPoint MapView_Origin();

// A variant of the current map at once: layer 1 the ground (variants 0..6), layer 2 the map
// objects (variants 1..10); other values change nothing.
void Map_ApplyVariant(int layer, int variant);

MapViewPoint View_GetOrigin();
TRect View_GetRect();
// The visible map height: 483 with the normal command panel, 573 with the large one.
std::int32_t View_VisibleHeight();
void View_KeepRoleVisible(std::int32_t x, std::int32_t y, bool keep);
void View_CenterOn(std::int32_t x, std::int32_t y);
void View_CenterOnAligned(std::int32_t x, std::int32_t y);
// Virtual keys 37 left, 38 up, 39 right, 40 down, 30 pixels from the map control's origin.
void View_ScrollByArrowKey(int key);
void View_EdgeScroll(std::int32_t mx, std::int32_t my);
bool View_WarEdgeScroll(std::int32_t mx, std::int32_t my);
// A war map opened: its edge scrolling waits until the mouse has been away from the edges, so that
// the view first shows the own army.
void View_HoldWarEdgeScroll();
void View_KeepWarFocusVisible(std::int32_t x, std::int32_t y, bool keep);

void Map_Tick();
void Map_DrawPass();
void Map_WarTick();
void Map_DrawWarPass();

// ---- Act toward ----
// Motion 0 starts action 2, motion 1 action 3, any other leaves the action; turn turns the actor
// toward the target first. A key that is not found does nothing.
void Act_RoleToRole(std::int32_t actor, std::int32_t target, int motion, bool turn, std::uint8_t value);
void Act_RoleToNpc(std::int32_t actor, std::int32_t npcKey, int motion, bool turn, std::uint8_t value);
void Act_NpcToRole(std::int32_t npcKey, std::int32_t target, int motion, bool turn, std::uint8_t value);
void Act_NpcFaceRole(std::int32_t npcKey, std::int32_t target);
void Act_NpcToNpc(std::int32_t npcKey, std::int32_t targetKey, int motion, bool turn, std::uint8_t value);
void Act_RoleToPoint(std::int32_t actor, std::int32_t x, std::int32_t y, int motion, bool turn, std::uint8_t value);
void Act_RoleToPointQuiet(std::int32_t actor, std::int32_t x, std::int32_t y, int motion, bool turn,
                          std::uint8_t value);
// The player plays the motion facing as he stands (another player is not turned toward a point);
// with report the own character's position is told as Act_RoleToPoint tells it.
void Act_RoleInPlace(std::int32_t actor, int motion, std::uint8_t value, bool report);
void Act_NpcToPoint(std::int32_t npcKey, std::int32_t x, std::int32_t y, int motion, bool turn, std::uint8_t value);
void Act_FollowerToPoint(std::int32_t key, std::int32_t x, std::int32_t y, int motion, bool turn, std::uint8_t value);
void Act_FollowerToNpc(std::int32_t key, std::int32_t npcKey, int motion, bool turn, std::uint8_t value);
// A mover at hand (null: nothing) turns toward the point (with turn) and starts the motion.
void Act_MoverToPoint(CRole* mover, std::int32_t x, std::int32_t y, int motion, bool turn, std::uint8_t value);
void Act_RideToPoint(std::int32_t key, std::int32_t x, std::int32_t y, int motion, bool turn, std::uint8_t value);

}  // namespace qel
