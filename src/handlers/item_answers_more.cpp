// Code 20 answers about the own equipment, the city inquiry item, appearances, the spell-book item
// and the announcements of the experience items; the automatic work's step after a discard or a
// new bag list.
#include <array>
#include <cstdint>
#include <string>

#include "common/errors.h"
#include "gamebase/auto_work_options.h"
#include "gamebase/game_sets.h"
#include "gamebase/obj_data.h"
#include "handlers/handler_util.h"
#include "handlers/item_use_handlers.h"
#include "items/repair_forms.h"
#include "maps/big_map.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "panels/item_form2.h"
#include "panels/stalk_form2.h"
#include "world/fresh_manager.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/player_manager.h"
#include "world/role.h"
#include "world/team.h"

namespace qel {
namespace item_answers {

// Serves both as the bag slot's UseKind that marks a weapon and as the weapon's index in the
// role's Equipment.
constexpr int kWeaponPosition = 8;
constexpr std::int32_t kDoubleExpAura = 81281;
constexpr std::int32_t kPillGlow = 70517;

// 使用<術法乾坤冊>成功, 使用<術法乾坤冊>失敗, 無<術法乾坤冊>, 已達限制次數, 職業不對
constexpr std::array<const char*, 5> kSpellBookResults = {
    "\xA8\xCF\xA5\xCE<\xB3N\xAAk\xB0\xAE\xA9[\xA5U>\xA6\xA8\xA5\x5C",
    "\xA8\xCF\xA5\xCE<\xB3N\xAAk\xB0\xAE\xA9[\xA5U>\xA5\xA2\xB1\xD1",
    "\xB5L<\xB3N\xAAk\xB0\xAE\xA9[\xA5U>",
    "\xA4w\xB9" "F\xAD\xAD\xA8\xEE\xA6\xB8\xBC\xC6",
    "\xC2\xBE\xB7~\xA4\xA3\xB9\xEF"};
constexpr const char* kUsedPrefix = "\xA8\xCF\xA5\xCE\xA4" "F";  // 使用了
constexpr const char* kNowAt = "\xA1" "A\xA5\xD8\xAB" "e\xA6" "b\xA1q";  // ，目前在〈
constexpr const char* kPlaceEnd = "\xA1r";  // 〉
// 的朋友們可獲得經驗值加倍狀態！
constexpr const char* kDoubleExpTail =
    "\xAA\xBA\xAA" "B\xA4\xCD\xAD\xCC\xA5i\xC0\xF2\xB1o\xB8g\xC5\xE7\xAD\xC8\xA5[\xAD\xBF\xAA\xAC\xBA" "A\xA1I";
// 的朋友們可獲得該丹藥加持狀態！
constexpr const char* kPillTail =
    "\xAA\xBA\xAA" "B\xA4\xCD\xAD\xCC\xA5i\xC0\xF2\xB1o\xB8\xD3\xA4\xA6\xC3\xC4\xA5[\xAB\xF9\xAA\xAC\xBA" "A\xA1I";
constexpr const char* kBigMapSuffix = "\xA4j\xA6" "a\xB9\xCF";  // 大地圖
// 第一層 .. 第十層
constexpr std::array<const char*, 10> kFloors = {
    "\xB2\xC4\xA4@\xBCh", "\xB2\xC4\xA4G\xBCh", "\xB2\xC4\xA4T\xBCh", "\xB2\xC4\xA5|\xBCh", "\xB2\xC4\xA4\xAD\xBCh",
    "\xB2\xC4\xA4\xBB\xBCh", "\xB2\xC4\xA4" "C\xBCh", "\xB2\xC4\xA4K\xBCh", "\xB2\xC4\xA4" "E\xBCh", "\xB2\xC4\xA4Q\xBCh"};

// A name hook that was never installed counts as an empty name, which PlaceText treats like a map
// without one.
std::string ItemAnswersMoreName(std::string (*fn)(int), int map) { return fn ? fn(map) : std::string(); }

void AskWholeBag() {
  if (g_MsgSender) g_MsgSender->SendItemListQuery(7);
}

void PlayEquipSound() {
  if (g_GameSets) g_GameSets->PlaySound("b013");
}

// A weapon put on: the sets lose their worn marks, a weapon unfit for the horse goes off again at
// once, else the set holding it is marked worn.
void WeaponEquipped(const TItemRec5& item, int p, TBagSlotRec& slot) {
  // g_Role must be set: it is used here without a test, as in ItemUse_Equipped.
  Tcs_Role& role = *g_Role;
  if (g_GameSets) {
    for (int k = 1; k <= 3; ++k) {
      // The record is a local copy, so the changed mark has to be written back with SetWeaponSet.
      Tcs_GameSets::TWeaponSetRec rec = g_GameSets->WeaponSet(k);
      rec.Worn = 0;
      g_GameSets->SetWeaponSet(k, rec);
    }
  }
  if (g_ItemForm2) g_ItemForm2->WeaponSetActive.fill(0);
  // Counts a ride that is only planned for arrival as well as one under way, so an unfit weapon is
  // refused before the mount too.
  const bool mounting = role.Riding == 1 || role.RidePetOnArrival != 0 || role.RideSteedOnArrival != 0;
  // Classes 205 to 209 may stay on while riding; 204 or 210 is sent off again. The return comes
  // before the slot and the role's equipment are touched, so neither shows the weapon as worn.
  if (mounting && (slot.Class < 205 || slot.Class > 209)) {
    if (g_MsgSender) g_MsgSender->SendItemAction(5, 0, kWeaponPosition, item);
    return;
  }
  if (!g_GameSets) return;
  for (int k = 1; k <= 3; ++k) {
    Tcs_GameSets::TWeaponSetRec rec = g_GameSets->WeaponSet(k);
    // Item and bag position must both match, which tells apart two weapons of the same kind lying
    // in different slots.
    if (rec.ItemId != item.ItemId || rec.Position != p) continue;
    rec.Worn = 1;
    g_GameSets->SetWeaponSet(k, rec);
    if (g_ItemForm2) {
      g_ItemForm2->WeaponSetActive[static_cast<std::size_t>(k - 1)] = 1;
      // The switch is answered: the next one need not wait out the guard.
      g_ItemForm2->LastWeaponSet = 0;
    }
    slot.Worn = 1;
    role.Equipment[kWeaponPosition] = item;
    PlayEquipSound();
    return;
  }
}

// The place of an experience item's announcement; empty when the map names none.
std::string PlaceText(int m) {
  const TItemAnswerPlaces& names = g_ItemAnswerPlaces;
  // Map numbers below 100 are regions. A region without a name stays empty instead of becoming the
  // bare suffix, so the caller can see there is nothing to announce.
  if (m < 100) {
    const std::string region = ItemAnswersMoreName(names.regionName, m);
    return region.empty() ? region : region + kBigMapSuffix;
  }
  // A larger number packs city and scene: 1253 is city 12, scene 53. Cities outside 1..43 have
  // only a place name.
  const int city = m / 100;
  const int scene = m % 100;
  if (city < 1 || city > 43) return ItemAnswersMoreName(names.placeName, m);
  // The hook gets the full map number, not the city number worked out above.
  const std::string cityName = ItemAnswersMoreName(names.cityName, m);
  if (scene == 0) return cityName;
  std::string text = cityName + ItemAnswersMoreName(names.placeName, m);
  // Scenes 51 to 60 get a floor added, except in cities 11 and 33: map 1253 takes kFloors[2], the
  // third floor, while 1153 gets none.
  if (city != 11 && city != 33 && scene >= 51 && scene <= 60) text += kFloors[static_cast<std::size_t>(scene - 51)];
  return text;
}

// The work kind of the own figure on the map; 0 when it is not there.
int OwnWorkKind() {
  const Tcs_Man* own = g_Role ? Rcv_FindMan(g_Role->CharNo) : nullptr;
  return own ? own->WorkKind : 0;
}

}  // namespace item_answers

// Marks the item in bag position p, counted from 1, as worn. Weapons go to WeaponEquipped; other
// gear replaces what is in its slot, in both the role's table and the own figure's, and then
// leaves the bag view. A position outside the bag is ignored.
void ItemUse_Equipped(const TItemRec5& item, int p, std::string& payload) {
  using namespace item_answers;
  Tcs_Role& role = *g_Role;
  if (p < 1 || static_cast<std::size_t>(p) > role.Bag.size()) return;
  TBagSlotRec* slot = &role.Bag[static_cast<std::size_t>(p - 1)];
  const int position = slot->UseKind;
  if (position == kWeaponPosition) return WeaponEquipped(item, p, *slot);
  if (position == 0 || position >= 9) return;
  // A further byte, when sent, names the slot to fill; without it the item's own UseKind is the
  // slot.
  const int c = payload.empty() ? position : Msg_ReadByte(payload);
  if (c < 1 || c > Tcs_Role::kEquipSlots) throw RangeError("equipment slot " + std::to_string(c));
  // The two tables count differently: for slot 3 the own figure uses entry 2, while the role's
  // table uses index 3.
  const auto entry = static_cast<std::size_t>(c - 1);
  // Either table holding an item is enough to clear the slot. This has to come before the new item
  // is written, or the clearing would take the new one away.
  if (g_ManOwn && (g_ManOwn->Equipment[entry].ItemId != 0 || role.Equipment[static_cast<std::size_t>(c)].ItemId != 0))
    g_ManOwn->ClearEquipSlot(c);
  // The clearing may have rebuilt the bag view; the slot itself stays where it is.
  if (static_cast<std::size_t>(p) > role.Bag.size()) return;
  slot = &role.Bag[static_cast<std::size_t>(p - 1)];
  slot->Worn = 1;
  role.Equipment[static_cast<std::size_t>(c)] = item;
  PlayEquipSound();
  if (!g_ManOwn) return;
  // The bag position is stored counted from 1, as received, although IndexOfSlotEntry below takes
  // it from 0.
  g_ManOwn->Equipment[entry] = {item.ItemId, static_cast<std::uint16_t>(p)};
  const int view = g_ManOwn->IndexOfSlotEntry(p - 1);
  // Emptying the view entry first is what lets RemoveEmptyViewEntry take it out. An item not in
  // the view gives no entry and is passed over.
  if (TBagViewEntry* e = g_ManOwn->ViewEntry(view)) e->ItemId = 0;
  g_ManOwn->RemoveEmptyViewEntry();
}

// Takes the complete list of worn items, six bytes each. It is gathered in a local table and
// stored in one go, so a slot the message leaves out becomes empty.
void ItemUse_WornEquipment(std::string& payload) {
  Tcs_Role& role = *g_Role;
  std::array<TItemRec5, Tcs_Role::kEquipSlots + 1> worn{};
  while (!payload.empty()) {
    const int c = Msg_ReadByte(payload);
    TItemRec5 item;
    item.ItemId = Msg_ReadWord(payload);
    item.Hi = Msg_ReadByte(payload);
    item.Lo = Msg_ReadByte(payload);
    item.Flags = Msg_ReadByte(payload);
    // A record for an unknown slot is dropped only after all its bytes are read, so the next
    // record still starts in the right place.
    if (c >= 1 && c <= Tcs_Role::kEquipSlots) worn[static_cast<std::size_t>(c)] = item;
  }
  role.Equipment = worn;
}

void ItemUse_CityInquiry() {
  if (!g_BigMap) return;
  g_BigMap->InquiryScope = 3;
  g_BigMap->SendInquiry(5);
}

// One look can belong in three places: the man on the map, the own role and the team member. Each
// is updated if present, independently of the others. The cast for the team look-up can't turn
// negative, because Rcv_ReadCharNo refuses such numbers.
void ItemUse_Appearance(std::string& payload) {
  const std::uint32_t number = Rcv_ReadCharNo(payload);
  std::array<std::uint8_t, 8> look{};
  for (auto& b : look) b = Msg_ReadByte(payload);
  if (Tcs_Man* man = Rcv_FindMan(number)) man->FaceParts = look;
  if (Rcv_IsOwn(number)) g_Role->PortraitLook = look;
  if (const int i = g_Team ? g_Team->IndexOfMember(static_cast<std::int32_t>(number)) : -1; i >= 0)
    if (Tse_TeamMember* member = g_Team->Members[static_cast<std::size_t>(i)]) member->Look = look;
}

// Results 1 to 5 pick a prompt and 0 gives none. Anything higher asks for the bag list instead and
// returns without looking at the byte that may follow.
void ItemUse_SpellBook(std::string& payload) {
  using namespace item_answers;
  RepairForms_CloseVisible();
  const int r = Msg_ReadByte(payload);
  if (r > 5) return AskWholeBag();
  if (r >= 1) Rcv_Prompt(kSpellBookResults[static_cast<std::size_t>(r - 1)]);
  if (!payload.empty()) {
    const int v = Msg_ReadByte(payload);
    // Only values above 6 are stored; a smaller one leaves the role's SpellBook as it was.
    if (v > 6) g_Role->SpellBook = static_cast<std::uint8_t>(v);
  }
}

void ItemUse_ExperienceItem(int kind, std::string& payload) {
  using namespace item_answers;
  // Kinds 1 and 5 carry the same fields and differ only in the ending of the sentence.
  if (kind == 1 || kind == 5) {
    const std::uint32_t number = Rcv_ReadCharNo(payload);
    const std::uint16_t id = Msg_ReadWord(payload);
    const int map = Msg_ReadWord(payload);
    if (!g_PlayerManager) return;
    const Tcs_Player* player = g_PlayerManager->GetPlayer(g_PlayerManager->FindPlayerById(number));
    const std::string place = PlaceText(map);
    // The sentence needs both a user and a place, so an unknown player or an unnamed map means no
    // line at all.
    if (!player || place.empty()) return;
    const std::string text = player->Name + kUsedPrefix + ObjData_GetName(id) + kNowAt + place + kPlaceEnd +
                             (kind == 1 ? kDoubleExpTail : kPillTail);
    if (g_STalkForm2) g_STalkForm2->AddNoticeLine(8, text, true);
    return;
  }
  if (kind == 2) {
    Tcs_Man* man = Rcv_FindMan(Rcv_ReadCharNo(payload));
    if (!man || !g_FreshManager) return;
    // AuraEffect keeps a single effect, so the old one is detached before its only reference is
    // overwritten.
    g_FreshManager->DetachOwner(man->AuraEffect, man);
    man->AuraEffect = g_FreshManager->StartEffect(kDoubleExpAura, man, nullptr, 3, 0, 0, 0, 80, 0, 0, 1);
    return;
  }
  if (kind == 3 && g_ManManager) g_ManManager->StartEffectOnMan(Rcv_ReadCharNo(payload), kPillGlow, 0, 5);
}

// Moves the automatic work on by one step, depending on the answer's sub-code and the current
// WorkMode. Pairs not handled here change nothing.
void ItemUse_AutoWorkStep(int sub) {
  using item_answers::OwnWorkKind;
  // The porter supply keeps its own state, the own character's automatic-work state; the porter
  // cycle's steps are another machine's and are never read or moved here.
  if (!g_Role) return;
  std::uint8_t& state = g_Role->WorkMode;
  const TAutoWorkSupply& supply = g_AutoWorkSupply;
  const int kind = OwnWorkKind();
  // A step whose hook isn't installed counts as failed, so the code falls through to the next
  // choice.
  const auto sent = [kind](bool (*step)(int)) { return step && step(kind); };
  // With a tool found, work starts again. Otherwise one is bought if that switch is on and the
  // state becomes 5; with the switch off the state stays 9.
  if (sub == 4 && state == 9) {
    if (sent(supply.findTool)) return Work_Start(kind);
    if (!AutoWork_SwitchOn(AutoWorkSwitch::kBuyTool)) return;
    if (supply.buyTool) supply.buyTool(kind);
    state = 5;
    return;
  }
  if (sub != 9) return;
  if (state == 10) {
    // Selling is tried before depositing, and each step runs only if its switch is on. The first
    // that succeeds sets the state, 3 or 4; if neither does, it falls back to 0.
    if (AutoWork_SwitchOn(AutoWorkSwitch::kSellMaterials) && sent(supply.sellMaterials)) state = 3;
    else if (AutoWork_SwitchOn(AutoWorkSwitch::kDepositMaterials) && sent(supply.depositMaterials)) state = 4;
    else state = 0;
  } else if (state == 11 && sent(supply.findTool)) {
    // Reached only when a tool was found; otherwise the state stays 11, and a later sub-code 9
    // tries again.
    Work_Start(kind);
  }
}

}  // namespace qel
