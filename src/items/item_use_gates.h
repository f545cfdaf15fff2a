#pragma once
// The refusals of an item use, in the one order a double click on a bag cell runs them: the gates
// that hold for every item, the per-item tests, the place test (also asked by the shortcut bars and
// the automatic supply), the pet-item tests, the later per-item tests and the comparison of the
// timed effects. The checks read a snapshot of the character, its pet and the item, so that what
// refuses a use is decided in one place and can be read in one table.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace qel {

struct ItemUseState {
  // The cell and its item.
  bool Blank = false;
  std::uint16_t ItemId = 0;
  std::uint8_t ItemClass = 0;     // the item table's class
  std::uint8_t SlotByte2 = 0;     // current durability, charges left
  std::array<std::uint8_t, 4> RequirementKind{};   // record bytes 41, 42 (kinds 15 and 17)
  std::array<std::uint8_t, 4> RequirementValue{};  // record bytes 44, 45
  std::array<std::int16_t, 4> Effect207{};         // values of the item's effects of kind 207

  // The own character.
  bool Dead = false;
  std::int32_t Hp = 0;
  std::int32_t Sp = 0;
  std::int32_t Level = 0;
  std::uint8_t Job = 0;
  std::int32_t MapNo = 0;
  bool GeneralsAllowed = true;
  bool PetsAllowed = true;
  bool CanOpenItemWindow = true;  // window slot 38 may open
  std::int32_t SceneType = 0;
  bool HasOwnMan = true;
  bool ManBusy = false;
  bool HasGeneral = false;
  std::int32_t ActivityMode = 0;
  std::int32_t RestingState = 0;
  bool DesignationCursor = false;
  std::int32_t ActionPoints = 0;
  std::int32_t MaxActionPoints = 0;
  std::int32_t Weight = 0;
  std::int32_t WeightLimit = 0;
  std::int32_t UsedSlots = 0;
  std::int32_t BagCapacity = 0;
  std::int32_t SpeedItemFlag = 0;
  std::int32_t SpeedValue = 0;
  bool Drink1 = false;
  bool Drink2 = false;
  bool CabinRest = false;
  bool HeldPose = false;
  bool RideShare = false;
  bool AutoWorkRuns = false;
  std::int32_t OwnState = 0;
  bool NpcsAttackable = false;
  bool WarSteedPresent = false;
  std::int32_t SteedLevel = 0;
  std::int32_t SteedLoyalty = 0;
  std::uint32_t FoodEffectItem = 0;
  // Timed effects 1..21: active flag and value.
  std::array<bool, 22> EffectActive{};
  std::array<std::int32_t, 22> EffectValue{};

  // The pet.
  std::int32_t CurrentPet = 0;  // 0 = none
  bool HasPet = false;
  std::string PetName;
  std::int32_t PetAgeDays = 0;
  std::int32_t PetAgeStage = 0;
  std::int32_t PetLevel = 0;
  std::int32_t PetFatigue = 0;
  std::int32_t PetMood = 0;
  std::int32_t PetAilment = 0;  // 1 dizzy, 2 frightened, 3 fracture, 4 bleeding, 5 unconscious
  bool PetLearnStoneUsed = false;

  // A map's entry k of the attribute table: true when the map has a row (flag := the entry).
  std::function<bool(int map, int k, bool& flag)> SpecialMap;
};

struct ItemUseRefusal {
  enum Kind { kPass, kStop, kLine, kNotice, kAsk };
  Kind kind = kPass;
  std::string text;
  int ms = 0;                 // notice display time
  bool defaultCursor = false;  // the designation cursor returns to the default shape
  explicit operator bool() const { return kind != kPass; }
};

// The whole chain; kPass lets the use go on, kAsk asks before a stronger timed effect replaces one.
ItemUseRefusal ItemUse_FirstRefusal(const ItemUseState& s);
// The stages of the chain one by one, for the use sequence that runs its actions between them:
// A the gates of every item, B the per-item tests, B2 and B3 the map-5155 and cabin-rest refusals,
// the charges of the counted items, D the pet items, E the later per-item tests, F the timed
// effects.
ItemUseRefusal ItemUse_Gates(const ItemUseState& s);
ItemUseRefusal ItemUse_ItemTests(const ItemUseState& s);
ItemUseRefusal ItemUse_MapAndCabinTests(const ItemUseState& s);
ItemUseRefusal ItemUse_ChargesTest(const ItemUseState& s);
// The pet items are tested on two paths that differ in one rule: a pet in a bad mood refuses
// every pet item used from the shortcut bar, but still takes a class-204 item used from the bag.
enum class PetItemPath { kBag, kShortcutBar };
ItemUseRefusal ItemUse_PetTests(const ItemUseState& s, PetItemPath path);
ItemUseRefusal ItemUse_LaterTests(const ItemUseState& s);
ItemUseRefusal ItemUse_TimedEffectTest(const ItemUseState& s);
// The place test alone: the refusal text, shown as a notice of 1000 ms by its callers.
std::optional<std::string> ItemUse_PlaceRefusal(const ItemUseState& s);

// After the chain passed: the item goes out as the plain use (item action 1) rather than through
// a window, a pick on the map or a request of its own.
bool ItemUse_IsPlainUse(std::uint16_t itemId, std::uint8_t useKind);

// The snapshot of the own character and its bag slot (1-based position; 0 for an item only named).
ItemUseState ItemUse_OwnState(std::uint16_t itemId, int bagPosition);
// The place test for the own character: shows its refusal as a notice and answers true.
bool ItemUse_IsUseBlocked(std::uint16_t itemId);
// Sends the plain use of the item in the bag slot (1-based); a stack gives one piece.
void ItemUse_SendFromSlot(int bagPosition);
// The screen cursor shown outside the cursor's own shapes: 30 while an item of the random draw
// must be designated, 96 (the default) otherwise.
constexpr int kDesignationCursor = 30;
constexpr int kDefaultScreenCursor = 96;
void ItemUse_SetScreenCursor(int n);
int ItemUse_ScreenCursor();
// Shows a refusal where it belongs (prompt line or notice).
void ItemUse_ShowRefusal(const ItemUseRefusal& r);

}  // namespace qel
