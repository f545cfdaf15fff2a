/*
 * Places, moves and removes the figures that accompany a man, along with the loiterers, and
 * handles clicks on them. The walking itself is done by a mover in g_ArrayPet or g_ArrayFollowNpc,
 * which a Tcs_Suite finds again by slot, key and kind. The follow and wander methods give that
 * mover a goal. Tcs_Man::UpdateFollowers then calls Act, which copies the mover's position back
 * into X and Y, so these lag behind until Act has run.
 */
#include "world/corpse.h"
#include "world/suite.h"

#include <algorithm>
#include <cmath>

#include "common/game_clock.h"
#include "common/game_random.h"
#include "gamebase/npc_tables.h"
#include "net/msg_sender.h"
#include "pets/special_ride.h"
#include "render/map_size.h"
#include "render/role.h"
#include "render/role_arrays.h"
#include "render/walk_grid.h"
#include "shell/scene_ctrl.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "world/fresh_manager.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/npc_manager.h"
#include "world/role.h"

namespace qel {

namespace {

constexpr std::uint8_t kPetMoverKind = 2;
constexpr std::uint8_t kGeneralMoverKind = 7;
constexpr std::uint8_t kCompanionMoverKind = 9;
constexpr std::uint16_t kSparkFrameMs = 130;
constexpr std::int32_t kAuraEffect = 70240;
constexpr int kAuraEffectClass = 6;
// A pet that wanders off is freed this long after it set out.
constexpr std::uint32_t kWanderMs = 6000;

// Scene types 0, 3, 11 and 13 use the shorter distances.
bool ShortScene() {
  const int t = CurrentSceneType();
  return t == 0 || t == 3 || t == 11 || t == 13;
}

// The spot beside (x, y) in a facing, d pixels off: 0 down-right, then clockwise round to 7 right;
// 8 the point itself.
GeoPoint SpotBeside(int r, std::int32_t x, std::int32_t y, std::int32_t d) {
  // Map y grows downwards. From (100, 100) with d = 50, facing 0 gives (150, 150) and facing 4
  // gives (50, 50).
  static constexpr int kDx[] = {1, 0, -1, -1, -1, 0, 1, 1, 0};
  static constexpr int kDy[] = {1, 1, 1, 0, -1, -1, -1, 0, 0};
  if (r < 0 || r > 8) r = 8;
  return {x + kDx[r] * d, y + kDy[r] * d};
}

// The walk-grid value of the cell holding a map pixel; 0 outside the grid or without one.
std::uint8_t CellAt(GeoPoint p) {
  const int cx = p.x / WalkGrid::kCellPixels, cy = p.y / WalkGrid::kCellPixels;
  // The pixels are tested for negatives as well as the cells, because integer division rounds
  // towards zero and a pixel just left of the map would otherwise count as column 0.
  if (!g_WalkGrid || p.x < 0 || p.y < 0 || !WalkGrid::InGrid(cx, cy)) return 0;
  return g_WalkGrid->Cell(cx, cy);
}

// An upper bound below 0, such as width - 1 with no map loaded, is raised to 0, since std::clamp
// is undefined when its bounds are reversed.
std::int32_t Clamp(std::int32_t v, std::int32_t hi) { return std::clamp(v, 0, std::max(hi, 0)); }

double Distance(std::int32_t ax, std::int32_t ay, std::int32_t bx, std::int32_t by) {
  const double dx = static_cast<double>(ax) - bx, dy = static_cast<double>(ay) - by;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

Tcs_Suite::Tcs_Suite(std::int32_t code, std::uint8_t kind, std::int32_t figure, std::uint16_t speed, GeoPoint point,
                     std::uint8_t facing, const std::string& name, Tcs_Man* owner, std::int32_t lookVariant,
                     std::uint8_t armoured)
    : Owner(owner), Code(code), Name(name), Figure(figure), Kind(kind), Speed(speed), LookVariant(lookVariant),
      IsArmoured(armoured) {
  // Must precede the aura effect below, which starts at the X and Y set here.
  CreateMover(point, facing);
  Engagement = 1;
  // Only the own character's follower takes over the role's GeneralMode; another man's, or one
  // without an owner, starts in mode 2.
  Mode = owner && g_Role && owner->CharId == g_Role->CharNo ? g_Role->GeneralMode : 2;
  SparkFrameMs = kSparkFrameMs;
  SparkFrameTime = MissTime = GameClock::Now();
  if (Kind == kGeneral && GenNpc_EffectClass(Code) == kAuraEffectClass && g_FreshManager)
    g_FreshManager->StartEffect(kAuraEffect, this, nullptr, 3, 0, X, Y, 80, 4, 0, 1);
}

Tcs_Suite::~Tcs_Suite() {
  // Comes first, while Owner and Kind can still form the mover's key. The ForgetObject calls then
  // let the holders drop their pointers before the memory goes.
  RemoveMover();
  // The window manager forgets the object through the object-freed hook of TObject.
  if (g_Role) g_Role->ForgetObject(this);
  if (g_NpcManager) g_NpcManager->ForgetObject(this);
  if (g_CorpseManager) g_CorpseManager->ForgetObject(this);
  if (g_ManManager) g_ManManager->ForgetObject(this);
  if (g_FreshManager) g_FreshManager->ForgetObject(this);
}

std::int32_t Tcs_Suite::MoverKey() const {
  if (Kind == kLoiterer) return Code;
  return Owner ? static_cast<std::int32_t>(Owner->CharId) : 0;
}

// A general and a companion of one man share both the array and the key, the owner's CharId, so
// this kind is what tells their movers apart. A loiterer has the companion's kind but is keyed by
// its code.
std::uint8_t Tcs_Suite::MoverKind() const {
  if (Kind == kPet) return kPetMoverKind;
  return Kind == kGeneral ? kGeneralMoverKind : kCompanionMoverKind;
}

// Looks for a free spot beside the point, starting in the given facing and turning clockwise for
// up to eight tries. X and Y are set even when no mover can be made.
void Tcs_Suite::CreateMover(GeoPoint point, std::uint8_t facing) {
  const std::int32_t d = ShortScene() ? 37 : 50;
  const std::int32_t width = Map_PixelWidth(), height = Map_PixelHeight();
  // Facing 8 means the point itself and is no direction for a figure, so the mover gets 4.
  const std::uint8_t moverFacing = facing == 8 ? 4 : facing;
  int r = facing;
  GeoPoint spot = point;
  for (int attempt = 0; attempt < 8; ++attempt) {
    spot = SpotBeside(r, point.x, point.y, d);
    if (spot.x > width) spot.x = width - 50;
    if (spot.x < 0) spot.x = 0;
    if (spot.y > height) spot.y = height - 50;
    if (spot.y < 0) spot.y = 0;
    const bool blocked = CellAt(spot) == 1;
    // A spot exactly on the edge is not pulled back above but counts as outside. With width 1000,
    // x = 950 and d = 50, facings 7 and 0 both give 1000 and are passed over; facing 1 keeps 950.
    const bool outside = spot.x >= width || spot.y >= height;
    if (blocked) r = (r + 1) % 8;
    if (outside) r = (r + 1) % 8;
    if (!blocked && !outside) break;
  }
  // Eight tries may still end on a blocked cell, and value 4 does not make the loop turn on; in
  // both cases the figure stands on the point itself.
  if (const std::uint8_t cell = CellAt(spot); cell == 1 || cell == 4) spot = point;
  X = spot.x;
  Y = spot.y;
  MoverIndex = -1;
  const TPathPoint p{spot.x, spot.y};
  const auto look = static_cast<std::uint8_t>(LookVariant);
  if (Kind == kPet) {
    if (g_ArrayPet)
      MoverIndex = g_ArrayPet->AddOrUpdate(this, MoverKey(), kPetMoverKind, look, IsArmoured, moverFacing, 0, p, Speed,
                                           Figure);
  } else if (Kind == kGeneral || Kind == kLoiterer || Kind == kCompanion) {
    if (g_ArrayFollowNpc)
      MoverIndex = g_ArrayFollowNpc->AddOrUpdate(this, MoverKey(), MoverKind(), look, moverFacing, 0, p, Speed, Figure);
  }
}

// Looked up afresh at each use instead of being kept as a pointer; callers must be ready for null.
CRole* Tcs_Suite::Mover() const {
  CPatrolRole* m = nullptr;
  if (Kind == kPet && g_ArrayPet) m = g_ArrayPet->At(MoverIndex);
  else if (Kind != kPet && g_ArrayFollowNpc) m = g_ArrayFollowNpc->At(MoverIndex);
  // A slot that another figure took after a map change is not ours.
  return m && m->Key == MoverKey() && m->SubKind == MoverKind() ? m : nullptr;
}

void Tcs_Suite::RemoveMover() {
  // A loitering general's mover is keyed by its code; it goes with the general as well, so that no
  // mover keeps a freed follower as its owner.
  if (Kind != kLoiterer && !Owner) return;
  // Removal goes by key and kind, not by MoverIndex, since the slot may hold another figure by
  // now.
  if (Kind == kPet && g_ArrayPet) g_ArrayPet->Remove(MoverKey(), kPetMoverKind);
  else if ((Kind == kGeneral || Kind == kCompanion || Kind == kLoiterer) && g_ArrayFollowNpc)
    g_ArrayFollowNpc->Remove(MoverKey(), MoverKind());
  MoverIndex = -1;
}

// Sets the position at once, without a walk, and keeps the mover's direction and action. A value
// of -1 leaves the hit points alone.
void Tcs_Suite::PlaceAt(std::int32_t x, std::int32_t y, std::int32_t value) {
  X = x;
  Y = y;
  if (CRole* m = Mover()) m->SetPos({x, y}, m->Direction, m->Action);
  if (value != -1) SetHp(static_cast<std::uint16_t>(value));
}

// False for a loiterer, without a mover, or when the mover does not take the path. The goal is
// clamped to the last pixel inside the map.
bool Tcs_Suite::WalkTo(std::int32_t x, std::int32_t y) {
  CRole* m = Kind == kLoiterer ? nullptr : Mover();
  if (!m) return false;
  const TPathPoint p{Clamp(x, Map_PixelWidth() - 1), Clamp(y, Map_PixelHeight() - 1)};
  return m->WalkTo(p, false) != 0;
}

void Tcs_Suite::FollowOwner(std::int32_t x, std::int32_t y, std::uint8_t direction) {
  const bool ownOwner = Owner && g_Role && Owner->CharId == g_Role->CharNo;
  // A general with Engagement 2 does not follow, except the own one in mode 3.
  if (Kind == kGeneral && Engagement == 2 && !(Mode == 3 && ownOwner)) return;
  if (MoveSent != 0 || SpellSent != 0) return;
  // b is the main distance from the owner and also the slack before a walk starts; s is the shift
  // along the other axis, halved for the straight facings.
  std::int32_t s = 80, b = 100;
  if (Kind == kGeneral) {
    s = ShortScene() ? 40 : 50;
    b = Mode == 4 ? 150 : 80;
  }
  const std::int32_t h = s / 2;
  GeoPoint spot{x, y};
  // The spot lies to the owner's side, a quarter turn clockwise from the facing. With s = 80 and b
  // = 100, an owner facing down (1) at (500, 500) gives (400, 540).
  switch (direction) {
    case 0: spot = {x - s, y + b}; break;
    case 1: spot = {x - b, y + h}; break;
    case 2: spot = {x - b, y - s}; break;
    case 3: spot = {x - h, y - b}; break;
    case 4: spot = {x + s, y - b}; break;
    case 5: spot = {x + b, y - h}; break;
    case 6: spot = {x + b, y + s}; break;
    case 7: spot = {x + h, y + b}; break;
    default: break;
  }
  // Within b of the owner no new walk is ordered, so small steps of the owner do not set the
  // follower off.
  if (Distance(X, Y, x, y) > b) WalkTo(spot.x, spot.y);
}

void Tcs_Suite::PetFollowOwner(std::int32_t x, std::int32_t y, std::uint8_t direction) {
  // Figures from 10 up count as big and keep a wider distance.
  const bool big = Figure / 10 != 0;
  const std::int32_t d = ShortScene() ? (big ? 80 : 50) : (big ? 100 : 80);
  const GeoPoint spot = SpotBeside(direction, x, y, d);
  // The pet goes ahead of the owner, in the facing itself. For a small pet outside the short
  // scenes, an owner at (500, 500) facing down gives the spot (500, 580) and the goal (500, 540).
  if (Distance(X, Y + 60, x, y) > 80) WalkTo(spot.x, spot.y - 40);
}

void Tcs_Suite::Wander() {
  static constexpr int kDx[] = {0, 400, 400, 400, 0, -400, -400, -400};
  static constexpr int kDy[] = {-300, -300, 0, 300, 300, 300, 0, -300};
  // UpdateFollowers counts the pet's remaining time from this stamp.
  WanderTime = GameClock::Now();
  int r = static_cast<int>(GameRandom::Below(8));
  GeoPoint spot{X, Y};
  for (int attempt = 0; attempt < 8; ++attempt) {
    spot = {Clamp(X + kDx[r], Map_PixelWidth()), Clamp(Y + kDy[r], Map_PixelHeight())};
    // If all eight directions are blocked, the last one tried is still used as the goal.
    if (CellAt(spot) != 1) break;
    r = (r + 1) % 8;
  }
  WalkTo(spot.x, spot.y);
}

void Tcs_Suite::Act() {
  if (Kind == kLoiterer) return;
  const CRole* m = Mover();
  if (!m) return;
  const TPathPoint p = m->GetPos();
  X = p.x;
  // X and Y are refreshed before ActOwnGeneral runs, so it works from the current position.
  Y = p.y;
  // GetMountDirection reads this copy, so a pet's facing must follow its mover.
  if (Kind == kPet) Facing = m->Direction;
  if (IsOwnGeneral()) ActOwnGeneral();
}

void Tcs_Suite::OnLeftPress() {
  const int cursor = g_Cursor ? g_Cursor->Shape : 0;
  const bool attackCursor = cursor == 2 || cursor == 99;
  // Only the attack cursor or a loiterer makes anything of the click (the steed's attack cursor
  // attacks a loiterer only).
  if (Kind != kLoiterer && cursor != 2) {
    if (g_MenuHandler) g_MenuHandler->PendingContact = this;
    return;
  }
  if (!g_Role || !g_Role->CanAct() || (g_ManOwn && g_ManOwn->ActivityMode != 0)) return;
  g_Role->ClearTarget();
  // With an attack cursor the follower under it is attacked.
  if (attackCursor) return g_Role->AttackClick();
  // A loiterer: walk up to it and report it on arrival, or at once when it stands right here.
  const GeoPoint own{g_Role->PosX, g_Role->PosY};
  const std::int32_t step = Geo_SquaredDistance(own, {X, Y}) <= 60 * 60 ? 50 : 60;
  const GeoPoint p = Geo_PointToward(own, {X, Y}, step);
  std::int32_t stack = 0;
  // With no own mover or no path, the role is stopped where it stands and the loiterer is reported
  // at once. Otherwise the walk starts and the loiterer is only noted as PendingContact.
  if (!g_OwnMover || g_OwnMover->TestPath({p.x, p.y}, stack) == -1) {
    if (g_MsgSender) g_MsgSender->SendWalkStep(own.x, own.y, true);
    g_Role->ClearTarget();
    if (g_OwnMover) g_OwnMover->SetAction(0);
    ReportLoiterer();
    return;
  }
  if (g_ManManager) g_ManManager->ApproachPoint(p.x, p.y);
  if (g_MenuHandler) g_MenuHandler->PendingContact = this;
}

void Tcs_Suite::ReportLoiterer() {
  if (Kind == kLoiterer && g_MsgSender) g_MsgSender->SendGeneralValue(9, Code);
}

// ---- The followers of a man ----

void Tcs_Man::SendPetAway() {
  if (!Pet) return;
  // Both steps are needed: the flag lets UpdateFollowers free the pet, and Wander sets the time it
  // is measured against.
  Pet->IsWandering = 1;
  Pet->Wander();
}

bool Tcs_Man::IsPetWandering() const { return Pet && Pet->IsWandering != 0; }

std::uint8_t Tcs_Man::GetMountDirection() const {
  // The pet goes before the steed. With neither the answer is 0, which is also a real direction.
  if (Pet) return Pet->Facing;
  if (WarSteed) return WarSteed->Direction;
  return 0;
}

void Tcs_Man::SetDirection(std::uint8_t direction) {
  if (MoverSlot == kOwnMover) {
    if (g_OwnMover) g_OwnMover->Direction = direction;
  } else if (MoverSlot != kNoMover) {
    Direction = direction;
  }
}

void Tcs_Man::UpdateFollowers(std::uint32_t now) {
  if (Pet) Pet->Act();
  // Pet is not used again after this, as FreePet ends it. A pet that set out at 10000 is kept at
  // 16000 and freed at 16001.
  if (Pet && Pet->IsWandering != 0 && now - Pet->WanderTime > kWanderMs) FreePet();
  if (WarSteed) WarSteed->Update();
  for (Tcs_Suite* s : {Follower, General})
    if (s) s->Act();
}

}  // namespace qel
