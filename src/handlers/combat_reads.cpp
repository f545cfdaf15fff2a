/*
 * Resolves the keys and numbers carried by fight messages into live map objects through the NPC
 * and man managers, giving null or false on a miss. Target look-ups ask Rcv_IsOwn first, since the
 * own character is g_Role and others are Tcs_Man, with differently named coordinates. The two map
 * functions do nothing unless the world map exists and is visible.
 */
#include "handlers/combat_reads.h"

#include "common/errors.h"
#include "handlers/handler_util.h"
#include "maps/big_map.h"
#include "net/msg_fields.h"
#include "panels/stalk_form2.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "world/man_manager.h"
#include "world/npc_manager.h"
#include "world/role.h"

namespace qel {

namespace {

// "正在攻擊你"
constexpr std::string_view kIsAttackingYou = "\xA5\xBF\xA6" "b\xA7\xF0\xC0\xBB\xA7" "A";
// "被攻擊<神行符>效果結束"
constexpr std::string_view kCharmEnds = "\xB3Q\xA7\xF0\xC0\xBB<\xAF\xAB\xA6\xE6\xB2\xC5>\xAE\xC4\xAAG\xB5\xB2\xA7\xF4";

}  // namespace

Tcs_Npc* Combat_Npc(std::uint32_t key) { return g_NpcManager ? g_NpcManager->NpcByKey(key) : nullptr; }

Tcs_Man* Combat_GeneralOwner(std::uint16_t followerKey) {
  return g_ManManager ? g_ManManager->GetMan(g_ManManager->FindManBySuiteKey(followerKey)) : nullptr;
}

Tcs_Suite* Combat_General(std::uint16_t followerKey) {
  Tcs_Man* owner = Combat_GeneralOwner(followerKey);
  return owner ? owner->General : nullptr;
}

Tcs_Suite* Combat_GeneralOf(std::uint32_t owner) {
  Tcs_Man* m = Rcv_FindMan(owner);
  return m ? m->General : nullptr;
}

TObject* Combat_Target(std::uint32_t number) {
  if (Rcv_IsOwn(number)) return g_Role;
  return Rcv_FindMan(number);
}

// On false x and y are left untouched, so test the result before using them.
bool Combat_TargetPos(std::uint32_t number, std::int32_t& x, std::int32_t& y) {
  if (Rcv_IsOwn(number)) {
    x = g_Role->PosX;
    y = g_Role->PosY;
    return true;
  }
  if (const Tcs_Man* m = Rcv_FindMan(number)) {
    x = m->X;
    y = m->Y;
    return true;
  }
  return false;
}

void Combat_NoticeAttack(const std::string& name, int kind) {
  if (!name.empty() && g_STalkForm2) g_STalkForm2->AddNoticeLine(kind, name + std::string(kIsAttackingYou), true);
}

void Combat_TravelCharmCheck() {
  TB_BigMap* map = g_BigMap;
  // Only while a place is being picked or the travel runs, and no answer is awaited.
  if (!map || !map->Visible || map->Waiting ||
      (map->ViewState != TB_BigMap::kPicking && map->ViewState != TB_BigMap::kTravelling))
    return;
  map->Hide();
  PromptLine_Show(kCharmEnds, 0);
}

// Tests PickMode where Combat_TravelCharmCheck tests ViewState, and ignores Waiting, so a map
// still awaiting an answer is closed too. No prompt is shown.
void Combat_HideTravelMap() {
  TB_BigMap* map = g_BigMap;
  if (!map || !map->Visible) return;
  if (map->PickMode != TB_BigMap::kPickTravel && map->PickMode != TB_BigMap::kPickFlight) return;
  map->CloseSubForms();
  map->Hide();
}

}  // namespace qel
