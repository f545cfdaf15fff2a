#pragma once
// The mover of one map figure: the exact foot point in map pixels, the path being walked, the
// action with its animation frame, the facing and the drawn (turning) direction, the speed, the
// occupancy cell it stands on and the link between a rider and the figure it rides with. The
// owner (the world model) asks it to walk, to queue a reported step, to stand or to act; every
// mover tick (66 ms, run by the map's update) it advances along its path, animates, goes round
// blocked cells and tells the owner when it reaches a waypoint and when it stops.
#include <cstdint>
#include <vector>

#include "common/object.h"
#include "common/rect.h"
#include "render/ai_path.h"

namespace qel {

// What a mover tells the world model. The world model installs one receiver; without it the
// movers walk and tell nobody.
class TMapMoverEvents {
 public:
  virtual ~TMapMoverEvents() = default;
  // Kind 0: a waypoint of the own character (gateways and maze portals at the point).
  virtual void OwnWaypointReached(std::int32_t x, std::int32_t y) {}
  // Kind 0: the own walk ended or was stopped.
  virtual void ContinueOwnAction() {}
  // The own character's deferred ride and war-mount requests, sent when its walk ends.
  virtual void SendDeferredRequests() {}
  // The own character's remembered repeat target is forgotten when it stands or walks anew.
  virtual void ResetRepeatTarget() {}
  // Kind 2: an NPC's waypoint and the end of its walk.
  virtual void NpcStepped(std::int32_t key, std::int32_t x, std::int32_t y) {}
  virtual void ResyncNpc(std::int32_t key) {}
  // Kind 7: a follower's walk ended.
  virtual void StepSuite(std::int32_t key) {}
  // Kind 10: a mount's waypoint or the end of its walk; the frame its blow lands.
  virtual void MountStepped(std::int32_t key, std::int32_t x, std::int32_t y) {}
  virtual void MountStrikeFrame(std::int32_t key) {}
  // The look class a container mover takes from its owner: a follower's owning player's class;
  // false leaves the mover's look class as it is.
  virtual bool OwnerLookClass(const TObject* owner, std::int32_t& lookClass) { return false; }
};
extern TMapMoverEvents* g_MapMoverEvents;

// The automatic-play switch: the own character's walks then use the large path search.
extern bool AutoPlayOn;

// Rounds to the nearest whole number, halves to even.
std::int32_t Mover_RoundEven(double v);

class CRole : public TObject {
 public:
  static constexpr std::uint8_t kPostureDead = 16;

  CRole();
  // Releases the occupancy block of the current cell.
  ~CRole() override;

  void ReleaseFootprint();
  // Set-up of the container kinds: stores the values, keeps the direction and stands at the point.
  void Setup(TObject* owner, std::int32_t key, std::uint8_t direction, TPathPoint point, std::int32_t speed,
             std::uint8_t kind, std::uint8_t flag, std::int32_t spriteCode);
  // Set-up of the own character's mover.
  void Init(TObject* owner, std::int32_t key, std::int32_t spriteCode, std::uint8_t flag, std::uint8_t kind,
            std::int32_t speed, TPathPoint point, std::int32_t rideState, std::int32_t lookClass,
            const std::int32_t (&lookCodes)[5], std::uint8_t lookByte);

  void SetPos(TPathPoint point, std::uint8_t direction, std::uint8_t action);
  void PlaceAt(std::uint16_t x, std::uint16_t y);
  void PlaceAtKeepFacing(std::uint16_t x, std::uint16_t y);

  // Plans and starts a walk; the new direction, 0 when no path or (idle-only) already walking.
  std::uint8_t WalkTo(TPathPoint point, bool idleOnly);
  std::uint8_t RideTo(TPathPoint point, bool idleOnly);
  std::uint8_t WalkStraightTo(TPathPoint point);
  void SlideTo(TPathPoint point);
  // Queues a step reported for another player; the direction.
  std::uint8_t QueueStep(TPathPoint point);
  void ClearStepQueue() { QueueIndex = -1; }

  // Path search into out[0..high]; the point count, or -1. outStack receives the stack size. A
  // path with more points than fit raises RangeError after the points that fit were written.
  int PlanPath(TPathPoint goal, std::vector<TPathPoint>& out, int high, std::int32_t& outStack);
  // Reachability: a point count above 1, or -1.
  int TestPath(TPathPoint goal, std::int32_t& outStack);

  // One mover tick; 1 when the path ended in it.
  int Tick();
  void SetAction(std::uint8_t action);
  std::uint8_t HeadTo(std::int32_t x, std::int32_t y);
  std::uint8_t ChgDir(std::int32_t x, std::int32_t y);
  void SetSpeed(std::int32_t speed) { Speed = BaseSpeed = speed; }
  void SetPose(std::uint8_t posture);
  void SetFollowTarget(std::uint8_t followKind, std::int32_t key);
  TPathPoint GetPos() const { return {Mover_RoundEven(X), Mover_RoundEven(Y)}; }
  std::uint8_t GetDir() const { return Direction; }
  // Whether the draw box (x, y, x + 100, y + 150) of the rounded position meets the rectangle.
  bool InView(const TRect& r) const;
  // Stops the walk where the mover stands and tells the owner.
  void Stop();
  // Marks the mover's cell in the path grid anew (after a failed NPC path search).
  void MarkPathCell();
  // Whether the next step may be taken (a detour is spliced in around a blocked block).
  bool CheckNextStep();
  void Advance();

  // The drawn direction takes one step toward the direction (done once per drawn frame).
  void TurnDrawnDirection();

  // ---- Drawing (vx, vy: the view origin; the screen foot point is the rounded position minus it) ----
  void DrawMan(std::int32_t vx, std::int32_t vy);
  void DrawSprite(std::int32_t vx, std::int32_t vy);
  void DrawFollower(std::int32_t vx, std::int32_t vy);
  void DrawPet(std::int32_t vx, std::int32_t vy);
  void DrawSpecialRide(std::int32_t vx, std::int32_t vy);
  // The banner above the figure at its screen foot point; clears the raised-banner flag.
  void DrawBanner(std::int32_t x, std::int32_t y);
  // Looks whose extra layer value is not passed to the layered draw.
  bool MasksLookExtra() const;
  // The frame a mount shows in its strike (action 2 with the loop flag).
  std::uint8_t SteedShownFrame() const;

  // --- fields ---
  double X = 0, Y = 0;
  std::uint16_t CellX = 0, CellY = 0;
  std::int16_t RegCellX = 0, RegCellY = 0;
  std::uint8_t Action = 0;
  std::uint8_t Frame = 0;
  std::uint8_t FrameCount = 0;
  std::uint8_t HeldFrame = 0;
  std::uint8_t Direction = 4;
  std::uint8_t DrawnDirection = 4;
  std::uint8_t TurnSense = 0;
  std::int32_t BaseSpeed = 1;
  std::int32_t Speed = 1;
  TObject* Owner = nullptr;
  std::uint8_t Posture = 0;
  std::uint32_t PathIndex = 0;
  std::int32_t PathCount = 0;
  std::vector<TPathPoint> Path = std::vector<TPathPoint>(50);
  double StepX = 0, StepY = 0;
  std::vector<TPathPoint> StepQueue = std::vector<TPathPoint>(10);
  std::int16_t QueueIndex = -1;
  std::int32_t StoredDistance = 0;
  std::int16_t ExtraLayer = 0;
  std::int32_t Key = 0;
  std::int32_t SpriteCode = 0;
  std::int32_t IdleCode = 0;
  std::uint8_t Kind = 0;
  std::int32_t RideState = 0;
  std::int32_t LookClass = 0;
  std::int32_t LookCodes[5] = {0, 0, 0, 0, 0};
  std::int16_t LookExtra = 0;
  std::uint8_t LookColour = 0;
  std::uint8_t RiderLayer = 0;
  std::uint8_t SeeThrough = 0;
  std::int16_t Banner = 0;
  // Raises the banner for a frame with an extra text line over the figure (a man's name plate
  // sets it); the banner's drawing clears it.
  std::uint8_t RaisedBanner = 0;
  std::uint8_t LoopFlag = 1;
  std::uint8_t SmallFlag = 0;
  std::uint8_t Pickable = 1;
  // Keeps the figure out of the sort list; only cleared (leaving or entering action 6), never set
  // (docs/SUBSYSTEMS.md, World model).
  std::uint8_t Hidden = 0;
  std::uint8_t PauseCounter = 0;
  std::uint8_t FollowKind = 0;
  std::int32_t PartnerLookClass = 0;
  std::int32_t LeaderSlot = -1;
  std::int32_t PartnerKey = 0;
  std::uint8_t LookByte = 0;
  std::uint8_t FlagByte = 0;
  // The effect sprite drawn with the figure (42005..42009), 0 none; set by the appear list and by
  // the face of a thrown item's hit.
  std::int32_t EffectSprite = 0;
  // Set when a locating item found this character on the map.
  std::uint8_t LocateMark = 0;

 private:
  std::uint8_t StartPlannedWalk(TPathPoint point, bool idleOnly, std::uint8_t action);
  // Waypoint reached within radius r.
  bool Reached(TPathPoint p, std::int32_t r);
  // The walk part of actions 1 and 3 (mount): 1 when the walk ended.
  int WalkStep(bool mountWalk);
  void QueueAdvance();
  void RideWithLeader();
  void RefreshPartner();
  void UpdateFootprint();
  // The common end of a draw: the one-shot action ends after its last frame, the drawn direction
  // turns one step.
  void EndDraw(bool anyLoopFlag, bool onlyAction2);
  std::uint8_t Turn(std::int32_t x, std::int32_t y, bool setStep);
  bool large() const;
  // The occupancy block of the registered cell is counted.
  bool footprintHeld_ = false;
};

// The mover of the own character; null outside the map objects.
extern CRole* g_OwnMover;

}  // namespace qel
