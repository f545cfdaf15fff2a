// The character side of the server's fight reports: stops, followers and attacks by character
// number.
#include <algorithm>
#include <string>

#include "common/checked.h"
#include "common/game_clock.h"
#include "gamebase/npc_tables.h"
#include "platform/paths.h"
#include "ui/short_msg_form.h"
#include "world/general_leave.h"
#include "panels/stalk_form2.h"
#include "render/map_view.h"
#include "render/role.h"
#include "world/man_manager.h"
#include "world/npc_manager.h"
#include "world/role.h"
#include "world/suite.h"

namespace qel {

namespace {

// "正在攻擊你"
constexpr std::string_view kManAttacksYou = "\xA5\xBF\xA6" "b\xA7\xF0\xC0\xBB\xA7" "A";
// The chat notice kind of a player's attack on the own character.
constexpr int kManAttackNotice = 15;

// Puts a man on a reported point.
void MoveManTo(Tcs_Man* man, std::int32_t x, std::int32_t y) {
  // Null is accepted, so callers can pass the result of ManById straight on. The mover's queue is
  // cleared before it is placed, or steps queued earlier could carry it away from the reported
  // point.
  if (!man) return;
  man->X = x;
  man->Y = y;
  man->ClearMoverQueue();
  man->PlaceMover(x, y);
}

}  // namespace

// ---- Tcs_Man ----

// ---- Tcs_ManManager ----

void Tcs_ManManager::ManAttacksMan(std::uint32_t attacker, std::uint32_t target, std::int32_t attackerX,
                                   std::int32_t attackerY, std::int32_t targetX, std::int32_t targetY) {
  Tcs_Man* a = ManById(attacker);
  Tcs_Man* t = ManById(target);
  // The 0 stands in when there is no own role; the g_Role tests below keep an attacker or target
  // numbered 0 from being taken for the own character.
  const std::uint32_t own = g_Role ? g_Role->CharNo : 0;
  // The own character is not put on the reported point, whether attacking or attacked; just the
  // opponent is moved. In a fight between two others both are moved.
  if (g_Role && attacker == own) {
    g_Role->MoverAction = 2;
    MoveManTo(t, targetX, targetY);
  } else if (g_Role && target == own) {
    MoveManTo(a, attackerX, attackerY);
    // The notice needs a known attacker with a name, since the line is built from it; the move
    // above and the attack below happen without it too.
    if (a && !a->Name.empty() && g_STalkForm2)
      g_STalkForm2->AddNoticeLine(kManAttackNotice, a->Name + std::string(kManAttacksYou), true);
  } else {
    MoveManTo(a, attackerX, attackerY);
    MoveManTo(t, targetX, targetY);
  }
  // Runs in each of the three cases, after the men have been moved, even if one of them is not in
  // the table.
  Act_RoleToRole(checked_cast<std::int32_t>(attacker), checked_cast<std::int32_t>(target), 0, true, 1);
}

void Tcs_ManManager::ManAttacksNpc(std::uint32_t attacker, std::uint16_t npcKey, std::int32_t x, std::int32_t y) {
  Tcs_Npc* npc = g_NpcManager ? g_NpcManager->NpcByKey(npcKey) : nullptr;
  // Without the NPC the whole report is dropped: the attacker is neither moved nor put into state
  // 2.
  if (!npc) return;
  npc->ClearAction();
  // A missing own role counts as a foreign attacker. The own character is left where it stands and
  // its state is not set here.
  if (!g_Role || attacker != g_Role->CharNo) {
    if (Tcs_Man* a = ManById(attacker)) {
      // The NPC branch of a foreign attacker sets the man's state itself, after placing him on the
      // reported point.
      MoveManTo(a, x, y);
      a->SetState(2);
    }
  } else if (Tcs_Man* own = GetOwnMan(); own && own->General && !own->General->Target) {
    // The own general takes up the own character's fight.
    own->General->Target = npc;
  }
  Act_RoleToNpc(checked_cast<std::int32_t>(attacker), npcKey, 0, true, 1);
}

void Tcs_ManManager::StopMan(std::uint32_t number) {
  if (Tcs_Man* m = ManById(number)) m->StopMoving();
}

void Tcs_ManManager::ShowHitOnMan(std::uint32_t number, std::int16_t damage, std::int16_t hp, std::int16_t maxHp) {
  if (Tcs_Man* m = ManById(number)) m->ShowHit(1, damage, hp, maxHp, true);
}

void Tcs_ManManager::ShowMissOnMan(std::uint32_t number) {
  if (Tcs_Man* m = ManById(number)) m->ShowMiss();
}

void Tcs_ManManager::FollowerLeaves(int slot, std::uint16_t key) {
  Tcs_Man* m = GetMan(slot);
  if (!m) return;
  // The key is compared with the general's code first. If it does not match, or there is no
  // general, the follower goes, and its own key is not compared.
  if (m->General && m->General->Code == key) {
    delete m->General;
    // The man owns both objects through raw pointers, so each is set to null after the delete;
    // tests such as m->General would otherwise pass on freed memory.
    m->General = nullptr;
  } else if (m->Follower) {
    delete m->Follower;
    m->Follower = nullptr;
  }
}

namespace {
// 可憐的< … >含著淚默默的離去
constexpr const char* kGeneralLeavesFront = "\xA5\x69\xBC\xA6\xAA\xBA<";
constexpr const char* kGeneralLeavesBack = ">\xA7\x74\xB5\xDB\xB2\x5C\xC0\x71\xC0\x71\xAA\xBA\xC2\xF7\xA5\x68";
constexpr std::uint16_t kGeneralHpFoodFirst = 29901;
constexpr std::uint16_t kGeneralHpFoodLast = 29905;
}  // namespace

void Tcs_ManManager::GeneralLeaves(int slot, std::uint16_t key) {
  Tcs_Man* m = GetMan(slot);
  // Goes on just for the own character's general, and not for a challenger. Anything else returns
  // before the role, the message or the file is touched.
  if (!m || !g_Role || m->CharId != g_Role->CharNo || !m->General || m->General->IsChallenger) return;
  // The general is not deleted here; it stays with the man, and its HP is cleared at the end.
  Tcs_Suite& general = *m->General;
  const std::string name = GenNpc_Name(key);
  g_Role->GeneralMode = 3;
  g_Role->Attr59A = 0;
  g_Role->Attr59B = 0;
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kGeneralLeavesFront + name + kGeneralLeavesBack, 0, true);

  GeneralLeaveRecord rec;
  // The record takes the HP as it is now, so it must be filled before the HP is set to 0 below.
  rec.GeneralMaxHp = GeneralLeave_Narrow(general.MaxHp, "maximum HP");
  rec.GeneralHp = GeneralLeave_Narrow(general.Hp, "HP");
  rec.HpFeedingSetting = g_GeneralWindowValues ? static_cast<std::uint32_t>(g_GeneralWindowValues->GetSettingValue(0)) : 0;
  rec.GeneralMode = general.Mode;
  // BagCount is capped at the size of the array, so a larger count cannot lead the loop past its
  // end.
  const std::size_t bagSlots = std::min<std::size_t>(g_Role->BagCount, g_Role->Bag.size());
  for (std::size_t i = 0; i < bagSlots; ++i) {
    const std::uint16_t id = g_Role->Bag[i].ItemId;
    // Both ends belong to the range, so 29901 and 29905 each count. One such item is enough to set
    // the flag, and further ones change nothing.
    if (id >= kGeneralHpFoodFirst && id <= kGeneralHpFoodLast) rec.HpFoodInBag = 1;
  }
  if (g_GeneralWindowValues) {
    // Without the window's values these two fields, like the feeding setting above, do not come
    // from the window: the setting is written as 0 and these keep the record's defaults.
    rec.WindowMaxHp = g_GeneralWindowValues->MaxHp;
    rec.WindowHp = g_GeneralWindowValues->Hp;
  }
  rec.GeneralCode = static_cast<std::uint32_t>(general.Code);
  rec.Feeding = g_Role->GeneralFeeding;
  if (g_Role->GeneralFeeding) {
    // Both times are stored together, and just while feeding is on; otherwise they keep the
    // record's defaults.
    rec.FeedingTime = g_Role->GeneralFeedingTime;
    rec.WriteTime = GameClock::Now();
  }
  // The write makes a missing Save folder, so the record is kept on a fresh install too.
  if (!File_WriteAtomic(kGeneralLeaveFile, GeneralLeave_Encode(rec))) return;
  // Reached after a successful write. If the write fails the HP stays as it was, though the
  // message has been shown and GeneralMode is already 3.
  general.Hp = 0;
}

}  // namespace qel
