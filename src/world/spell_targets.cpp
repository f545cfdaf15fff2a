// Where the spell being cast may go: the picked object's check before the cast, the request sent
// when the own cast effect reaches its impact, the automatic combat's repeat test and the notices
// of the own status codes.
#include <string>

#include "gamebase/obj_data.h"
#include "gamebase/text_tables.h"
#include "net/msg_sender.h"
#include "shell/scene_ctrl.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/npc.h"
#include "world/role.h"
#include "world/suite.h"
#include "world/team.h"

namespace qel {

namespace {

// 此地無法攻擊玩家
constexpr const char* kTargetNoPlayers = "\xA6\xB9\xA6" "a\xB5L\xAAk\xA7\xF0\xC0\xBB\xAA\xB1\xAE" "a";
// 此地無法攻擊
constexpr const char* kTargetNoAttack = "\xA6\xB9\xA6" "a\xB5L\xAAk\xA7\xF0\xC0\xBB";
// 無法對自己使用
constexpr const char* kTargetNotSelf = "\xB5L\xAAk\xB9\xEF\xA6\xDB\xA4v\xA8\xCF\xA5\xCE";
// 目標距離太遠!無法使用
constexpr const char* kTargetTooFar = "\xA5\xD8\xBC\xD0\xB6Z\xC2\xF7\xA4\xD3\xBB\xB7!\xB5L\xAAk\xA8\xCF\xA5\xCE";
// 該Npc不可被攻擊
constexpr const char* kTargetNpcNotFightable = "\xB8\xD3Npc\xA4\xA3\xA5i\xB3Q\xA7\xF0\xC0\xBB";
// 隊員須在同場景才能對他使用術法
constexpr const char* kTargetMemberAway =
    "\xB6\xA4\xAD\xFB\xB6\xB7\xA6" "b\xA6P\xB3\xF5\xB4\xBA\xA4~\xAF\xE0\xB9\xEF\xA5L\xA8\xCF\xA5\xCE\xB3N\xAAk";

constexpr int kTargetNoticeMs = 2000;
constexpr int kTargetFarMs = 3000;
constexpr int kTargetUntilClicked = 0;
// Maps where an NPC target takes the single cast even with the charm worn.
constexpr TMapNumber kSingleCastMaps[] = {5211, 5213};

// Without the message form the notice is dropped silently, so a refusal in CanCastOn still holds
// when nothing can be shown.
void TargetNotice(const std::string& text, int durationMs) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, durationMs, false);
}

// The own character under any of its faces: the record, its man on the map, its team portrait.
bool IsOwnTarget(const Tcs_Role& role, const TObject* target) {
  // The record is matched by address, a man or a portrait by character number, so a separate
  // object standing for the own character also counts. A null target matches nothing and gives
  // false.
  if (target == &role) return true;
  if (const auto* man = dynamic_cast<const Tcs_Man*>(target)) return man->CharId == role.CharNo;
  if (const auto* member = dynamic_cast<const Tse_TeamMember*>(target))
    return static_cast<std::uint32_t>(member->Number) == role.CharNo;
  return false;
}

}  // namespace

// Runs from the broadest rule to the narrowest: the map's attack rules, the caster, then the kind
// of target, with reach tested last. A "too far" notice therefore means that the target passed the
// other tests. It may also change SpellTargetMan when a portrait was picked.
bool Tcs_Role::CanCastOn(TObject* target) {
  const TSpellRec* s = Spell(SpellNo);
  if (!s || !target) return false;
  const bool hostile = IsHostileSpell(SpellNo);
  auto* man = dynamic_cast<Tcs_Man*>(target);
  auto* npc = dynamic_cast<Tcs_Npc*>(target);
  const auto* member = dynamic_cast<const Tse_TeamMember*>(target);
  const bool own = IsOwnTarget(*this, target);

  // The caster and portraits count as players here. A hostile spell picked on oneself on such a
  // map gets the map's notice, not the one about oneself.
  if ((own || man || member) && hostile && g_SceneCtrl && !g_SceneCtrl->CanAttackPlayers()) {
    TargetNotice(kTargetNoPlayers, kTargetNoticeMs);
    return false;
  }
  if (npc && hostile && g_SceneCtrl && !g_SceneCtrl->CanAttackNpcs()) {
    TargetNotice(kTargetNoAttack, kTargetNoticeMs);
    return false;
  }
  // Must come before the branch for men, since the own man on the map would otherwise be judged as
  // another player. Reach is not tested for the caster.
  if (own) {
    if (s->TargetKind == 2) return true;
    TargetNotice(s->Name + kTargetNotSelf, kTargetFarMs);
    return false;
  }
  // Another player: the spell-target rule, the PK or help rules, then the reach.
  const auto playerPasses = [&](Tcs_Man& m, int farNoticeMs) {
    // Shared by men and portraits, which differ only in how long the distance notice stays. A
    // hostile spell needs CanAttackPlayer, the other kinds need MayAssist. These refusals add no
    // notice here.
    if (!CanSpellTarget(&m)) return false;
    if (hostile ? !CanAttackPlayer(&m) : !MayAssist(&m, true)) return false;
    if (InSpellRange(m.X, m.Y)) return true;
    TargetNotice(kTargetTooFar + s->Name, farNoticeMs);
    return false;
  };
  if (man) return playerPasses(*man, kTargetFarMs);
  if (npc) {
    // Asked whatever the spell's kind, so a helpful spell on an NPC that cannot be fought is
    // refused with the same line.
    if (!npc->IsFightable()) {
      PromptLine_Show(kTargetNpcNotFightable);
      return false;
    }
    if (!CanSpellTarget(npc)) return false;
    if (InSpellRange(npc->X, npc->Y)) return true;
    TargetNotice(kTargetTooFar + s->Name, kTargetUntilClicked);
    return false;
  }
  if (member) {
    // A portrait has no map position to measure from, so the member's man is looked up by number.
    // None found means the member is not on this map.
    Tcs_Man* found = g_ManManager ? g_ManManager->ManById(static_cast<std::uint32_t>(member->Number)) : nullptr;
    if (!found) {
      TargetNotice(kTargetMemberAway, kTargetNoticeMs);
      return false;
    }
    // The portrait is swapped for the man because SendCastOnTarget has no branch for a team member
    // and would send nothing for one.
    SpellTargetMan = found;
    return playerPasses(*found, kTargetUntilClicked);
  }
  return true;  // a follower
}

// Target, spell and position are read when this runs, not when the cast began, so a target that
// moved is hit where it stands now. With the charm worn, CastAreaSpell is centred on that spot
// instead. A missing spell, target or sender ends it silently.
void Tcs_Role::SendCastOnTarget() {
  const TSpellRec* s = Spell(SpellNo);
  TObject* target = SpellTargetMan;
  if (!s || !target || !g_MsgSender) return;
  const bool charm = HasSpellCharm(SpellNo);
  if (IsOwnTarget(*this, target)) {
    // Tested again at the impact; for the other target kinds nothing is sent for the caster.
    if (s->TargetKind != 2) return;
    if (charm) return CastAreaSpell(SpellNo, PosX, PosY);
    return g_MsgSender->SendSpellOnPlayer(CharNo, PosX, PosY, SpellNo);
  }
  if (const auto* man = dynamic_cast<const Tcs_Man*>(target)) {
    if (charm) return CastAreaSpell(SpellNo, man->X, man->Y);
    return g_MsgSender->SendSpellOnPlayer(man->CharId, man->X, man->Y, SpellNo);
  }
  if (const auto* npc = dynamic_cast<const Tcs_Npc*>(target)) {
    // The exception covers NPCs alone: on map 5211 a charmed spell on a player still becomes an
    // area cast, while one on an NPC goes on to the single-target requests below.
    const bool singleCastMap = MapNo == kSingleCastMaps[0] || MapNo == kSingleCastMaps[1];
    if (charm && !singleCastMap) return CastAreaSpell(SpellNo, npc->X, npc->Y);
    // A single cast on an NPC takes two messages, the action first and then the spell, both with
    // the same key and position.
    g_MsgSender->SendNpcAction(1, npc->Key, npc->X, npc->Y);
    return g_MsgSender->SendSpellOnNpc(npc->Key, npc->X, npc->Y, SpellNo);
  }
  if (const auto* suite = dynamic_cast<const Tcs_Suite*>(target))
    g_MsgSender->SendSpellOnFollower(suite->Code, suite->X, suite->Y, SpellNo);
}

// Testing also stores the key, so asking twice changes the answer: with 7 stored, a first call
// with 9 gives false and a second call with 9 gives true.
bool Tcs_Role::IsSameHuntKey(std::int32_t key) {
  if (key == AutoHuntKey) return true;
  AutoHuntKey = key;
  return false;
}

void Tcs_Role::ShowStatusNotice(int code) {
  const auto line = [](std::size_t k) { return std::string(StatusEndMessages[k]); };
  std::string text;
  switch (code) {
    case 25:
    case 26:
      // The code doubles as the spell's number: code 25 reads Spells[25], whose item id is 30525,
      // and the item table supplies the name after the text.
      text = line(0) + ObjData_GetName(Spells[static_cast<std::size_t>(code)].ItemId);
      break;
    case 27: text = line(1); break;
    case 28: text = line(2); break;
    case 29: text = line(3) + "!"; break;
    case 30:
    case 41: text = line(3) + "!!"; break;
    case 31: text = line(4) + "!"; break;
    case 32:
    case 42: text = line(4) + "!!"; break;
    case 33: text = line(5) + "!"; break;
    case 34:
    case 43: text = line(5) + "!!"; break;
    case 35: text = line(6); break;
    case 36: text = line(7); break;
    default: return;
  }
  PromptLine_Show(text);
}

}  // namespace qel
