// The own character's special moves (shortcut codes 601..657) and skills 91 to 93 (691..693):
// the gate and the requirements of a use, the request, and the hits a move's effect sends at its
// impact frame.
#include <array>
#include <string>

#include "common/game_clock.h"
#include "gamebase/geometry.h"
#include "gamebase/obj_data.h"
#include "gamebase/text_tables.h"
#include "net/msg_sender.h"
#include "render/role.h"
#include "ui/cursor.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "world/fresh_manager.h"
#include "world/man_manager.h"
#include "world/npc.h"
#include "world/npc_manager.h"
#include "world/role.h"
#include "world/suite.h"

namespace qel {

namespace {

// 死亡狀態無法攻擊; 您中了媚惑術,目前無法使用絕招; 此場景不能使用絕招; 護盾使用中無法攻擊
constexpr const char* kSkillDead = "\xA6\xBA\xA4`\xAA\xAC\xBA\x41\xB5L\xAAk\xA7\xF0\xC0\xBB";
constexpr const char* kSkillCharmed =
    "\xB1z\xA4\xA4\xA4\x46\xB4\x41\xB4\x62\xB3N,\xA5\xD8\xAB\x65\xB5L\xAAk\xA8\xCF\xA5\xCE\xB5\xB4\xA9\xDB";
constexpr const char* kSkillShield = "\xC5@\xAC\xDE\xA8\xCF\xA5\xCE\xA4\xA4\xB5L\xAAk\xA7\xF0\xC0\xBB";
// 等級不足!無法使用; 武器不合!無法使用; 未裝備箭枝!無法使用; Mp不足!無法使用; 體力不足!無法使用
constexpr const char* kSkillLevel = "\xB5\xA5\xAF\xC5\xA4\xA3\xA8\xAC!\xB5L\xAAk\xA8\xCF\xA5\xCE";
constexpr const char* kSkillWeapon = "\xAAZ\xBE\xB9\xA4\xA3\xA6X!\xB5L\xAAk\xA8\xCF\xA5\xCE";
constexpr const char* kSkillArrows = "\xA5\xBC\xB8\xCB\xB3\xC6\xBD\x62\xAAK!\xB5L\xAAk\xA8\xCF\xA5\xCE";
constexpr const char* kSkillMp = "Mp\xA4\xA3\xA8\xAC!\xB5L\xAAk\xA8\xCF\xA5\xCE";
constexpr const char* kSkillSp = "\xC5\xE9\xA4O\xA4\xA3\xA8\xAC!\xB5L\xAAk\xA8\xCF\xA5\xCE";
// 騎乘座騎無法使用絕招
constexpr const char* kSkillOnSteed = "\xC3M\xAD\xBC\xAEy\xC3M\xB5L\xAAk\xA8\xCF\xA5\xCE\xB5\xB4\xA9\xDB";

constexpr int kSkillNoticeMs = 1000;
constexpr std::uint32_t kSkill93Pause = 3000;
constexpr std::int32_t kSkillRadius = 200;
constexpr std::uint8_t kRoleSkillsArrowClass = 49;

void SkillNotice(const std::string& text) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, kSkillNoticeMs, true);
}

bool ScenePlayers() { return Scene_CanAttackPlayers(); }
bool SceneNpcs() { return Scene_CanAttackNpcs(); }

// The NPCs of a list of keys with their points, for the NPC list message.
std::vector<TNpcPlace> NpcPlaces(std::span<const std::uint16_t> keys) {
  // A key that no longer resolves to an NPC is left out, so the result can be shorter than the key
  // list.
  std::vector<TNpcPlace> places;
  for (std::uint16_t key : keys) {
    const Tcs_Npc* npc = g_NpcManager ? g_NpcManager->GetNpc(g_NpcManager->FindNpcByKey(key)) : nullptr;
    if (npc) places.push_back({key, npc->X, npc->Y});
  }
  return places;
}

void ReportOwnWhileWalking(const Tcs_Role& r) {
  // Sends the own position only while the mover's action is 1, so that the server has the current
  // point before the skill that follows.
  if (r.MoverAction == 1 && g_MsgSender) g_MsgSender->SendWalkStep(r.PosX, r.PosY, true);
}

}  // namespace

// ---- Special moves ----

void Tcs_Role::UseAttackSkill(int code) {
  // The code is reduced by its base of 600: 691 becomes 91 and goes to UseSkill, 601 becomes 1 and
  // goes to UseMove.
  const int n = code % 600;
  if (n >= 91 && n <= 93) UseSkill(code);
  else UseMove(code);
}

void Tcs_Role::UseLevelSkill(int code) { UseSkill(code); }

// Runs the gate first, then the move's own requirements, and sends nothing if either refuses. No
// damage is worked out here; the targets are gathered later by ApplyMoveHit, when the effect
// reaches its impact frame.
void Tcs_Role::UseMove(int code) {
  if (!CanUseMove()) return;
  const int move = code % 600;
  if (!CheckMove(move)) return;
  ReportOwnWhileWalking(*this);
  // The walk step above goes with its check flag; the skill itself reports none.
  if (g_MsgSender) g_MsgSender->SendSkill(move, TOwnStep{});
}

// The gate shared by the moves and skills 91 to 93. Each refusal tells the player why, except the
// action locks, which refuse silently. It looks only at the character's state and the map, so the
// costs and levels still have to be checked afterwards.
bool Tcs_Role::CanUseMove() {
  if (State == kStateDead) return SkillNotice(kSkillDead), false;
  if (StatusFlag[3]) return SkillNotice(kSkillCharmed), false;
  if (ActionLock[1] || ActionLock[2] || ActionLock[3]) return false;
  // It is enough that the scene allows attacks on either NPCs or players; which of them may really
  // be hit is settled when the targets are collected. Maps 5211 and 5213 refuse in any case.
  if ((!SceneNpcs() && !ScenePlayers()) || MapNo == 5211 || MapNo == 5213)
    return SkillNotice(std::string(SceneRuleMessages[1])), false;
  if (ShieldEnd != 0 && Riding == 1) {
    PromptLine_Show(kSkillShield);
    return false;
  }
  return true;
}

// Requirements are tested in the order level, weapon, arrows, Mp, Sp, and the first one missing
// gives the notice. Nothing is deducted here. The range test comes first because the move number
// is used directly as the index into Moves, with 1 as the lowest valid entry.
bool Tcs_Role::CheckMove(int move) {
  if (move < 1 || move > kMoveTableSize) return false;
  const TMoveRec& m = Moves[static_cast<std::size_t>(move)];
  if (Level < m.Level) return SkillNotice(kSkillLevel + m.Name), false;
  // With Riding at 1, any item in equipment slot 8 will do: both the weapon class and the arrows
  // go unchecked.
  const bool horseWithWeapon = Riding == 1 && Equipment[8].ItemId != 0;
  if (!horseWithWeapon) {
    // An empty weapon slot counts as class 0, so it fits only a move whose WeaponClass is 0.
    const std::uint8_t weaponClass = Equipment[8].ItemId != 0 ? ObjData_GetClass(Equipment[8].ItemId) : 0;
    if (weaponClass != m.WeaponClass) return SkillNotice(kSkillWeapon + m.Name), false;
    const bool arrows =
        Equipment[7].ItemId != 0 && ObjData_GetClass(Equipment[7].ItemId) == kRoleSkillsArrowClass;
    if (KindClass == 3 && !arrows) return SkillNotice(kSkillArrows + m.Name), false;
  }
  if (Mp < m.MpCost) return SkillNotice(kSkillMp + m.Name), false;
  if (Sp < m.SpCost) return SkillNotice(kSkillSp + m.Name), false;
  return true;
}

// Ties the hit to the effect's animation: when the effect in this slot reaches the move's impact
// frame, ApplyMoveHit runs. A negative slot, a missing effect or a move outside the table arms
// nothing. The callback looks g_Role up when it fires instead of holding this object, so it does
// nothing once the role is gone.
void Tcs_Role::ArmMoveImpact(int move, int slot) {
  Tcs_Fresh* effect = g_FreshManager && slot >= 0 ? g_FreshManager->At(slot) : nullptr;
  if (!effect || move < 1 || move > kMoveTableSize) return;
  effect->SetFrameCallback(Moves[static_cast<std::size_t>(move)].ImpactFrame, move,
                           [](std::int32_t m) { if (g_Role) g_Role->ApplyMoveHit(m); });
}

// The same arming for a move of the own general; the callback leads to ApplyGeneralMoveHit, which
// searches around the general instead of the character.
void Tcs_Role::ArmGeneralMoveImpact(int move, int slot) {
  Tcs_Fresh* effect = g_FreshManager && slot >= 0 ? g_FreshManager->At(slot) : nullptr;
  if (!effect || move < 1 || move > kMoveTableSize) return;
  effect->SetFrameCallback(Moves[static_cast<std::size_t>(move)].ImpactFrame, move,
                           [](std::int32_t m) { if (g_Role) g_Role->ApplyGeneralMoveHit(m); });
}

// Collects the targets around the position the character has at the impact frame, not the one it
// had when the move was requested. Players are taken first and NPCs fill the places left, then the
// NPC points and the hit itself are sent. The modulo lets both a plain move number and a 6xx code
// through.
void Tcs_Role::ApplyMoveHit(int code) {
  const int move = code % 600;
  if (move < 1 || move > kMoveTableSize || !g_MsgSender) return;
  const TMoveRec& m = Moves[static_cast<std::size_t>(move)];
  const GeoPoint p{PosX, PosY};
  const std::int32_t radius = GetMoveRadius(move);
  // Moves 24 and 55 search for men even where the scene forbids attacking players, pass the
  // opposite flags to the search, and leave NPCs out.
  const bool helping = move == 24 || move == 55;
  // Moves ending in 7, such as 7, 17 or 57, skip the search for men.
  const bool neverMen = move % 10 == 7;
  std::array<std::uint32_t, 255> men{};
  std::uint8_t n = 0;
  // Protection token 1 keeps men out of the search unless ContestSides[1] is set.
  if ((ScenePlayers() || helping) && !neverMen && (ContestSides[1] != 0 || !HasProtectionToken(1)) && g_ManManager) {
    // The span carries the move's target limit into the search, capped at the 255 entries of the
    // array.
    const std::size_t limit = std::min<std::size_t>(m.MaxTargets, men.size());
    g_ManManager->CollectMenInRadius(p, radius, std::span(men.data(), limit), n, !helping, true, !helping, helping);
  }
  std::array<std::uint16_t, 255> npcs{};
  std::uint8_t found = 0;
  // NPCs get only the places the men left free: with MaxTargets 8 and 3 men found, at most 5 NPCs
  // are taken. A move whose bonus and factor are both 0 does not look for NPCs.
  if (!helping && n < m.MaxTargets && (m.PowerBonus != 0 || m.PowerFactor != 0) && g_NpcManager)
    g_NpcManager->CollectNpcsInRadius(p, radius, true, std::span(npcs.data(), static_cast<std::size_t>(m.MaxTargets - n)),
                                      found);
  const std::span<const std::uint16_t> keys(npcs.data(), found);
  // The NPC points go out before the hit message that names the same keys.
  if (found > 0) g_MsgSender->SendNpcAreaAction(1, NpcPlaces(keys));
  if (n > 0 || found > 0) {
    std::array<std::int32_t, 255> numbers{};
    for (std::size_t i = 0; i < n; ++i) numbers[i] = static_cast<std::int32_t>(men[i]);
    g_MsgSender->SendAreaSkill(move, numbers, n, keys, found);
  }
  // On map 4646 the general is looked for separately, even when the searches above found nothing.
  if (MapNo == 4646 && g_ManManager) {
    std::uint16_t general = 0;
    std::uint8_t hit = 0;
    g_ManManager->FindGeneralInRadius(p, radius, general, hit);
    const Tcs_Man* own = g_ManManager->GetOwnMan();
    if (hit && own && own->General) g_MsgSender->SendSkillAt(MapNo, move, general, own->General->X, own->General->Y);
  }
}

// Hits for a move made by the own man's general. The centre is the general's point, and only NPCs
// are collected. Nothing happens unless the own man has a general.
void Tcs_Role::ApplyGeneralMoveHit(int code) {
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  if (!own || !own->General || !g_MsgSender) return;
  const int move = code % 600;
  if (move < 1 || move > kMoveTableSize) return;
  const TMoveRec& m = Moves[static_cast<std::size_t>(move)];
  const Tcs_Suite& general = *own->General;
  const GeoPoint p{general.X, general.Y};
  std::array<std::uint16_t, 255> npcs{};
  std::uint8_t found = 0;
  if (m.MaxTargets > 0 && (m.PowerBonus != 0 || m.PowerFactor != 0) && g_NpcManager)
    g_NpcManager->CollectNpcsInRadius(p, GetMoveRadius(move), true, std::span(npcs.data(), m.MaxTargets), found);
  const std::span<const std::uint16_t> keys(npcs.data(), found);
  if (found > 0) g_MsgSender->SendNpcAreaAction(2, NpcPlaces(keys));
  // Sent even when no NPC was found; the key list is then empty and found is 0.
  g_MsgSender->SendFollowerAreaSkill(general.Code, p.x, p.y, move, keys, found);
}

// ---- Skills 91 to 93 ----

void Tcs_Role::UseSkill(int code) {
  // Skills 91 and 92 strike the NPCs around the character at once, while 93 needs a single NPC:
  // the current target if it is one, otherwise a pick with the cursor.
  if (!CanUseMove()) return;
  const int skill = code % 600;
  if (!CheckSkill(skill)) return;
  ReportOwnWhileWalking(*this);
  if (skill == 91 || skill == 92) {
    std::array<std::uint16_t, 255> npcs{};
    std::uint8_t found = 0;
    // One target more for every ten levels: level 10 gives 9 / 10 + 1 = 1, level 11 gives 2 and
    // level 45 gives 5.
    const std::size_t limit = std::min<std::size_t>(static_cast<std::size_t>((Level - 1) / 10 + 1), npcs.size());
    if (g_NpcManager) g_NpcManager->CollectNpcsInRadius({PosX, PosY}, kSkillRadius, true, std::span(npcs.data(), limit), found);
    // With no NPC in the radius the skill is not sent.
    if (found == 0 || !g_MsgSender) return;
    const std::span<const std::uint16_t> keys(npcs.data(), found);
    g_MsgSender->SendNpcAreaAction(1, NpcPlaces(keys));
    // The body is one count byte followed by each key with its low byte first; key 0x1234 is
    // written as 34 12. The count fits in a byte because the limit is at most 255.
    std::string text(1, static_cast<char>(found));
    for (std::uint16_t key : keys) text += {static_cast<char>(key & 0xFF), static_cast<char>(key >> 8)};
    // Skills 91 and 92 go out as ride skills 1 and 2; SkillOnNpcAt sends 93 as 3.
    g_MsgSender->SendRideSkill(skill - 90, text);
    return;
  }
  if (auto* npc = dynamic_cast<Tcs_Npc*>(CurrentTarget)) {
    SkillOnNpc(npc);
    return;
  }
  if (!g_Cursor) return;
  g_Cursor->SetShape(29);
  g_Cursor->BeginTargeting([](TObject* target) {
    if (g_Role) g_Role->PickSkillNpc(target);
  });
}

bool Tcs_Role::CheckSkill(int skill) {
  // The pause is refused without a notice. Exactly 3000 since the last use still refuses; 3001
  // passes.
  if (skill == 93 && GameClock::Now() - Skill93Stamp <= kSkill93Pause) return false;
  if (skill < 91 || skill > 93) return false;
  if (Level <= 9) return SkillNotice(kSkillLevel), false;
  // The same figure is asked of both Mp and Sp: 10 for skill 93, 20 for 91 and 92.
  const std::uint16_t cost = skill == 93 ? 10 : 20;
  if (Mp < cost) return SkillNotice(kSkillMp), false;
  if (Sp < cost) return SkillNotice(kSkillSp), false;
  return true;
}

void Tcs_Role::SkillOnNpc(Tcs_Npc* npc) {
  if (!npc) return;
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  if (Steed.level != 0 && own && own->RideKind == 3) {
    SkillNotice(kSkillOnSteed);
    return;
  }
  SkillOnNpcAt(*npc);
}

void Tcs_Role::PickSkillNpc(TObject* target) {
  // The pick comes after UseSkill has returned, and UseSkill does not look at the steed on the
  // cursor path, so the riding check is made here as in SkillOnNpc. A target that is not an NPC is
  // ignored.
  if (!target) return;
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  if (own && own->RideKind == 3 && Steed.level != 0) {
    SkillNotice(kSkillOnSteed);
    return;
  }
  if (auto* npc = dynamic_cast<Tcs_Npc*>(target)) SkillOnNpcAt(*npc);
}

// Out of reach, the use is only noted and the character walks up. Skill93Stamp is left alone on
// that path, so the pause starts with a skill that is carried out, not with the walk.
void Tcs_Role::SkillOnNpcAt(Tcs_Npc& npc) {
  if (!InReach(npc.X, npc.Y)) {
    SetPendingRideSkill(&npc, npc.X, npc.Y);
    if (g_ManManager) g_ManManager->ApproachPoint(npc.X, npc.Y);
    return;
  }
  if (g_OwnMover) g_OwnMover->SetAction(0);
  ReportOwnWhileWalking(*this);
  Skill93Stamp = GameClock::Now();
  if (!g_MsgSender) return;
  g_MsgSender->SendNpcAction(1, npc.Key, npc.X, npc.Y);
  // The key travels as two raw bytes, low byte first, with the length given because either byte
  // may be 0.
  const char key[2] = {static_cast<char>(npc.Key & 0xFF), static_cast<char>(npc.Key >> 8 & 0xFF)};
  g_MsgSender->SendRideSkill(3, std::string_view(key, 2));
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  // A war steed told to follow the target is pointed at the same NPC.
  if (own && own->WarSteed && SteedCommand.SteedFollowsTarget) SteedTarget.Target = &npc;
}

void Tcs_Role::SetPendingRideSkill(TObject* target, std::int32_t x, std::int32_t y) {
  PendingRideSkill.Target = target;
  PendingRideSkill.X = x;
  PendingRideSkill.Y = y;
  // The stamp is taken anew with each call, so a second request replaces the first and restarts
  // its interval.
  PendingRideSkill.Stamp = GameClock::Now();
  PendingRideSkill.Interval = 500;
}

}  // namespace qel
