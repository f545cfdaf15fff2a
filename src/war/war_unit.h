#pragma once
// The army units of the war map: where a unit stands, what troops it holds, what it does, how it
// walks toward the point the server gave it, keeps its block on the war-map grid and draws itself
// (body in the depth order, overlays in the war map's overlay pass). The own commander's units are
// Tcs_SelfWarUnit, owned by the commander; every other commander's units are owned by its
// Tcs_WarMan. The small shared helpers of the war engine (camps, field camps, terrain, numbers,
// markers) live here too.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/object.h"
#include "common/rect.h"

namespace qel {

// One animation at a map point: a unit's extra animations and the war map's animation list.
struct Rcs_AnmOne {
  std::int32_t SpriteCode = 0;
  std::uint8_t FrameCount = 0;
  std::uint8_t Frame = 0;
  std::uint8_t Direction = 0;
  std::uint8_t Pose = 0;
  std::uint16_t FrameInterval = 0;
  std::uint32_t FrameTime = 0;
  std::uint8_t Drawer = 0;  // 1 the effect drawer, 2 the character drawer
  std::int32_t X = 0;
  std::int32_t Y = 0;
  std::uint8_t DrawFlag = 0;
  std::uint8_t CyclesLeft = 0;
  bool Active = false;
  std::string SoundName;
  std::uint8_t ExtraFlag = 0;
};

// A capped list of animations with a stack of the indices of finished ones, reused before the
// list grows. The list never grows past its cap: an animation added while every entry is active
// is refused.
class TAnmList {
 public:
  explicit TAnmList(std::size_t cap) : cap_(cap) {}
  // The index the animation took, or -1 when the list is full.
  int Add(const Rcs_AnmOne& record);
  // One frame step of an active record at `index`: the frame advances on its interval; at the
  // frame count a cycle ends, and the last cycle frees the entry. Answers whether the frame is 1
  // (the moment its sound plays).
  void Step(std::size_t index, std::uint32_t now);
  void Clear();
  std::size_t Cap() const { return cap_; }
  int ActiveCount() const;

  std::vector<Rcs_AnmOne> Records;
  std::vector<std::uint16_t> FreeSlots;

 private:
  std::size_t cap_;
};

// ---- Kind bytes and shared helpers ----
inline int War_KindCamp(std::uint8_t kind) { return kind / 10; }
inline bool War_KindIsPlayer(std::uint8_t kind) { return kind % 10 != 4 && kind % 10 != 5; }
inline bool War_IsFieldCamp2(std::uint8_t kind, std::uint32_t id) { return kind == 25 && id == 55555; }
inline bool War_IsFieldCamp1(std::uint8_t kind, std::uint32_t id) { return kind == 15 && id == 55556; }
inline bool War_IsFieldCamp(std::uint8_t kind, std::uint32_t id) {
  return War_IsFieldCamp1(kind, id) || War_IsFieldCamp2(kind, id);
}
// The warships: drawn as they are on water.
bool War_IsSpecialKind(std::uint8_t troopKind);
// flag i (1..9) = bit i-1 of the word (entries 0..8).
void War_UnpackBits9(std::uint16_t word, std::array<bool, 9>& flags);
// The walk-grid value under a map point; 0 from 19,200 pixels on either axis.
std::uint8_t War_TerrainAt(std::int32_t x, std::int32_t y);
// The digits of a number, digit i at (x + 12 i, y), in a digit family, colour key 31.
void War_DrawNumber(std::int32_t x, std::int32_t y, int number, int family);
// The two sprite drawers of the war map, drawing into the frame's work picture at screen point (x,
// y), the pose being the animation row:
// - the effect sprite drawer is the sprite dispatcher (Tmainrole::DrawSpriteToPic): the figure
//   families by code, anchored 62 pixels above the point. Its second option is one of the
//   dispatcher's reserved arguments, which nothing reads; the draw flag makes the sprite take part
//   in the mouse picking.
// - the character drawer is the effect draw (Tmainrole::DrawNpcToPic): the sprite of the effect
//   archives, placed and timed by the effect placement and frame tables. The flag is the placement
//   flag of the effect tables, the draw flag its output (2 a colour-keyed copy, else additive) and
//   the variant its tint mode.
void War_DrawSprite(TObject* owner, std::int32_t x, std::int32_t y, std::int32_t code, std::uint8_t pose,
                    std::uint8_t direction, std::uint8_t& frame, std::uint8_t& frameCount,
                    std::uint8_t secondOption = 0, std::uint8_t drawFlag = 0);
void War_DrawCharacterSprite(TObject* owner, std::int32_t x, std::int32_t y, std::int32_t code, std::uint8_t pose,
                             std::uint8_t direction, std::uint8_t& frame, std::uint8_t& frameCount,
                             std::uint8_t flag, std::uint8_t drawFlag, std::uint8_t variant = 0);
// An animation record at screen point (x, y) by its drawer, with the flag and the record's draw
// flag: 1 the effect sprite drawer (the flag as its second option), 2 the character drawer; any
// other drawer draws nothing.
void War_DrawAnimationRecord(TObject* owner, Rcs_AnmOne& r, std::int32_t x, std::int32_t y, std::uint8_t flag);
// A window picture (or a part of it, colour key 31) into the frame's work picture.
void War_DrawPicture(int id, std::int32_t x, std::int32_t y, const TRect* src);
// Cell c of a 70 x 45 marker strip: 0 unless animated, else frame div 3 capped at 1.
void War_DrawMarkerCell(std::int32_t x, std::int32_t y, int pictureId, std::uint8_t frame, bool animated);
// The size-n square of cells around the cell of (x, y), highlighted.
void War_DrawFootprint(std::int32_t viewX, std::int32_t viewY, std::int32_t x, std::int32_t y, bool snap, int n);
// The pose sound of a troop kind, or the empty name.
std::string War_UnitSoundName(std::uint8_t troopKind, std::uint8_t pose);
// The level a sound at d pixels from the commander's focus point plays at (0 from 300).
int War_DistanceLevel(int d);
void War_PlayAtDistance(const std::string& sound, std::int32_t x, std::int32_t y);
// Size class of a troop count: 0 none, 1 up to 3,000, 2 up to 5,000, 3 above; field camps 5.
std::uint8_t War_SizeClass(std::uint16_t count, bool fieldCamp);

// The window pictures the war objects draw, found once (ids, -1 when the install lacks one).
struct TWarPictures {
  int Marker012 = -1, Chen01 = -1, Chen01b = -1, Chen02 = -1, Chen03 = -1, Chen04 = -1, Chen05 = -1, Agazesp = -1,
      Encamp = -1, Footprint = -1;
  // The badge strips "cw0" + family 1..4 + kind 0..6.
  std::array<std::array<int, 7>, 4> Badges{};
  // The structure pictures a camouflaged unit hides behind, by picture number 1..27 ("st001" ..
  // "st016", "su001" .. "su011" of the up-object catalogue): map picture index and rectangle.
  struct UnitPicture {
    std::uint16_t Index = 0xFFFF;
    TRect Rect{};
  };
  std::array<UnitPicture, 27> Units{};
};
// Loaded by the war controller's constructor; -1 until then.
TWarPictures& War_Pictures();
void War_LoadPictures();

class Tcs_WarUnit : public TObject {
 public:
  Tcs_WarUnit() { Reset(); }
  Tcs_WarUnit(std::uint8_t kind, std::uint32_t ownerId, std::uint8_t unitNumber);
  // Clears its grid block and makes the window manager forget it.
  ~Tcs_WarUnit() override;
  Tcs_WarUnit(const Tcs_WarUnit&) = delete;
  Tcs_WarUnit& operator=(const Tcs_WarUnit&) = delete;

  void Reset();
  // The body, tactic animation, confusion and timed effect, from the depth-sorted list.
  virtual void ActAndDraw(std::int32_t viewX, std::int32_t viewY);
  // A camouflaged unit (drawing mode 11) draws nothing; a commander of its camp can still point at
  // it through the outline of the structure picture of its effect kind.
  void HoverStructure(std::int32_t viewX, std::int32_t viewY);
  // Badge, troop count and name, floating number, rally flag, extra animations.
  void DrawOverlay(std::int32_t viewX, std::int32_t viewY);
  void DrawInfo(std::int32_t viewX, std::int32_t viewY);
  // Once a tick: frames, grid block and movement, timed effect.
  void Update();
  // The 64 x 64 box from (x, y) against a view rectangle.
  bool InView(const TRect& view) const;
  // Enters the depth-sorted list when the box meets the view; answers whether it was entered.
  bool AddToDrawList(const TRect& view);

  void SetTroopKind(std::uint8_t kind);
  void SetStrength(std::uint16_t count);
  std::uint16_t GetStrength() const { return TroopCount; }
  void SetAction(std::uint8_t state);
  void SetState(std::uint8_t state);
  void SetPose(std::uint8_t pose);
  void PlayPose(std::uint8_t pose, std::uint8_t cycles, std::uint8_t frame, bool setFrame, bool sound);
  void SetDirection(std::uint8_t direction);
  void SetName(const std::string& text);
  void MoveTo(std::int32_t x, std::int32_t y);
  void StepMove();
  void ShowDamage(std::uint16_t number);
  void ShowNumber(std::uint16_t number, std::uint8_t family, std::uint8_t pose, bool setPose);
  int AddAnimation(std::int32_t sprite, std::uint16_t interval, std::uint8_t drawFlag, const std::string& sound,
                   std::uint8_t cycles, std::uint8_t drawer, std::int32_t x, std::int32_t y, std::uint8_t direction,
                   std::uint8_t pose);
  void StartTimedEffect();
  void ShowRallyFlag();
  void HideRallyFlag() { RallyShowing = false; }
  std::uint8_t TerrainUnder() const;
  bool IsBlocked(std::uint8_t kind, std::int32_t x, std::int32_t y) const;
  void SpriteOffset(std::int32_t& dx, std::int32_t& dy) const;
  void PickSprite();
  void PickEngineSprite();
  // The grid block size: 5 for a field camp with troops, none (0) for one without, else the size
  // class.
  std::uint8_t BlockSize() const;
  void ClearBlock();
  void StampBlock();
  bool IsFieldCamp() const { return War_IsFieldCamp(KindByte, OwnerId); }

  // Left and right presses of the window manager on another commander's unit.
  virtual void ClickLeft();
  virtual void ClickRight();

  // --- timing ---
  std::uint32_t MoveTickTime = 0;
  std::uint16_t MoveTickInterval = 200;
  std::uint32_t NumberStart = 0;
  std::uint16_t NumberDuration = 0;
  bool NumberShowing = false;
  std::uint16_t NumberValue = 0;
  std::uint8_t NumberFamily = 0;
  std::vector<std::int32_t> NumberPictures;
  // --- rally flag ---
  std::int32_t RallySprite = 70038;
  std::uint8_t RallyFrameCount = 0, RallyFrame = 0, RallyDirection = 0, RallyPose = 1;
  std::uint16_t RallyFrameInterval = 180;
  std::uint32_t RallyFrameTime = 0;
  std::uint16_t RallyDrawFlag = 0;
  bool RallyShowing = false;
  std::int32_t RallyX = 0, RallyY = 0;
  // --- tactic, timed effect, confusion ---
  std::uint8_t TacticFrameCount = 0, TacticFrame = 0;
  std::uint16_t TacticFrameInterval = 150;
  std::uint32_t TacticFrameTime = 0;
  std::int32_t TimedSprite = 0;
  std::uint8_t TimedFrameCount = 0, TimedFrame = 0, TimedVariant = 0, TimedFlag = 1, TimedPose = 3;
  std::uint16_t TimedFrameInterval = 100;
  std::uint32_t TimedFrameTime = 0;
  std::uint8_t ConfusionFrame = 0, ConfusionFrameCount = 0;
  std::uint32_t ConfusionFrameTime = 0;
  std::uint16_t ConfusionFrameInterval = 120;
  TAnmList Animations{30};
  std::uint8_t ScriptedCycles = 0;
  bool ScriptedSound = false;
  std::uint32_t BadgeFrameTime = 0;
  std::uint16_t BadgeFrameInterval = 150;
  std::uint8_t BadgeCell = 0;
  // --- keys and commander ---
  std::uint8_t KindByte = 0;
  std::uint32_t OwnerId = 0;
  std::string Name;
  std::uint8_t Post = 0;
  std::uint8_t LeadUnit = 0;
  std::uint8_t UnitNumber = 0;
  std::uint16_t GeneralId = 0;
  std::int32_t NumberPicture = -1;
  // --- troops and state ---
  std::uint8_t TroopKind = 0;
  std::uint16_t TroopCount = 0;
  std::uint16_t ExtraWord = 0;
  std::int32_t Arrows = 0;
  std::int32_t ExtraLong = 0;
  std::uint8_t Speed = 0;
  std::uint8_t StatA = 0, StatB = 0, Morale = 0;
  std::uint8_t ActionState = 0;
  std::array<bool, 9> StatusFlags{};
  std::uint8_t TacticState = 0;
  std::uint8_t DrawingMode = 0;
  std::int32_t X = 0, Y = 0;
  std::int32_t SecondX = 0, SecondY = 0;
  std::int32_t DestX = 0, DestY = 0;
  std::uint8_t Facing = 0;
  struct SlotRec {
    std::uint16_t Code = 0;
    std::array<std::uint8_t, 4> Bytes{};
  };
  std::array<SlotRec, 3> Slots{};
  std::uint8_t EffectKind = 0;
  std::uint16_t FireId = 0;
  // --- body ---
  std::int32_t SpriteCode = 0;
  std::uint8_t FrameCount = 0, Frame = 0, DrawDirection = 0, Pose = 0;
  std::uint16_t FrameInterval = 200;
  std::uint32_t FrameTime = 0;
  std::int32_t WaterSpriteCode = 0;
  std::uint8_t SizeClass = 0;
  std::uint8_t DrawVariant = 0;
  std::uint32_t TimedStart = 0;
  std::uint16_t TimedDuration = 20000;
  // The 20-second effect some war actions start; the quick map blinks the unit meanwhile.
  bool TimedOn = false;

 protected:
  void DrawBody(std::int32_t viewX, std::int32_t viewY);
  void DrawEffect(std::int32_t viewX, std::int32_t viewY);
  void DrawTimedEffect(std::int32_t viewX, std::int32_t viewY);
  void DrawNumberOverlay(std::int32_t viewX, std::int32_t viewY);
  void DrawRallyFlag(std::int32_t viewX, std::int32_t viewY);
  void DrawAnimations(std::int32_t viewX, std::int32_t viewY);
  void DrawBadge(std::int32_t viewX, std::int32_t viewY);
  void DrawMarker(std::int32_t viewX, std::int32_t viewY, int pictureId, bool animated);
};

// The map point of a unit.
inline std::array<std::int32_t, 2> War_UnitPoint(const Tcs_WarUnit& unit) { return {unit.X, unit.Y}; }

// One of the own commander's units.
class Tcs_SelfWarUnit : public Tcs_WarUnit {
 public:
  Tcs_SelfWarUnit(std::uint8_t kind, std::uint32_t ownerId, std::uint8_t unitNumber);
  void ActAndDraw(std::int32_t viewX, std::int32_t viewY) override;
  // The left press selects it, the right press carries out the pending command.
  void ClickLeft() override;
  void ClickRight() override;
  // The march request to the mouse's map cell with the unit's march mode.
  void SendMarch();
  int MarchCursor() const;

  std::uint8_t MarchMode = 1;
  // ambush, calm, fire fighting, mine sweeping, merge, strong support, reinforcement
  std::array<std::uint8_t, 7> DailyFlags{};
  std::uint8_t CommandMode = 1;
};

}  // namespace qel
