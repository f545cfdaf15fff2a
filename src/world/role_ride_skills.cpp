// The own character's mounted skills (shortcut codes 981..989: the skill is the code mod 10) and
// the critical strike: the gates, the weapon and cost checks, the ready times, the targets around
// the rider or picked with the cursor, and the requests.
#include <array>
#include <string>

#include "common/game_clock.h"
#include "gamebase/obj_data.h"
#include "gamebase/text_tables.h"
#include "net/msg_sender.h"
#include "render/map_view.h"
#include "render/role.h"
#include "ui/cursor.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/npc.h"
#include "world/npc_manager.h"
#include "world/role.h"

namespace qel {

namespace {

// Turns a mounted skill shortcut or the critical strike into a request to the server. UseRideSkill
// first passes the general gates in CanUseRideSkill and then the per-skill checks in
// CheckRideSkill. After that a skill is sent at once, gathers enemies around the rider, or needs
// one target, taken from CurrentTarget or picked with the cursor. Single targets meet in
// RideSkillOnTarget, which either sends the request or stores PendingContact and starts walking.
// ChosenRideSkill must be set before that point, because SendRideSkillOn reads it to choose the
// message.
constexpr const char* kRideDead = "\xA6\xBA\xA4\x60\xAA\xAC\xBA\x41\xB5\x4C\xAA\x6B\xA7\xF0\xC0\xBB";  // 死亡狀態無法攻擊
constexpr const char* kRideCarried = "\xB3\x51\xB8\xFC\xA4\xA3\xAF\xE0\xA8\xCF\xA5\xCE";  // 被載不能使用
constexpr const char* kRideOnlyHorse = "\xAD\xAD\xC3\x4D\xB0\xA8\xA8\xCF\xA5\xCE";  // 限騎馬使用
// 您中了媚惑術,目前無法使用絕招
constexpr const char* kRideCharmed =
    "\xB1\x7A\xA4\xA4\xA4\x46\xB4\x41\xB4\x62\xB3\x4E\x2C\xA5\xD8\xAB\x65\xB5\x4C\xAA\x6B\xA8\xCF\xA5\xCE\xB5\xB4\xA9\xDB";
constexpr const char* kRideShield = "\xC5\x40\xAC\xDE\xA8\xCF\xA5\xCE\xA4\xA4\xB5\x4C\xAA\x6B\xA7\xF0\xC0\xBB";  // 護盾使用中無法攻擊
// 已遺忘該項技能,請再學習
constexpr const char* kRideForgotten =
    "\xA4\x77\xBF\xF2\xA7\xD1\xB8\xD3\xB6\xB5\xA7\xDE\xAF\xE0\x2C\xBD\xD0\xA6\x41\xBE\xC7\xB2\xDF";
constexpr const char* kRideInUse = "\xA8\xCF\xA5\xCE\xA4\xA4";  // 使用中
// 未裝備座騎武器(劍), (刀), (槍)
constexpr std::array<const char*, 3> kRideWeaponless{
    "\xA5\xBC\xB8\xCB\xB3\xC6\xAE\x79\xC3\x4D\xAA\x5A\xBE\xB9\x28\xBC\x43\x29",
    "\xA5\xBC\xB8\xCB\xB3\xC6\xAE\x79\xC3\x4D\xAA\x5A\xBE\xB9\x28\xA4\x4D\x29",
    "\xA5\xBC\xB8\xCB\xB3\xC6\xAE\x79\xC3\x4D\xAA\x5A\xBE\xB9\x28\xBA\x6A\x29"};
constexpr const char* kRideWrongWeapon = "\xAA\x5A\xBE\xB9\xA4\xA3\xA6\x58\x21\xB5\x4C\xAA\x6B\xA8\xCF\xA5\xCE";  // 武器不合!無法使用
constexpr const char* kRideMp = "\x4D\x70\xA4\xA3\xA8\xAC\x21\xB5\x4C\xAA\x6B\xA8\xCF\xA5\xCE";  // Mp不足!無法使用
constexpr const char* kRideSp = "\xC5\xE9\xA4\x4F\xA4\xA3\xA8\xAC\x21\xB5\x4C\xAA\x6B\xA8\xCF\xA5\xCE";  // 體力不足!無法使用
constexpr const char* kRideTooSoon = "\xB5\x6F\xA9\xDB\xB6\xA1\xB9\x6A\xAE\xC9\xB6\xA1\xA4\xD3\xB5\x75\x21";  // 發招間隔時間太短!
// 騎乘座騎無法使用絕招
constexpr const char* kRideOnSteed = "\xC3\x4D\xAD\xBC\xAE\x79\xC3\x4D\xB5\x4C\xAA\x6B\xA8\xCF\xA5\xCE\xB5\xB4\xA9\xDB";
constexpr const char* kRideNpcProtected = "\xB8\xD3\x4E\x70\x63\xA4\xA3\xA5\x69\xB3\x51\xA7\xF0\xC0\xBB";  // 該Npc不可被攻擊
constexpr const char* kRideNoPlayers = "\xA6\xB9\xA6\x61\xB5\x4C\xAA\x6B\xA7\xF0\xC0\xBB\xAA\xB1\xAE\x61";  // 此地無法攻擊玩家
constexpr const char* kRideNoNpcs = "\xA6\xB9\xA6\x61\xB5\x4C\xAA\x6B\xA7\xF0\xC0\xBB";  // 此地無法攻擊
constexpr const char* kCriticalUnlearned = "\xB5\x4C\xC3\x7A\xC0\xBB\xB3\x4E\x35\x37\x35\xBC\xD0\xB0\x4F";  // 無爆擊術575標記
constexpr const char* kCriticalInUse = "\xC3\x7A\xC0\xBB\xB3\x4E\xA8\xCF\xA5\xCE\xA4\xA4";  // 爆擊術使用中
constexpr const char* kCriticalSpMp = "\x53\x50\xA9\x4D\x4D\x50\xA4\xA3\xA8\xAC";  // SP和MP不足
constexpr const char* kCriticalSp = "\x53\x50\xA4\xA3\xA8\xAC";  // SP不足
constexpr const char* kCriticalMp = "\x4D\x50\xA4\xA3\xA8\xAC";  // MP不足

// Mounted skills 1..9: name (重擊, 疾奔, 護盾, 爆擊, 擊暈, 抵擋, 掃擊, 連擊, 衝刺), the mount weapon's
// item class, MP and SP, and whether a ready time is kept.
struct RideSkill {
  const char* name;
  std::uint8_t weaponClass;
  std::uint16_t mp, sp;
  bool readyTime;
};
// Entry 0 is a filler so that the skill number is the index. The weapon classes run in groups of
// three (1 to 3, 4 to 6, 7 to 9), and the index into kRideWeaponless in CheckRideSkill relies on
// that grouping.
constexpr std::array<RideSkill, 10> kRideSkills{{{"", 0, 0, 0, false},
                                                 {"\xAD\xAB\xC0\xBB", 205, 30, 40, true},
                                                 {"\xAF\x65\xA9\x62", 205, 100, 100, false},
                                                 {"\xC5\x40\xAC\xDE", 205, 30, 70, true},
                                                 {"\xC3\x7A\xC0\xBB", 206, 30, 50, false},
                                                 {"\xC0\xBB\xB7\x77", 206, 50, 50, true},
                                                 {"\xA9\xE8\xBE\xD7", 206, 50, 60, true},
                                                 {"\xB1\xBD\xC0\xBB", 207, 30, 40, true},
                                                 {"\xB3\x73\xC0\xBB", 207, 30, 60, true},
                                                 {"\xBD\xC4\xA8\xEB", 207, 30, 35, true}}};
// The skill number is added to this base, so skill 1 tests flag 566 and skill 9 tests flag 574.
// The critical strike's flag 575 comes right after them.
constexpr int kFirstRideFlag = 565;
constexpr int kCriticalFlag = 575;
// The same amount is required of SP and of MP, each on its own.
constexpr std::uint16_t kCriticalCost = 50;
constexpr std::uint32_t kSwingPause = 3000;
constexpr std::uint32_t kSwingEffectMs = 2000;
constexpr int kRoleRideSkillsRideNoticeMs = 1000;
constexpr int kRideCursor = 29;

void RideNotice(const std::string& text) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, kRoleRideSkillsRideNoticeMs, true);
}

void ReportOwnStep(const Tcs_Role& r) {
  if (r.MoverAction == 1 && g_MsgSender) g_MsgSender->SendWalkStep(r.PosX, r.PosY, true);
}

// Both the steed's level and the own man's RideKind must agree, so without an own man in the
// manager the answer is false.
bool RidesWarSteed(const Tcs_Role& r) {
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  return r.Steed.level != 0 && own && own->RideKind == 3;
}

void ArmRideSkillCursor() {
  if (!g_Cursor) return;
  g_Cursor->SetShape(kRideCursor);
  // The callback looks g_Role up when the pick is made instead of capturing a role, so a pick with
  // no role set does nothing.
  g_Cursor->BeginTargeting([](TObject* target) {
    if (g_Role) g_Role->PickRideSkillTarget(target);
  });
}

// Low byte first: 300 (0x12C) is appended as 2C 01 00 00.
void PutLong(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
}

// Steps 2 to 5 of a mounted skill on a target: the target's checks, the walk or the request.
void RideSkillOnTarget(Tcs_Role& r, TObject* target) {
  auto* npc = dynamic_cast<Tcs_Npc*>(target);
  auto* man = dynamic_cast<Tcs_Man*>(target);
  if (!npc && !man) return;
  if (npc && !npc->IsFightable()) return PromptLine_Show(kRideNpcProtected);
  if (man && !r.CanAttackPlayer(man)) return;
  const std::int32_t x = npc ? npc->X : man->X, y = npc ? npc->Y : man->Y;
  // A target out of reach is stored with its position at this moment, and ResumePendingContact
  // later tests that stored point. Nothing about the skill is sent until then.
  if (!r.InReach(x, y)) {
    r.PendingContact.Target = target;
    r.PendingContact.X = x;
    r.PendingContact.Y = y;
    r.PendingContact.Stamp = GameClock::Now();
    r.PendingContact.Interval = 500;
    if (g_ManManager) g_ManManager->ApproachPoint(x, y);
    return;
  }
  if (g_OwnMover) g_OwnMover->SetAction(0);
  ReportOwnStep(r);
  if (npc) {
    // The NPC's position goes out before the skill request, the same order as in
    // ResumePendingContact.
    if (g_MsgSender) g_MsgSender->SendNpcAction(1, npc->Key, x, y);
    r.SendRideSkillOn(2, npc->Key);
  } else {
    r.SendRideSkillOn(1, man->CharId);
  }
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  if (own && own->WarSteed && r.SteedCommand.SteedFollowsTarget) r.SteedTarget.Target = target;
}

}  // namespace

void Tcs_Role::UseRideSkill(int code) {
  // Code 987 gives skill 7. A code ending in 0 gives 0, which CheckRideSkill rejects.
  const int n = code % 10;
  if (!CanUseRideSkill(n) || !CheckRideSkill(n)) return;
  switch (n) {
    // These three need no target and are sent with an empty block. They are also the ones
    // CanUseRideSkill still lets through while the shield is up.
    case 2:
    case 3:
    case 6:
      if (g_MsgSender) g_MsgSender->SendRideCmd(n, {});
      return;
    // Skill 9 asks for a pick with the cursor even when CurrentTarget is set, unlike 4, 5 and 8.
    case 9:
      ReportOwnStep(*this);
      ChosenRideSkill = 9;
      ArmRideSkillCursor();
      return;
    case 4:
    case 5:
    case 8:
      ReportOwnStep(*this);
      ChosenRideSkill = n;
      if (n == 4) ChosenRideSkill2 = 4;
      // The casts accept only an NPC or a player; another kind of object, or no target, leads to
      // the cursor.
      if (dynamic_cast<Tcs_Npc*>(CurrentTarget) || dynamic_cast<Tcs_Man*>(CurrentTarget)) RideSkillOn(CurrentTarget);
      else ArmRideSkillCursor();
      return;
    default:
      break;
  }
  // 1 and 7: the nearest enemies around the rider, men first.
  const std::size_t k = n == 1 ? 3 : 5;
  const GeoPoint p{PosX, PosY};
  std::array<std::uint32_t, 5> men{};
  std::uint8_t menFound = 0;
  // Skill 1 takes up to three targets and skill 7 up to five. The span passed in carries that
  // limit.
  if (g_ManManager) g_ManManager->CollectMenInRadius(p, AttackRange(), std::span(men.data(), k), menFound, true, true, true, false);
  std::array<std::uint16_t, 5> npcs{};
  std::uint8_t npcsFound = 0;
  // NPCs get only the places the men left free: skill 7 with two men found asks for at most three
  // NPCs.
  if (menFound < k && g_NpcManager)
    g_NpcManager->CollectNpcsInRadius(p, AttackRange(), true, std::span(npcs.data(), k - menFound), npcsFound);
  // With nobody in range the swing is only played locally and no skill request is sent. The pause
  // set here makes CheckRideSkill refuse the same skill for the next three seconds.
  if (menFound + npcsFound == 0) {
    if (Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr) {
      own->DrawEffectD = 1;
      own->DrawEffectDEnd = GameClock::Now() + kSwingEffectMs;
    }
    Act_RoleToPoint(static_cast<std::int32_t>(CharNo), 0, 0, 0, false, 0);
    RideSkillReadyAt[static_cast<std::size_t>(n)] = GameClock::Now() + kSwingPause;
    return;
  }
  // The block is a count byte followed by five bytes per target: kind 1 or 2, then the id. Player
  // 300 and NPC 5 give 02, 01 2C 01 00 00, 02 05 00 00 00.
  std::string block(1, static_cast<char>(menFound + npcsFound));
  for (std::uint8_t i = 0; i < menFound; ++i) {
    block.push_back(1);
    PutLong(block, men[i]);
  }
  std::vector<TNpcPlace> places;
  for (std::uint8_t i = 0; i < npcsFound; ++i) {
    block.push_back(2);
    PutLong(block, npcs[i]);
    // npcsFound is above zero only if g_NpcManager was set, so the pointer needs no test here. An
    // NPC that can't be looked up is left out of the places but stays in the block.
    if (const Tcs_Npc* npc = g_NpcManager->NpcByKey(npcs[i])) places.push_back({npcs[i], npc->X, npc->Y});
  }
  if (!g_MsgSender) return;
  if (npcsFound > 0) g_MsgSender->SendNpcAreaAction(1, places);
  g_MsgSender->SendRideCmd(n, block);
}

// The first failing gate decides the message. The returns use the comma operator: the notice is
// shown, then false is returned.
bool Tcs_Role::CanUseRideSkill(int skill) {
  if (State == kStateDead) return RideNotice(kRideDead), false;
  if (Riding != 1) {
    PromptLine_Show(Riding == 2 ? kRideCarried : kRideOnlyHorse);
    return false;
  }
  if (StatusFlag[3]) return RideNotice(kRideCharmed), false;
  if (ActionLock[1] || ActionLock[2] || ActionLock[3]) return false;
  // The scene refuses here only when it allows neither kind of target. If it allows just one,
  // PickRideSkillTarget checks the picked kind.
  if ((!Scene_CanAttackNpcs() && !Scene_CanAttackPlayers()) || MapNo == 5211 || MapNo == 5213)
    return RideNotice(std::string(SceneRuleMessages[1])), false;
  const int m = skill % 10;
  if (ShieldEnd != 0 && (m == 1 || m == 4 || m == 5 || m == 7 || m == 8 || m == 9)) {
    PromptLine_Show(kRideShield);
    return false;
  }
  return true;
}

// Expects a plain skill number from 1 to 9, not the shortcut code. MP and SP are only compared
// here, not deducted, and having exactly the cost is enough.
bool Tcs_Role::CheckRideSkill(int skill) {
  if (skill < 1 || skill > 9) return false;
  const auto n = static_cast<std::size_t>(skill);
  const RideSkill& s = kRideSkills[n];
  if (!TestFlag(kFirstRideFlag + skill)) return PromptLine_Show(kRideForgotten), false;
  if (RideSkillInUse[n] != 0) return PromptLine_Show(std::string(s.name) + kRideInUse), false;
  // The division picks the message of the skill's weapon group: skill 5 gives 4 / 3 = 1, the
  // second text.
  if (Equipment[8].ItemId == 0) return PromptLine_Show(kRideWeaponless[(n - 1) / 3]), false;
  if (ObjData_GetClass(Equipment[8].ItemId) != s.weaponClass) return RideNotice(kRideWrongWeapon + std::string(s.name)), false;
  if (Mp < s.mp) return RideNotice(kRideMp + std::string(s.name)), false;
  if (Sp < s.sp) return RideNotice(kRideSp + std::string(s.name)), false;
  // Skill 4 keeps no ready time; a non-zero AutoSkillDue holds it back instead, without a message.
  if (skill == 4 && AutoSkillDue != 0) return false;
  if (s.readyTime && RideSkillReadyAt[n] != 0) {
    // The signed difference keeps the order right when the 32-bit clock wraps: ready at 0x100 with
    // the clock at 0xFFFFFF00 gives 512, so it is still too soon.
    if (static_cast<std::int32_t>(RideSkillReadyAt[n] - GameClock::Now()) > 0) return PromptLine_Show(kRideTooSoon), false;
    // Zero means no wait is running, so an expired stamp is dropped and can't look like a future
    // one after the clock has moved on far enough.
    RideSkillReadyAt[n] = 0;
  }
  return true;
}

void Tcs_Role::RideSkillOn(TObject* target) {
  if (!target) return;
  if (RidesWarSteed(*this)) return RideNotice(kRideOnSteed);
  RideSkillOnTarget(*this, target);
}

// Called by the cursor set up in ArmRideSkillCursor. The scene's rule is tested by the kind of
// target, since CanUseRideSkill passes when either kind may be attacked.
void Tcs_Role::PickRideSkillTarget(TObject* target) {
  if (!target) return;
  if (auto* man = dynamic_cast<Tcs_Man*>(target)) {
    if (!CanAttackPlayer(man)) return;
    if (!Scene_CanAttackPlayers()) return RideNotice(kRideNoPlayers);
  } else if (dynamic_cast<Tcs_Npc*>(target) && !Scene_CanAttackNpcs()) {
    return RideNotice(kRideNoNpcs);
  }
  if (RidesWarSteed(*this)) return RideNotice(kRideOnSteed);
  RideSkillOnTarget(*this, target);
}

// This has its own gate, CanUseMove, and its own cost check, so the riding and mount weapon tests
// of the mounted skills are not made here. Targeting and walking into reach are shared with them.
void Tcs_Role::UseCriticalStrike() {
  if (!CanUseMove()) return;
  if (!TestFlag(kCriticalFlag)) return PromptLine_Show(kCriticalUnlearned);
  if (AutoSkillDue != 0) return;
  if (SkillMarks.MagicStates[5] != 0) return PromptLine_Show(kCriticalInUse);
  const bool spShort = Sp < kCriticalCost, mpShort = Mp < kCriticalCost;
  if (spShort || mpShort) return PromptLine_Show(spShort && mpShort ? kCriticalSpMp : spShort ? kCriticalSp : kCriticalMp);
  ReportOwnStep(*this);
  // The value 99 leads SendRideSkillOn to its critical strike branch instead of a mounted skill.
  ChosenRideSkill = ChosenRideSkill2 = 99;
  if (dynamic_cast<Tcs_Npc*>(CurrentTarget) || dynamic_cast<Tcs_Man*>(CurrentTarget)) RideSkillOn(CurrentTarget);
  else ArmRideSkillCursor();
}

// States holding 1 are kept and only higher values are cleared. Slot 5 is handled apart because
// dropping it must also end the charge and the critical strike.
void Tcs_Role::ResetSkillStates() {
  auto& states = SkillMarks.MagicStates;
  for (std::size_t i = 1; i <= 4; ++i)
    if (states[i] > 1) states[i] = 0;
  if (states[5] > 1) {
    states[5] = 0;
    EndCharge();
    EndCriticalStrike();
  }
}

}  // namespace qel
