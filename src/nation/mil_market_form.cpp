/*
 * Lets the player pick one of three monthly plans for the budget kind set beforehand. SetKind
 * loads the captions, ShowPlans reads the server's answer, preselects a plan and shows the window,
 * a click on a box goes through SelectPlan, and OK sends the kind and plan. SetKind has to come
 * before ShowPlans, because the kind decides which pair of the answer is read. Update hides the
 * window as soon as the own character leaves the administration scenes.
 */
#include "nation/mil_market_form.h"

#include <algorithm>
#include <memory>
#include <string>

#include "net/msg_sender.h"
#include "trade/trade_button.h"
#include "ui/anim_button.h"
#include "ui/checkbox.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {
namespace mil_market {
namespace {

// 《商情維護》, 《設施經費》, 《訓練經費》
constexpr const char* kTitles[Ti_MilMarketForm::kKinds] = {"\xA1m\xB0\xD3\xB1\xA1\xBA\xFB\xC5\x40\xA1n",
                                                           "\xA1m\xB3\x5D\xACI\xB8g\xB6O\xA1n",
                                                           "\xA1m\xB0V\xBDm\xB8g\xB6O\xA1n"};
// Indexed by kind - 1 and plan - 1, while kinds and plans count from 1 everywhere else.
constexpr const char* kPlanCaptions[Ti_MilMarketForm::kKinds][Ti_MilMarketForm::kPlans] = {
    {
        "\xA4\xA3\xB4\xA3\xA8\xD1\xBA\xFB\xC5\x40\xAA\xF7\xA1G\xB0\xD3\xB1\xA1\xA8" "C\xA4\xD1\xB4\xEE" "3",  // 不提供維護金：商情每天減3
        "\xA8" "C\xA4\xEB" "2 \xB8U\xA1G\xB0\xD3\xB1\xA1\xA8" "C\xA4\xD1\xB4\xEE" "2",  // 每月2 萬：商情每天減2
        "\xA8" "C\xA4\xEB" "5 \xB8U\xA1G\xB0\xD3\xB1\xA1\xA8" "C\xA4\xD1\xB4\xEE" "1",  // 每月5 萬：商情每天減1
    },
    {
        // 不增加資金：設施達成率每日提昇0
        "\xA4\xA3\xBCW\xA5\x5B\xB8\xEA\xAA\xF7\xA1G\xB3\x5D\xACI\xB9" "F\xA6\xA8\xB2v\xA8" "C\xA4\xE9\xB4\xA3\xAA\x40" "0",
        // 每月2 萬：設施達成率每日提昇50
        "\xA8" "C\xA4\xEB" "2 \xB8U\xA1G\xB3\x5D\xACI\xB9" "F\xA6\xA8\xB2v\xA8" "C\xA4\xE9\xB4\xA3\xAA\x40" "50",
        // 每月5 萬：設施達成率每日提昇100
        "\xA8" "C\xA4\xEB" "5 \xB8U\xA1G\xB3\x5D\xACI\xB9" "F\xA6\xA8\xB2v\xA8" "C\xA4\xE9\xB4\xA3\xAA\x40" "100",
    },
    {
        "\xA4\xA3\xBCW\xA5\x5B\xB8\xEA\xAA\xF7\xA1G\xB0V\xBDm\xAB\xD7\xA8" "C\xA4\xE9\xB4\xEE" "3",  // 不增加資金：訓練度每日減3
        "\xA8" "C\xA4\xEB" "2 \xB8U\xA1G\xB0V\xBDm\xAB\xD7\xA8" "C\xA4\xE9\xB4\xEE" "2",  // 每月2 萬：訓練度每日減2
        "\xA8" "C\xA4\xEB" "5 \xB8U\xA1G\xB0V\xBDm\xAB\xD7\xA8" "C\xA4\xE9\xB4\xEE" "1",  // 每月5 萬：訓練度每日減1
    },
};
constexpr const char* kThisMonth = "\xA5\xBB\xA4\xEB\xB3\x5D\xA9w\xA1G\xA4\xE8\xAE\xD7 ";  // 本月設定：方案
constexpr const char* kFullStop = "\xA1" "C";                                              // 。
constexpr std::uint16_t kPlanColour = 0x0015, kPlanBack = 0xFC00, kMilMarketTitleColour = 0x0841;

std::unique_ptr<Ti_MilMarketForm> g_owned;

// Without a role the sub-scene is -1, which lies in neither range, so Update hides the window.
bool MilMarketInCityAdministration() {
  const int sub = g_Role ? MapSubScene(g_Role->MapNo) : -1;
  return (sub >= 33 && sub <= 37) || (sub >= 65 && sub <= 69);
}

}  // namespace
}  // namespace mil_market

// The three boxes must exist before PlaceBoxes and SetKind run, since both go through them without
// a null test.
Ti_MilMarketForm::Ti_MilMarketForm() {
  using namespace mil_market;
  SetBorder(0);
  SetWidth(kWidth);
  SetHeight(kHeight);
  // Centred on an 800 by 600 screen: Left = 400 - 150 = 250, Top = 300 - 105 = 195.
  Left = 400 - kWidth / 2;
  Top = 300 - kHeight / 2;
  backPic_ = Ui_FindPicId("chnl047");
  PlanLabel = new Twb_FixedLabel(this);
  PlanLabel->SetBounds(30, 40, 240, 16);
  PlanLabel->SetTextColor(kPlanColour);
  PlanLabel->SetBackColor(kPlanBack);
  PlanLabel->SetAlignment(1);
  PlanLabel->SetRealign(true);
  PlanLabel->SetVisible(true);
  for (int i = 0; i < kPlans; ++i) {
    auto* box = new Ti_Checkbox(this);
    box->SetTag(i + 1);
    box->Label->SetTextColor(kPlanColour);
    // The tag is the plan number 1 to 3, so the click can hand it straight to SelectPlan.
    box->OnClick = [this](int tag) { SelectPlan(tag); };
    box->SetVisible(true);
    PlanBoxes[static_cast<std::size_t>(i)] = box;
  }
  PlaceBoxes();
  OkButton = Trade_MakeButton(this, 2, 89, 175, 38, 22, "btn_yes1", 0);
  OkButton->OnPress = [this](int) { SendPlan(); };
  CancelButton = Trade_MakeButton(this, 2, 173, 175, 38, 22, "btn_no1", 0);
  SetKind(1);
  SetVisible(false);
}

// Boxes stand at y = 60, 100 and 140. The window corner is noted so that Update can tell when they
// have to be placed again.
void Ti_MilMarketForm::PlaceBoxes() {
  for (int i = 0; i < kPlans; ++i) PlanBoxes[static_cast<std::size_t>(i)]->SetBounds(60, 60 + 40 * i, 192, 16);
  placedLeft_ = Left;
  placedTop_ = Top;
}

// The kind is stored even when out of range, which is why the other methods test it again.
// ChosenPlan keeps its value although the boxes are cleared; ShowPlans sets both anew.
void Ti_MilMarketForm::SetKind(int kind) {
  BudgetKind = kind;
  if (kind < 1 || kind > kKinds) return;
  for (int i = 0; i < kPlans; ++i) {
    Ti_Checkbox* box = PlanBoxes[static_cast<std::size_t>(i)];
    box->SetChecked(false);
    box->SetCaption(mil_market::kPlanCaptions[kind - 1][i]);
  }
}

// Makes the boxes exclusive: all are cleared, then the chosen one is checked. An unknown tag
// changes nothing, so ChosenPlan stays within 1 to 3.
void Ti_MilMarketForm::SelectPlan(int tag) {
  if (tag < 1 || tag > kPlans) return;
  for (Ti_Checkbox* box : PlanBoxes) box->SetChecked(false);
  PlanBoxes[static_cast<std::size_t>(tag - 1)]->SetChecked(true);
  ChosenPlan = tag;
}

// With kind 2 the pair starts at byte 2: an answer of 1, 2, 3, 1, 0, 2 shows plan 3 for this month
// and checks plan 1. With kind 3 the pair is (0, 2): the 0 is shown as plan 1 and plan 2 is
// checked.
void Ti_MilMarketForm::ShowPlans(std::string_view payload) {
  using namespace mil_market;
  for (Ti_Checkbox* box : PlanBoxes) box->SetChecked(false);
  // A kind outside 1..3 reads the first pair; a pair the answer lacks reads as (0, 0).
  const std::size_t at = 2 * static_cast<std::size_t>(BudgetKind >= 1 && BudgetKind <= kKinds ? BudgetKind - 1 : 0);
  // The cast keeps bytes above 127 from turning negative.
  const auto byteAt = [&payload](std::size_t i) { return i < payload.size() ? static_cast<std::uint8_t>(payload[i]) : 0; };
  const int current = byteAt(at), preselect = byteAt(at + 1);
  PlanLabel->SetCaption(kThisMonth + std::to_string(current == 0 ? 1 : current) + kFullStop);
  SelectPlan(preselect >= 1 && preselect <= kPlans ? preselect : 1);
  // Shown even when it kept the focus while hidden.
  SetVisible(true);
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
}

// The range test keeps a kind that SetKind stored without captions from being sent.
void Ti_MilMarketForm::SendPlan() {
  if (BudgetKind < 1 || BudgetKind > kKinds || ChosenPlan < 1 || ChosenPlan > kPlans) return;
  if (g_MsgSender) g_MsgSender->SendMilitiaMarketCmd(BudgetKind, ChosenPlan);
}

void Ti_MilMarketForm::Draw() {
  using namespace mil_market;
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  if (BudgetKind >= 1 && BudgetKind <= kKinds)
    Trade_SmallText(Left + Width / 2 - 48, Top + 20, 120, kMilMarketTitleColour, kTitles[BudgetKind - 1]);
}

void Ti_MilMarketForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  if (!mil_market::MilMarketInCityAdministration()) {
    handler.QueueHide(this);
    return;
  }
  if (Dragging) FollowMouse(handler);
  // Clamped after the drag and before the comparison below, so the boxes follow the final place.
  // Left may run from -290 to 500, which keeps at least 10 pixels in view on the left and the
  // whole window on the right; Top runs from 0 to 390.
  Left = std::clamp(Left, 10 - Width, 800 - Width);
  Top = std::clamp(Top, 0, 600 - Height);
  // The boxes stand at screen places: they follow a moved window.
  if (Left != placedLeft_ || Top != placedTop_) PlaceBoxes();
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

void MilMarketForm_Create() { OwnedForm_CreateManaged(mil_market::g_owned, g_MilMarketForm); }

void MilMarketForm_Free() { OwnedForm_FreeManaged(mil_market::g_owned, g_MilMarketForm); }

}  // namespace qel
