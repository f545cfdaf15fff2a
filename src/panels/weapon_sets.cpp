/*
 * Puts weapon sets on and takes them off by sending item actions for one equipment slot, and keeps
 * the local marks in step. Set numbers run from 1, so WeaponSetActive is indexed by the number
 * less one. SwitchWeaponSet takes off the worn set, checks the new one against the riding state
 * and the role's class, then asks for it. TakeOffWeaponSets drops what is worn, and
 * OnWeaponSetDropped empties a set. All three go through TakeOffSet.
 */
#include "common/game_clock.h"
#include "gamebase/game_sets.h"
#include "gamebase/obj_data.h"
#include "net/msg_sender.h"
#include "panels/item_form2.h"
#include "panels/item_image.h"
#include "ui/short_msg_form.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel {
namespace {

constexpr int kWeaponSlot = 8;
constexpr std::uint32_t kSwitchGuardMs = 5000;
constexpr const char* kNoMountWeapon = "\xA4\xA3\xA5i\xB8\xCB\xB3\xC6\xAE\x79\xC3M\xAAZ\xBE\xB9";  // 不可裝備座騎武器

// The item record of a set: its id and the three item bytes of the bag slot at its position.
TItemRec5 WeaponSetItem(const Tcs_GameSets::TWeaponSetRec& rec) {
  TItemRec5 item;
  if (g_Role) {
    if (const TBagSlotRec* slot = g_Role->BagSlot(rec.Position)) item = slot->Item();
  }
  // The set's own id replaces the slot's, so the record names the set's weapon even when no slot
  // was found.
  item.ItemId = rec.ItemId;
  return item;
}

bool IsMountWeapon(const TBagSlotRec& slot) { return slot.Class >= 205 && slot.Class <= 209; }

// Sends the take-off of set n's weapon and forgets that it is worn.
void TakeOffSet(Tk_ItemForm2& bag, int n) {
  if (!g_GameSets) return;
  Tcs_GameSets::TWeaponSetRec rec = g_GameSets->WeaponSet(n);
  if (g_MsgSender) g_MsgSender->SendItemAction(5, 0, kWeaponSlot, WeaponSetItem(rec));
  bag.WeaponSetActive[static_cast<std::size_t>(n - 1)] = 0;
  if (g_Role) {
    // Position counts from 1, so position 1 is Bag[0]; 0 or a position past the bag has no slot to
    // unmark.
    if (rec.Position >= 1 && rec.Position <= g_Role->Bag.size()) g_Role->Bag[rec.Position - 1u].Worn = 0;
    g_Role->Equipment[kWeaponSlot] = {};
  }
  rec.Worn = 0;
  g_GameSets->SetWeaponSet(n, rec);
}

}  // namespace

void Tk_ItemForm2::SwitchWeaponSet(int set) {
  if (set < 1 || set > kWeaponSets || !g_GameSets) return;
  if (WeaponSetActive[static_cast<std::size_t>(set - 1)]) return;
  const std::uint32_t now = GameClock::Now();
  // There is no wait before the first switch. After one at 10000 the next is refused through 15000
  // and allowed from 15001; the unsigned difference stays right when the clock wraps.
  if (LastWeaponSet != 0 && now - WeaponSwitchTime <= kSwitchGuardMs) return;
  for (int n = 1; n <= kWeaponSets; ++n)
    if (WeaponSetActive[static_cast<std::size_t>(n - 1)]) TakeOffSet(*this, n);
  const Tcs_GameSets::TWeaponSetRec rec = g_GameSets->WeaponSet(set);
  if (rec.Position != 0 && g_Role) {
    const TBagSlotRec* slot = g_Role->BagSlot(rec.Position);
    const bool mount = slot && IsMountWeapon(*slot);
    // On the way to mount counts as mounted: the weapon must suit the animal being mounted.
    const Tcs_Role& role = *g_Role;
    if (role.Riding == 3 || role.RideSteedOnArrival) {
      if (mount) {
        if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kNoMountWeapon, 3000, false);
        return;
      }
    } else if (role.Riding == 1 || role.RidePetOnArrival) {
      // An empty slot counts as no mount weapon, so it is refused here too.
      if (!mount) return;
    } else if (role.Riding == 0 && mount) {
      return;
    }
  }
  if (rec.ItemId == 0) return;
  if (g_Role && !ObjData_AllowsClass(g_Role->Kind, rec.ItemId)) return;
  // This only asks for the weapon: the new set's active mark is not raised here.
  if (g_MsgSender) g_MsgSender->SendItemAction(2, rec.Position, kWeaponSlot, WeaponSetItem(rec));
  LastWeaponSet = set;
  WeaponSwitchTime = now;
}

void Tk_ItemForm2::TakeOffWeaponSets() {
  if (g_Role && g_Role->State == Tcs_Role::kStateDead) return;
  for (int n = 1; n <= kWeaponSets; ++n) {
    if (!WeaponSetActive[static_cast<std::size_t>(n - 1)]) continue;
    if (g_GameSets) g_GameSets->PlaySound("b014");
    TakeOffSet(*this, n);
  }
}

void Tk_ItemForm2::OnWeaponSetDropped(Twb_Image* source, TObject* target) {
  const auto* picture = dynamic_cast<Tk_WeaponImage*>(source);
  if (!picture || !g_GameSets) return;
  const int set = picture->Set;
  if (set < 1 || set > kWeaponSets) return;
  if (g_Role && g_Role->State == Tcs_Role::kStateDead) return;
  if (ItemWindowOpen() || !BackToBag(source, target)) return;
  if (WeaponSetActive[static_cast<std::size_t>(set - 1)]) {
    g_GameSets->PlaySound("b014");
    // This must come before the set is cleared, because TakeOffSet reads the item and bag position
    // from the saved record.
    TakeOffSet(*this, set);
  }
  g_GameSets->PlaySound("b014");
  g_GameSets->SetWeaponSet(set, {});
  if (g_ManOwn) g_ManOwn->RefreshEquipment();
}

}  // namespace qel
