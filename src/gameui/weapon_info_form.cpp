/*
 * Adds up what the own character's gear, effects and blessing give, and draws the sums as five
 * labelled lines in a small pop-up. ComputeLines works everything out afresh from the global game
 * state on each Draw and stores nothing. ComputeDefenceTotals keeps a narrower sum in two fields,
 * which stay as they were until it is called again. Both walk the worn items first and then the
 * lit weapon sets holding the active weapon. A global that is null drops its share of the sums.
 */
#include "gameui/weapon_info_form.h"

#include "common/game_clock.h"
#include "gamebase/game_sets.h"
#include "gamebase/obj_data.h"
#include "gamebase/text_tables.h"
#include "gameui/item_info_tables.h"
#include "panels/item_form2.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel {
namespace {

constexpr int kClassBow = 9;
constexpr int kClassArrows = 49;

// The record that names the id, or null.
const ObjDataRecord* RecordOf(std::uint16_t id) {
  // A record found under another id counts as none, so callers need only test for null.
  const ObjDataRecord* r = ObjData_Find(id);
  return r && r->id == id ? r : nullptr;
}

int ClassOf(std::uint16_t id) {
  const ObjDataRecord* r = RecordOf(id);
  return r ? r->classByte : 0;
}

// Adds an effect of kind 9..12 to its total.
void AddDefenceEffect(const ObjDataEffect& e, Ti_WeaponInfoForm::Totals& t) {
  switch (e.kind) {
    case 9: t.PD += e.value; break;
    case 10: t.PE += e.value; break;
    case 11: t.MD += e.value; break;
    case 12: t.ME += e.value; break;
    default: break;
  }
}

// Gives 0 when there is no role or no slot, which callers treat the same as an item without
// refinement.
std::uint8_t RefineIndexAt(int position) {
  const TBagSlotRec* slot = g_Role ? g_Role->BagSlot(position) : nullptr;
  return slot ? slot->Flags : 0;
}

void AddRefinement(int position, Ti_WeaponInfoForm::Totals& t) {
  const int r = RefineIndexAt(position);
  if (r == 0) return;
  for (const RefinePair& pair : Refine_Entry(r).Pairs)
    if (pair.Code != 0) Ti_WeaponInfoForm::AddRefineBonus(pair.Code, pair.Value, t);
}

// The fixed refinement list of the defence reckoning.
void AddFixedRefinement(int position, int& pd, int& md) {
  // The amounts are set here by refinement index instead of being read from Refine_Entry: index
  // 117 gives 10 physical defence, index 124 gives 5.
  switch (RefineIndexAt(position)) {
    case 3: case 117: case 118: pd += 10; break;
    case 20: case 124: pd += 5; break;
    case 7: case 122: md += 10; break;
    case 19: case 45: case 46: case 47: md += 5; break;
    default: break;
  }
}

// The weapon of the first lit weapon-set button, 0 when none.
std::uint16_t ActiveSetWeapon() {
  if (!g_ItemForm2 || !g_GameSets) return 0;
  const int set = g_ItemForm2->ActiveWeaponSet();
  return set ? g_GameSets->WeaponSet(set).ItemId : 0;
}

// Calls fn(position) for every weapon set k holding W whose button is lit.
template <typename Fn>
void ForEachActiveSetOf(std::uint16_t w, Fn fn) {
  if (!g_ItemForm2 || !g_GameSets) return;
  // Sets count from 1 but the button flags from 0. Two lit sets with the same weapon both reach
  // fn, each with its own bag position.
  for (int n = 1; n <= 3; ++n) {
    const Tcs_GameSets::TWeaponSetRec rec = g_GameSets->WeaponSet(n);
    if (rec.ItemId == w && g_ItemForm2->WeaponSetActive[static_cast<std::size_t>(n - 1)]) fn(static_cast<int>(rec.Position));
  }
}

// Calls fn(entry, item id) for every equipment picture of the bag with a worn item.
template <typename Fn>
void ForEachWornItem(Fn fn) {
  if (!g_ItemForm2 || !g_ManOwn) return;
  for (int e : g_ItemForm2->EquipEntries) {
    // An entry that is negative or beyond the equipment list is skipped, so fn never gets an
    // invalid index.
    if (e < 0 || e >= static_cast<int>(g_ManOwn->Equipment.size())) continue;
    const auto& entry = g_ManOwn->Equipment[static_cast<std::size_t>(e)];
    if (entry.ItemId != 0) fn(e, entry);
  }
}

bool IsFistItem(std::uint16_t id) {
  return id == 19605 || id == 19606 || id == 20605 || id == 20606 || id == 21606;
}

}  // namespace

Ti_WeaponInfoForm::Ti_WeaponInfoForm() {
  PicId = Ui_FindPicId("ItRef1");
  SetWidth(150);
  SetHeight(110);
  Left = 400 - 150 / 2;
  Top = 300 - 110 / 2;
}

void Ti_WeaponInfoForm::AddRefineBonus(int code, std::uint16_t value, Totals& t) {
  // These codes are numbered differently from the effect kinds 9..12 in AddDefenceEffect, so the
  // two switches can't be merged.
  switch (code) {
    case 1: t.S += value; break;
    case 5: t.PD += value; break;
    case 3: t.PE += value; break;
    case 6: t.MD += value; break;
    case 4: t.ME += value; break;
    default: break;
  }
}

std::array<std::string, 5> Ti_WeaponInfoForm::ComputeLines() const {
  Totals t;
  // 0 means no bow is active, 1 a bow still without arrows, 2 a bow whose arrows have been
  // counted.
  int bow = 0;
  bool fist = false;
  if (g_Role) {
    // End times are compared in units of 100 clock ticks: at 12345 this is 123, so an effect
    // ending at 124 still counts and one ending at 123 doesn't.
    const std::uint32_t tenths = GameClock::Now() / 100;
    auto counts = [&](int n) {
      const auto& e = g_Role->TimedEffect(n);
      return e.Active == 1 && tenths < e.EndTime ? static_cast<int>(e.Value) : 0;
    };
    if (counts(292) > 0) t.PD += counts(292);
    if (counts(293) > 0) t.MD += counts(293);
    // Effect 299 adds a flat 1 to both defences, whatever its value.
    if (counts(299) > 0) {
      t.PD += 1;
      t.MD += 1;
    }
  }
  const std::uint16_t w = ActiveSetWeapon();
  // Must be settled before the worn items are walked, because it decides whether arrows or fist
  // items add strength.
  if (w != 0 && ClassOf(w) == kClassBow) bow = 1;
  ForEachWornItem([&](int e, const Tk_ManOwn::EquipEntry& entry) {
    const std::uint16_t id = entry.ItemId;
    const bool fistHere = e == 1 && IsFistItem(id);
    if (fistHere) fist = true;
    AddRefinement(entry.Position, t);
    const ObjDataRecord* r = RecordOf(id);
    if (!r) return;
    const ObjDataEffect& first = r->effects[0];
    AddDefenceEffect(first, t);
    if (first.kind == 99) {
      // Moving on to 2 lets only the first arrows found add their strength; later ones fail this
      // test.
      if (bow == 1 && r->classByte == kClassArrows) {
        t.S += first.value;
        bow = 2;
      }
      if (bow == 0 && fistHere) t.S += first.value;
    }
    // Starts at 1 because the first effect was added above.
    for (std::size_t k = 1; k < 4; ++k) AddDefenceEffect(r->effects[k], t);
  });
  if (w != 0) {
    // Adds the defences and refinement of the item at the set's position; the weapon's own
    // strength joins only when the first line is built.
    ForEachActiveSetOf(w, [&](int position) {
      AddRefinement(position, t);
      const TBagSlotRec* slot = g_Role ? g_Role->BagSlot(position) : nullptr;
      const ObjDataRecord* r = slot ? RecordOf(slot->ItemId) : nullptr;
      if (!r) return;
      for (const ObjDataEffect& e : r->effects) AddDefenceEffect(e, t);
      if (r->effects[0].kind == 99 && bow == 1 && r->classByte == kClassArrows) {
        t.S += r->effects[0].value;
        bow = 2;
      }
    });
  }
  switch (g_Role ? g_Role->BlessingCode : 0) {
    case 65296: t.PD += 10; break;
    case 65297: t.MD += 10; break;
    case 65298: t.PE += 10; t.ME += 10; break;
    case 65299: t.PD += 10; t.MD += 10; break;
    case 65302: t.MD += 5; break;
    case 65304: t.PD += 5; break;
    case 65307: t.MD += 10; break;
    case 65308: t.PD += 10; break;
    case 65310: t.PD += 15; break;
    case 65311: t.MD += 15; break;
    default: break;
  }
  std::array<std::string, 5> lines;
  for (std::size_t j = 0; j < lines.size(); ++j) lines[j] = std::string(EquipStatLabels[j]);
  if (w != 0) {
    const ObjDataRecord* r = RecordOf(w);
    // A weapon of value 40 with a bonus of 12 shows 52.
    const int strength = (r ? r->effects[0].value : 0) + t.S;
    // A bow without arrows leaves the label bare, since bow is then still 1.
    if (ClassOf(w) != kClassBow || bow == 2) lines[0] += std::to_string(strength);
  } else if (fist && t.S != 0) {
    lines[0] += std::to_string(t.S);
  }
  // A zero total shows its label alone.
  if (t.PD != 0) lines[1] += std::to_string(t.PD);
  if (t.PE != 0) lines[2] += std::to_string(t.PE) + "%";
  if (t.MD != 0) lines[3] += std::to_string(t.MD);
  if (t.ME != 0) lines[4] += std::to_string(t.ME) + "%";
  return lines;
}

// Leaves out timed effects, the blessing, evasion and the weapon's own effects, so the results can
// differ from the lines drawn.
void Ti_WeaponInfoForm::ComputeDefenceTotals() {
  int pd = 0, md = 0;
  ForEachWornItem([&](int, const Tk_ManOwn::EquipEntry& entry) {
    AddFixedRefinement(entry.Position, pd, md);
    if (const ObjDataRecord* r = RecordOf(entry.ItemId)) {
      for (const ObjDataEffect& e : r->effects) {
        if (e.kind == 9) pd += e.value;
        if (e.kind == 11) md += e.value;
      }
    }
  });
  const std::uint16_t w = ActiveSetWeapon();
  if (w != 0) ForEachActiveSetOf(w, [&](int position) { AddFixedRefinement(position, pd, md); });
  PhysDefenceTotal = pd;
  MagicDefenceTotal = md;
}

void Ti_WeaponInfoForm::Draw() {
  const int x = Left, y = Top;
  Ui_DrawPicRect(PicId, x + 1, y, Twb_Rect{113, 0, 264, 96}, true, 31);
  Ui_DrawPicRect(PicId, x, y, Twb_Rect{0, 0, 8, 76}, true, 31);
  Ui_DrawPicRect(PicId, x, y + 77, Twb_Rect{0, 26, 7, 44}, true, 31);
  Ui_DrawPicRect(PicId, x, y + 95, Twb_Rect{0, 143, 73, 160}, true, 31);
  Ui_DrawPicRect(PicId, x + 65, y + 95, Twb_Rect{177, 143, 264, 160}, true, 31);
  const std::array<std::string, 5> lines = ComputeLines();
  for (std::size_t j = 0; j < lines.size(); ++j) {
    Ui_TextArgs a;
    a.x = x + 20;
    // The baselines run from y + 16 to y + 80, one every 16 pixels.
    a.y = y + 16 + 16 * static_cast<int>(j);
    a.keyed = true;
    a.lineStep = 16;
    a.maxWidth = 136;
    a.backColor = 0;
    a.textColor = 0xFFE0;
    Ui_TextOut(0, a, lines[j]);
  }
}

void Ti_WeaponInfoForm::Update(Twb_MenuHandler&) {
  if (Visible) Draw();
}

void Ti_WeaponInfoForm::DoLeftButtonDown(int, int, int) {
  if (g_MenuHandler) g_MenuHandler->QueueHide(this);
}

}  // namespace qel
