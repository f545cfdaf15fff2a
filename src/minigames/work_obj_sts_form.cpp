#include "minigames/work_obj_sts_form.h"

#include <memory>

#include "minigames/game_status_form.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"

namespace qel {

namespace {

constexpr char kDishDone[] = "\xB4\xF6\xB6\xEA\xBBs\xA7@\xA6\xA8\xA5\x5C ^^y";  // 湯圓製作成功 ^^y
constexpr int kDishDoneMs = 2000;
constexpr std::uint8_t kPresetRecipe[] = {1, 2, 3, 5};

bool FoodEvent_IsEventMap(std::int32_t map) { return map == 4711 || map == 4712; }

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

void FoodEvent_Enter() {
  TB_GameStatusForm::Open();
  TB_WorkObjStsForm::Open();
  // A first recipe until the server names the dish; each entry with its ingredient's picture.
  TB_GameStatusForm& panel = *g_GameStatusForm;
  panel.Recipe.clear();
  for (std::uint8_t code : kPresetRecipe) panel.Recipe.push_back({code, TB_GameStatusForm::IngredientPicture(code)});
}

void FoodEvent_Leave() {
  if (g_ShortMsgForm) g_ShortMsgForm->SetVisible(false);
  TB_GameStatusForm::Close();
  TB_WorkObjStsForm::Close();
}

void FoodEvent_MapChanged(std::int32_t oldMap, std::int32_t newMap) {
  if (FoodEvent_IsEventMap(oldMap)) FoodEvent_Leave();
  if (FoodEvent_IsEventMap(newMap)) FoodEvent_Enter();
}

}  // namespace qel
