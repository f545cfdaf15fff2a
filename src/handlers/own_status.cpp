#include "handlers/own_status.h"

#include "common/checked.h"
#include "common/errors.h"
#include "common/game_clock.h"
#include "gamebase/game_sets.h"
#include "gamebase/obj_data.h"
#include "gamebase/text_tables.h"
#include "handlers/handler_util.h"
#include "handlers/msg_rcv_ctrl.h"
#include "handlers/own_status_texts.h"
#include "items/auto_item_form.h"
#include "minigames/mary_game.h"
#include "maps/small_map.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "options/auto_work.h"
#include "panels/item_form2.h"
#include "panels/new_hand.h"
#include "panels/my_status_form.h"
#include "panels/short_form.h"
#include "panels/stalk_form2.h"
#include "pets/special_ride.h"
#include "render/role.h"
#include "shell/scene_ctrl.h"
#include "shell/timed_states.h"
#include "shell/work_kinds.h"
#include "trade/lucky_bar.h"
#include "trade/pet_trade.h"
#include "trade/player_trade.h"
#include "ui/cursor.h"
#include "ui/message_form.h"
#include "ui/short_msg_form.h"
#include "world/fresh_manager.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/player_manager.h"
#include "world/role.h"
#include "world/team.h"
#include "world/world_texts.h"

namespace qel {

namespace {

using namespace own_text;

constexpr std::uint8_t kStateDead = 16;
constexpr std::int32_t kRevivalEffect = 42008;
constexpr std::int32_t kFigureEffect = 70517;
constexpr std::uint8_t kAuraKind = 3;  // a lasting effect drawn among the map objects
constexpr std::uint8_t kAuraFrameMs = 80;
// The bubble over a man whose skill rose.
constexpr int kSkillLevelBubble = 3;
constexpr std::uint16_t kSkillMasterColour = 0xFE04;
constexpr std::uint16_t kSkillColour = 0xDBE4;
constexpr int kNoticeFestive = 8;
constexpr int kNoticeKilled = 13;
constexpr int kNoticeLevelFive = 14;
constexpr int kTimedEffects = 21;
constexpr std::uint32_t kDeadNoticeMs = 300000;

std::string Name(std::uint16_t itemId) { return ObjData_GetName(itemId); }

void ChatNotice(const std::string& text, int kind) {
  if (g_STalkForm2) g_STalkForm2->AddNoticeLine(kind, text, true);
}

template <std::size_t N>
std::string_view OwnStatusTableText(const std::array<std::string_view, N>& table, int index,
                                    const char* what) {
  if (index < 0 || static_cast<std::size_t>(index) >= N) throw RangeError(std::string(what) + " " + std::to_string(index));
  return table[static_cast<std::size_t>(index)];
}

// A job skill 1..11 with the word of its level; "無技能" for skill 0 or, where zeroLevelIsNone,
// level 0. A skill outside the table is a RangeError.
std::string SkillTitle(int skill, int level, bool zeroLevelIsNone, std::uint16_t& colour) {
  colour = level == 100 ? kSkillMasterColour : kSkillColour;
  if (skill == 0 || (zeroLevelIsNone && level == 0)) return std::string(kNoSkill);
  return std::string(OwnStatusTableText(JobNames, skill - 1, "job skill")) + TOwnStatus::LevelWord(level);
}

void StartEffectOn(Tcs_Man* man, std::int32_t effect, std::uint8_t drawVariant) {
  if (man) man->StartEffect(effect, drawVariant, 0);
}

// Sub-code 7: a character's state changes (16 = dead, 0 = alive).
void ChangeState(std::uint32_t number, std::uint8_t state) {
  if (Rcv_IsOwn(number)) {
    bool revived = false;
    if (g_Role->State == kStateDead && state == 0) {
      StartEffectOn(g_ManManager ? g_ManManager->GetOwnMan() : nullptr, kRevivalEffect, 3);
      revived = true;
    }
    g_Role->SetState(state);
    if (revived && g_AutoItemForm)
      for (int kind = 5; kind <= 23; ++kind) g_AutoItemForm->RenewEffect(kind);
    if (g_OwnMover) g_OwnMover->SetPose(state);
    if (TJ_AutoWork* work = Role_AutoWork()) work->StopIfWorking();
  }
  if (Tcs_Man* man = Rcv_FindMan(number)) {
    if (man->State == kStateDead && state == 0) StartEffectOn(man, kRevivalEffect, 3);
    man->SetState(state);
    if (state == kStateDead && man->WarSteed) man->WarSteed->FollowOwner(man->X, man->Y, man->Direction);
    // A work state starts the man's work animation; any other state stops it.
    Man_SetWorkByCode(g_ManManager->FindManById(number), state);
    Man_SetStatusIcon(*man, state);
  }
}

// Sub-code 11: the own character's values.
void ReadOwnValues(std::string& payload) {
  Tcs_Role& r = *g_Role;
  r.BagCapacity = Msg_ReadWord(payload);
  r.CapacityValue2 = Msg_ReadWord(payload);
  const std::uint8_t riding = Msg_ReadByte(payload);
  if (riding <= 1) r.Riding = riding;
  r.SetCurrentPet(Msg_ReadWord(payload));
  // The title-line choice others see, kept in the settings when the message goes on after it.
  const std::uint8_t titleChoice = Msg_ReadByte(payload);
  if (!payload.empty() && g_GameSets) g_GameSets->SetByte(Tcs_GameSets::kNameDisplayChoice, titleChoice);
  // The later values only where the message still holds them; the top-ten option is read as 0
  // (shown) when its byte is missing.
  if (!payload.empty()) r.HomeCity = Msg_ReadWord(payload);
  if (!payload.empty()) r.StolenToday = Msg_ReadByte(payload);
  r.TopTenShown = Msg_ReadByte(payload) == 0 ? 1 : 0;
  if (!payload.empty()) r.RenameCount = Msg_ReadByte(payload);
}

// The lottery wheel or a slot machine is open: it names its prizes itself.
bool PrizeWindowOpen() {
  return (g_MaryForm && g_MaryForm->Visible) || (g_LuckyBar && g_LuckyBar->Visible) ||
         (g_LuckyBar2 && g_LuckyBar2->Visible);
}

// Sub-code 13: an item gained.
void ItemGained(std::string& payload) {
  const std::uint16_t id = Msg_ReadWord(payload);
  const std::uint16_t count = Msg_ReadWord(payload);
  std::uint8_t hi = ObjData_GetDurability(id), lo = ObjData_GetMaxDurability(id);
  if (ObjData_GetStackMode(id) == 2) {
    hi = static_cast<std::uint8_t>(count >> 8);
    lo = static_cast<std::uint8_t>(count & 0xFF);
  }
  g_Role->AddItems(id, hi, lo, ObjData_GetFlags(id), count);
  if (ObjData_GetEquipKind(id) != 11) Rcv_Prompt(std::string(kGained) + Name(id) + std::to_string(count));
}

// Sub-code 14: an item taken, piece by piece for single items, at once for a stack.
void ItemTaken(std::string& payload) {
  Tcs_Role& r = *g_Role;
  const std::uint16_t id = Msg_ReadWord(payload);
  const std::uint16_t count = Msg_ReadWord(payload);
  const int mode = ObjData_GetStackMode(id);
  if (mode <= 1) {
    // Read in place (a piece past the message's end reads as zeros) and taken in one pass.
    std::vector<TItemRec5> pieces;
    Msg_Fields in{payload};
    for (int i = 0; i < count; ++i) {
      const std::uint8_t hi = in.Byte(), lo = in.Byte(), flags = in.Byte();
      pieces.push_back(TItemRec5{id, hi, lo, flags});
    }
    r.TakePieces(id, pieces);
  } else if (mode == 2) {
    int slot = -1;
    if (r.FindItem(id, slot, 3) == 0) r.TakeItem(id, static_cast<std::uint8_t>(count >> 8), count & 0xFF, 0, slot + 1);
  }
  // A map item gone may take the permission to show the map with it.
  if (ObjData_GetClass(id) == 48 && g_SmallMap && !TB_SmallMap::CanShowMap()) g_SmallMap->Shown = false;
  if (ObjData_GetEquipKind(id) != 11) Rcv_Prompt(std::string(kTaken) + Name(id) + std::to_string(count));
}

// Sub-code 17: the bytes of a worn item; a durability of 1..5 warns.
void UpdateWornItem(std::string& payload) {
  const int position = Msg_ReadByte(payload);
  const std::uint16_t id = Msg_ReadWord(payload);
  const std::uint8_t hi = Msg_ReadByte(payload), lo = Msg_ReadByte(payload), flags = Msg_ReadByte(payload);
  if (position < 1 || position > Tcs_Role::kEquipSlots) throw RangeError("equipment position " + std::to_string(position));
  if (g_ManOwn) g_ManOwn->UpdateWornItem(position, id, hi, lo, flags);
}

// Sub-code 18: a worn item comes off; one that still holds durability goes back to its bag slot.
void RemoveWornItem(std::string& payload) {
  const int position = Msg_ReadByte(payload);
  if (position < 1 || position > Tcs_Role::kEquipSlots) throw RangeError("equipment position " + std::to_string(position));
  TItemRec5& worn = g_Role->Equipment[static_cast<std::size_t>(position)];
  const auto index = static_cast<std::size_t>(position - 1);
  if (worn.Hi != 0) {
    // The bag slot it was worn from: the one remembered for the position, for the weapon the
    // slot of the weapon set the bag window has on.
    int slot = 0;
    if (position <= 7 && g_ManOwn) slot = g_ManOwn->Equipment[index].Position;
    if (position == 8 && g_ItemForm2 && g_GameSets && g_ItemForm2->ActiveWeaponSet() != 0)
      slot = g_GameSets->WeaponSet(g_ItemForm2->ActiveWeaponSet()).Position;
    if (slot != 0 && g_MsgSender) g_MsgSender->SendItemAction(2, slot, position, worn);
  }
  // The position empties as the bag window's take-off does: the bag slot is no longer worn, a
  // broken piece is said and the bag view is rebuilt. The weapon's set stays bound, only no longer
  // worn: unbound, the weapon asked back above could never be marked worn again.
  if (g_ManOwn) g_ManOwn->ClearEquipSlot(position, true);
  else worn = {};
}

// Sub-code 19: worn costumes, auras and the wearing kinds lose a point of durability.
void WearTick() {
  for (TBagSlotRec& s : g_Role->Bag) {
    if (s.Count == 0 || s.Hi == 0) continue;
    const bool wears = ((s.Class == 44 || s.Class == 52) && s.Hi != 250) || (s.ItemId >= 54013 && s.ItemId <= 54018) ||
                       (s.ItemId >= 51510 && s.ItemId <= 51515);
    if (!wears) continue;
    --s.Hi;
    if (s.Hi == 0 && !(s.ItemId >= 62001 && s.ItemId <= 62023)) Rcv_Prompt(s.Name + std::string(kBroken));
  }
}

// Sub-code 20: the own character's level-up.
void LevelUp(std::string& payload) {
  Tcs_Role& r = *g_Role;
  const std::uint8_t level = Msg_ReadByte(payload);
  const std::uint32_t experience = static_cast<std::uint32_t>(Msg_ReadLong(payload));
  const std::uint16_t maxHp = Msg_ReadWord(payload), maxMp = Msg_ReadWord(payload);
  const std::uint8_t a1 = Msg_ReadByte(payload), a2 = Msg_ReadByte(payload), a3 = Msg_ReadByte(payload),
                     a4 = Msg_ReadByte(payload);
  if (level > r.Level) r.ShowLevelUp(kLevelUp);
  r.Level = level;
  r.Experience = experience;
  r.SetMaxHp(maxHp);
  r.MaxMp = maxMp;
  r.Force = a1, r.Intellect = a2, r.Politics = a3, r.Charm = a4;
  r.Hp = maxHp;
  r.Mp = maxMp;
  if (Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr) own->HP = static_cast<std::int16_t>(maxHp);
}

// Sub-code 21: the title line of another character.
void TitleLine(std::string& payload) {
  const std::uint32_t number = Rcv_ReadCharNo(payload);
  const int kind = Msg_ReadByte(payload);
  Tcs_Man* man = Rcv_FindMan(number);
  std::string text;
  std::uint16_t colour = 0;
  // A kind outside the table keeps the text and takes colour 0.
  const bool known = TOwnStatus::ReadTitleLine(kind, payload, man ? man->MilitiaNo : 0, text, colour);
  if (!man) return;
  if (known) man->Title = text;
  man->TitleColour = known ? colour : 0;
}

// Sub-code 24: the costume look and the aura effect of a character.
void CostumeAndAura(std::string& payload) {
  const std::uint32_t number = Rcv_ReadCharNo(payload);
  const std::uint16_t costume = Msg_ReadWord(payload);
  const std::uint16_t aura = Msg_ReadWord(payload);
  Tcs_Man* man = Rcv_FindMan(number);
  const std::int16_t look = Man_CostumeLook(costume);
  // The drawn figure shows the costume at once, not at the man's next look update.
  CRole* sprite = g_Role && number == g_Role->CharNo ? g_OwnMover : man ? man->Mover() : nullptr;
  if (sprite) sprite->LookExtra = look;
  if (!man) return;
  man->CostumeLook = look;
  man->AuraItem = static_cast<std::int16_t>(aura);
  // The running aura ends: its slot forgets the man unless another effect took it since.
  if (g_FreshManager) g_FreshManager->DetachOwner(man->AuraEffect, man);
  man->AuraEffect = -1;
  if (aura != 0 && g_FreshManager)
    man->AuraEffect = g_FreshManager->StartEffect(Man_AuraEffect(aura), man, nullptr, kAuraKind, 0, 0, 0, kAuraFrameMs, 0, 0, 1);
}

// Sub-code 27: the server refused an attack.
void AttackRefused(std::string& payload) {
  const int reason = Msg_ReadByte(payload);
  switch (reason) {
    case 1: Rcv_Prompt(kRefusals[0]); break;
    case 2: Rcv_Prompt(kRefusals[1]); break;
    case 11: {
      Rcv_Prompt(kRefusals[2]);
      // The own steed helping in the fight stops its skills.
      Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
      if (own && own->WarSteed && g_Role && g_Role->SteedCommand.SteedFollowsTarget) own->WarSteed->CancelSkills();
      break;
    }
    case 12: Rcv_Prompt(kRefusals[3]); break;
    default: Rcv_Prompt(std::string(kRefusedOther) + std::to_string(reason)); break;
  }
  if (g_OwnMover && (g_OwnMover->Action == 2 || g_OwnMover->Action == 3)) {
    if (Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr) own->StopMoving();
  }
}

// Sub-code 28: a character's speed.
void SetSpeedOf(std::string& payload) {
  const std::uint32_t number = Rcv_ReadCharNo(payload);
  const std::uint8_t speed = Msg_ReadByte(payload);
  Tcs_Man* man = Rcv_FindMan(number);
  if (!man) return;
  if (!Rcv_IsOwn(number)) {
    man->Speed = speed;
    // The haste mark over his head follows his speed.
    if (g_ManManager) g_ManManager->UpdateHaste(number, g_ManManager->FindManById(number));
  }
  if (CRole* mover = man->Mover()) mover->SetSpeed(speed);
}

// The pill part of a timed-pill text: its name, then the value and its unit where it shows one.
std::string PillText(int pill, int value) {
  const auto i = static_cast<std::size_t>(pill - 1);
  std::string text(kPillTexts[i]);
  if (!kPillUnits[i].empty()) text += std::to_string(value) + std::string(kPillUnits[i]);
  return text;
}

void TimedPill(std::string& payload) {
  const int pill = Msg_ReadByte(payload);
  const std::uint16_t minutes = Msg_ReadWord(payload);
  int value = Msg_ReadWord(payload);
  if (pill < 1 || pill > 18) throw RangeError("timed pill " + std::to_string(pill));
  if (minutes > 0) {
    // The steed's evasion shows (and keeps) its step: 20 is 30, 30 is 60, 50 is 90, others 20.
    if (pill == 13) value = value == 20 ? 30 : value == 30 ? 60 : value == 50 ? 90 : 20;
    Rcv_Prompt(std::string(kLeft) + std::to_string(minutes) + std::string(kMinutes) + PillText(pill, value));
  } else {
    Rcv_Prompt(kPillEnds[static_cast<std::size_t>(pill - 1)]);
  }
  if (minutes != 0 || value != 0) {
    TOwnStatus::SetTimedEffect(true, pill, value, minutes * 600u);
  } else {
    TOwnStatus::SetTimedEffect(false, pill, 0, 0);
    if (g_AutoItemForm) g_AutoItemForm->RenewEffect(pill);
  }
}

// Sub-code 35 kinds 11 and 12: drunk or sober again.
void Drink(std::string& payload, int which, int icon) {
  const std::uint32_t number = Rcv_ReadCharNo(payload);
  const std::uint8_t time = Msg_ReadByte(payload);
  if (!Rcv_IsOwn(number)) return;
  std::uint32_t& until = g_Role->DrunkUntil[static_cast<std::size_t>(which)];
  if (time > 0) {
    until = GameClock::Now() + time * 30000u;
    if (g_MyStatusForm) g_MyStatusForm->AddEffectIcon(icon);
    Rcv_Prompt(kDrunk);
  } else if (until != 0) {
    until = 0;
    Rcv_Prompt(kSober);
    if (g_MyStatusForm) g_MyStatusForm->RemoveEffectIcon(icon);
  }
}

// Sub-code 35 kinds 3 and 4: the critical-hit and impact states.
void MarkedState(std::uint8_t& mark, bool on, int icon, int supplyKind) {
  if (on && !mark) {
    mark = 1;
    if (g_MyStatusForm) g_MyStatusForm->AddEffectIcon(icon);
  } else if (!on && mark) {
    mark = 0;
    if (g_MyStatusForm) g_MyStatusForm->RemoveEffectIcon(icon);
    if (g_AutoItemForm) g_AutoItemForm->RenewEffect(supplyKind);
  }
}

// Sub-code 35 kind 5: figures shown instead of the characters' own.
void FigureOverrides(std::string& payload) {
  const int count = Msg_ReadWord(payload);
  for (int i = 0; i < count && !payload.empty(); ++i) {
    const std::uint32_t number = Rcv_ReadCharNo(payload);
    const std::int32_t figure = Man_NpcFigure(Msg_ReadWord(payload));
    if (Rcv_IsOwn(number)) {
      g_Role->CostumeValue = figure;
      if (g_Role->Riding == 0) {
        g_Role->Costume = static_cast<std::uint16_t>(figure);
        if (g_OwnMover) g_OwnMover->SpriteCode = figure;
      }
    }
    Tcs_Man* man = Rcv_FindMan(number);
    if (man) {
      man->NpcLook = figure;
      if (man->RideKind == 0) {
        man->BodyPic = figure;
        if (CRole* mover = man->Mover()) mover->SpriteCode = figure;
      }
    }
    if (man || Rcv_IsOwn(number)) StartEffectOn(man, kFigureEffect, 5);
  }
}

void EffectsAndStates(std::string& payload) {
  Tcs_Role& r = *g_Role;
  switch (Msg_ReadByte(payload)) {
    case 1: r.LightValue = Msg_ReadByte(payload); break;
    case 2: {
      const std::uint32_t number = Rcv_ReadCharNo(payload);
      const std::uint8_t mark = Msg_ReadByte(payload) == 1 ? 1 : 0;
      if (Rcv_IsOwn(number)) r.SecondMark = mark;
      if (Tcs_Man* man = Rcv_FindMan(number)) man->MountMark = mark;
      break;
    }
    case 3: MarkedState(r.CriticalState, Msg_ReadByte(payload) != 0, 801, 22); break;
    case 4: MarkedState(r.ImpactState, Msg_ReadByte(payload) != 0, 802, 23); break;
    case 5: FigureOverrides(payload); break;
    case 6: {
      // The death notice runs for at most what is left of the server's wait.
      const std::int64_t left = std::int64_t{kDeadNoticeMs} - std::int64_t{Msg_ReadWord(payload)} * 1000;
      TShortMsgForm* box = g_ShortMsgForm;
      if (r.State != kStateDead || !box) break;
      const std::int64_t shown = static_cast<std::uint32_t>(GameClock::Now() - static_cast<std::uint32_t>(box->OpenStamp));
      if (left < box->Duration - shown) box->Duration = static_cast<int>(std::max<std::int64_t>(0, shown + left));
      break;
    }
    case 7: {
      std::string peek = payload;
      Rcv_Notice(std::string(kMerit) + std::to_string(Msg_ReadWord(peek)), 4000);
      break;
    }
    case 8: r.StolenToday = Msg_ReadByte(payload); break;
    case 9: {
      const std::uint8_t seconds = Msg_ReadByte(payload);
      if (seconds != 0) {
        r.StealthTime = seconds * 1000u;
        break;
      }
      r.Stealthed = 0;
      if (Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr) {
        own->SetHidden(0);
        if (own->WarSteed) own->WarSteed->SetInvisible(false);
      }
      Rcv_Prompt(kStealthEnds);
      r.StealthTime = 0;
      break;
    }
    case 10: {
      const int level = Msg_ReadByte(payload);
      if (level <= 3) r.ExtraMoneyLimit = level * 10000000;
      break;
    }
    case 11: Drink(payload, 0, 401); break;
    case 12: Drink(payload, 1, 402); break;
    case 13: TimedPill(payload); break;
    case 14: {
      const int index = Msg_ReadByte(payload);
      const std::uint8_t value = Msg_ReadByte(payload);
      const std::uint16_t id = Msg_ReadWord(payload);
      if (index < 1 || index > 16) break;
      r.Substitutions[static_cast<std::size_t>(index)] = value;
      if (id != 0) Rcv_Prompt(std::string(kReplaced) + Name(id));
      break;
    }
    default: break;
  }
}

void Festive(int kind) {
  switch (kind) {
    case 1:
    case 3: {
      const std::string text(kind == 1 ? kHappyNewYear : kSpringFestival);
      ChatNotice(text, kNoticeFestive);
      Rcv_Notice(text, 10000);
      break;
    }
    case 5: ChatNotice(std::string(kNewHopes), kNoticeFestive); break;
    // Fireworks: ten bursts on the own character, played by the cursor's tick.
    case 2: if (g_Cursor) g_Cursor->StartCelebration(10, 81308); break;
    case 4: if (g_Cursor) g_Cursor->StartCelebration(10, 81310); break;
    default: break;
  }
}

void DreamPillTaken(std::string& payload) {
  const std::uint16_t id = Msg_ReadWord(payload);
  const std::uint16_t minutes = Msg_ReadWord(payload);
  if (minutes > 0) {
    g_Role->BlessingCode = id;
    Rcv_Prompt(std::string(kUse) + Name(id));
    TOwnStatus::SetTimedEffect(true, 21, 0, minutes * 600u);
    return;
  }
  if (id >= 65296 && id <= 65308) Rcv_Prompt(kStrangeDream);
  if (id >= 65309 && id <= 65311) Rcv_Prompt(kHomeDream);
  g_Role->BlessingCode = 0;
  TOwnStatus::SetTimedEffect(false, 21, 0, 0);
  if (g_AutoItemForm) g_AutoItemForm->RenewEffect(21);
}

}  // namespace

std::string TOwnStatus::LevelWord(int level) {
  return std::string(SkillLevelNames[static_cast<std::size_t>(std::min(level, 100) / 10)]);
}

void TOwnStatus::SetTimedEffect(bool start, int index, int value, std::uint32_t tenths) {
  if (index < 1 || index > kTimedEffects) throw RangeError("timed effect " + std::to_string(index));
  if (!g_Role) return;
  auto& e = g_Role->TimedEffects[static_cast<std::size_t>(index)];
  if (start) {
    e.Active = 1;
    e.Value = static_cast<std::uint16_t>(value);
    e.EndTime = GameClock::Now() / 100 + tenths;
  } else {
    e = {};
  }
  // The state table drives the timed-effect panel.
  OwnState_Update(start ? 1 : 2, index, value, tenths);
}

bool TOwnStatus::ReadTitleLine(int kind, std::string& payload, std::uint16_t militia, std::string& text,
                               std::uint16_t& colour) {
  auto orDefault = [](std::string t, std::string_view none) { return t.empty() ? std::string(none) : t; };
  switch (kind) {
    case 1: text = Msg_ReadStr(payload, 1), colour = 0x07FF; return true;
    case 2: {
      const int skill = Msg_ReadByte(payload);
      text = SkillTitle(skill, Msg_ReadByte(payload), false, colour);
      return true;
    }
    case 3: text = orDefault(Msg_ReadStr(payload, 1), kNoForce), colour = 0x07E0; return true;
    case 4: {
      const int post = Msg_ReadByte(payload);
      colour = 0xFFFF;
      if (post == 0) text = militia != 0 ? kPostGeneral : kPostFree;
      else if (post == 1) text = Man_RulerTitle(militia);
      else if (post <= 3) text = MilitiaRanks[2];
      else if (post <= 5) text = MilitiaRanks[3];
      else if (post <= 7) text = MilitiaRanks[4];
      else if (post <= 12) text = MilitiaRanks[5];
      else if (post <= 14) text = MilitiaRanks[6];
      else if (post <= 16) text = MilitiaRanks[7];
      else text = kPostNotOpen;
      return true;
    }
    case 5: text = orDefault(Msg_ReadStr(payload, 1), kNoGiftTitle), colour = 0xF81F; return true;
    case 6: {
      const int grade = Msg_ReadByte(payload);
      text = grade == 0 ? kNoGrade : OwnStatusTableText(OfficialGrades, grade - 1, "rank"), colour = 0xF980;
      return true;
    }
    case 7:
      text = OwnStatusTableText(ImperialTitles, Msg_ReadByte(payload), "general title"), colour = 0xFFFF;
      return true;
    default:
      if (kind >= 11 && kind <= 21) {
        text = SkillTitle(kind - 10, Msg_ReadByte(payload), true, colour);
        return true;
      }
      return false;
  }
}

void TOwnStatus::RcvOwnStatus(std::string& payload) {
  if (payload.empty()) return;
  const int sub = Msg_ReadByte(payload);
  // Every sub-code works on the own character; none acts before it exists.
  if (!g_Role) return;
  Tcs_Role& r = *g_Role;
  switch (sub) {
    case 1:
      r.ReadRecord(payload);
      if (g_PlayerManager) g_PlayerManager->OwnRecordArrived();
      if (!FirstOwnRecordSeen) {
        FirstOwnRecordSeen = true;
        NewHand_Init();
        if (!g_MsgSender) break;
        g_MsgSender->SendEventQuery5(1, 1);
        if (r.MilitiaNo != 0) {
          g_MsgSender->SendMergeCmd(1, 1);
          g_MsgSender->SendMilitiaQuery74();
        }
        g_MsgSender->SendMergeCmd(1, 2);
      }
      break;
    case 2:
      if (g_ManManager) g_ManManager->ApplyAppearList(payload);
      break;
    case 3:
      if (g_PlayerManager) g_PlayerManager->ApplyOnlineList(payload);
      break;
    case 4: r.UpdateAttribute(payload); break;
    case 5: {
      // A man leaves the map; the own number empties the whole table. The trades hear of it
      // first: they read only the number, so the order changes nothing they do.
      const std::uint32_t number = Rcv_ReadCharNo(payload);
      if (g_PlayerTradeHandle) g_PlayerTradeHandle->PartnerLeft(number, false);
      PetTrade_PartnerLeft(number, false);
      if (!g_ManManager) break;
      if (number == r.CharNo) g_ManManager->ClearMen();
      else g_ManManager->RemoveMan(number);
      break;
    }
    case 6: {
      // A man leaves the game: the trades first, as for sub-code 5.
      const std::uint32_t number = Rcv_ReadCharNo(payload);
      if (g_PlayerTradeHandle) g_PlayerTradeHandle->PartnerLeft(number, true);
      PetTrade_PartnerLeft(number, true);
      if (g_ManManager) g_ManManager->RemoveMan(number);
      if (g_PlayerManager) g_PlayerManager->RemovePlayer(number);
      break;
    }
    case 7: {
      const std::uint32_t number = Rcv_ReadCharNo(payload);
      ChangeState(number, Msg_ReadByte(payload));
      break;
    }
    case 8: {
      const std::uint32_t number = Rcv_ReadCharNo(payload);
      if (Tcs_Man* man = Rcv_FindMan(number); man && !Rcv_IsOwn(number)) man->LeaveCorpse();
      break;
    }
    case 9: r.ItemGained(payload, PrizeWindowOpen()); break;
    case 10: r.ItemsConsumed(payload); break;
    case 11: ReadOwnValues(payload); break;
    case 12: {
      Msg_Fields in{payload};
      while (!in.Empty()) {
        const std::uint32_t number = Rcv_ReadCharNo(in);
        const std::uint8_t change = in.Byte();
        const std::uint16_t id = in.Word();
        if (Tcs_Man* man = Rcv_FindMan(number)) man->ChangeEquipment(change, id);
      }
      break;
    }
    case 13: ItemGained(payload); break;
    case 14: ItemTaken(payload); break;
    case 15: {
      const int slot = Msg_ReadByte(payload);
      const std::uint16_t id = Msg_ReadWord(payload);
      const std::uint8_t hi = Msg_ReadByte(payload), lo = Msg_ReadByte(payload), flags = Msg_ReadByte(payload);
      r.WearDownPiece(slot - 1, id, hi, lo, flags);  // the message counts the bag slots from 1
      break;
    }
    case 16: {
      const std::uint32_t number = Rcv_ReadCharNo(payload);
      if (Msg_ReadByte(payload) != 17) break;
      const std::uint16_t hp = Msg_ReadWord(payload), maxHp = Msg_ReadWord(payload);
      if (g_Team && g_Team->LeaderNo != 0) g_Team->SetMemberHp(static_cast<std::int32_t>(number), hp, maxHp);
      if (Rcv_IsOwn(number)) {
        r.Hp = hp;
        r.SetMaxHp(maxHp);
      }
      if (Tcs_Man* man = Rcv_FindMan(number)) {
        man->HP = static_cast<std::int16_t>(hp);
        man->MaxHP = maxHp;
      }
      break;
    }
    case 17: UpdateWornItem(payload); break;
    case 18: RemoveWornItem(payload); break;
    case 19: WearTick(); break;
    case 20: LevelUp(payload); break;
    case 21: TitleLine(payload); break;
    case 22: {
      if (r.CharNo <= 500) break;
      const std::string text = std::string(kKilledBy) + Msg_ReadStr(payload, 1) + std::string(kKilled);
      ChatNotice(text, kNoticeKilled);
      if (g_MessageForm) g_MessageForm->ShowText(text);
      if (g_MyStatusForm) g_MyStatusForm->ClearEffectsOnDeath();
      break;
    }
    case 23: {
      const int index = Msg_ReadByte(payload);
      const bool on = Msg_ReadByte(payload) == 1;
      checked_at(r.ClassSkillMarks, static_cast<std::size_t>(index)) = on ? 1 : 0;
      r.BuildClassSkillList();
      if (g_ShortForm) g_ShortForm->RebuildSkillPics();
      break;
    }
    case 24: CostumeAndAura(payload); break;
    case 25: {
      const std::uint16_t id = Msg_ReadWord(payload);
      const std::uint8_t lo = Msg_ReadByte(payload), flags = Msg_ReadByte(payload), hi = Msg_ReadByte(payload),
                         newHi = Msg_ReadByte(payload);
      r.SetPieceBytes(id, lo, flags, hi, newHi);
      break;
    }
    case 26: {
      // Another player's position report.
      const std::uint32_t number = Rcv_ReadCharNo(payload);
      const std::uint16_t x = Msg_ReadWord(payload), y = Msg_ReadWord(payload);
      if (g_ManManager) g_ManManager->UpdateManPosition(number, x, y);
      break;
    }
    case 27: AttackRefused(payload); break;
    case 28: SetSpeedOf(payload); break;
    case 29: {
      const std::uint16_t id = Msg_ReadWord(payload);
      Rcv_Notice(std::string(kGiftOpen) + Name(id) + std::string(kGiftClose), 2000);
      break;
    }
    case 31: {
      const int skill = Msg_ReadByte(payload);
      const std::uint32_t number = Rcv_ReadCharNo(payload);
      Tcs_Man* man = Rcv_IsOwn(number) ? nullptr : Rcv_FindMan(number);
      if (!man) break;
      const std::string who = "<" + man->Name + ">";
      if (skill >= 1 && skill <= 11)
        Rcv_Prompt(who + std::string(JobNames[static_cast<std::size_t>(skill - 1)]) +
                   std::string(kLevelRisen));
      else if (skill == 12) Rcv_Prompt(who + std::string(kLevelRisen));
      Man_ShowBubble(number, kSkillLevelBubble, 1);
      break;
    }
    case 32: {
      const std::uint32_t number = Rcv_ReadCharNo(payload);
      Tcs_Man* man = Rcv_IsOwn(number) ? nullptr : Rcv_FindMan(number);
      if (!man) break;
      const std::string line = "<" + man->Name + ">" + std::string(kReachedFive);
      ChatNotice(std::string(kPlayerOpen) + man->Name + ">" + std::string(kReachedFive), kNoticeLevelFive);
      Rcv_Prompt(std::string(kCongratulate) + line);
      break;
    }
    case 33: {
      std::string peek = payload;
      Rcv_Prompt(std::string(kGained) + Name(Msg_ReadWord(peek)));
      payload += std::string("\x01\x00", 2);
      r.ItemGained(payload, PrizeWindowOpen());
      break;
    }
    case 35: EffectsAndStates(payload); break;
    case 36: Festive(Msg_ReadByte(payload)); break;
    case 37: DreamPillTaken(payload); break;
    default: break;
  }
}

void InstallOwnStatusHandlers(Tcs_MsgRcvCtrl& dispatcher) { dispatcher.SetHandler(6, TOwnStatus::RcvOwnStatus); }

}  // namespace qel
