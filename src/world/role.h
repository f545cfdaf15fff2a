#pragma once
// The logged-in character: the fields the rest of the client reads of it. A global reference,
// null outside the game stage, so every reader tests it first.
#include <cstdint>
#include <string>
#include <vector>

#include "common/object.h"
#include "world/item_rec5.h"

namespace qel {

// One bag slot of the own character: its item record and refine index (1..202; 0 = not refined).
struct TBagSlotRec {
  TItemRec5 Item;
  std::uint8_t RefineIndex = 0;
};

// Map number: city * 100 + sub-scene.
using TMapNumber = std::uint16_t;

constexpr int MapCity(TMapNumber map) { return map / 100; }
constexpr int MapSubScene(TMapNumber map) { return map % 100; }

// Character numbers 81..500 belong to game masters.
constexpr bool IsStaffNumber(std::int64_t characterNumber) {
  return characterNumber >= 81 && characterNumber <= 500;
}

class Tcs_Role : public TObject {
 public:
  static constexpr std::uint8_t kStateDead = 16;

  std::int32_t CharacterNumber = 0;
  std::string Name;
  std::uint8_t State = 0;  // 16 = dead
  std::uint8_t Level = 0;
  std::int32_t Hp = 0;  // hit points and their maximum
  std::int32_t MaxHp = 0;
  std::int32_t Mp = 0;  // magic points and their maximum
  std::int32_t MaxMp = 0;
  // Alliance-war participation: non-zero while taking part (Esc offers to leave the war ground);
  // 3 lets the arrow keys walk.
  std::uint8_t AllianceWar = 0;
  std::int32_t Money = 0;  // money on hand
  // Bag use: slots in use and the bag's capacity; carried weight and its maximum.
  std::int32_t BagCount = 0;
  std::int32_t BagCapacity = 0;
  std::int32_t CarriedWeight = 0;
  std::int32_t MaxWeight = 0;
  TMapNumber MapNumber = 0;
  std::int32_t X = 0;  // position in map pixels
  std::int32_t Y = 0;
  std::uint8_t Direction = 0;  // 0..7
  // The target point of the main mover.
  std::int32_t MoverTargetX = 0;
  std::int32_t MoverTargetY = 0;
  // Where the character stood when it last reported its position to the server.
  std::int32_t LastReportedX = 0;
  std::int32_t LastReportedY = 0;
  bool Walking = false;
  std::uint16_t SelectedSpell = 0;
  std::uint16_t MountNumber = 0;
  std::uint8_t WarSteedFlag = 0;    // non-zero: the character owns a war steed
  std::uint8_t WarSteedBeside = 0;  // non-zero: the steed is out beside it
  std::uint8_t SteedBusy = 0;
  std::int32_t WarSteedLevel = 0;   // 0 = no war steed
  std::int32_t WarSteedKind = 0;
  std::uint8_t WarSteedFlying = 0;  // 1 while the steed flies
  std::uint8_t RidingState = 0;     // 3 = on the war steed
  // The current action target (kind, id); (0, 0) = none.
  std::int32_t ActionTargetKind = 0;
  std::int32_t ActionTargetId = 0;
  std::uint8_t WorkState = 0;        // non-zero while a work runs
  std::uint8_t WorkPendingStop = 0;  // a stop of the running work is pending
  std::uint8_t CabinetAction = 0;    // treasure cabinet: 1 take, 2 store

  // A press while no window catches it: the pending action targets and the steed command.
  std::uint8_t SpecialMode = 0;    // 2 blocks presses on NPCs and right presses on followers
  std::uint8_t WorkshopState = 0;  // 2 = practising in a workshop
  std::uint8_t JobWork = 0;        // blocks presses on open ground
  TObject* PendingTarget1 = nullptr;
  TObject* PendingTarget2 = nullptr;
  std::uint8_t SteedCommandKind = 0;
  // A timed effect: active flag (1 = active), end time in tenths of a second of the game clock,
  // and its value.
  struct TimedEffectRec {
    std::uint8_t Active = 0;
    std::uint32_t EndTime = 0;
    std::uint16_t Value = 0;
  };
  static constexpr int kTimedEffects = 512;
  std::vector<TimedEffectRec> TimedEffects = std::vector<TimedEffectRec>(kTimedEffects);
  // The record of a timed effect number; an inactive record for a number outside the table.
  const TimedEffectRec& TimedEffect(int number) const {
    static const TimedEffectRec none;
    if (number < 0 || number >= static_cast<int>(TimedEffects.size())) return none;
    return TimedEffects[static_cast<std::size_t>(number)];
  }
  // The active blessing code (the blessing items 65296 to 65311; 0 = none).
  std::int32_t BlessingCode = 0;
  // The bag slot at a 1-based inventory position, or null outside the bag.
  const TBagSlotRec* BagSlot(int position) const {
    if (position < 1 || position > static_cast<int>(Bag.size())) return nullptr;
    return &Bag[static_cast<std::size_t>(position - 1)];
  }
  // The bag slots in position order (position 1 first); an empty slot has item id 0.
  std::vector<TBagSlotRec> Bag;

  // The three passage state bytes: water may be crossed when the first is not 0, the second is 10
  // and the third is 1; the line-of-sight test of the path search reads the third alone.
  std::uint8_t PassageState[3] = {0, 0, 0};
  bool CanCrossWater() const { return PassageState[0] != 0 && PassageState[1] == 10 && PassageState[2] == 1; }
  // The special mode of the figure: the first passage byte set and the second 10.
  bool InSpecialMode() const { return PassageState[0] != 0 && PassageState[1] == 10; }

  // Drawing effects of the own figure (the rest are its man's).
  std::int32_t GhostMark = 0;  // with state 16: drawn as a ghost
  std::uint8_t PatternOn = 0;
  std::uint8_t MountedHasteOn = 0;
  std::int32_t HasteLevel = 1;         // ghost counter of the speed ghosts on foot
  std::int32_t MountedHasteLevel = 1;  // ghost counter of the speed ghosts while riding
  std::uint8_t TetherA = 0;
  std::uint8_t TetherB = 0;
  // Set with its time when the figure plays an action toward a point (the storm's spells).
  std::uint8_t ActingMark = 0;
  std::uint32_t ActingTime = 0;
  // The own followers are drawn see-through while the fade byte is set, or while the fade kind is
  // 8 with a value.
  std::uint8_t FollowerFade = 0;
  std::uint8_t FollowerFadeKind = 0;
  std::int32_t FollowerFadeValue = 0;
  bool FollowersFade() const { return FollowerFade != 0 || (FollowerFadeKind == 8 && FollowerFadeValue != 0); }

  bool IsStaff() const { return IsStaffNumber(CharacterNumber); }

  // The own character on the map, under the mouse.
  virtual void OnLeftPress(int shift, int x, int y) {}
  virtual void OnClick() {}
  virtual void OnDblClick() {}
  // Right press on the own character.
  virtual void Dismount() {}
  virtual void StopSteedCommand() {}
  // Picks up the ground items within 80 pixels of the character (mode 1: the Ctrl hot key).
  virtual void PickUpNearby(int mode);
  // Each draws one event panel at the top left of the back surface when its flag is set.
  virtual void DrawEventTimePanel() {}
  virtual void DrawSurvivalPanel() {}
  virtual void DrawEventScorePanel() {}
  // Notes the current position as the last one reported to the server.
  void NoteReportedPosition() {
    LastReportedX = X;
    LastReportedY = Y;
  }
};

// The own character; null outside the game stage.
extern Tcs_Role* g_Role;

}  // namespace qel
