#include "handlers/movement.h"

#include <cmath>

#include "common/errors.h"
#include "common/math_util.h"
#include "events/event_manager.h"
#include "events/npc_talk_form.h"
#include "gamebase/place_info.h"
#include "handlers/handler_util.h"
#include "handlers/login_answers.h"
#include "handlers/msg_rcv_ctrl.h"
#include "items/gem_count_form.h"
#include "items/item_change_form.h"
#include "items/rnd_get_item_form.h"
#include "maps/big_map.h"
#include "maps/maze_client.h"
#include "nation/country_form.h"
#include "nation/function_form.h"
#include "nation/nation_tables.h"
#include "minigames/betting_form.h"
#include "nation/prop_page.h"
#include "panels/my_status_form.h"
#include "panels/new_hand.h"
#include "trade/lucky_bar.h"
#include "net/event_camp_wait.h"
#include "net/last_reported_target.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "options/auto_work.h"
#include "pets/special_ride.h"
#include "pets/sr_main_forms.h"
#include "render/map_view.h"
#include "render/role.h"
#include "shell/scene_ctrl.h"
#include "shell/stage_ctrl.h"
#include "ui/cursor.h"
#include "ui/image.h"
#include "ui/menu_handler.h"
#include "war/war_role.h"
#include "warprep/dispatch_amy_form.h"
#include "world/gate_way_manager.h"
#include "world/ground_item.h"
#include "world/man_manager.h"
#include "world/role.h"
#include "world/suite.h"

namespace qel {

namespace {

constexpr std::uint8_t kMoverStriking = 3;
constexpr std::uint16_t kSpecialMap = 4504;
constexpr std::size_t kDazzleState = 2;
constexpr int kDazzleIcon = 1100 + kDazzleState;

// The companions of a man sharing a ride follow the walk of the man he rides with.
void MoveRideCompanions(const Tcs_Man& walker, std::int32_t x, std::int32_t y) {
  if (walker.RideShareRole != 1 || walker.RideSharePartner < 0) return;
  Tcs_Man* partner = Rcv_FindMan(static_cast<std::uint32_t>(walker.RideSharePartner));
  if (!partner) return;
  const std::uint8_t direction = walker.GetDirection();
  if (partner->Pet && !partner->Pet->IsWandering) partner->Pet->PetFollowOwner(x, y, direction);
  if (partner->Follower) partner->Follower->FollowOwner(x, y, direction);
  if (partner->General && !partner->General->IsChallenger) partner->General->FollowOwner(x, y, direction);
  if (partner->WarSteed) partner->WarSteed->FollowOwner(x, y, direction);
}

// The own character walks after the leader it follows.
void FollowLeader(const Tcs_Man& leader, std::int32_t x, std::int32_t y) {
  if (!g_Role || !g_ManManager) return;
  const TMoveHandlers::TPoint target = TMoveHandlers::FollowTarget(leader.X, leader.Y, x, y);
  // Following (a leader is kept): the own sprite's place goes first, walking or standing.
  if (g_OwnMover && g_MsgSender) {
    const TPathPoint own = g_OwnMover->GetPos();
    g_MsgSender->SendWalkStep(own.x, own.y, true);
  }
  const MapViewPoint origin = MapView_Origin();
  g_ManManager->WalkTo(target.X - origin.x, target.Y - origin.y, false);
}

void CloseIfShown(Twb_GrBasic* window) {
  if (window && window->Visible && g_MenuHandler) g_MenuHandler->ShowForm(window, false);
}

// Step 4 of a map entry: the windows of the old place close (the item-adding window is never
// made, so there is none to close).
void CloseWindowsOfOldPlace() {
  Craft_CloseOnMapEntry();
  if (g_ItemChangeForm) g_ItemChangeForm->CloseOnMapChange();
  if (g_rnd_get_itemForm && g_rnd_get_itemForm->Visible) g_rnd_get_itemForm->CloseOnMapChange();
  if (g_LuckyBar) g_LuckyBar->CloseIfShown();
  if (g_LuckyBar2) g_LuckyBar2->CloseIfShown();
  Ui_CloseMountMenus();
  // The troop dispatch window belongs to the camp it was opened in.
  if (g_DispatchAmyForm && g_DispatchAmyForm->Visible) g_DispatchAmyForm->CloseForm();
}

// A city of the own faction that is not the own militia's.
bool IsAlliedCity(int city) {
  return g_Role && city != Nation_CityOfMilitia(g_Role->MilitiaNo) && Nation_FactionHasCity(city, OwnFaction);
}

// Step 14: the city information the place needs, by sub-scene.
void RequestCityInfo(int city, int sub) {
  if (city < 1 || city > 44) return;
  auto ask = [](std::initializer_list<int> kinds) {
    for (int kind : kinds) City_RequestInfo(kind);
  };
  auto in = [city](std::initializer_list<int> cities) {
    for (int c : cities)
      if (c == city) return true;
    return false;
  };
  switch (sub) {
    case 0:
      City_RequestInfo(0);
      if (g_MsgSender) g_MsgSender->SendPropertyQuery(7, 0);
      ask({19, 6, 12, 11});
      break;
    case 1: ask({7, 8}); break;
    case 2: ask({3}); break;
    case 11: ask({1, 21}); break;
    case 12: ask({4}); break;
    case 15: ask({5}); break;
    case 22:
    case 23: ask({0}); break;
    case 48: ask({0, 19, 20}); break;
    case 51:
    case 55:
      if (in({16, 18, 20, 22, 23, 25, 28, 31})) ask({0});
      break;
    case 53:
      if (in({18, 23})) ask({0});
      break;
    case 60:
      if (in({16, 20, 22, 25, 28, 31})) ask({0});
      break;
    case 61:
    case 62:
    case 63:
      // An allied city's camp: the country window's own city asks its militia's state.
      AlliedBarracksFlag = IsAlliedCity(city) ? 1 : 0;
      if (g_CountryForm && g_CountryForm->CampCity == city && g_Role && g_Role->MilitiaPost == 0 && g_MsgSender)
        g_MsgSender->SendMilitiaCmd11(1, {});
      break;
    case 65:
    case 66:
    case 67:
    case 68:
    case 69:
      AlliedBarracksFlag = IsAlliedCity(city) ? 1 : 0;
      if (AlliedBarracksFlag && g_MsgSender) g_MsgSender->SendPropertyQuery(17, 0);
      break;
    default:
      break;
  }
}

// Sub-code 1: the own character enters a map.
void EnterMap(std::string& payload) {
  const std::uint16_t map = Msg_ReadWord(payload);
  const int city = map / 100, sub = map % 100;
  // A maze whose room file is damaged (named on its finding) is not entered: the character stays
  // on the map it is on, with its name and position, as when a map cannot be loaded.
  if (city == 49 && Maze_FileDamaged()) return;
  if (TJ_AutoWork* work = Role_AutoWork()) work->StopIfWorking();
  NewHand_SetPlaceName();
  if (g_Cursor) g_Cursor->SetShape(1);
  if (city > 255) throw RangeError("map number " + std::to_string(map));
  CloseWindowsOfOldPlace();
  const auto [x, y] = Rcv_ReadPosition(payload);
  const std::uint8_t direction = Msg_ReadByte(payload);
  if (g_Role) g_Role->EnterPlace(map, x, y, direction);
  // The windows of the old place close (the kept slots stay), and a picture pressed under the
  // mouse is let go.
  if (g_MenuHandler) {
    g_MenuHandler->CloseOrdinaryWindows();
    if (auto* picture = dynamic_cast<Twb_Image*>(g_MenuHandler->UnderMouseControl())) {
      picture->Dragging = 0;
      g_MenuHandler->DraggedIcon = nullptr;
    }
  }
  // The new character's inn event belongs to the map just loaded: a later inn does not start it.
  if (g_StageCtrl) g_StageCtrl->NewCharSceneEvent = false;
  // A new character's first map entry keeps what its start set up; later entries drop the drag,
  // the modal hold and the NPC talk of the old place.
  if (g_StageCtrl && g_StageCtrl->NewCharMapEntry) {
    g_StageCtrl->NewCharMapEntry = false;
  } else {
    if (g_MenuHandler) {
      g_MenuHandler->DraggedIcon = nullptr;
      if (g_MenuHandler->Modal) g_MenuHandler->SetModal(false, nullptr);
    }
    CloseIfShown(g_NpcTalkForm);
    if (g_EventManager) g_EventManager->PendingTalk = 0;
  }
  if (g_GateWayManager) g_GateWayManager->Armed = 1;
  if ((sub == 32 || sub == 33) && g_GroundItemManager) g_GroundItemManager->Clear();
  if (g_Role) g_Role->ActionLock = {};
  if (g_SceneCtrl) {
    g_SceneCtrl->UpdateDarkness();
    TLoginAnswers::ApplyWeatherDarkness();
  }
  // The travel is over: the world map closes and waits no more.
  if (g_BigMap) {
    g_BigMap->ViewState = TB_BigMap::kViewing;
    g_BigMap->Waiting = 0;
    if (g_BigMap->Visible) g_BigMap->Hide();
  }
  if (g_Cursor) g_Cursor->SetShape(0);
  if (g_MsgSender) g_MsgSender->SendMapReady();
  if (g_Role) g_Role->ActionLock[4] = 0;
  RequestCityInfo(city, sub);
  const bool eventArea = (x >= 1136 && x <= 1200 && y >= 864 && y <= 944) || (x >= 3151 && x <= 3198 && y >= 895 && y <= 1155);
  if (sub == 48 && city >= 1 && city <= 44 && eventArea && g_EventManager) g_EventManager->TriggerAreaAt(map, x, y);
  NewHand_OnMapEnter();
  // The dazzle does not follow the character to the new place.
  if (g_Role && g_Role->SkillMarks.MagicStates[kDazzleState]) {
    g_Role->SkillMarks.MagicStates[kDazzleState] = 0;
    if (g_MyStatusForm) g_MyStatusForm->RemoveEffectIcon(kDazzleIcon);
  }
}

}  // namespace

TMoveHandlers::TPoint TMoveHandlers::FollowTarget(std::int32_t x0, std::int32_t y0, std::int32_t x, std::int32_t y) {
  const double dx = x - x0, dy = y - y0;
  const double d = std::sqrt(dx * dx + dy * dy);
  if (d < 200) return {x0, y0};
  // A leader that moved toward smaller x is followed closer than in the other directions.
  auto back = [d](std::int32_t to, std::int32_t from, double lessDivisor) -> std::int32_t {
    if (to == from) return to;
    if (to < from) return Math_RoundEven(to + (from - to) / (d / lessDivisor));
    return Math_RoundEven(to - (to - from) / (d / 180));
  };
  return {back(x, x0, 160), back(y, y0, 180)};
}

void TMoveHandlers::RcvMove_Walk(std::string& payload) {
  const std::uint32_t number = Rcv_ReadCharNo(payload);
  const auto [x, y] = Rcv_ReadPosition(payload);
  const std::uint8_t mode = Msg_ReadByte(payload);
  if (!g_ManManager) return;
  Tcs_Man* man = Rcv_FindMan(number);
  if (man) MoveRideCompanions(*man, x, y);
  if (Rcv_IsOwn(number) || !man) return;
  if (g_Role && g_Role->FollowedMan == static_cast<std::int64_t>(number)) FollowLeader(*man, x, y);
  if (man->IsWorking) man->SetWorking(false);
  if (const CRole* m = man->Mover(); m && m->Action == kMoverStriking) man->StopMoving();
  man->WalkTo(x, y, mode);
}

void TMoveHandlers::RcvMove_Place(std::string& payload) {
  if (payload.size() < 8) throw ReadError("placement shorter than its eight bytes");
  const std::uint32_t number = Rcv_ReadCharNo(payload);
  const auto [x, y] = Rcv_ReadPosition(payload);
  if (Tcs_Man* man = Rcv_FindMan(number)) man->PutMover(x, y);
}

void TMoveHandlers::RcvMove_Step(std::string& payload) {
  const std::uint32_t number = Rcv_ReadCharNo(payload);
  const auto [x, y] = Rcv_ReadPosition(payload);
  if (Tcs_Man* man = Rcv_FindMan(number)) man->StepMover(x, y);
}

void TMoveHandlers::RcvMove(std::string& payload) {
  if (payload.empty()) return;
  switch (Msg_ReadByte(payload)) {
    case 1: RcvMove_Walk(payload); break;
    case 3: RcvMove_Place(payload); break;
    case 4: RcvMove_Step(payload); break;
    case 5: {
      const std::uint32_t number = Rcv_ReadCharNo(payload);
      if (g_ManManager) g_ManManager->HaltMan(number);
      break;
    }
    default: break;
  }
}

void TMoveHandlers::RcvEnterMap(std::string& payload) {
  // What belonged to the old map is reset before the sub-code is looked at.
  LastReportedTargetX = LastReportedTargetY = -1;
  AutoCombat_Reset();
  if (g_EventManager) g_EventManager->gateLock = 0;
  // A camp request of the event actions is answered by this entry: the events may go on.
  EventCampWait = 0;
  RestRecoveryStep = 0;
  // Entering a map leaves the dice table at once (no question even during the roll).
  if (g_BettingForm) g_BettingForm->LeaveAnswered(true);
  const int sub = Msg_ReadByte(payload);
  if (sub == 1) {
    // A low people's mood is told once a map entry (the castle page's record).
    MoodWarningArmed = 1;
    EnterMap(payload);
  } else if (sub == 2) {
    if (g_WarCtrl) g_WarCtrl->EnterWarMap(payload);
  }
  if (!g_Role) return;
  if (g_Role->MapNo == kSpecialMap) g_Role->OwnValues = {};
  g_Role->LastCombatTime = 0;
  // The men's table keeps no path-search mark, so there is none to clear.
}

void InstallMovementHandlers(Tcs_MsgRcvCtrl& dispatcher) {
  dispatcher.SetHandler(7, TMoveHandlers::RcvMove);
  dispatcher.SetHandler(14, TMoveHandlers::RcvEnterMap);
}

}  // namespace qel
