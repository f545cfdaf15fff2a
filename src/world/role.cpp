/*
 * Holds the own character's record: its reset, its flags, and the setters that copy values to the
 * character's figure in the man manager. ResetRecord gives the starting values to both the
 * constructor and Reset. SetState drives death and revival, opening or closing the death notice
 * and clearing locks and the held walk. Targets are borrowed pointers, so ForgetObject has to run
 * before a targeted object goes away.
 */
#include "ui/prompt_line.h"
#include "world/role.h"

#include <algorithm>

#include "common/checked.h"
#include "common/game_clock.h"
#include "ui/ui_draw.h"
#include "net/msg_sender.h"
#include "options/auto_work.h"
#include "panels/item_form2.h"
#include "ui/short_msg_form.h"
#include "world/ground_item.h"
#include "world/man_manager.h"
#include "world/npc_manager.h"
#include "world/own_work.h"
#include "world/sender_rules.h"
#include "world/world_texts.h"

namespace qel {

Tcs_Role* g_Role = nullptr;

namespace {

// 物品欄位空間不足
// 你已死亡,如不願等待復活,請點此視窗,你將會被傳送回重生點
constexpr const char* kDeathNotice =
    "\xA7\x41\xA4w\xA6\xBA\xA4`,\xA6p\xA4\xA3\xC4@\xB5\xA5\xAB\xDD\xB4_\xAC\xA1,\xBD\xD0\xC2I\xA6\xB9\xB5\xF8\xB5\xA1,"
    "\xA7\x41\xB1N\xB7|\xB3Q\xB6\xC7\xB0\x65\xA6^\xAD\xAB\xA5\xCD\xC2I";
// SetState also recognises the death notice by this duration, so no other message should use the
// same value.
constexpr int kDeathNoticeMs = 300000;

Tcs_Man* OwnMan() { return g_ManManager ? g_ManManager->GetOwnMan() : nullptr; }

}  // namespace

// The tables are made as copies of the built ones, not emptied first and filled by the reset.
Tcs_Role::Tcs_Role() : Spells(SpellTable_Built()), Moves(MoveTable_Built()), Stratagems(StratagemTable_Built()) {
  // The initialisers have already built the tables, so the reset must not fill them a second time.
  ResetRecord(false);
}

Tcs_Role::~Tcs_Role() {
  // NPCs that chase the own character drop it.
  if (g_NpcManager) g_NpcManager->ForgetObject(this);
}

void Tcs_Role::Reset() { ResetRecord(true); }

// Fields not assigned here keep their values over a Reset, among them State, CurrentPet,
// LastDamage and the targets of the pending actions.
void Tcs_Role::ResetRecord(bool fillTables) {
  // 1. Identity, attributes, equipment, militia, marriage and flags.
  MapNo = 0;
  BirthYear = BirthMonth = BirthDay = 1;
  BirthExtra = 0;
  CharNo = 0;
  Kind = 0;
  Name.clear();
  Reputation = 0;
  Attr51 = Attr52 = 0;
  Money = 0;
  PublicFunds = 0;
  Force = Intellect = Politics = 0;
  PoliticsExp = 0;
  Charm = 0;
  CharmExp = 0;
  Agility = Spirit = 0;
  Hp = MaxHp = Mp = MaxMp = 0;
  PkValue = 0;
  Sp = MaxSp = Load = MaxLoad = 0;
  Drink = 0;
  Equipment = {};
  JobSkills = {};
  BagList = {};
  MilitiaNo = 0;
  MilitiaName.clear();
  MilitiaPost = 0;
  Attr30 = 0;
  Attr31 = Title = 0;
  Merit = 0;
  OfficeRank = Attr35 = Attr36 = Attr37 = 0;
  Attr38 = 0;
  Attr39 = Attr40 = 0;
  SpouseNo = 0;
  SpouseFlag = 0;
  SpouseName.clear();
  MarriageA = MarriageB = MarriageC = 0;
  MarriageWord1 = MarriageWord2 = 0;
  MarriageBytes = {};
  SpousePortrait = {};
  MarriageLast1 = MarriageLast2 = 0;
  SpouseOnline = 0;
  Speed = 0;
  Attr43 = 0;
  ActionPoints = MaxActionPoints = 0;
  RecordPairs = {};
  Flags = {};
  // 2.
  BagCapacity = 0;
  CapacityValue2 = 1000;
  SpellTargetMan = nullptr;
  GeneralMode = 3;
  // This lives outside the role, and only the special skill is cleared; the hut rest and health
  // marks in g_OwnWork stay.
  g_OwnWork.Special = {};  // no special action under way
  WorkToolChecked = 0;
  WorkToolSlot = 0;
  HelpCallPending = 0;
  HelpCallStamp = 0;
  HelpCallDelay = 5000;
  WorkMode = PorterWork = BankByte = 0;
  // 3.
  RecordBytes = {};
  ClassSkillMarks = {};
  ShowExpGain = 0;
  SkillComboLeft = 3;
  CabinetApplied = CabinetState = 0;
  ExtraMoneyLimit = 0;
  LevelUpMarkOn = 0;
  LevelUpMarkDuration = 0;
  LevelUpMarkStamp = 0;
  StatusFlag = {};
  StatusStamp = {};
  ActionLock = {};
  ShortcutRefresh = 1;
  // 4. The built-in spell, move and stratagem tables.
  if (fillTables) InitCombatTables();
  // 5.
  PendingAttack.Stamp = 0;
  PendingAttack.Interval = 1000;
  RebirthPoint = 0;
  SteedTarget.Stamp = 0;
  SteedTarget.Interval = 300;
  HoldWalk = 0;
  HoldWalkReplanStamp = HoldWalkTurnStamp = 0;
  HoldWalkReplanInterval = 2000;
  HoldWalkTurnInterval = 200;
  // 6.
  AutoHuntKey = -1;
  OwnValues = {};
  SpellLockStamp = 0;
  ContestSides = {};
  // The previous object is destroyed here, so a pointer taken earlier from Role_AutoWork is no
  // longer valid.
  AutoWork = std::make_unique<TJ_AutoWork>();
  FollowerEffects = {};
  // 7. The gauges, each with the picture "gameplay4".
  const std::int32_t gaugePicture = Ui_FindPicId("gameplay4");
  for (TGauge& g : Gauges) g = TGauge{0, 0, 0, gaugePicture};
  // 8.
  FollowedMan = -1;
  SteedCommand = {};
  // With Offender 0, this value puts a fresh character among those asked before attacking a player
  // of similar standing.
  Alignment = 4;
  Offender = 0;
  GeneralFeeding = 0;
  GeneralFeedingTime = 0;
  SkillMarks.SlowValue = 0;
  Attr59A = Attr59B = 0;
  AllianceMode = 0;
  StatusMarks = {};
  RideShareRole = 0;
  MaintenanceLeft = 0;
  AutoSkillKind = 0;
  AutoSkillTarget = 0;
  AutoSkillDue = AutoSkillQuiet = 0;
  SkillMarks = {};
  RideSkillInUse = {};
}

// Matches by address and must be called while the object is still whole: once its destructor has
// reached the base class, the cast to Tcs_Npc fails and the hunt key would stay.
void Tcs_Role::ForgetObject(const TObject* object) {
  if (!object) return;
  for (TPendingAction* a : {&PendingAttack, &PendingTarget, &SteedTarget, &PendingRideSkill, &PendingContact})
    if (a->Target == object) a->Target = nullptr;
  // The current and spell targets are borrowed as well.
  if (CurrentTarget == object) CurrentTarget = nullptr;
  if (SpellTargetMan == object) SpellTargetMan = nullptr;
  // The hunt ends with the hunted NPC: the NPC that comes back under its key is a new fight.
  if (const auto* npc = dynamic_cast<const Tcs_Npc*>(object); npc && static_cast<std::int32_t>(npc->Key) == AutoHuntKey)
    AutoHuntKey = -1;
}

bool Tcs_Role::TestFlag(int n) const {
  checked_index(n, static_cast<std::size_t>(kFlagBits));
  // Flag n is bit n % 8 of byte n / 8: flag 10 is bit 2 of byte 1.
  return (Flags[static_cast<std::size_t>(n / 8)] >> (n % 8) & 1) != 0;
}

void Tcs_Role::SetFlag(int n, bool on) {
  checked_index(n, static_cast<std::size_t>(kFlagBits));
  const auto mask = static_cast<std::uint8_t>(1u << (n % 8));
  std::uint8_t& b = Flags[static_cast<std::size_t>(n / 8)];
  b = on ? static_cast<std::uint8_t>(b | mask) : static_cast<std::uint8_t>(b & ~mask);
}

TJ_AutoWork* Role_AutoWork() { return g_Role ? g_Role->AutoWork.get() : nullptr; }

void Role_AutoWorkTick(Tcs_Role& role) {
  if (role.AutoWork) role.AutoWork->Tick();
}

void Tcs_Role::SetCharNo(std::uint32_t number) {
  CharNo = number;
  if (g_ManManager && g_ManManager->FindManById(number) < 0) g_ManManager->AddMan(number);
}

void Tcs_Role::SetLastDamage(std::int16_t value) {
  LastDamage = value;
  // A negative damage is sign-extended by the cast, so -5 is stored as 4294967291.
  if (Tcs_Man* own = OwnMan()) own->HitValue = static_cast<std::uint32_t>(value);
}

void Tcs_Role::SetMaxHp(std::uint16_t value) {
  MaxHp = value;
  // The figure keeps its own copy, so writing MaxHp directly would leave it with the old value.
  if (Tcs_Man* own = OwnMan()) own->MaxHP = value;
}

void Tcs_Role::SetCurrentPet(std::uint16_t value) {
  CurrentPet = value;
  if (Tcs_Man* own = OwnMan()) own->HorseCode = value;
}

void Tcs_Role::SetMountMark(std::uint8_t value) {
  MountMark = value;
  if (Tcs_Man* own = OwnMan()) own->MountMark = value;
}

void Tcs_Role::SetState(std::uint8_t state) {
  // Only a repeated death is ignored; repeating another state runs through and makes PrevState
  // equal to State.
  if (State == kStateDead && state == kStateDead) return;
  if (State == kStateDead && g_ShortMsgForm && g_ShortMsgForm->Duration == kDeathNoticeMs) {
    // Back to life: the death notice closes without its action.
    g_ShortMsgForm->OnClose = nullptr;
    g_ShortMsgForm->Close();
  }
  PrevState = State;
  State = state;
  if (state == kStateDead) {
    ActionLock = {};
    StatusFlag = {};
    ClearTarget();
  }
  // The own man takes the state with its figure (and, on dying, the death notice).
  if (Tcs_Man* own = OwnMan()) own->SetState(state);
}

void Tcs_Role::SetOwnValues(std::int32_t a, std::int32_t b, std::int32_t c) {
  // The first argument goes to index 2 and the second to index 1; a third of 0 keeps the old value
  // at index 3.
  OwnValues[2] = a;
  OwnValues[1] = b;
  if (c != 0) OwnValues[3] = c;
}

bool Tcs_Role::HasFollowerEffect(int code) const {
  // An own figure without a general has no effects, whatever codes are stored; with no figure at
  // all, the codes are still searched.
  if (const Tcs_Man* own = OwnMan(); own && !own->General) return false;
  return std::find(FollowerEffects.begin(), FollowerEffects.end(), code) != FollowerEffects.end();
}

void Tcs_Role::ShowDeathNotice() {
  if (!g_ShortMsgForm) return;
  // When the action runs, the weapon sets come off before the return is requested.
  g_ShortMsgForm->ShowMessageEx(kDeathNotice, kDeathNoticeMs, false, [] {
    if (g_ItemForm2) g_ItemForm2->TakeOffWeaponSets();
    if (g_MsgSender) g_MsgSender->SendReturnToRespawn();
  });
}

void Tcs_Role::BuildClassSkillList() {
  // Occupation digits outside 1..7 leave the set entries as they were.
  const bool knownClass = KindClass >= 1 && KindClass <= 7;
  for (std::size_t i = 0; i < ClassSkills.size(); ++i) {
    // Marks are 1-based and the list 0-based. An unmarked entry becomes 0 for any class; a marked
    // one at index 2 for class 3 becomes 601 + 20 + 2 = 623.
    if (!ClassSkillMarks[i + 1]) ClassSkills[i] = 0;
    else if (knownClass) ClassSkills[i] = static_cast<std::uint16_t>(601 + 10 * (KindClass - 1) + i);
  }
}

void Tcs_Role::ClearTarget() {
  // Only the held walk ends here; CurrentTarget and the pending actions keep their targets.
  HoldWalk = 0;
  HoldWalkReplanStamp = HoldWalkTurnStamp = 0;
}

const Tcs_Role::TimedEffectRec& Tcs_Role::TimedEffect(int number) const {
  // The static empty record keeps the returned reference valid for a number out of range.
  static const TimedEffectRec none;
  if (number < 0 || number >= static_cast<int>(TimedEffects.size())) return none;
  return TimedEffects[static_cast<std::size_t>(number)];
}

const TBagSlotRec* Tcs_Role::BagSlot(int position) const {
  // Positions are 1-based, so 0 gives null. BagCount is not consulted, so a returned slot may lie
  // beyond the filled ones.
  if (position < 1 || position > static_cast<int>(Bag.size())) return nullptr;
  return &Bag[static_cast<std::size_t>(position - 1)];
}

}  // namespace qel
