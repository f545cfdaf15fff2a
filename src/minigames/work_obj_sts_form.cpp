#include "minigames/work_obj_sts_form.h"

#include <memory>

#include "minigames/crux.h"
#include "minigames/game_status_form.h"
#include "net/msg_sender.h"
#include "render/map_view.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "world/role.h"

namespace qel {

namespace {

constexpr char kDishDone[] = "\xB4\xF6\xB6\xEA\xBBs\xA7@\xA6\xA8\xA5\x5C ^^y";  // 湯圓製作成功 ^^y
constexpr int kDishDoneMs = 2000;
constexpr char kDishSpoiled[] = "\xB4\xF6\xB6\xEA\xBBs\xA7@\xA5\xA2\xB1\xD1 /.\\";  // 湯圓製作失敗 /.\ (the backslash ends it)
constexpr std::uint8_t kPresetRecipe[] = {1, 2, 3, 5};

bool FoodEvent_IsEventMap(std::int32_t map) { return map == 4711 || map == 4712; }

// The pots' hit areas inside the pot area in map pixels, in pot order, for each event map.
constexpr std::array<Twb_Rect, TB_WorkObjStsForm::kPots> kPotAreas4711 = {
    {{400, 100, 520, 190}, {440, 225, 550, 315}, {255, 270, 360, 360}, {155, 340, 254, 430}}};
constexpr std::array<Twb_Rect, TB_WorkObjStsForm::kPots> kPotAreas4712 = {
    {{78, 156, 165, 245}, {15, 300, 105, 390}, {300, 265, 390, 355}, {415, 330, 500, 420}}};

std::unique_ptr<TB_WorkObjStsForm>& WorkFormOwner() {
  static std::unique_ptr<TB_WorkObjStsForm> form;
  return form;
}

}  // namespace

void TB_WorkObjStsForm::Open() {
  Close();
  auto& owner = WorkFormOwner();
  owner = std::make_unique<TB_WorkObjStsForm>();
  g_WorkObjStsForm = owner.get();
  owner->SetVisible(true);
  if (g_MenuHandler) g_MenuHandler->AddForm(owner.get());
  owner->Reset();
}

void TB_WorkObjStsForm::Close() {
  auto& owner = WorkFormOwner();
  if (!owner) return;
  if (g_MenuHandler) g_MenuHandler->RemoveForm(owner.get());
  g_WorkObjStsForm = nullptr;
  owner.reset();
}

void TB_WorkObjStsForm::Reset() {
  SuccessCount = 0;
  PotNumbers = {};
  Available = {};
  SelectedPot = kNoPot;
  WaitingForPot = 0;
}

void TB_WorkObjStsForm::ClearIngredients() { Available = {}; }

void TB_WorkObjStsForm::SetIngredientAvailable(std::uint8_t code) {
  if (code >= 1 && code <= kIngredients) Available[code - 1u] = 1;
}

void TB_WorkObjStsForm::SetPotNumber(std::uint16_t number) {
  if (SelectedPot >= kPots || WaitingForPot != 1) return;
  PotNumbers[SelectedPot] = number;
  WaitingForPot = 0;
}

void TB_WorkObjStsForm::CountSuccess() {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kDishDone, kDishDoneMs, true);
  if (SuccessCount < 0xFFFF) ++SuccessCount;
  if (g_GameStatusForm) g_GameStatusForm->SetSuccessCount(SuccessCount);
}

Twb_Point TB_WorkObjStsForm::CrossPoint(std::int32_t map) {
  // The serving spot (spot 10) of each map, and the cross beside it.
  const Twb_Point spot = map == 4712 ? Twb_Point{265, 360} : Twb_Point{405, 390};
  const MapViewPoint o = MapView_Origin();
  return {spot.x + 40 - o.x, spot.y + (map == 4712 ? 25 : 22) - o.y};
}

void TB_WorkObjStsForm::SetState(std::uint8_t state) {
  if (State == 4 && state == 3 && g_Crux) g_Crux->SetShown(false);
  State = state;
}

void TB_WorkObjStsForm::ServeClick() {
  if (!g_Crux) return;
  TB_Crux& cross = *g_Crux;
  if (State == 3) {
    SetState(4);
    cross.SetShown(true);
    cross.Vertical.SetMoving(false);
    return;
  }
  if (!cross.Visible) return;
  if (cross.Horizontal.Moving) {
    cross.Horizontal.SetMoving(false);
    cross.Vertical.SetMoving(true);
    return;
  }
  if (!cross.Vertical.Moving) return;
  cross.Vertical.SetMoving(false);
  SetState(1);
  // The dish's report goes once: the carried pot is spent with it.
  if (CarriedPot != 0 && g_MsgSender) {
    if (cross.Hit()) {
      g_MsgSender->SendWorkObjResult4(CarriedPot);
    } else {
      if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kDishSpoiled, kDishDoneMs, true);
      WaitingForPot = 1;
      g_MsgSender->SendWorkObjResult5(CarriedPot);
    }
  }
  CarriedPot = 0;
  if (g_ShortMsgForm) g_ShortMsgForm->OnClose = [] {
    if (g_Crux) g_Crux->SetShown(false);
  };
}

void TB_WorkObjStsForm::Update(Twb_MenuHandler& handler) {
  Twb_Form::Update(handler);
  if (g_Crux && g_Crux->Visible && g_Role) {
    const Twb_Point p = CrossPoint(g_Role->MapNo);
    g_Crux->MoveTo(p.x, p.y);
  }
}

void TB_WorkObjStsForm::HoverWorkObj(int kind) {
  if (!g_GameStatusForm) return;
  std::int8_t pot = -1;
  if ((kind == 47 || kind == 57) && g_MenuHandler) {
    const MapViewPoint o = MapView_Origin();
    const int x = g_MenuHandler->MouseX + o.x, y = g_MenuHandler->MouseY + o.y;
    const auto& areas = kind == 47 ? kPotAreas4711 : kPotAreas4712;
    for (std::size_t i = 0; i < areas.size() && pot < 0; ++i)
      if (areas[i].Contains(x, y)) pot = static_cast<std::int8_t>(i);
  }
  g_GameStatusForm->HoveredPot = pot;
}

void FoodEvent_Enter() {
  TB_GameStatusForm::Open();
  TB_WorkObjStsForm::Open();
  const Twb_Point cross = TB_WorkObjStsForm::CrossPoint(g_Role ? g_Role->MapNo : 4711);
  TB_Crux::Open(cross.x, cross.y);
  // A first recipe until the server names the dish; each entry with its ingredient's picture.
  TB_GameStatusForm& panel = *g_GameStatusForm;
  panel.Recipe.clear();
  for (std::uint8_t code : kPresetRecipe) panel.Recipe.push_back({code, TB_GameStatusForm::IngredientPicture(code)});
}

void FoodEvent_Leave() {
  if (g_ShortMsgForm) g_ShortMsgForm->SetVisible(false);
  TB_GameStatusForm::Close();
  TB_WorkObjStsForm::Close();
  TB_Crux::Close();
}

void FoodEvent_MapChanged(std::int32_t oldMap, std::int32_t newMap) {
  if (FoodEvent_IsEventMap(oldMap)) FoodEvent_Leave();
  if (FoodEvent_IsEventMap(newMap)) FoodEvent_Enter();
}

}  // namespace qel
