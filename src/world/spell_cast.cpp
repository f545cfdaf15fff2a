// Casting the own character's spells: the checks before a cast, the spell cursor's pick, the area
// form with the men and NPCs it reaches, and the three spell statuses laid on the own character.
#include <array>
#include <span>
#include <string>

#include "common/game_clock.h"
#include "gamebase/obj_data.h"
#include "gamebase/text_tables.h"
#include "net/msg_sender.h"
#include "render/role.h"
#include "shell/scene_ctrl.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/npc.h"
#include "world/npc_manager.h"
#include "world/role.h"
#include "world/sender_rules.h"
#include "world/staff_numbers.h"
#include "world/suite.h"
#include "world/team.h"

namespace qel {

namespace {

// Mp不足!無法使用
constexpr const char* kCastNoMp = "Mp\xA4\xA3\xA8\xAC!\xB5L\xAAk\xA8\xCF\xA5\xCE";
// 體力不足!無法使用
constexpr const char* kCastNoSp = "\xC5\xE9\xA4O\xA4\xA3\xA8\xAC!\xB5L\xAAk\xA8\xCF\xA5\xCE";
// 護盾使用中無法攻擊
constexpr const char* kCastShieldOn = "\xC5@\xAC\xDE\xA8\xCF\xA5\xCE\xA4\xA4\xB5L\xAAk\xA7\xF0\xC0\xBB";
// 等級不足!無法使用
constexpr const char* kCastLowLevel = "\xB5\xA5\xAF\xC5\xA4\xA3\xA8\xAC!\xB5L\xAAk\xA8\xCF\xA5\xCE";
// 無法使用
constexpr const char* kCastCannotUse = "\xB5L\xAAk\xA8\xCF\xA5\xCE";
// The occupations 3..6: 辯士, 巫女, 道士, 美女
constexpr const char* kCastClassNames[] = {"\xC5G\xA4h", "\xA7\xC5\xA4k", "\xB9\x44\xA4h", "\xAC\xFC\xA4k"};
// 騎戰騎無法使用術法
constexpr const char* kCastOnSteed = "\xC3M\xBE\xD4\xC3M\xB5L\xAAk\xA8\xCF\xA5\xCE\xB3N\xAAk";
// 對象狀態無法施法
constexpr const char* kCastTargetState = "\xB9\xEF\xB6H\xAA\xAC\xBA" "A\xB5L\xAAk\xACI\xAAk";
// 無法對已死亡的玩家施用術法
constexpr const char* kCastOnDead = "\xB5L\xAAk\xB9\xEF\xA4w\xA6\xBA\xA4`\xAA\xBA\xAA\xB1\xAE" "a\xACI\xA5\xCE\xB3N\xAAk";
// 無法對Npc使用
constexpr const char* kCastNotOnNpc = "\xB5L\xAAk\xB9\xEFNpc\xA8\xCF\xA5\xCE";
// 解除
constexpr const char* kCastStatusEnds = "\xB8\xD1\xB0\xA3";

constexpr int kCastNotHereMs = 5000;
constexpr int kCastNoticeMs = 1000;
constexpr std::uint32_t kSpellPickInterval = 1000;
constexpr int kSpellCursor = 29;
constexpr int kSpellUnseal = 28;
// InNoSpellScene ignores city numbers above this one, whatever their sub-scene.
constexpr int kLastSpellCity = 44;
// Sub-scenes of the cities where no spell may be cast.
constexpr int kNoSpellScenes[] = {3, 10, 11, 22, 23, 24, 38};
// The three spells that lay a status, by status 1..3.
constexpr int kStatusSpells[] = {25, 26, 45};
// Size of the target buffers in CastAreaSpell. 255 is also the highest value the std::uint8_t
// counts there can hold, so a larger size needs wider counts.
constexpr int kMaxAreaTargets = 255;

void CastNotice(const char* text, int durationMs) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, durationMs, false);
}

Tcs_Man* CastOwnMan() { return g_ManManager ? g_ManManager->GetOwnMan() : nullptr; }

// The status (1..3) a spell lays, 0 for other spells.
int StatusOfSpell(int spell) {
  for (int i = 0; i < 3; ++i)
    if (kStatusSpells[i] == spell) return i + 1;
  return 0;
}

// Only map numbers above 100 whose city is at most 44 are compared with the list, so sub-scene 3
// blocks a cast in city 44 but not in city 45.
bool InNoSpellScene(TMapNumber map) {
  if (map <= 100 || MapCity(map) > kLastSpellCity) return false;
  for (int sub : kNoSpellScenes)
    if (MapSubScene(map) == sub) return true;
  return false;
}

}  // namespace

// SpellNo and SpellItemId are stored before any check because the checks read SpellNo. An item
// that is no spell gives SpellNo 0, which CheckSpellLevelAndClass turns down for want of a row.
// Past the checks an area spell goes out at once; any other spell arms the cursor and waits for
// CastOnPickedTarget.
void Tcs_Role::StartSpell(std::uint16_t itemId) {
  SpellNo = static_cast<std::int16_t>(Spell_FindByItemId(static_cast<std::int16_t>(itemId)));
  SpellItemId = static_cast<std::int16_t>(itemId);
  if (!CanCastSpell() || !CheckSpellLevelAndClass(itemId)) return;
  // Needs no null test: CheckSpellLevelAndClass has already returned false for a number without a
  // row.
  const TSpellRec& s = *Spell(SpellNo);
  if (Mp < s.MpCost) return PromptLine_Show(kCastNoMp + ObjData_GetName(itemId));
  if (Sp < s.SpCost) return PromptLine_Show(kCastNoSp + ObjData_GetName(itemId));
  if (s.CastMode == 2) return CastAreaSpell(SpellNo, PosX, PosY);
  const std::uint32_t now = GameClock::Now();
  // More than 1000 must have passed since the cursor was last armed: a difference of 1000 is still
  // refused, 1001 goes on.
  if (now - SpellPickStamp <= kSpellPickInterval || !g_Cursor) return;
  g_Cursor->SetShape(kSpellCursor);
  g_Cursor->BeginTargeting([](TObject*) {
    // Captures nothing and goes through g_Role. The object handed in is ignored, since
    // CastOnPickedTarget reads UnderMouse from the menu handler.
    if (g_Role) g_Role->CastOnPickedTarget();
  });
  SpellPickStamp = now;
}

bool Tcs_Role::CanCastSpell() {
  if (InNoSpellScene(MapNo)) {
    CastNotice(std::string(SceneRuleMessages[0]).c_str(), kCastNotHereMs);
    return false;
  }
  if (State == kStateDead || ActionLock[1] || ActionLock[2] || ActionLock[3]) return false;
  // Status 2 is the one spell 26 lays; while it is on, only spell 28 gets past this line.
  if (StatusFlag[2] && SpellNo != kSpellUnseal) return false;
  if (ShieldEnd != 0 && Riding == 1) {
    PromptLine_Show(kCastShieldOn);
    return false;
  }
  return true;
}

// A missing row fails without a message, while a low level or a barred occupation is told to the
// player. A level equal to the row's is enough.
bool Tcs_Role::CheckSpellLevelAndClass(std::uint16_t itemId) {
  const TSpellRec* s = Spell(SpellNo);
  if (!s) return false;
  if (Level < s->Level) {
    PromptLine_Show(kCastLowLevel + ObjData_GetName(itemId));
    return false;
  }
  const std::uint8_t allowed[] = {s->AllowClass3, s->AllowClass4, s->AllowClass5, s->AllowClass6};
  // Occupations outside 3..6 pass. The range test must come first, since KindClass - 3 indexes
  // both allowed and the class names.
  if (KindClass < 3 || KindClass > 6 || allowed[KindClass - 3]) return true;
  PromptLine_Show(std::string(kCastClassNames[KindClass - 3]) + kCastCannotUse + ObjData_GetName(itemId));
  return false;
}

void Tcs_Role::CastOnPickedTarget() {
  TObject* target = g_MenuHandler ? g_MenuHandler->UnderMouse : nullptr;
  if (!target) return;
  Tcs_Man* own = CastOwnMan();
  if (Steed.level != 0 && own && own->RideKind == 3) return CastNotice(kCastOnSteed, kCastNoticeMs);
  SpellTargetMan = target;
  if (const auto* member = dynamic_cast<const Tse_TeamMember*>(target)) {
    // A team member is checked through the man with its number; when no such man is found, the
    // ride test is skipped and the cast goes on.
    const Tcs_Man* man = g_ManManager ? g_ManManager->ManById(static_cast<std::uint32_t>(member->Number)) : nullptr;
    if (man && man->RideShareRole == 2) return PromptLine_Show(kCastTargetState);
  }
  if (!CanCastOn(target)) return;
  // A suite counts as a target only with IsChallenger set; the other four types pass by type
  // alone.
  const auto* suite = dynamic_cast<const Tcs_Suite*>(target);
  const bool castable = dynamic_cast<Tcs_Role*>(target) || dynamic_cast<Tcs_Man*>(target) ||
                        dynamic_cast<Tcs_Npc*>(target) || dynamic_cast<Tse_TeamMember*>(target) ||
                        (suite && suite->IsChallenger);
  if (!castable) return;
  if (g_OwnMover) g_OwnMover->SetAction(0);
  // While ActionLock[2] is set, CanCastSpell refuses every further cast.
  ActionLock[2] = 1;
  SpellLockStamp = GameClock::Now();
  if (g_MsgSender) g_MsgSender->SendSpellStart(static_cast<std::uint16_t>(SpellNo), {MoverAction == 1, PosX, PosY});
  if (dynamic_cast<Tcs_Npc*>(target) && own && own->WarSteed && SteedCommand.SteedFollowsTarget)
    SteedTarget.Target = target;
}

// Collects men first, then NPCs, and sends both lists in one spell message. A worn charm swaps in
// its own radius and target limit. Spell 43, as the spell table builds it, has no charm, radius 0,
// one target and target kind 4, so it looks for men only, and only where playersOpen holds.
void Tcs_Role::CastAreaSpell(int spell, std::int32_t x, std::int32_t y) {
  const TSpellRec* s = Spell(spell);
  if (!s) return;
  const bool hostile = IsHostileSpell(spell);
  const bool playersOpen = g_SceneCtrl && g_SceneCtrl->CanAttackPlayers();
  const bool charm = HasSpellCharm(spell);
  const std::int32_t radius = charm ? s->CharmRadius : s->Radius;
  const int most = charm ? s->CharmMaxTargets : s->MaxTargets;
  const GeoPoint at{x, y};

  std::array<std::uint32_t, kMaxAreaTargets> men{};
  std::uint8_t menCount = 0;
  // Without the charm, men are searched only where players may be attacked; with it, a non-hostile
  // area healing spell searches them elsewhere too.
  const bool searchMen = charm ? playersOpen || (!hostile && IsAreaHealingSpell(spell)) : playersOpen;
  if (searchMen && g_ManManager) {
    // The caster counts for target kind 2, and for kind 4 only without the charm.
    const bool selfIncluded = s->TargetKind == 2 || (!charm && s->TargetKind == 4);
    g_ManManager->CollectMenInRadius(at, radius, std::span(men.data(), static_cast<std::size_t>(most)), menCount,
                                     !selfIncluded, true, hostile, !hostile);
  }
  std::array<std::uint16_t, kMaxAreaTargets> npcs{};
  std::uint8_t npcCount = 0;
  // NPCs are for target kind 1 alone and share the limit with the men: with a limit of 6 and 2 men
  // found, the span leaves room for 4.
  if (s->TargetKind == 1 && menCount < most && g_NpcManager)
    g_NpcManager->CollectNpcsInRadius(at, radius, true, std::span(npcs.data(), static_cast<std::size_t>(most - menCount)),
                                      npcCount);
  if (!g_MsgSender) return;
  if (npcCount > 0) g_MsgSender->SendNpcAreaAction(1, sender::NpcPlaces(npcs, npcCount));
  if (g_OwnMover) g_OwnMover->SetAction(0);
  if (MoverAction == 1) g_MsgSender->SendWalkStep(PosX, PosY, true);
  std::array<std::int32_t, kMaxAreaTargets> numbers{};
  for (int i = 0; i < menCount; ++i) numbers[static_cast<std::size_t>(i)] = static_cast<std::int32_t>(men[static_cast<std::size_t>(i)]);
  g_MsgSender->SendAreaSpell(spell, x, y, numbers, menCount, npcs, npcCount);
}

// A missing row or a range of 0 sets no limit. Otherwise the squared distance must be strictly
// below the squared range: at range 500, an offset of 300 and 400 gives 250000 and is out of
// range. The 64-bit differences keep 32-bit positions from overflowing when subtracted.
bool Tcs_Role::InSpellRange(std::int32_t x, std::int32_t y) const {
  const TSpellRec* s = Spell(SpellNo);
  if (!s) return true;
  const std::int64_t range = HasSpellCharm(SpellNo) ? s->CharmRange : s->Range;
  if (range == 0) return true;
  const std::int64_t dx = std::int64_t{x} - PosX, dy = std::int64_t{y} - PosY;
  return dx * dx + dy * dy < range * range;
}

// Staff are refused silently, dead men with a notice, and NPCs with a prompt unless the spell has
// target kind 1. Anything else passes, null included, because both casts then fail.
bool Tcs_Role::CanSpellTarget(TObject* target) {
  if (const auto* man = dynamic_cast<const Tcs_Man*>(target)) {
    if (IsStaffId(man->CharId)) return false;
    if (man->State == kStateDead) {
      CastNotice(kCastOnDead, kCastNoticeMs);
      return false;
    }
  } else if (dynamic_cast<const Tcs_Npc*>(target)) {
    const TSpellRec* s = Spell(SpellNo);
    if (s && s->TargetKind != 1) {
      PromptLine_Show(ObjData_GetName(static_cast<std::uint16_t>(SpellItemId)) + kCastNotOnNpc);
      return false;
    }
  }
  return true;
}

void Tcs_Role::SetSpellStatus(int spell) {
  const int status = StatusOfSpell(spell);
  if (status == 0) return;
  StatusFlag[static_cast<std::size_t>(status)] = 1;
  StatusStamp[static_cast<std::size_t>(status)] = GameClock::Now();
  // Only status 1, from spell 25, goes further: it drops the target and puts the mover on
  // ConfirmedPos, keeping its direction and action.
  if (status != 1) return;
  ClearTarget();
  if (g_OwnMover) g_OwnMover->SetPos({ConfirmedPos.X, ConfirmedPos.Y}, g_OwnMover->Direction, g_OwnMover->Action);
  RequestShortcutRefresh();
}

void Tcs_Role::ClearSpellStatus(int spell) {
  if (const int status = StatusOfSpell(spell); status != 0) {
    StatusFlag[static_cast<std::size_t>(status)] = 0;
    StatusStamp[static_cast<std::size_t>(status)] = 0;
    RequestShortcutRefresh();
  }
  // Shown for every spell with a row, also one that lays none of the three statuses.
  if (const TSpellRec* s = Spell(spell)) PromptLine_Show(s->Name + kCastStatusEnds);
}

}  // namespace qel
