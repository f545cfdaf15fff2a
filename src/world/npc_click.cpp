// A left click on an NPC: with an attack cursor the own character attacks it; with any other
// cursor it walks up to the NPC and its talk opens (at once when near, on arrival otherwise).
#include "events/event_rows.h"
#include "gamebase/geometry.h"
#include "render/role.h"
#include "render/role_arrays.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/npc.h"
#include "world/role.h"
#include "world/staff_numbers.h"
#include "world/suite.h"

namespace qel {

namespace {

// How near the own character must stand to talk, and the event-table category of NPCs that do
// not talk.
constexpr std::int32_t kTalkReach = 60;
constexpr std::int32_t kSilentCategory = 4;
constexpr int kTalkWindowSlot = 32;
// 無法開啟視窗  請先結束其他視窗 (a window is open: close the others first)
constexpr const char* kWindowsOpen =
    "\xB5\x4C\xAA\x6B\xB6\x7D\xB1\xD2\xB5\xF8\xB5\xA1  \xBD\xD0\xA5\xFD\xB5\xB2\xA7\xF4\xA8\xE4\xA5\x4C\xB5\xF8\xB5\xA1";

}  // namespace

// The NPC becomes the pending contact only when the own character sets out for it (the end of the
// walk opens the talk); a refused or finished click leaves nothing waiting.
void Tcs_Npc::OnLeftPress() { DoLeftClick(); }

void Tcs_Role::EndFollowing() {
  if (FollowedMan == -1) return;
  FollowedMan = -1;
  if (!g_OwnMover) return;
  g_OwnMover->SetSpeed(Speed);
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  if (CRole* follower = own && own->Follower ? own->Follower->Mover() : nullptr) follower->SetSpeed(g_OwnMover->Speed);
}

void Tcs_Npc::DoLeftClick() {
  Tcs_Role* role = g_Role;
  if (!role || role->RideShareRole == 2) return;
  role->EndFollowing();
  if ((g_ManOwn && g_ManOwn->ActivityMode != 0) || !role->CanAct()) return;
  role->ClearTarget();
  if (!role->CanMove()) return;
  const int cursor = g_Cursor ? g_Cursor->Shape : 0;
  if (cursor == 2 || cursor == 99) {
    // An attack never leaves an earlier talk waiting for the end of its walk.
    if (g_MenuHandler && g_MenuHandler->PendingContact == this) g_MenuHandler->PendingContact = nullptr;
    const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
    // Riding the war steed it attacks under its rider; an unridden steed is sent against the NPC.
    if (cursor == 2 || (own && own->RideKind == 3)) role->AttackClick();
    else role->SendSteedAgainst(this);
    return;
  }
  if (Evt_RowField(static_cast<std::int32_t>(Key), 15) == kSilentCategory) return;
  const GeoPoint npc{X, Y}, own{role->PosX, role->PosY};
  if (Geo_InRadius(own, npc, kTalkReach)) {
    role->StopAndReport();
    if (g_ManManager) g_ManManager->ClearWalkPath();
    OpenTalk();
    return;
  }
  const std::int64_t d2 = Geo_SquaredDistance(own, npc);
  const GeoPoint to = Geo_PointToward(own, npc, d2 == std::int64_t{kTalkReach} * kTalkReach ? 50 : kTalkReach);
  std::int32_t stack = 0;
  if (!g_OwnMover || g_OwnMover->TestPath({to.x, to.y}, stack) < 2) {
    OpenTalk();
    return;
  }
  if (g_ManManager) g_ManManager->ApproachPoint(to.x, to.y);
  if (g_MenuHandler) g_MenuHandler->PendingContact = this;
}

void Tcs_Npc::OpenTalk() {
  if (!Ui_CanOpenWindow(kTalkWindowSlot)) {
    PromptLine_Show(kWindowsOpen, 0);
  } else if (const Tcs_Role* role = g_Role; role && !IsStaffId(role->CharNo) && TalkEvent >= 0 && g_NpcTalkHooks.start &&
                                             !(g_NpcTalkHooks.busy && g_NpcTalkHooks.busy())) {
    g_NpcTalkHooks.start(TalkEvent, Key);
  }
  if (g_MenuHandler && g_MenuHandler->PendingContact == this) g_MenuHandler->PendingContact = nullptr;
}

}  // namespace qel
