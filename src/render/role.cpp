/*
 * Moves and animates one map figure: it plans a path of pixel waypoints, walks it a step per tick
 * and keeps the figure's claim on the occupancy cells in line with its place. A walk order
 * (planned, straight or queued) fills Path, sets PathIndex to 1 and works out the step vector.
 * Tick then advances the picture frame, and WalkStep snaps to a reached waypoint, aims at the
 * next, checks the cells ahead and moves. The searches run in shared global cores, so a result is
 * read out before another search starts. The game hears of steps and stops through
 * g_MapMoverEvents.
 */
#include "render/role.h"

#include <cmath>
#include <string>

#include "common/errors.h"
#include "common/game_random.h"
#include "common/trace.h"
#include "render/map_size.h"
#include "render/render_hooks.h"
#include "render/role_arrays.h"
#include "render/walk_grid.h"

namespace qel {

// May stay null: each use tests it first, so movers walk and animate without a listener.
TMapMoverEvents* g_MapMoverEvents = nullptr;
bool AutoPlayOn = false;
CRole* g_OwnMover = nullptr;

namespace {

constexpr int kCell = WalkGrid::kCellPixels;
constexpr std::int32_t kSmallBudget = 299;
constexpr std::int32_t kTestBudget = 90;

// Written as a negated range test so that NaN, which fails both comparisons, throws as well.
std::int32_t CheckedPixel(double v) {
  if (!(v >= -2147483648.0 && v <= 2147483647.0)) throw RangeError("mover position outside 32 bits");
  return static_cast<std::int32_t>(v);
}

// Truncates, while the path search rounds to the nearest cell, so the footprint cell and the
// search's start cell can differ by one.
std::uint16_t CheckedCell(std::int32_t pixel) {
  const std::int32_t cell = pixel / kCell;
  if (cell < 0 || cell > 0xFFFF) throw RangeError("mover cell outside 16 bits");
  return static_cast<std::uint16_t>(cell);
}

std::int32_t RoundedCell(double pixel) { return Mover_RoundEven(pixel / kCell); }

// A count of 0, or one that has shrunk below the current frame, puts the frame back to 0.
void AdvanceFrame(std::uint8_t& frame, std::uint8_t count) {
  frame = static_cast<std::uint8_t>(frame + 1);
  if (frame >= count) frame = 0;
}

CRole* FindRoleMover(std::int32_t key) {
  if (!g_ArrayRole) return nullptr;
  return g_ArrayRole->At(g_ArrayRole->FindByKey(key));
}

std::int32_t FindRoleSlot(std::int32_t key) { return g_ArrayRole ? g_ArrayRole->FindByKey(key) : -1; }

}  // namespace

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
std::int32_t Mover_RoundEven(double v) { return CheckedPixel(std::nearbyint(v)); }

// Direction 4 faces down: directions count clockwise in eighths from 0, up.
CRole::CRole() { SetPos({0, 0}, 4, 0); }

CRole::~CRole() { ReleaseFootprint(); }

// Frees the cells recorded when they were taken, not the current ones, and the flag keeps them
// from being freed twice. Kind chooses the grid, so it must still be what it was when the cells
// were taken.
void CRole::ReleaseFootprint() {
  if (!footprintHeld_) return;
  if (Kind == 2) {
    CAIPath::ReleaseNpc(RegCellX, RegCellY, 3);
  } else {
    CAIPath::ReleaseCharacter(RegCellX, RegCellY, 3);
  }
  footprintHeld_ = false;
}

// Key is set before SetPos because SetAction asks whether it is the own character's. The drawn
// direction is set equal to the facing, so a new figure does not start with a visible turn.
void CRole::Setup(TObject* owner, std::int32_t key, std::uint8_t direction, TPathPoint point, std::int32_t speed,
                  std::uint8_t kind, std::uint8_t flag, std::int32_t spriteCode) {
  Owner = owner;
  Key = key;
  Direction = direction & 7;
  Speed = BaseSpeed = speed;
  Kind = kind;
  FlagByte = flag;
  SpriteCode = spriteCode;
  if (g_MapMoverEvents) g_MapMoverEvents->OwnerLookClass(owner, LookClass);
  DrawnDirection = Direction;
  SetPos(point, Direction, 0);
}

void CRole::Init(TObject* owner, std::int32_t key, std::int32_t spriteCode, std::uint8_t flag, std::uint8_t kind,
                 std::int32_t speed, TPathPoint point, std::int32_t rideState, std::int32_t lookClass,
                 const std::int32_t (&lookCodes)[5], std::uint8_t lookByte) {
  Owner = owner;
  Key = key;
  SpriteCode = spriteCode;
  FlagByte = flag;
  Kind = kind;
  Speed = BaseSpeed = speed;
  SetPos(point, 4, 0);
  RideState = rideState;
  LookClass = lookClass;
  for (int i = 0; i < 5; ++i) LookCodes[i] = lookCodes[i];
  LookByte = lookByte;
}

// Drops the path but neither the step queue nor the held cells; the cells follow at the next
// UpdateFootprint.
void CRole::SetPos(TPathPoint point, std::uint8_t direction, std::uint8_t action) {
  X = point.x;
  Y = point.y;
  PathIndex = 0;
  PathCount = 0;
  SetAction(action);
  Direction = direction & 7;
}

void CRole::PlaceAt(std::uint16_t x, std::uint16_t y) { SetPos({x, y}, Direction, 0); }

// A walking mover keeps action 1 with an empty path, and its next unpaused Tick turns that into
// action 0.
void CRole::PlaceAtKeepFacing(std::uint16_t x, std::uint16_t y) { SetPos({x, y}, Direction, Action); }

bool CRole::large() const { return Kind == 0 && AutoPlayOn && g_okCAIPath; }

// Answers the number of waypoints written to out, or -1 without a usable path. Point 0 stands for
// the start, so callers walk from point 1. Points are pixels inside their cells, so the last one
// need not be the exact goal pixel.
int CRole::PlanPath(TPathPoint goal, std::vector<TPathPoint>& out, int high, std::int32_t& outStack) {
  const TPathPoint pos = GetPos();
  TPathSearchCore* core = nullptr;
  const TPathPoint start{Mover_RoundEven(X / kCell), Mover_RoundEven(Y / kCell)};
  const TPathPoint target{RoundedCell(goal.x), RoundedCell(goal.y)};
  if (large()) {
    // Widened to 64 bits before squaring: 50000 pixels squared is 2500000000, beyond a signed
    // 32-bit number.
    const std::int64_t dx = goal.x - pos.x, dy = goal.y - pos.y;
    const TPathParams params{Path_SearchLimit(dx * dx + dy * dy), 1, 1};
    g_okCAIPath->Search(false, outStack, params, start.x, start.y, target.x, target.y, Kind, true);
    core = g_okCAIPath;
  } else {
    if (!g_CAIPath) return -1;
    g_CAIPath->Search({kSmallBudget, 1, 1}, start.x, start.y, target.x, target.y, Kind, false);
    core = g_CAIPath;
  }
  outStack = core->m_nMoving;
  if (outStack < 2 || core->ResultCount <= 1) return -1;
  const int count = core->ResultCount;
  // high is the last index the caller allows; the vector's own size limits it too, and a longer
  // path throws instead of being cut short.
  const int room = std::min<int>(high + 1, static_cast<int>(out.size()));
  for (int i = 0; i < count; ++i) {
    if (i >= room) throw RangeError("path longer than its array");
    const TPathPoint cell = core->Result(i);
    out[static_cast<std::size_t>(i)] = {cell.x * kCell + 7, cell.y * kCell + 7};
  }
  return count;
}

// Asks whether the goal can be reached without changing the mover's path or action.
int CRole::TestPath(TPathPoint goal, std::int32_t& outStack) {
  const TPathPoint start{Mover_RoundEven(X / kCell), Mover_RoundEven(Y / kCell)};
  const TPathPoint target{RoundedCell(goal.x), RoundedCell(goal.y)};
  const TPathParams params{kTestBudget, 1, 1};
  if (large()) {
    std::int32_t stack = 0;
    const int r = g_okCAIPath->Search(true, stack, params, start.x, start.y, target.x, target.y, Kind, false);
    if (r != TPathSearchCore::kArrived) {
      outStack = 0;
      return -1;
    }
    outStack = stack;
    // The test extracts no path: the stack size stands for the point count.
    return stack > 2 ? stack : -1;
  }
  if (!g_CAIPath) return -1;
  g_CAIPath->Search(params, start.x, start.y, target.x, target.y, Kind, false);
  outStack = g_CAIPath->m_nMoving;
  return outStack > 2 && g_CAIPath->ResultCount > 1 ? g_CAIPath->ResultCount : -1;
}

// The old path is cleared before planning, so a failed order leaves no path behind. The answer is
// the new direction; 0 stands both for a refused or failed order and for direction 0.
std::uint8_t CRole::StartPlannedWalk(TPathPoint point, bool idleOnly, std::uint8_t action) {
  if (idleOnly && (PathIndex != 0 || PathCount != 0)) return 0;
  PathIndex = 0;
  PathCount = 0;
  std::int32_t stack = 0;
  const int count = PlanPath(point, Path, static_cast<int>(Path.size()) - 1, stack);
  if (count == -1) return 0;
  PathCount = count;
  PathIndex = 1;
  // The visible turn starts from the old facing; HeadTo compares the new direction with this one
  // to choose the way round.
  DrawnDirection = Direction;
  const std::uint8_t dir = HeadTo(Path[1].x, Path[1].y);
  SetAction(action);
  return dir;
}

std::uint8_t CRole::WalkTo(TPathPoint point, bool idleOnly) { return StartPlannedWalk(point, idleOnly, 1); }

// Tick follows a path under action 3 only for kind 10; other kinds just animate.
std::uint8_t CRole::RideTo(TPathPoint point, bool idleOnly) { return StartPlannedWalk(point, idleOnly, 3); }

// Makes a two-point path without a search; obstacles are met step by step in CheckNextStep. Path
// must already hold at least two elements.
std::uint8_t CRole::WalkStraightTo(TPathPoint point) {
  PathIndex = 0;
  PathCount = 2;
  Path[0] = GetPos();
  Path[1] = point;
  PathIndex = 1;
  DrawnDirection = Direction;
  const std::uint8_t dir = HeadTo(point.x, point.y);
  SetAction(1);
  return dir;
}

void CRole::SlideTo(TPathPoint point) {
  PathIndex = 0;
  PathCount = 2;
  Path[0] = GetPos();
  Path[1] = point;
  PathIndex = 1;
  const double dx = point.x - X, dy = point.y - Y;
  const double d = std::sqrt(dx * dx + dy * dy);
  // Already on the point the distance is 0, and the step becomes 0 instead of the NaN of a
  // division by zero.
  StepX = d == 0 ? 0 : dx / d;
  StepY = d == 0 ? 0 : dy / d;
  SetAction(1);
}

// StepQueue[0] is the step being walked and QueueIndex the last filled place, -1 when the queue is
// empty. The first point starts a walk at once; later ones wait for QueueAdvance.
std::uint8_t CRole::QueueStep(TPathPoint point) {
  if (Action == 2) SetAction(1);
  if (QueueIndex < 0) {
    WalkStraightTo(point);
    QueueIndex = 0;
  } else {
    if (QueueIndex == 0x7FFF) throw RangeError("step queue full");
    ++QueueIndex;
  }
  const auto index = static_cast<std::size_t>(QueueIndex);
  if (StepQueue.size() <= index) StepQueue.resize(index + 1);
  StepQueue[index] = point;
  return Direction;
}

void CRole::QueueAdvance() {
  Speed = BaseSpeed;
  if (QueueIndex < 0) return;
  StepQueue.erase(StepQueue.begin());
  // An empty element replaces the erased one, so the vector keeps its size.
  StepQueue.emplace_back();
  --QueueIndex;
  if (QueueIndex < 0) return;
  WalkStraightTo(StepQueue[0]);
  // The longer the backlog, the faster the walk, up to double speed. With base speed 10 and four
  // points queued, reaching the first leaves QueueIndex 2, a factor of 12 and speed 12; the last
  // point is walked at base speed again.
  const int f = QueueIndex == 0 ? 10 : QueueIndex <= 10 ? QueueIndex + 10 : 20;
  Speed = BaseSpeed * f / 10;
}

// True strictly inside a square of r around the point: at speed 8 WalkStep passes 5, so 4 pixels
// off on both axes counts and 5 does not. Above speed 15 a squared distance larger than the stored
// one also counts, for example 144 after 100; a stored 0 means there is nothing to compare with.
bool CRole::Reached(TPathPoint p, std::int32_t r) {
  const double dx = p.x - X, dy = p.y - Y;
  if (r > std::fabs(dx) && r > std::fabs(dy)) return true;
  if (Speed <= 15) return false;
  const auto d2 = CheckedPixel(std::nearbyint(dx * dx + dy * dy));
  if (StoredDistance != 0 && StoredDistance < d2) return true;
  StoredDistance = d2;
  return false;
}

void CRole::Stop() {
  PathIndex = 0;
  PathCount = 0;
  StoredDistance = 0;
  SetAction(0);
  // The path is cleared and the action set before the game is told, so a walk that the game starts
  // in answer is not wiped out here.
  if (!g_MapMoverEvents) return;
  if (Kind == 0) {
    g_MapMoverEvents->ContinueOwnAction();
  } else if (Kind == 2) {
    g_MapMoverEvents->ResyncNpc(Key);
  } else if (Kind == 7) {
    g_MapMoverEvents->StepSuite(Key);
  }
}

// Answers 1 when the path ended in this tick, otherwise 0, also when the step was blocked and the
// mover stopped.
int CRole::WalkStep(bool mountWalk) {
  TMapMoverEvents* events = g_MapMoverEvents;
  // Copied, not referenced: QueueAdvance overwrites Path before the point is used for the last
  // time.
  const TPathPoint target = Path.at(PathIndex);
  if (Reached(target, Speed / 2 + 1)) {
    X = target.x;
    Y = target.y;
    ++PathIndex;
    if (mountWalk || Kind == 10) {
      if (events) events->MountStepped(Key, target.x, target.y);
    } else if (Kind == 0) {
      if (events) events->OwnWaypointReached(target.x, target.y);
    } else if (Kind == 1) {
      // With another step queued this starts a fresh path at PathIndex 1 of 2, so the end test
      // below fails and the mover goes on in the same tick. With the queue empty, PathIndex stays
      // past the end and the walk finishes.
      QueueAdvance();
    } else if (Kind == 2) {
      if (events) events->NpcStepped(Key, target.x, target.y);
    }
    if (static_cast<std::int64_t>(PathIndex) >= PathCount) {
      PathIndex = 0;
      PathCount = 0;
      StoredDistance = 0;
      SetAction(0);
      UpdateFootprint();
      if (events) {
        if (mountWalk || Kind == 10) {
          events->MountStepped(Key, target.x, target.y);
        } else if (Kind == 0) {
          events->ContinueOwnAction();
          events->SendDeferredRequests();
        } else if (Kind == 2) {
          events->ResyncNpc(Key);
        } else if (Kind == 7) {
          events->StepSuite(Key);
        }
      }
      return 1;
    }
  }
  const TPathPoint next = Path.at(PathIndex);
  HeadTo(next.x, next.y);
  // CheckNextStep may put a detour into Path and aim anew, so Advance must come after it.
  if (CheckNextStep()) Advance();
  return 0;
}

int CRole::Tick() {
  switch (Action) {
    case 0:
      // A pause set during a walk keeps the path. With a pause of 3, the first tick goes idle with
      // 2 left, the next two count down to 0 and restore action 1, and the fourth walks again.
      if (PauseCounter != 0) {
        if (--PauseCounter == 0) Action = 1;
        Frame = 0;
        return 0;
      }
      AdvanceFrame(Frame, FrameCount);
      break;
    case 1:
      if (PauseCounter != 0) {
        --PauseCounter;
        Action = 0;
        Frame = 0;
        return 0;
      }
      if (PathCount < 1) {
        UpdateFootprint();
        SetAction(0);
        return 0;
      }
      AdvanceFrame(Frame, FrameCount);
      // The early return skips the footprint update below, because WalkStep has already made it at
      // the path's end.
      if (WalkStep(false) == 1) return 1;
      break;
    case 2:
      AdvanceFrame(Frame, FrameCount);
      break;
    case 3:
      AdvanceFrame(Frame, FrameCount);
      if (Kind == 10) {
        if (PathCount < 1) {
          UpdateFootprint();
          SetAction(0);
          return 0;
        }
        if (WalkStep(true) == 1) return 1;
      }
      break;
    case 5:
      Frame = HeldFrame;
      break;
    case 6:
      RideWithLeader();
      break;
    default:
      break;
  }
  RefreshPartner();
  UpdateFootprint();
  return 0;
}

// Follow kind 2 is carried and 1 carries. The carried mover copies its leader's place and facing
// each tick and marks the leader as its carrier.
void CRole::RideWithLeader() {
  if (FollowKind != 2) return;
  auto ride = [this](CRole& leader) {
    X = leader.X;
    Y = leader.Y;
    if (leader.FollowKind != 1) {
      leader.FollowKind = 1;
      leader.PartnerKey = Key;
    }
    Direction = leader.Direction;
  };
  // The slot stays -1 while the leader is the own mover, so that test repeats each tick. A slot
  // once found is used without comparing keys again, so it must keep naming the same mover;
  // SetAction(6) looks it up anew.
  if (LeaderSlot == -1) {
    if (g_OwnMover && g_OwnMover != this && g_OwnMover->Key == PartnerKey) {
      ride(*g_OwnMover);
      return;
    }
    LeaderSlot = FindRoleSlot(PartnerKey);
  }
  if (LeaderSlot < 0 || !g_ArrayRole) return;
  if (CRole* leader = g_ArrayRole->At(LeaderSlot); leader && leader != this) ride(*leader);
}

// Runs only for a carrier whose partner has no known slot; with a slot, SetFollowTarget has
// already taken the look class.
void CRole::RefreshPartner() {
  if (FollowKind != 1 || LeaderSlot != -1) return;
  if (CRole* partner = FindRoleMover(PartnerKey)) {
    PartnerLookClass = partner->LookClass;
  } else if (g_OwnMover && g_OwnMover->Key == PartnerKey) {
    PartnerLookClass = g_OwnMover->LookClass;
  }
}

void CRole::UpdateFootprint() {
  const TPathPoint pos = GetPos();
  CellX = CheckedCell(pos.x);
  CellY = CheckedCell(pos.y);
  if (footprintHeld_ && CellX == RegCellX && CellY == RegCellY) return;
  if (!Render_Scene().CanAttackNpcs()) return;
  // Must run before the registered cell is overwritten, since it frees the cells at the old one.
  ReleaseFootprint();
  if (Kind == 2) {
    CAIPath::OccupyNpc(CellX, CellY, 3);
  } else {
    CAIPath::OccupyCharacter(CellX, CellY, 3);
  }
  RegCellX = static_cast<std::int16_t>(CellX);
  RegCellY = static_cast<std::int16_t>(CellY);
  footprintHeld_ = true;
}

// Releasing first defeats the same-cell test in UpdateFootprint, so the cells are taken anew even
// when the mover has not moved.
void CRole::MarkPathCell() {
  ReleaseFootprint();
  UpdateFootprint();
}

// True means that the step is to be taken, not that the cells are free: a blocked mover also gets
// true after a detour was tried. False means that Stop has already run.
bool CRole::CheckNextStep() {
  const std::int32_t nx = CheckedPixel(X + Speed * StepX), ny = CheckedPixel(Y + Speed * StepY);
  const int cx = nx / kCell, cy = ny / kCell;
  if (Grid_AreaFree(cx, cy, 3, true, Kind == 2, true, false)) return true;
  const bool waterCell = g_WalkGrid && WalkGrid::InGrid(cx, cy) && g_WalkGrid->At(cx, cy) == 4;
  const bool waterPassage = RideState == 3 && Render_OwnCharacter().CanCrossWater();
  if (static_cast<std::int64_t>(PathIndex) >= PathCount || (waterCell && RideState != 0 && !waterPassage)) {
    Stop();
    return false;
  }
  try {
    std::vector<TPathPoint> detour(50);
    std::int32_t stack = 0;
    const int g = PlanPath(Path.at(PathIndex), detour, 49, stack);
    if (g > 2) {
      std::vector<TPathPoint> spliced(Path.begin(), Path.begin() + PathIndex);
      // The detour's first point is the mover's own cell and its last the cell of the waypoint
      // that stays in Path, so both are left out: a detour of 6 points adds 4, hence the g - 2
      // below.
      spliced.insert(spliced.end(), detour.begin() + 1, detour.begin() + (g - 1));
      spliced.insert(spliced.end(), Path.begin() + PathIndex, Path.end());
      Path = std::move(spliced);
      ++PathIndex;
      PathCount += g - 2;
      const TPathPoint next = Path.at(PathIndex);
      HeadTo(next.x, next.y);
    }
  } catch (const std::exception&) {
    // A detour that cannot be had leaves the step as it is.
  }
  return true;
}

// The left and top edges only hold the position at 0 and the walk goes on; passing the right or
// bottom limit also stops it.
void CRole::Advance() {
  X += Speed * StepX;
  Y += Speed * StepY;
  if (X < 0) X = 0;
  if (Y < 0) Y = 0;
  if (X > Map_PixelWidth()) {
    Stop();
    X = Map_PixelWidth();
  }
  const std::int32_t bottom = Map_Size().HeaderHeight + 27;
  if (Y > bottom) {
    Stop();
    Y = bottom - Speed * StepY;
  }
}

// Actions 5 and 6 are taken from any state, 0 to 3 only when they differ from the current one and
// that is not 4, and other values are ignored. Asking for 0 or 1 clears the stored distance even
// when the action stays the same.
void CRole::SetAction(std::uint8_t action) {
  if (action == 5) {
    Action = 5;
    Frame = HeldFrame;
    return;
  }
  if (action == 6) {
    Action = 6;
    LeaderSlot = FindRoleSlot(PartnerKey);
    Hidden = 0;
    return;
  }
  if (action == 0 || action == 1) {
    if (g_MapMoverEvents && Render_OwnCharacter().IsOwnKey(Key)) g_MapMoverEvents->ResetRepeatTarget();
    StoredDistance = 0;
  }
  if (action > 3 || Action == 4 || Action == action) return;
  if (Action == 6) Hidden = 0;
  Action = action;
  Frame = 0;
}

// Finds the eighth the point lies in; on the point itself nothing changes. With setStep it also
// stores the unit step that Advance multiplies by Speed.
std::uint8_t CRole::Turn(std::int32_t x, std::int32_t y, bool setStep) {
  const double dx = x - X, dy = y - Y;
  const double d = std::sqrt(dx * dx + dy * dy);
  if (d == 0) return Direction;
  if (setStep) {
    StepX = dx / d;
    StepY = dy / d;
  }
  double angle = std::acos(dx / d) * 57.295645530939648588;
  // acos covers only the upper half circle, and screen y grows downward, so points below are
  // mirrored. A point straight below gives 90, then 270, which lies between 248 and 293: direction
  // 4.
  if (dy / d > 0) angle = 360 - angle;
  static constexpr double kBounds[9] = {112, 67, 22, 338, 293, 248, 203, 158, 112};
  int found = -1;
  for (int i = 0; i < 8 && found < 0; ++i) {
    if (kBounds[i + 1] <= angle && angle <= kBounds[i]) {
      found = i;
    } else if ((angle >= 0 && angle <= 22) || (angle >= 338 && angle <= 360)) {
      // Direction 2, right, spans the jump from 360 to 0 and no pair of bounds can match it, so it
      // is tested apart. A shared bound goes to the first match: 67 gives 0, not 1.
      found = 2;
    }
  }
  if (found < 0) {
    Trace_Log("CRole.ChgDir():not find dir; angle =" + std::to_string(angle));
    return Direction;
  }
  // The shorter way round: from drawn 7 to 1 the difference is -6, so the sense is 1 and the
  // picture passes 7, 0, 1. Opposite directions draw the sense at random.
  const int diff = found - DrawnDirection;
  if ((diff >= 1 && diff <= 3) || (diff >= -7 && diff <= -5)) {
    TurnSense = 1;
  } else if (diff == 4 || diff == -4) {
    TurnSense = static_cast<std::uint8_t>(GameRandom::Below(2));
  } else {
    TurnSense = 0;
  }
  Direction = static_cast<std::uint8_t>(found);
  return Direction;
}

std::uint8_t CRole::HeadTo(std::int32_t x, std::int32_t y) { return Turn(x, y, true); }

std::uint8_t CRole::ChgDir(std::int32_t x, std::int32_t y) { return Turn(x, y, false); }

// One eighth per call; adding 7 and masking steps back by one without going below 0.
void CRole::TurnDrawnDirection() {
  if (DrawnDirection == Direction) return;
  DrawnDirection = TurnSense == 1 ? static_cast<std::uint8_t>((DrawnDirection + 1) & 7)
                                  : static_cast<std::uint8_t>((DrawnDirection + 7) & 7);
}

void CRole::SetPose(std::uint8_t posture) {
  Posture = posture;
  if (posture == kPostureDead) {
    // Set directly because SetAction would refuse to leave action 4.
    Action = 0;
    // Keeps the last digit and moves it into 10 to 19, so a repeated call changes nothing: 3
    // becomes 13 and 13 stays 13. Another posture later turns such a value into 0.
    LookColour = static_cast<std::uint8_t>(LookColour % 10 + 10);
  } else if (LookColour != 1 && LookColour != 4 && LookColour != 5) {
    LookColour = 0;
  }
}

// PartnerKey must be stored first, since SetAction(6) finds the leader's slot by it.
void CRole::SetFollowTarget(std::uint8_t followKind, std::int32_t key) {
  FollowKind = followKind;
  PartnerKey = key;
  if (followKind == 2) {
    SetAction(6);
  } else if (followKind == 1) {
    LeaderSlot = FindRoleSlot(key);
    if (CRole* partner = g_ArrayRole ? g_ArrayRole->At(LeaderSlot) : nullptr) PartnerLookClass = partner->LookClass;
  } else {
    LeaderSlot = -1;
    if (Action == 6) SetAction(0);
  }
}

// Tests a box 100 wide and 150 high, reaching right and down from the position.
bool CRole::InView(const TRect& r) const {
  const TPathPoint p = GetPos();
  return !Rect_Intersect(Rect(p.x, p.y, p.x + 100, p.y + 150), r).IsEmpty();
}

}  // namespace qel
