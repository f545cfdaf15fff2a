/*
 * Moves the 800 x 600 view over the map, ticks and draws what stands on it, and turns characters
 * toward each other. Both ticks scroll first, then animate; the normal one goes on to the movers
 * and follows the own character, the war one updates the war objects and follows the commander's
 * focus. Both draw passes begin with StartPass, add their movers or units to the up-object sort
 * list and draw it. Scrolling goes through ClampOrigin, which writes the one origin they all
 * share. The Act functions find movers by key, turn them and set a motion.
 */
#include "render/map_view.h"

#include "common/game_clock.h"
#include "net/msg_sender.h"
#include "render/grd_spell.h"
#include "render/map_load.h"
#include "render/map_size.h"
#include "render/render_hooks.h"
#include "render/role.h"
#include "render/role_arrays.h"
#include "render/up_obj.h"
#include "ui/menu_handler.h"

namespace qel {

namespace {

constexpr std::int32_t kViewWidth = 800, kViewHeight = 600;

bool FreeCamera() { return Render_Scene().FreeCamera(); }
bool Observer() { return Render_OwnCharacter().IsObserver(); }

// Rounds toward zero to an even number.
std::int32_t EvenTowardZero(std::int32_t v) { return v / 2 * 2; }

MapViewPoint OwnPosition() {
  if (!g_OwnMover) return {};
  const TPathPoint p = g_OwnMover->GetPos();
  return {p.x, p.y};
}

// The own character's box around its map position.
TRect OwnBox() {
  // The box reaches further up than down from the position: 62 x 85 pixels in the scene types
  // listed, 66 x 103 in the others. KeepVisible scrolls as soon as one side of it leaves the
  // visible part of the view.
  const MapViewPoint p = OwnPosition();
  const std::uint8_t scene = Render_Scene().SceneType();
  if (scene == 0 || scene == 3 || scene == 11 || scene == 13) return Rect(p.x - 30, p.y - 65, p.x + 32, p.y + 20);
  return Rect(p.x - 37, p.y - 81, p.x + 29, p.y + 22);
}

// The only place that stores a new origin. On a map at least as large as the view, x ends in
// 0..width - 800 and y in 0..scroll height - 600; a width of 19,200 allows x up to 18,400.
void ClampOrigin(std::int32_t x, std::int32_t y) {
  MapViewPoint& o = Map_ViewState().Origin;
  o = {x, y};
  if (o.x < 0) o.x = 0;
  if (o.y < 0) o.y = 0;
  if (o.x >= Map_PixelWidth() - kViewWidth) o.x = Map_PixelWidth() - kViewWidth;
  if (o.y >= Map_PixelHeight() - kViewHeight) o.y = Map_PixelHeight() - kViewHeight;
}

// Takes (x, y) as the wished origin and shifts it by the part of the box that would be cut off.
// With x = 100 and a box from 90 to 156, the visible part starts at 100, so x moves back by 10 to
// 90. The rows under the command panel do not count as visible. An observer's wish is only
// clamped, never shifted.
void KeepVisible(const TRect& b, std::int32_t x, std::int32_t y, bool keep, bool observer) {
  if (keep) {
    TRect i = Rect_Intersect(b, Rect(x, y, x + kViewWidth, y + View_VisibleHeight()));
    if (i.IsEmpty()) i = TRect{};
    if (!observer) {
      if (b.Left < i.Left) x -= i.Left - b.Left;
      if (i.Right < b.Right) x += b.Right - i.Right;
      if (b.Top < i.Top) y += b.Top - i.Top;
      if (i.Bottom < b.Bottom) y += b.Bottom - i.Bottom;
    }
  }
  ClampOrigin(x, y);
}

// MapReady starts at 0 and is 0 again while an entry is read, so the ticks and draw passes do
// nothing before the first map or during a load.
bool MapReady() { return Map_State().MapReady != 0; }

std::uint32_t FreshMilliseconds() { return GameClock::Source().Milliseconds(); }

void TickMovers() {
  if (g_OwnMover) g_OwnMover->Tick();
  if (g_ArrayRole) g_ArrayRole->TickAll();
  if (g_ArrayNpc) g_ArrayNpc->TickAll();
  if (g_ArrayPet) g_ArrayPet->TickAll();
  if (g_ArrayFollowNpc) g_ArrayFollowNpc->TickAll();
  if (g_ArraySR) g_ArraySR->TickAll();
}

// Steps up-objects and water together, at most once in 200 ms. Both ticks share ObjectTimer, so
// changing between normal and war play does not speed the animation up.
void AnimateObjects(std::uint32_t t) {
  TMapViewState& s = Map_ViewState();
  if (t <= s.ObjectTimer + 200) return;
  if (g_UpObj) g_UpObj->TickAnimation();
  if (g_GrdSpell) g_GrdSpell->AnimateWater();
  s.ObjectTimer = t;
}

// Tolerates a missing array and empty slots, and passes on only the movers that say they are in
// the view.
template <typename Array, typename Add>
void QueueInView(Array* array, const TRect& view, Add add) {
  if (!array) return;
  for (int i = 0; i < array->UsedSlots(); ++i) {
    auto* m = array->At(i);
    if (m && m->InView(view)) add(m);
  }
}

// The map's ground, the lower objects and the sort list with its parts: the start of both passes.
void DrawGroundAndParts(MapViewPoint o, int mx, int my, MapViewPoint own) {
  if (g_GrdSpell && Render_Scene().DrawsGroundLayer()) g_GrdSpell->DrawGround(o.x, o.y);
  if (!g_UpObj) return;
  g_UpObj->DrawPass(o.x, o.y, mx, my, own.x, own.y, 0);
  g_UpObj->BuildSortList(o.x, o.y);
}

MapViewPoint MapViewMousePoint() {
  if (!g_MenuHandler) return {-1, -1};
  return {g_MenuHandler->MouseX, g_MenuHandler->MouseY};
}

// The points of a draw pass: the view origin, the mouse and the own character's screen point
// (its map position less the map control's copy of the origin).
struct PassPoints {
  MapViewPoint origin, mouse, ownScreen;
};

// The start of both draw passes: the ground, the lower objects and the parts of the sort list.
PassPoints StartPass() {
  // The shake changes this copy alone. The stored origin stays as it was, so scrolling and
  // View_GetRect work without it.
  PassPoints pp{View_GetOrigin(), MapViewMousePoint(), OwnPosition()};
  // A screen shake of the weather moves the origin the passes draw with.
  Render_PassParts().ShakeOrigin(pp.origin.x, pp.origin.y);
  const MapViewPoint copy = MapView_Origin();
  pp.ownScreen.x -= copy.x;
  pp.ownScreen.y -= copy.y;
  DrawGroundAndParts(pp.origin, pp.mouse.x, pp.mouse.y, pp.ownScreen);
  return pp;
}

}  // namespace

TMapViewState& Map_ViewState() {
  static TMapViewState state;
  return state;
}

MapViewPoint MapView_Origin() { return Render_PassParts().ViewOriginCopy(); }

MapViewPoint View_GetOrigin() { return Map_ViewState().Origin; }

// Covers the full 600 rows, including those under the command panel; View_VisibleHeight gives the
// uncovered part.
TRect View_GetRect() {
  const MapViewPoint o = View_GetOrigin();
  return Rect(o.x, o.y, o.x + kViewWidth, o.y + kViewHeight);
}

// These are 600 less the 27 or 117 rows that Map_FinishSize adds to the map height. For a map
// 3,000 high with the 27 rows added, the lowest origin is 3,027 - 600 = 2,427, and 2,427 + 573
// puts the map's last row exactly at the bottom of the visible part.
std::int32_t View_VisibleHeight() { return Render_Scene().LargePanel() ? 573 : 483; }

// Here x and y are the wished view origin, not a point to look at. While the view is held the
// request is dropped, and the origin is not even clamped again.
void View_KeepRoleVisible(std::int32_t x, std::int32_t y, bool keep) {
  if (Render_PassParts().ViewHeld()) return;
  KeepVisible(OwnBox(), x, y, keep, Observer());
}

// Puts the point at (400, 320) in the view, before the box and the map edges have their say. An x
// of 1001 is made even first: 1000 - 400 = 600.
void View_CenterOn(std::int32_t x, std::int32_t y) {
  View_KeepRoleVisible(EvenTowardZero(x) - 400, EvenTowardZero(y) - 320, true);
}

// As View_CenterOn, but on a grid of 4 pixels: an x of 1006 becomes 1004, giving 604. Since 400
// and 320 are multiples of 4, the wished origin is one too.
void View_CenterOnAligned(std::int32_t x, std::int32_t y) {
  View_KeepRoleVisible(EvenTowardZero(x) / 4 * 4 - 400, EvenTowardZero(y) / 4 * 4 - 320, true);
}

// The keys are the Windows virtual key codes for left, up, right and down. Unless the player is an
// observer, KeepVisible takes back what would push the own character out of sight.
void View_ScrollByArrowKey(int key) {
  const MapViewPoint o = MapView_Origin();
  switch (key) {
    case 37: View_KeepRoleVisible(o.x - 30, o.y, true); break;
    case 38: View_KeepRoleVisible(o.x, o.y - 30, true); break;
    case 39: View_KeepRoleVisible(o.x + 30, o.y, true); break;
    case 40: View_KeepRoleVisible(o.x, o.y + 30, true); break;
    default: break;
  }
}

// Works only with the free camera or for an observer; otherwise Map_Tick keeps the view centred on
// the own character. With the mouse away from the edges the steps are 0, but the origin is still
// checked and clamped.
void View_EdgeScroll(std::int32_t mx, std::int32_t my) {
  const bool observer = Observer();
  if (!FreeCamera() && !observer) return;
  const std::int32_t dx = mx <= 19 ? -20 : mx >= 781 ? 20 : 0;
  const std::int32_t dy = my <= 19 ? -20 : my >= 554 ? 20 : 0;
  MapViewPoint o = View_GetOrigin();
  View_KeepRoleVisible(o.x + dx, o.y + dy, true);
  // An observer's view is not tied to his own character, so the pull back toward it below is left
  // out.
  if (observer) return;
  o = View_GetOrigin();
  const MapViewPoint p = OwnPosition();
  const std::int32_t vh = View_VisibleHeight();
  if (p.x < o.x) View_KeepRoleVisible(p.x, o.y, true);
  if (p.x > o.x + kViewWidth) View_KeepRoleVisible(p.x - kViewWidth, o.y, true);
  if (p.y < o.y) View_KeepRoleVisible(o.x, p.y, true);
  if (p.y > o.y + vh) View_KeepRoleVisible(o.x, p.y - vh, true);
}

// Goes straight to KeepVisible, so a held view does not stop it. The box counts only when the
// caller wants it kept and the view is following; otherwise the wished origin is just clamped.
void View_KeepWarFocusVisible(std::int32_t x, std::int32_t y, bool keep) {
  // The war commander's selected unit, while the view follows it.
  TRect box;
  const bool follow = Render_PassParts().WarFocusBox(box);
  KeepVisible(box, x, y, keep && follow, false);
  MapViewPoint& o = Map_ViewState().Origin;
  // Rounding comes after the clamp, and for an origin of 0 or more it only goes down, so it cannot
  // pass the far edge again: 1003 becomes 992.
  o.x = o.x / 16 * 16;
  o.y = o.y / 16 * 16;
}

namespace {
// Set when a war map opens: the mouse rests where the player left it (often on the chat bar at the
// bottom edge), and scrolling from there would carry the view away from the own army before the
// player looks. The edges scroll once the mouse has been away from them.
bool& WarEdgesHeld() {
  static bool held = false;
  return held;
}
}  // namespace

void View_HoldWarEdgeScroll() { WarEdgesHeld() = true; }

// Returns whether the mouse asked for a scroll, even if the map edge left the origin where it was.
// Exceptions end here and count as no scroll.
bool View_WarEdgeScroll(std::int32_t mx, std::int32_t my) {
  try {
    if (WarEdgesHeld()) {
      if (mx < 20 || mx > 780 || my < 20 || my >= 554) return false;
      WarEdgesHeld() = false;
    }
    if (Render_PassParts().OverWarCommandWindow()) return false;
    // The step must be at least 16, because the origin is rounded down to multiples of 16
    // afterwards. From 160, a step right gives 180, stored as 176; a step of 15 would fall back to
    // 160.
    const std::int32_t dx = mx < 20 ? -20 : mx > 780 ? 20 : 0;
    const std::int32_t dy = my < 20 ? -20 : my >= 554 ? 20 : 0;
    const MapViewPoint o = View_GetOrigin();
    // Told before the view moves. Map_WarTick asks for the focus box after this, and a follow
    // still on at that point would centre the view again.
    if (dx != 0 || dy != 0) Render_PassParts().WarEdgeScrolled();
    View_KeepWarFocusVisible(o.x + dx, o.y + dy, false);
    return dx != 0 || dy != 0;
  } catch (const std::exception&) {
    return false;
  }
}

// Layer 1 passes its variant 0..6 on unchanged, while layer 2 counts from 1 and is stored from 0,
// so variant 3 selects 2. Other layers and values are ignored.
void Map_ApplyVariant(int layer, int variant) {
  if (layer == 1 && variant >= 0 && variant <= 6) {
    if (g_GrdSpell) g_GrdSpell->ComposeLayer(variant);
  } else if (layer == 2 && variant >= 1 && variant <= 10) {
    if (g_UpObj) g_UpObj->SetVariant(static_cast<std::uint8_t>(variant - 1));
  }
}

void Map_Tick() {
  if (!MapReady()) return;
  const MapViewPoint mouse = MapViewMousePoint();
  View_EdgeScroll(mouse.x, mouse.y);
  const std::uint32_t t = FreshMilliseconds();
  AnimateObjects(t);
  TMapViewState& s = Map_ViewState();
  // The timer is set to the present time rather than moved on by 66, so after a long frame the
  // movers take one step and do not catch up.
  if (t > s.RoleTimer + 66) {
    s.RoleTimer = t;
    TickMovers();
  }
  // Runs after the movers have ticked, so the view follows the position they have just reached.
  if (!FreeCamera() && !Observer()) {
    const MapViewPoint p = OwnPosition();
    View_KeepRoleVisible(EvenTowardZero(p.x) - 400, EvenTowardZero(p.y) - 320, true);
  }
}

// The order matters: StartPass builds the sort list, the movers, ground things and effects join
// it, and only then is it drawn. Without the up-object layer the pass ends after the ground.
void Map_DrawPass() {
  if (!MapReady()) return;
  const PassPoints pp = StartPass();
  const MapViewPoint o = pp.origin, mouse = pp.mouse, ownScreen = pp.ownScreen;
  if (!g_UpObj) return;
  CUpObj& up = *g_UpObj;
  if (g_OwnMover) up.AddSort_Role(g_OwnMover);
  // While the view is held, the own mover is the only one queued from the mover arrays and
  // globals.
  if (!Render_PassParts().ViewHeld()) {
    const TRect view = View_GetRect();
    QueueInView(g_ArrayRole, view, [&](CRole* m) {
      if (m->Hidden == 0) up.AddSort_Role(m);
    });
    QueueInView(g_ArrayNpc, view, [&](CRole* m) { up.AddSort_Npc(m); });
    QueueInView(g_ArrayPet, view, [&](CRole* m) { up.AddSort_Pet(m); });
    QueueInView(g_ArrayFollowNpc, view, [&](CRole* m) { up.AddSort_FollowNpc(m); });
    QueueInView(g_ArraySR, view, [&](CRole* m) { up.AddSort_SpecialRide(m); });
  }
  Render_PassParts().QueueGroundThings();
  Render_PassParts().QueueEffects();
  up.DrawSorted(o.x, o.y, mouse.x, mouse.y, ownScreen.x, ownScreen.y);
  up.DrawPass(o.x, o.y, mouse.x, mouse.y, ownScreen.x, ownScreen.y, 2);
  // The pick cycle of the objects stacked under the mouse.
  if (g_MenuHandler) g_MenuHandler->ApplyWheelDepth();
}

// Unlike Map_Tick it does not tick the mover arrays; the war objects are updated on each call,
// without a timer.
void Map_WarTick() {
  if (!MapReady()) return;
  const MapViewPoint mouse = MapViewMousePoint();
  View_WarEdgeScroll(mouse.x, mouse.y);
  AnimateObjects(FreshMilliseconds());
  TMapPassParts& parts = Render_PassParts();
  parts.UpdateWarObjects();
  // While the commander's follow flag is set the view centres on his focus point.
  TRect box;
  std::int32_t x = 0, y = 0;
  // The box itself is not used here: WarFocusBox is asked for its result, which tells whether the
  // view follows.
  if (!FreeCamera() && parts.WarFocusBox(box) && parts.WarFocusPoint(x, y))
    View_KeepWarFocusVisible(EvenTowardZero(x) - 400, EvenTowardZero(y) - 320, true);
}

void Map_DrawWarPass() {
  if (!MapReady()) return;
  const PassPoints pp = StartPass();
  const MapViewPoint o = pp.origin, mouse = pp.mouse, ownScreen = pp.ownScreen;
  if (!g_UpObj) return;
  // Uses the origin of this pass, shake included, where Map_DrawPass picks its movers by the
  // unshaken view.
  Render_PassParts().QueueWarObjects(Rect(o.x, o.y, o.x + 800, o.y + 600));
  // The parts covering the commander's focus point are the ones drawn see-through here.
  MapViewPoint focus = ownScreen;
  // The focus point comes in map coordinates and is made a screen point the same way as the own
  // character's. Without one, the own character's screen point serves.
  if (Render_PassParts().WarFocusPoint(focus.x, focus.y)) {
    const MapViewPoint copy = MapView_Origin();
    focus.x -= copy.x;
    focus.y -= copy.y;
  }
  g_UpObj->DrawSortedWar(o.x, o.y, mouse.x, mouse.y, focus.x, focus.y);
  g_UpObj->DrawPass(o.x, o.y, mouse.x, mouse.y, ownScreen.x, ownScreen.y, 2);
}

// ---- Act toward ----

namespace {

bool IsOwn(std::int32_t key) { return g_OwnMover && Render_OwnCharacter().IsOwnKey(key); }

// The own key is tested first and gives g_OwnMover itself, which lets callers recognise the own
// character by comparing pointers.
CRole* RoleByKey(std::int32_t key) {
  if (IsOwn(key)) return g_OwnMover;
  return g_ArrayRole ? g_ArrayRole->At(g_ArrayRole->FindByKey(key)) : nullptr;
}

CRole* NpcByKey(std::int32_t key) { return g_ArrayNpc ? g_ArrayNpc->At(g_ArrayNpc->FindByKey(key, 1)) : nullptr; }

// The value is the motion's loop flag: 0 plays the motion once, anything else repeats it.
void Motion(CRole& actor, int motion, std::uint8_t value) {
  // Motions other than 0 and 1 leave the action alone but still set the loop flag. The flag is
  // written last, so the caller's value stands whatever SetAction does.
  if (motion == 0) actor.SetAction(2);
  if (motion == 1) actor.SetAction(3);
  actor.LoopFlag = value;
}

// Does nothing unless both movers exist, so callers may pass lookup results unchecked. The actor
// turns toward the target's present position before the motion starts.
void Act(CRole* actor, CRole* target, int motion, bool turn, std::uint8_t value) {
  if (!actor || !target) return;
  if (turn) {
    const TPathPoint p = target->GetPos();
    actor->ChgDir(p.x, p.y);
  }
  Motion(*actor, motion, value);
}

void ReportOwn() {
  if (!g_MsgSender || !g_OwnMover) return;
  const TPathPoint p = g_OwnMover->GetPos();
  g_MsgSender->SendWalkStep(p.x, p.y, true);
}

void ActToPoint(std::int32_t actorKey, std::int32_t x, std::int32_t y, int motion, bool turn, std::uint8_t value,
                bool report) {
  CRole* actor = RoleByKey(actorKey);
  if (!actor) return;
  if (actor != g_OwnMover) {
    // Another player always turns; the flag empties its step queue.
    actor->ChgDir(x, y);
    if (turn) actor->ClearStepQueue();
  } else if (turn) {
    actor->ChgDir(x, y);
  }
  Motion(*actor, motion, value);
  // Other players' motions are never reported, even when the caller asks for it.
  if (report && actor == g_OwnMover) ReportOwn();
}

}  // namespace

void Act_RoleToRole(std::int32_t actor, std::int32_t target, int motion, bool turn, std::uint8_t value) {
  CRole* a = RoleByKey(actor);
  CRole* b = RoleByKey(target);
  if (!a || !b) return;
  Act(a, b, motion, turn, value);
  // The report is held back while the own character is busy with an activity; Act_RoleToNpc makes
  // no such check.
  if (a == g_OwnMover && !Render_OwnCharacter().BusyWithActivity()) ReportOwn();
}

void Act_RoleToNpc(std::int32_t actor, std::int32_t npcKey, int motion, bool turn, std::uint8_t value) {
  CRole* a = RoleByKey(actor);
  CRole* b = NpcByKey(npcKey);
  if (!a || !b) return;
  // Brings the drawn direction into line before the turn, and does so even when no turn is asked
  // for.
  if (a == g_OwnMover) a->DrawnDirection = a->Direction;
  Act(a, b, motion, turn, value);
  if (a == g_OwnMover) ReportOwn();
}

void Act_NpcToRole(std::int32_t npcKey, std::int32_t target, int motion, bool turn, std::uint8_t value) {
  Act(NpcByKey(npcKey), RoleByKey(target), motion, turn, value);
}

void Act_NpcFaceRole(std::int32_t npcKey, std::int32_t target) {
  CRole* npc = NpcByKey(npcKey);
  CRole* role = RoleByKey(target);
  if (!npc || !role) return;
  const TPathPoint p = role->GetPos();
  // Only the facing is dealt with here: no motion is set and the loop flag is not written. The own
  // character as target goes through HeadTo, other players through ChgDir.
  if (role == g_OwnMover) {
    npc->HeadTo(p.x, p.y);
  } else {
    npc->ChgDir(p.x, p.y);
  }
}

void Act_NpcToNpc(std::int32_t npcKey, std::int32_t targetKey, int motion, bool turn, std::uint8_t value) {
  Act(NpcByKey(npcKey), NpcByKey(targetKey), motion, turn, value);
}

void Act_RoleToPoint(std::int32_t actor, std::int32_t x, std::int32_t y, int motion, bool turn, std::uint8_t value) {
  ActToPoint(actor, x, y, motion, turn, value, true);
}

// For the own character this leaves out the position report that Act_RoleToPoint sends; turning
// and motion are the same.
void Act_RoleToPointQuiet(std::int32_t actor, std::int32_t x, std::int32_t y, int motion, bool turn,
                          std::uint8_t value) {
  ActToPoint(actor, x, y, motion, turn, value, false);
}

void Act_RoleInPlace(std::int32_t actor, int motion, std::uint8_t value, bool report) {
  CRole* a = RoleByKey(actor);
  if (!a) return;
  Motion(*a, motion, value);
  if (report && a == g_OwnMover) ReportOwn();
}

// Shared end of the calls for NPCs, followers and rides. It accepts null, so they hand over their
// lookup result directly, and it never sends a report.
void Act_MoverToPoint(CRole* m, std::int32_t x, std::int32_t y, int motion, bool turn, std::uint8_t value) {
  if (!m) return;
  if (turn) m->ChgDir(x, y);
  Motion(*m, motion, value);
}

void Act_NpcToPoint(std::int32_t npcKey, std::int32_t x, std::int32_t y, int motion, bool turn, std::uint8_t value) {
  Act_MoverToPoint(NpcByKey(npcKey), x, y, motion, turn, value);
}

void Act_FollowerToPoint(std::int32_t key, std::int32_t x, std::int32_t y, int motion, bool turn,
                         std::uint8_t value) {
  Act_MoverToPoint(g_ArrayFollowNpc ? g_ArrayFollowNpc->At(g_ArrayFollowNpc->FindByKey(key, 7)) : nullptr, x,
                   y, motion, turn, value);
}

void Act_RideToPoint(std::int32_t key, std::int32_t x, std::int32_t y, int motion, bool turn, std::uint8_t value) {
  Act_MoverToPoint(g_ArraySR ? g_ArraySR->At(g_ArraySR->FindByKey(key, 10)) : nullptr, x, y, motion, turn, value);
}

void Act_FollowerToNpc(std::int32_t key, std::int32_t npcKey, int motion, bool turn, std::uint8_t value) {
  Act(g_ArrayFollowNpc ? g_ArrayFollowNpc->At(g_ArrayFollowNpc->FindByKey(key, 7)) : nullptr, NpcByKey(npcKey), motion,
      turn, value);
}

}  // namespace qel
