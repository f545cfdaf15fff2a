// The item-use refusals for the own character: its snapshot, the place test and where a refusal
// is shown.
#include <cstddef>

#include "gamebase/npc_tables.h"
#include "gamebase/obj_data.h"
#include "items/item_use_gates.h"
#include "net/msg_sender.h"
#include "options/auto_work.h"
#include "pets/pet_data.h"
#include "panels/running_form.h"
#include "render/render_hooks.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/map_rules.h"
#include "world/own_work.h"
#include "world/role.h"

namespace qel {

namespace {
// The screen cursor the item uses set last.
int screenCursor = kDefaultScreenCursor;
}  // namespace

// The item, window and scene fields are filled first because they need no role. Everything after
// the g_Role test comes from the role record, the own work state and the pet record. A new field
// that reads the role must go below that test.
ItemUseState ItemUse_OwnState(std::uint16_t itemId, int bagPosition) {
  ItemUseState s;
  s.ItemId = itemId;
  s.SpecialMap = [](int map, int k, bool& flag) { return Map_AttributeEntry(map, k, flag); };
  s.ItemClass = ObjData_GetClass(itemId);
  if (const ObjDataRecord* rec = ObjData_Find(itemId)) {
    // Only the first two requirement entries come from the record; entries 2 and 3 stay 0.
    for (std::size_t k = 0; k < 2; ++k) {
      s.RequirementKind[k] = rec->requirementKinds[k];
      s.RequirementValue[k] = rec->requirementLevels[k];
    }
    // The effect's own index is kept, so an effect of another kind leaves a 0 at its place instead
    // of moving the later ones up. Effect207 has four entries, so the record's effect list must
    // not be longer than that.
    for (std::size_t k = 0; k < rec->effects.size(); ++k)
      if (rec->effects[k].kind == 207) s.Effect207[k] = rec->effects[k].value;
  }
  s.CanOpenItemWindow = Ui_CanOpenWindow(38);
  s.DesignationCursor = screenCursor == kDesignationCursor;
  s.SceneType = Render_Scene().SceneType();
  s.NpcsAttackable = Render_Scene().CanAttackNpcs();
  s.ActivityMode = g_ManOwn ? g_ManOwn->ActivityMode : 0;
  // The own man can be absent, in which case ManBusy and HasGeneral stay false and HasOwnMan alone
  // tells the difference.
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  s.HasOwnMan = own != nullptr;
  s.ManBusy = own && own->IsWorking != 0;
  s.HasGeneral = own && own->General != nullptr;
  // Without a role the item counts as blank, and the remaining fields keep their defaults, such as
  // Level 0 and PetsAllowed true.
  if (!g_Role) {
    s.Blank = true;
    return s;
  }
  const Tcs_Role& r = *g_Role;
  // Positions are 1-based, so position 1 reads Bag[0]. Position 0 matches neither branch and
  // leaves Blank false, which lets an item be tested by its id alone. A negative position or one
  // past the bag's end is blank.
  if (bagPosition >= 1 && static_cast<std::size_t>(bagPosition) <= r.Bag.size()) {
    const TBagSlotRec& slot = r.Bag[static_cast<std::size_t>(bagPosition) - 1];
    // The cell must still hold the item asked for; a position that has since been emptied or given
    // to another item counts as blank.
    s.Blank = slot.ItemId != itemId || slot.Count == 0;
    s.SlotByte2 = slot.Hi;
  } else if (bagPosition != 0) {
    s.Blank = true;
  }
  // Dead is derived from state 16, while OwnState keeps the raw state for the tests of other
  // states.
  s.Dead = r.State == 16;
  s.OwnState = r.State;
  s.Hp = r.Hp;
  s.Sp = r.Sp;
  s.Level = r.Level;
  s.MapNo = static_cast<std::int32_t>(r.MapNo);
  s.GeneralsAllowed = Map_AllowsGenerals(s.MapNo);
  s.PetsAllowed = Map_AllowsPets(s.MapNo);
  s.ActionPoints = r.ActionPoints;
  s.MaxActionPoints = r.MaxActionPoints;
  s.Weight = r.Load;
  s.WeightLimit = r.MaxLoad;
  // Occupied cells are counted, not pieces: a stack of 20 adds one.
  for (const TBagSlotRec& slot : r.Bag)
    if (slot.Count != 0) ++s.UsedSlots;
  s.BagCapacity = r.BagCapacity;
  s.RideShare = r.RideShareRole != 0;
  const TJ_AutoWork* autoWork = Role_AutoWork();
  s.AutoWorkRuns = autoWork && autoWork->Running != 0;
  s.WarSteedPresent = r.WarSteedAtSide();
  s.SteedLevel = r.Steed.level;
  s.FoodEffectItem = static_cast<std::uint32_t>(r.BlessingCode);
  // Timed effects are numbered from 1 to 21, so index 0 of both arrays of 22 stays unused. The
  // value is copied even for an inactive effect and must be read together with its flag.
  for (int e = 1; e <= 21; ++e) {
    const Tcs_Role::TimedEffectRec& rec = r.TimedEffect(e);
    s.EffectActive[static_cast<std::size_t>(e)] = rec.Active == 1;
    s.EffectValue[static_cast<std::size_t>(e)] = rec.Value;
  }
  s.Job = r.KindClass;
  s.RestingState = r.WorkMode;
  s.CabinRest = g_OwnWork.HutRest == 2;
  s.HeldPose = r.Offender != 0;
  // The speed pills' rapid state (magic state 4) with the speed it gave.
  s.SpeedItemFlag = r.SkillMarks.MagicStates[4] == 1 ? 1 : 0;
  s.SpeedValue = r.Speed;
  s.Drink1 = r.DrunkUntil[0] != 0;  // the drink timers run until the update clears them
  s.Drink2 = r.DrunkUntil[1] != 0;
  s.SteedLoyalty = r.Steed.loyalty;
  s.CurrentPet = r.CurrentPet;
  // The own pet record.
  const TPetData& pet = OwnPet;
  // The pet fields below are copied whether or not the record is empty; HasPet tells whether they
  // describe a pet.
  s.HasPet = !pet.Empty();
  s.PetName = pet.nickname;
  s.PetAgeDays = pet.age;
  s.PetAgeStage = pet.stageSex;
  s.PetLevel = pet.endurance;  // byte 35 of the record
  s.PetFatigue = pet.fatigue;
  s.PetMood = pet.mood;
  s.PetAilment = pet.condition;
  // The learning stone raises bytes 32..35 to their maxima (36..39) and byte 42 to byte 43.
  s.PetLearnStoneUsed = pet.learning == pet.learningMax && pet.burst == pet.burstMax &&
                        pet.running == pet.runningMax && pet.endurance == pet.enduranceMax &&
                        pet.stamina == pet.staminaMax;
  return s;
}

// Only kLine and kNotice show something. kPass, kStop and kAsk fall through silently, so the
// question of kAsk is left to the caller, as is the defaultCursor flag, which is not looked at
// here.
void ItemUse_ShowRefusal(const ItemUseRefusal& r) {
  if (r.kind == ItemUseRefusal::kLine) {
    if (g_RunningForm) g_RunningForm->ShowMessage(r.text, 0);
  } else if (r.kind == ItemUseRefusal::kNotice) {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(r.text, r.ms, false);
  }
}

// No refusal is tested here, so the caller must have run the checks first. A missing role or
// sender, or an empty slot, ends the call without a message.
void ItemUse_SendFromSlot(int bagPosition) {
  if (!g_Role || !g_MsgSender) return;
  const TBagSlotRec* slot = g_Role->BagSlot(bagPosition);
  if (!slot || slot->ItemId == 0) return;
  TItemRec5 rec = slot->Item();
  // rec is a copy, so the count in the bag slot does not change here.
  if (slot->StackMode == 2) {
    rec.Hi = 0;  // one piece of the stack
    rec.Lo = 1;
  }
  g_MsgSender->SendItemAction(1, bagPosition, bagPosition, rec);
}

void ItemUse_SetScreenCursor(int n) {
  // The number is kept even when there is no cursor object, because ItemUse_OwnState derives
  // DesignationCursor from it: 30 gives true, 96 gives false.
  screenCursor = n;
  if (g_Cursor) g_Cursor->Table().Show(n);
}

int ItemUse_ScreenCursor() { return screenCursor; }

bool ItemUse_IsUseBlocked(std::uint16_t itemId) {
  // Position 0 keeps the bag out of the test, so the answer does not depend on the item being
  // carried.
  const std::optional<std::string> refusal = ItemUse_PlaceRefusal(ItemUse_OwnState(itemId, 0));
  if (!refusal) return false;
  ItemUse_ShowRefusal({ItemUseRefusal::kNotice, *refusal, 1000, false});
  return true;
}

}  // namespace qel
