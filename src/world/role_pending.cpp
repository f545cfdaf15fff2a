// Pending actions: the attack range by weapon, the reach test and the resumption of a hand attack
// when the own walk toward its target ends.
#include "net/msg_sender.h"
#include "gamebase/movement_rules.h"
#include "gamebase/obj_data.h"
#include "render/map_view.h"
#include "render/role.h"
#include "ui/menu_handler.h"
#include "world/man.h"
#include "world/npc.h"
#include "world/role.h"
#include "world/suite.h"

namespace qel {

// Works out how far the own character can strike and finishes actions that waited for a walk to
// bring it close enough. The distance comes from the item in equipment slot 8, or from KindClass
// when that slot is empty, and feeds both range tests. The Resume methods read one pending record
// each, leave it in place while a usable target is out of range, and otherwise clear it and send
// the requests. Pending contacts end in SendRideSkillOn, which picks the message by
// ChosenRideSkill.
std::int32_t Tcs_Role::AttackRange() const {
  const std::uint16_t weapon = Equipment[8].ItemId;
  if (weapon == 0) {
    switch (KindClass) {
      case 1: return 85;
      case 2: case 3: case 4: case 6: return 80;
      case 5: return 95;
      default: return 50;
    }
  }
  const int c = ObjData_GetClass(weapon);
  switch (c) {
    case 0: return 50;
    case 1: case 14: return 90;
    case 2: case 4: case 5: case 6: case 7: case 8: case 11: case 16: case 17: return 80;
    case 3: return 105;
    case 9: return 500;
    case 10: return 120;
    case 12: case 15: case 18: return 250;
    case 13: return 100;
    default: break;
  }
  // Classes 205 to 209 are split further by item id: 31920 gives 130, 31925 gives 140, 31907 gives
  // 150 and other ids give 120. A class that neither the switch nor this span covers falls back to
  // 50.
  if (c < 205 || c > 209) return 50;
  if (weapon == 31903 || weapon == 31904 || (weapon >= 31918 && weapon <= 31923)) return 130;
  if (weapon == 31905 || weapon == 31906 || (weapon >= 31924 && weapon <= 31929)) return 140;
  if (weapon == 31907) return 150;
  return 120;
}

// The edge of the range counts as in reach: with range 80, an offset of 48 and 64 gives 6400
// against 6400 and passes. Geo_LineSamples can still refuse the point afterwards. The squares are
// taken in 64 bits so that large offsets do not overflow.
bool Tcs_Role::InReach(std::int32_t x, std::int32_t y) const {
  const std::int64_t dx = std::int64_t{x} - PosX, dy = std::int64_t{y} - PosY;
  const std::int64_t r = AttackRange();
  if (r * r < dx * dx + dy * dy) return false;
  return !Geo_LineSamples({PosX, PosY}, {x, y});
}

void Tcs_Role::ResumePendingAttack() {
  TObject* target = PendingAttack.Target;
  // The test uses the position stored in the record, not where the target stands now.
  if (!target || !InReach(PendingAttack.X, PendingAttack.Y)) return;
  PendingAttack.Target = nullptr;
  // The own mover turns, strikes (looping) and reports its position, as every own attack does.
  const auto own = static_cast<std::int32_t>(CharNo);
  if (auto* man = dynamic_cast<Tcs_Man*>(target)) {
    Act_RoleToRole(own, static_cast<std::int32_t>(man->CharId), 0, true, 1);
    if (g_MsgSender) g_MsgSender->SendAttackPlayer(man->CharId);
  } else if (auto* npc = dynamic_cast<Tcs_Npc*>(target)) {
    Act_RoleToNpc(own, static_cast<std::int32_t>(npc->Key), 0, true, 1);
    if (g_MsgSender) {
      g_MsgSender->SendNpcAction(1, npc->Key, npc->X, npc->Y);
      g_MsgSender->SendAttackNpc(npc->Key, Direction);
    }
    PendingAttack.Key = static_cast<std::int16_t>(npc->Key);
    CurrentTarget = npc;
  }
}

// Unlike InReach, this excludes the exact edge and does not sample the line between the points.
bool Tcs_Role::InWeaponRange(std::int32_t x, std::int32_t y) const {
  const std::int64_t dx = std::int64_t{x} - PosX, dy = std::int64_t{y} - PosY;
  const std::int64_t r = AttackRange();
  return dx * dx + dy * dy < r * r;
}

void Tcs_Role::ResumePendingTarget() {
  TObject* target = PendingTarget.Target;
  if (!target) return;
  auto* npc = dynamic_cast<Tcs_Npc*>(target);
  if (!npc) {
    PendingTarget.Target = nullptr;
    return;
  }
  // The NPC's present position is tested here, and the record stays pending until a later call
  // finds it in range.
  if (!InWeaponRange(npc->X, npc->Y)) return;
  if (g_OwnMover) g_OwnMover->Frame = 0;
  // While this lock is set, CanUseRideSkill refuses the mounted skills.
  ActionLock[1] = 1;
  if (g_MsgSender) {
    g_MsgSender->SendNpcAction(1, npc->Key, npc->X, npc->Y);
    g_MsgSender->SendTargetNpc(npc->Key, npc->X, npc->Y);
  }
  PendingAttack.Key = static_cast<std::int16_t>(npc->Key);
  PendingTarget.Target = nullptr;
}

void Tcs_Role::ResumePendingRideSkill() {
  TObject* target = PendingRideSkill.Target;
  if (!target || !InReach(PendingRideSkill.X, PendingRideSkill.Y)) return;
  PendingRideSkill.Target = nullptr;
  auto* npc = dynamic_cast<Tcs_Npc*>(target);
  if (!npc || !g_MsgSender) return;
  g_MsgSender->SendNpcAction(1, npc->Key, npc->X, npc->Y);
  const std::uint32_t key = npc->Key;
  // The key goes out low byte first: 4660 (0x1234) becomes 34 12 00 00.
  const char bytes[4] = {static_cast<char>(key & 0xFF), static_cast<char>(key >> 8 & 0xFF),
                         static_cast<char>(key >> 16 & 0xFF), static_cast<char>(key >> 24 & 0xFF)};
  g_MsgSender->SendRideSkill(3, std::string_view(bytes, 4));
}

// RideSkillOnTarget fills this record when its target is too far away. The skill sent is the one
// in ChosenRideSkill on arrival, so a choice made during the walk replaces the earlier one.
void Tcs_Role::ResumePendingContact() {
  TObject* target = PendingContact.Target;
  if (!target || !InReach(PendingContact.X, PendingContact.Y)) return;
  PendingContact.Target = nullptr;
  if (auto* npc = dynamic_cast<Tcs_Npc*>(target)) {
    if (g_MsgSender) g_MsgSender->SendNpcAction(1, npc->Key, npc->X, npc->Y);
    SendRideSkillOn(2, npc->Key);
  } else if (auto* man = dynamic_cast<Tcs_Man*>(target)) {
    SendRideSkillOn(1, man->CharId);
  }
}

// The kind is 1 for a player, with CharId as id, and 2 for an NPC, with its Key. Skills 5, 8 and 9
// send both at once, while 4 and 99 keep them in the AutoSkill fields and send a request without
// the target.
void Tcs_Role::SendRideSkillOn(int kind, std::int64_t id) {
  switch (ChosenRideSkill) {
    case 4:
      AutoSkillKind = static_cast<std::uint8_t>(kind);
      AutoSkillTarget = static_cast<std::int32_t>(id);
      if (g_MsgSender) g_MsgSender->SendRideCmd(4, std::string_view("\x01", 1));
      break;
    case 5: case 8: case 9:
      if (g_MsgSender) g_MsgSender->SendRideValue(ChosenRideSkill, kind, id);
      break;
    case 99:
      ++SkillComboLeft;
      // This copy of the counter is what makes UseCriticalStrike refuse a second use.
      SkillMarks.MagicStates[5] = SkillComboLeft;
      AutoSkillKind = static_cast<std::uint8_t>(kind);
      AutoSkillTarget = static_cast<std::int32_t>(id);
      if (g_MsgSender) g_MsgSender->SendRoleSpecial5(1, 0, 0);
      break;
    default:
      break;
  }
}

void Tcs_Role::FinishClickOnArrival() {
  // This is the menu handler's own record, not the role's PendingContact. Without a handler both
  // casts yield null and nothing happens.
  TObject* pending = g_MenuHandler ? g_MenuHandler->PendingContact : nullptr;
  if (auto* npc = dynamic_cast<Tcs_Npc*>(pending)) npc->OpenTalk();
  else if (auto* suite = dynamic_cast<Tcs_Suite*>(pending)) suite->ReportLoiterer();
}

}  // namespace qel
