/*
 * Holds the war map's commanders in fixed slots numbered from 1 and passes orders, updates and
 * drawing down to their units. A lookup scans the slots for a matching kind and id; FindOrAdd
 * gives an unknown commander the next slot in the ring, whoever holds it. Orders for a unit number
 * that is out of range or empty do nothing. The update and draw passes wrap each commander, and
 * each unit inside it, in its own War_Guarded call.
 */
#include "war/war_man_manager.h"

#include <exception>

#include "common/checked.h"
#include "war/war_ctrl.h"
#include "war/war_guard.h"

namespace qel {

// ---- Tcs_WarMan ----

void Tcs_WarMan::Reset() {
  // The commander stays in its slot with kind 0 and owner 0; only its identity and its units'
  // state are cleared.
  KindByte = 0;
  OwnerId = 0;
  Name.clear();
  Post = 0;
  // A unit reset in place leaves no block behind on the grid of the next battle.
  for (auto& unit : Units)
    if (unit) {
      unit->ClearBlock();
      unit->Reset();
    }
}

Tcs_WarUnit* Tcs_WarMan::Unit(int n) const {
  return n >= 1 && n <= 4 ? Units[static_cast<std::size_t>(n - 1)].get() : nullptr;
}

void Tcs_WarMan::CreateUnit(std::uint8_t kind, std::uint32_t id, int n) {
  // An existing unit is kept as it is, so FreeUnit must come first to replace one.
  if (n < 1 || n > 4 || Units[static_cast<std::size_t>(n - 1)]) return;
  Units[static_cast<std::size_t>(n - 1)] = std::make_unique<Tcs_WarUnit>(kind, id, static_cast<std::uint8_t>(n));
}

void Tcs_WarMan::FreeUnit(int n) {
  if (n >= 1 && n <= 4) Units[static_cast<std::size_t>(n - 1)].reset();
}

void Tcs_WarMan::FreeUnits() {
  for (auto& unit : Units) unit.reset();
}

void Tcs_WarMan::MoveUnitTo(int n, std::uint16_t x, std::uint16_t y) {
  if (Tcs_WarUnit* unit = Unit(n)) unit->MoveTo(x, y);
}

void Tcs_WarMan::PlaceUnit(int n, std::uint8_t direction, std::uint16_t x, std::uint16_t y) {
  Tcs_WarUnit* unit = Unit(n);
  if (!unit) return;
  // The block comes off the grid before position and direction change, and is stamped again only
  // once all three are set. Moving either call would pair the block with the wrong cell or facing.
  unit->ClearBlock();
  unit->X = x;
  unit->Y = y;
  unit->SetDirection(direction);
  unit->StampBlock();
}

void Tcs_WarMan::PlayUnitPose(int n, std::uint8_t pose, std::uint8_t cycles, std::uint8_t frame, bool setFrame,
                              bool sound) {
  if (Tcs_WarUnit* unit = Unit(n)) unit->PlayPose(pose, cycles, frame, setFrame, sound);
}

void Tcs_WarMan::ShowUnitDamage(int n, std::uint16_t number) {
  if (Tcs_WarUnit* unit = Unit(n)) unit->ShowDamage(number);
}

void Tcs_WarMan::ShowUnitNumber(int n, std::uint16_t number, std::uint8_t family, std::uint8_t pose, bool setPose) {
  if (Tcs_WarUnit* unit = Unit(n)) unit->ShowNumber(number, family, pose, setPose);
}

void Tcs_WarMan::SetUnitEffectKind(int n, std::uint8_t kind) {
  if (Tcs_WarUnit* unit = Unit(n)) unit->EffectKind = kind;
}

void Tcs_WarMan::AddToDrawList(const TRect& view) {
  for (auto& unit : Units)
    if (unit) War_Guarded([&] { unit->AddToDrawList(view); });
}

void Tcs_WarMan::DrawOverlays(std::int32_t viewX, std::int32_t viewY) {
  for (auto& unit : Units)
    if (unit) War_Guarded([&] { unit->DrawOverlay(viewX, viewY); });
}

void Tcs_WarMan::UpdateUnits() {
  for (auto& unit : Units)
    if (unit) War_Guarded([&] { unit->Update(); });
}

// ---- Tcs_WarManManager ----

void Tcs_WarManManager::Reset() {
  // With the cursor at 0, the next new commander takes slot 1. Commanders are blanked but not
  // destroyed, so pointers to them stay valid, unlike after FreeAll.
  RingCursor = 0;
  OtherIds.clear();
  for (auto& man : slots_)
    if (man) man->Reset();
}

void Tcs_WarManManager::FreeAll() {
  for (auto& man : slots_) man.reset();
  RingCursor = 0;
}

Tcs_WarMan* Tcs_WarManManager::Slot(int n) const { return slots_[checked_index(n - 1, slots_.size())].get(); }

Tcs_WarMan& Tcs_WarManManager::Put(int n, std::uint8_t kind, std::uint32_t id) {
  auto& slot = slots_[checked_index(n - 1, slots_.size())];
  // The slot's former commander is destroyed with its units, so pointers to it obtained from Slot
  // or Man dangle after this.
  slot = std::make_unique<Tcs_WarMan>(kind, id);
  return *slot;
}

int Tcs_WarManManager::Find(std::uint8_t kind, std::uint32_t id) const {
  for (int n = 1; n <= kSlots; ++n) {
    const Tcs_WarMan* man = slots_[static_cast<std::size_t>(n - 1)].get();
    if (man && man->KindByte == kind && man->OwnerId == id) return n;
  }
  return kNotFound;
}

Tcs_WarMan* Tcs_WarManManager::Man(std::uint8_t kind, std::uint32_t id) const {
  const int n = Find(kind, id);
  // The test must come first, because Slot throws on kNotFound.
  return n == kNotFound ? nullptr : Slot(n);
}

int Tcs_WarManManager::FindOrAdd(std::uint8_t kind, std::uint32_t id) {
  const int found = Find(kind, id);
  if (found != kNotFound) return found;
  // The cursor runs 0 to 1, 101 to 102, then 102 back to 1. It does not look for empty slots: the
  // 103rd new commander since a reset replaces the one in slot 1.
  RingCursor = RingCursor >= kSlots ? 1 : RingCursor + 1;
  Put(RingCursor, kind, id);
  return RingCursor;
}

int Tcs_WarManManager::FindPlayer(std::uint32_t id) const {
  for (int n = 1; n <= kSlots; ++n) {
    const Tcs_WarMan* man = slots_[static_cast<std::size_t>(n - 1)].get();
    // The id alone decides among player kinds, so the caller need not know the exact kind byte.
    if (man && War_KindIsPlayer(man->KindByte) && man->OwnerId == id) return n;
  }
  return kNotFound;
}

std::string Tcs_WarManManager::GetName(std::uint8_t kind, std::uint32_t id) const {
  const Tcs_WarMan* man = Man(kind, id);
  return man ? man->Name : std::string();
}

std::string Tcs_WarManManager::GetPlayerName(std::uint32_t id) const {
  const int n = FindPlayer(id);
  return n == kNotFound ? std::string() : Slot(n)->Name;
}

bool Tcs_WarManManager::AddId(std::uint32_t id) {
  for (std::uint32_t& entry : OtherIds)
    if (entry == id || entry == 0) {
      entry = id;
      return true;
    }
  OtherIds.push_back(id);
  return true;
}

bool Tcs_WarManManager::ClearId(std::uint32_t id) {
  for (std::uint32_t& entry : OtherIds)
    if (entry == id) {
      entry = 0;
      return true;
    }
  return false;
}

void Tcs_WarManManager::AddToDrawList(const TRect& view) {
  for (auto& man : slots_)
    if (man) War_Guarded([&] { man->AddToDrawList(view); });
}

void Tcs_WarManManager::UpdateUnits() {
  for (auto& man : slots_)
    if (man) War_Guarded([&] { man->UpdateUnits(); });
}

void Tcs_WarManManager::DrawEffects(std::int32_t viewX, std::int32_t viewY) {
  War_Guarded([&] {
    if (g_WarCtrl) g_WarCtrl->DrawMarks(viewX, viewY);
  });
  for (auto& man : slots_)
    if (man) War_Guarded([&] { man->DrawOverlays(viewX, viewY); });
  // Unit overlays need no controller, so they are drawn before this exit.
  if (!g_WarCtrl) return;
  // Missiles advance inside the draw pass, just before they are drawn, so calling DrawEffects
  // twice in a frame would advance them twice.
  War_Guarded([&] { g_WarCtrl->AdvanceMissiles(); });
  War_Guarded([&] { g_WarCtrl->DrawMissiles(viewX, viewY); });
  War_Guarded([&] { g_WarCtrl->AdvanceEffectMissiles(); });
  War_Guarded([&] { g_WarCtrl->DrawEffectMissiles(viewX, viewY); });
  War_Guarded([&] { g_WarCtrl->DrawMapAnimations(viewX, viewY); });
}

}  // namespace qel
