/*
 * Leads a production order through three locked steps and sends it. Locking step 1 fixes the
 * class, step 2 tests the funds and turns the money choice into a pool of points, and step 3
 * demands that the pool is used up. A step is open while its lock button shows, so the buttons'
 * visibility is itself state that OnAddPoint and OnPlaceOrder read. The pickers are separate
 * windows that hand the chosen row back through g_MakeForm. Funds, cost grade and the last order
 * live in the shared MaterielState. A new window needs ResetSteps before use; StartRefill then
 * enters directly at step 3.
 */
#include "warprep/make_form.h"

#include <algorithm>
#include <memory>
#include <string>

#include "common/errors.h"
#include "nation/accompanying_general.h"
#include "net/msg_sender.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "warprep/execute_form.h"
#include "warprep/materiel_texts.h"
#include "warprep/materiel_widgets.h"
#include "world/role.h"

namespace qel {

namespace make_form {
namespace {

namespace mt = materiel_text;

OwnedForm_Retiring<TB_MakeForm>& Holder() {
  static OwnedForm_Retiring<TB_MakeForm> holder;
  return holder;
}
OwnedForm_Retiring<TB_MakeFormNumSelect>& NumHolder() {
  static OwnedForm_Retiring<TB_MakeFormNumSelect> holder;
  return holder;
}
OwnedForm_Retiring<TB_MakeFormMoneySelect>& MoneyHolder() {
  static OwnedForm_Retiring<TB_MakeFormMoneySelect> holder;
  return holder;
}

// Picker rows 0 to 3 index this table, so its order is the order on screen. The smallest entry
// equals the lower limit that OnPlaceOrder tests; a smaller one added here alone would be offered
// and then refused.
constexpr int kQuantities[4] = {3000, 5000, 7000, 10000};

bool FixedQuantity(int cls) { return cls == 6 || cls == 8 || cls == 9; }

// Both start hidden until ShowUnder. Close hides them without releasing them, so a window opened
// by Restart can go on using the same pair.
void OpenPickers() {
  NumHolder().Adopt(std::make_unique<TB_MakeFormNumSelect>(), g_MakeFormNumSelect).SetVisible(false);
  MoneyHolder().Adopt(std::make_unique<TB_MakeFormMoneySelect>(), g_MakeFormMoneySelect).SetVisible(false);
}

Twb_Button* HintedButton(Twb_GrBasic* owner, int x, int y, int w, int h, const char* picture, const char* hint) {
  Twb_Button* b = Ui_NewPicButton(owner, x, y, w, h, picture);
  b->SetHint(hint);
  b->SetShowHint(true);
  return b;
}

}  // namespace
}  // namespace make_form

// Lock and unlock of a step lie on the same spot, as do the place and restart buttons; ResetSteps
// decides which of each pair shows. SetClass comes last because it writes to ClassIcon and
// ClassName, which are null until built above.
TB_MakeForm::TB_MakeForm() {
  namespace mw = materiel_widgets;
  namespace mt = materiel_text;
  using make_form::HintedButton;
  SetWidth(kWidth);
  SetHeight(kHeight);
  Left = 250;
  Top = 100;
  PicId = Ui_FindPicId("240x330Form");
  Movable = 1;
  HintedButton(this, 217, 19, 16, 16, "b_16x16CloseBtn", mt::kCloseWindow)->OnClick = [this] { Close(); };
  PrevButton = Ui_NewPicButton(this, 65, 39, 13, 13, "BtnArrowUp");
  PrevButton->OnClick = [this] { PrevClass(); };
  NextButton = Ui_NewPicButton(this, 65, 66, 13, 13, "BtnArrowDn");
  NextButton->OnClick = [this] { NextClass(); };
  static constexpr int kLockTops[3] = {49, 120, 214};
  for (int i = 0; i < 3; ++i) {
    Locks[static_cast<std::size_t>(i)] = HintedButton(this, 179, kLockTops[i], 38, 22, "btn_YES1", mt::kLock);
    Locks[static_cast<std::size_t>(i)]->OnClick = [this, i] { OnLock(i + 1); };
    Unlocks[static_cast<std::size_t>(i)] = HintedButton(this, 179, kLockTops[i], 38, 22, "btn_NO1", mt::kUnlock);
    Unlocks[static_cast<std::size_t>(i)]->OnClick = [this, i] { OnUnlock(i + 1); };
  }
  PlaceButton = HintedButton(this, 92, 277, 56, 30, "btn_YES2", mt::kPlaceOrder);
  PlaceButton->OnClick = [this] { OnPlaceOrder(); };
  RestartButton = HintedButton(this, 92, 277, 56, 30, "btn_NO2", mt::kRestart);
  RestartButton->OnClick = [this] { Restart(); };
  HintedButton(this, 211, 291, 20, 20, "btn_U", mt::kRepeatRes)->OnClick = [this] { RepeatLastOrder(); };
  ClassIcon = mw::Icon(this, 28, 43, 27101);
  ClassName = mw::Text(this, 85, 52, 90, 16, "");
  mw::Pic(this, 66, 52, 11, 14, "b_11x14ball");
  QuantityText = mw::Text(this, 65, 110, 100, 20, "0");
  QuantityText->OnLeftDown = [this](int, int) { ShowQuantityPicker(); };
  QuantityCaption = mw::Pic(this, 25, 107, 36, 24, mw::Gb("b_W_Number"));
  QuantityCaption->OnLeftDown = [this](int, int) { ShowQuantityPicker(); };
  MoneyText = mw::Text(this, 65, 136, 100, 20, "0");
  MoneyText->OnLeftDown = [this](int, int) { ShowMoneyPicker(); };
  MoneyCaption = mw::Pic(this, 25, 133, 36, 24, mw::Gb("b_W_ArmyResource"));
  MoneyCaption->OnLeftDown = [this](int, int) { ShowMoneyPicker(); };
  mw::Pic(this, 24, 179, 68, 24, mw::Gb("b_W_RunTimes"));
  PoolText = mw::Text(this, 100, 182, 50, 20, "0");
  for (int i = 0; i < 4; ++i) {
    TB_Label* icon = mw::Pic(this, 24 + 40 * i, 210, 32, 32, "");
    icon->SetShowHint(true);
    icon->OnLeftDown = [this, i](int, int) { OnAddPoint(i); };
    AttrIcons[static_cast<std::size_t>(i)] = icon;
    CountTexts[static_cast<std::size_t>(i)] = mw::Text(this, 26 + 40 * i, 245, 32, 18, "0");
  }
  mw::Pic(this, 15, 26, 210, 68, "b_210x68Country2");
  mw::Pic(this, 15, 98, 210, 68, "b_210x68Country1");
  mw::Pic(this, 15, 170, 210, 100, "b_210x100Country");
  SetClass(0);
}

// Without a role the politics level counts as 0. The cost grade is read at the call, so amounts
// already worked out do not follow a later change of grade until ComputeMoney runs again.
std::uint32_t TB_MakeForm::OrderCost(int cls, int quantity) {
  // The accompanying general's bonus for skill 15 and the own politics level.
  const int j = General_SkillBonus(1, 15) + (g_Role ? g_Role->Politics : 0);
  return Materiel_OrderCost(cls, quantity, j, MaterielState.CostGrade);
}

void TB_MakeForm::SetClass(int cls) {
  Class = cls;
  const TMaterielClass& c = Materiel_Class(cls);
  ClassName->SetCaption(MaterielKindName(c.OrderKind));
  if (const TMaterielKind* k = Materiel_FindKind(c.OrderKind)) ClassIcon->SetPictureId(k->Icon);
}

// Runs 0 to 8, then 10, then back to 0; PrevClass passes over class 9 in the same way. The Enabled
// test holds the class fixed after step 1 is locked, since OnLock disables both arrows.
void TB_MakeForm::NextClass() {
  if (!NextButton->Enabled) return;
  SetClass(Class == 8 ? 10 : Class >= 10 ? 0 : Class + 1);
}

void TB_MakeForm::PrevClass() {
  if (!PrevButton->Enabled) return;
  SetClass(Class == 0 ? 10 : Class == 10 ? 8 : Class - 1);
}

// Opens step 1 and shuts the rest. Steps 2 and 3 show a disabled unlock button, which OnUnlock
// ignores, in place of a lock. Counts is not cleared here: ShowPointPool does that when the points
// open.
void TB_MakeForm::ResetSteps() {
  PrevButton->SetEnabled(true);
  NextButton->SetEnabled(true);
  for (TB_Label* l : {QuantityCaption, QuantityText, MoneyCaption, MoneyText}) l->SetEnabled(false);
  QuantityText->SetCaption("0");
  MoneyText->SetCaption("0");
  MoneyShown = 0;
  Quantity = 0;
  MoneyChoice = 0;
  Pool = 0;
  ShowPool();
  for (TB_Label* l : AttrIcons) ShowStep(l, false);
  for (TB_Label* l : CountTexts) ShowStep(l, false);
  ShowStep(PlaceButton, false);
  ShowStep(RestartButton, true);
  ShowStep(Locks[0], true);
  ShowStep(Unlocks[0], false);
  ShowStep(Locks[1], false);
  ShowStep(Locks[2], false);
  for (int i : {1, 2}) {
    ShowStep(Unlocks[static_cast<std::size_t>(i)], true);
    Unlocks[static_cast<std::size_t>(i)]->SetEnabled(false);
  }
}

void TB_MakeForm::ShowPool() { PoolText->SetCaption(std::to_string(Pool)); }

void TB_MakeForm::SetMoneyShown(std::int64_t money) {
  MoneyShown = money;
  MoneyText->SetCaption(std::to_string(money));
}

void TB_MakeForm::ComputeMoney() {
  Money = Materiel_MoneyChoices(OrderCost(Class, Quantity));
  MoneyChoice = 0;
  SetMoneyShown(Money[0]);
}

void TB_MakeForm::OnLock(int step) {
  namespace mt = materiel_text;
  switch (step) {
    case 1: {
      ShowStep(Locks[0], false);
      ShowStep(Unlocks[0], true);
      Unlocks[0]->SetEnabled(true);
      ShowStep(Locks[1], true);
      ShowStep(Unlocks[1], false);
      for (TB_Label* l : {QuantityCaption, QuantityText, MoneyCaption, MoneyText}) l->SetEnabled(true);
      PrevButton->SetEnabled(false);
      NextButton->SetEnabled(false);
      MoneyChoice = 0;
      if (Class == 6 || Class == 8) QuantityText->SetCaption(mt::kOneTai);
      if (Class == 9) QuantityText->SetCaption(mt::kOneSou);
      // These classes have no quantity to pick, so quantity and amounts are settled at once; the
      // others wait for PickQuantity.
      if (make_form::FixedQuantity(Class)) {
        Quantity = 1;
        ComputeMoney();
      }
      return;
    }
    case 2:
      // Both tests come before the first change, so a refused lock leaves step 2 open as it was.
      // The caption "0" is the mark of a quantity not yet chosen.
      if (MaterielState.MilitiaFunds < MoneyShown) return materiel_widgets::Notice(mt::kNoFunds, 3000);
      if (QuantityText->Caption == "0") return materiel_widgets::Notice(mt::kEnterQuantity, 3000);
      ShowStep(Locks[1], false);
      ShowStep(Unlocks[1], true);
      Unlocks[1]->SetEnabled(true);
      ShowStep(Locks[2], true);
      ShowStep(Unlocks[2], false);
      for (TB_Label* l : {QuantityCaption, QuantityText, MoneyCaption, MoneyText}) l->SetEnabled(false);
      // The money row picks the points: row 0 takes Points[0], row 4 takes Points[4]. The pool has
      // to be set before ShowPointPool, which prints it and zeroes the counts.
      Pool = Materiel_Class(Class).Points[static_cast<std::size_t>(MoneyChoice)];
      ShowPointPool();
      return;
    case 3:
      if (Pool != 0) return materiel_widgets::Notice(mt::kUsePoints, 3000);
      ShowStep(Locks[2], false);
      ShowStep(Unlocks[2], true);
      Unlocks[2]->SetEnabled(true);
      ShowStep(PlaceButton, true);
      ShowStep(RestartButton, false);
      return;
    default:
      return;
  }
}

void TB_MakeForm::ShowPointPool() {
  const TMaterielClass& c = Materiel_Class(Class);
  ShowPool();
  for (std::size_t i = 0; i < 4; ++i) {
    AttrIcons[i]->SetPictureId(Ui_FindPicId(c.Icons[i]));
    AttrIcons[i]->SetHint(std::string(Materiel_AttributeName(c.Attributes[i])));
    ShowStep(AttrIcons[i], true);
    Counts[i] = 0;
    CountTexts[i]->SetCaption("0");
    ShowStep(CountTexts[i], true);
  }
}

void TB_MakeForm::OnUnlock(int step) {
  if (step < 1 || step > 3) return;
  if (!Unlocks[static_cast<std::size_t>(step - 1)]->Enabled) return;
  switch (step) {
    case 1:
      return ResetSteps();
    // Reopening step 2 also shuts step 3, locked or not, and empties the pool. Quantity, Money and
    // MoneyChoice stay, so locking again without a new pick gives the same pool, to be given out
    // from zero.
    case 2:
      ShowStep(Locks[1], true);
      ShowStep(Unlocks[1], false);
      ShowStep(Locks[2], false);
      ShowStep(Unlocks[2], true);
      Unlocks[2]->SetEnabled(false);
      ShowStep(PlaceButton, false);
      ShowStep(RestartButton, true);
      QuantityCaption->SetEnabled(true);
      MoneyCaption->SetEnabled(true);
      MoneyText->SetEnabled(true);
      Pool = 0;
      ShowPool();
      for (TB_Label* l : AttrIcons) ShowStep(l, false);
      for (TB_Label* l : CountTexts) ShowStep(l, false);
      return;
    // The pool stays at 0, so no point can be added after this; a new distribution comes from
    // locking step 2 again. In a refill the place button stays, but OnPlaceOrder refuses while the
    // lock of step 3 shows.
    case 3:
      ShowStep(Locks[2], true);
      ShowStep(Unlocks[2], false);
      if (!Refill) {
        ShowStep(PlaceButton, false);
        ShowStep(RestartButton, true);
      }
      return;
    default:
      return;
  }
}

void TB_MakeForm::OnAddPoint(int attribute) {
  // The icons stay on screen after step 3 is locked, so the lock's visibility decides whether
  // points may still move. A point goes from the pool to an attribute, and the sum of both stays
  // the same.
  if (attribute < 0 || attribute > 3 || Pool == 0 || !Locks[2]->Visible) return;
  ++Counts[static_cast<std::size_t>(attribute)];
  CountTexts[static_cast<std::size_t>(attribute)]->SetCaption(std::to_string(Counts[static_cast<std::size_t>(attribute)]));
  --Pool;
  ShowPool();
}

void TB_MakeForm::ShowQuantityPicker() {
  if (make_form::FixedQuantity(Class) || !g_MakeFormNumSelect) return;
  const std::string unit = Materiel_Class(Class).OrderUnit;
  for (int r = 0; r < 4; ++r) g_MakeFormNumSelect->Rows[static_cast<std::size_t>(r)] = std::to_string(make_form::kQuantities[r]) + unit;
  g_MakeFormNumSelect->ShowUnder(*QuantityText);
}

void TB_MakeForm::ShowMoneyPicker() {
  if (MoneyText->Caption == "0" || !g_MakeFormMoneySelect) return;
  // The percentage is spliced from the row number: row 0 reads "(100%)" and row 4 "(140%)". The
  // sixth row keeps its cancel text.
  for (int i = 0; i < 5; ++i)
    g_MakeFormMoneySelect->Rows[static_cast<std::size_t>(i)] =
        std::to_string(Money[static_cast<std::size_t>(i)]) + "(1" + std::to_string(i) + "0%)";
  g_MakeFormMoneySelect->ShowUnder(*MoneyText);
}

// The cancel row arrives as row 4 and ends at the range test. Row 1 sets 5000; ComputeMoney then
// replaces the amounts and returns to the first money choice, as the old one belonged to another
// quantity.
void TB_MakeForm::PickQuantity(int row) {
  if (row < 0 || row > 3) return;
  Quantity = make_form::kQuantities[row];
  QuantityText->SetCaption(std::to_string(Quantity) + Materiel_Class(Class).OrderUnit);
  ComputeMoney();
}

void TB_MakeForm::PickMoney(int row) {
  if (row < 0 || row > 4) return;
  MoneyChoice = row;
  SetMoneyShown(Money[static_cast<std::size_t>(row)]);
}

void TB_MakeForm::OnPlaceOrder() {
  namespace mt = materiel_text;
  if (Locks[2]->Visible) return materiel_widgets::Notice(mt::kUsePoints, 3000);
  const TMaterielClass& c = Materiel_Class(Class);
  if (Class == 6 || Class == 8) {
    if (Quantity != 1) return materiel_widgets::Notice(mt::kOneWagon, 3000);
  } else if (Quantity < 3000) {
    return materiel_widgets::Notice(mt::kAtLeast3000, 3000);
  }
  std::array<std::int64_t, 4> counts{};
  for (std::size_t i = 0; i < 4; ++i) {
    if (Counts[i] < 0 || Counts[i] > 255) throw RangeError("attribute points do not fit a byte");
    counts[i] = Counts[i];
  }
  if (MoneyShown < 0) throw RangeError("negative order money");
  TMaterielState& s = MaterielState;
  // A refill never passes the lock of step 2, where the funds are otherwise tested, so they are
  // tested here. On a shortage the window closes without sending.
  if (Refill) {
    if (s.MilitiaFunds < MoneyShown) {
      materiel_widgets::Notice(mt::kNoFunds, 0);
      return Close();
    }
    // The index counts from 0 and the message from 1: index 0 goes out as 1, index 254 as 255.
    if (s.OrderIndex < 0 || s.OrderIndex > 254) throw RangeError("refill of no order");
    if (g_MsgSender) g_MsgSender->SendWarSupplyMake5(s.OrderIndex + 1, s.OrderKind, MoneyShown, counts);
    return Close();
  }
  if (g_MsgSender) g_MsgSender->SendWarSupplyMake(c.OrderKind, Quantity, counts, MoneyShown);
  // Kept for RepeatLastOrder, from new orders alone, since a refill has returned above. The
  // members are read before Close gives the window up.
  s.LastClass = Class;
  s.LastQuantity = Quantity;
  for (std::size_t i = 0; i < 4; ++i) s.LastPoints[i] = Counts[i];
  s.LastMoney = MoneyShown;
  Close();
}

void TB_MakeForm::Restart() { MakeForm_Open(); }

void TB_MakeForm::RepeatLastOrder() {
  const TMaterielState& s = MaterielState;
  if (s.LastClass < 0 || s.LastClass > 10) return;
  SetClass(s.LastClass);
  Quantity = s.LastQuantity;
  const std::string unit = Materiel_Class(Class).OrderUnit;
  QuantityText->SetCaption(std::to_string(Quantity) + unit);
  // ShowPointPool zeroes the counts, so the remembered ones must be written after it. With the
  // pool at 0 and no lock showing, OnPlaceOrder can go ahead at once. The money shown is the last
  // order's amount, not a new calculation with the present cost grade.
  Pool = 0;
  ShowPointPool();
  for (std::size_t i = 0; i < 4; ++i) {
    Counts[i] = s.LastPoints[i];
    CountTexts[i]->SetCaption(std::to_string(Counts[i]));
  }
  SetMoneyShown(s.LastMoney);
  for (std::size_t i = 0; i < 3; ++i) {
    ShowStep(Locks[i], false);
    ShowStep(Unlocks[i], true);
  }
  Unlocks[2]->SetEnabled(true);
  ShowStep(PlaceButton, true);
  ShowStep(RestartButton, false);
}

void TB_MakeForm::StartRefill(const TMaterielOrderRec& record) {
  Refill = true;
  // The class is the kind divided by ten: 71 gives class 7, 101 gives 10. Kinds ending in 1 pass,
  // and 82 (class 8) is the one exception; another kind leaves the window in its present step.
  if (record.Kind % 10 != 1 && record.Kind != 82) return;
  const int cls = record.Kind / 10;
  if (cls > 10) return;
  SetClass(cls);
  ExecuteForm_Close();
  if (g_MenuHandler) {
    g_MenuHandler->SetFocus(this, true);
    g_MenuHandler->SetModal(true, this);
  }
  ShowPointPool();
  for (std::size_t i = 0; i < 2; ++i) {
    ShowStep(Locks[i], false);
    ShowStep(Unlocks[i], true);
    Unlocks[i]->SetEnabled(false);
  }
  ShowStep(Locks[2], true);
  ShowStep(Unlocks[2], false);
  PrevButton->SetEnabled(false);
  NextButton->SetEnabled(false);
  for (TB_Label* l : {QuantityCaption, QuantityText, MoneyCaption, MoneyText}) l->SetEnabled(false);
  Quantity = record.Quantity;
  QuantityText->SetCaption(std::to_string(Quantity) + Materiel_Class(cls).OrderUnit);
  SetMoneyShown(Materiel_RefillCost(record.Money));
  // A refill has 4 points to give whatever the order cost. This replaces the figure ShowPointPool
  // printed above. The place button shows from the start, yet works only after step 3 is locked,
  // which needs the pool at 0.
  Pool = 4;
  ShowPool();
  ShowStep(PlaceButton, true);
  ShowStep(RestartButton, false);
  if (!g_MakeFormNumSelect || !g_MakeFormMoneySelect) make_form::OpenPickers();
}

void TB_MakeForm::ShowStep(Twb_GrBasic* control, bool shown) {
  control->SetVisible(shown);
  // A control has one entry, overwritten in place, so the list does not grow with repeated
  // locking. Step controls must be shown and hidden through here: Update would undo a direct
  // SetVisible.
  for (auto& [c, v] : stepShown_)
    if (c == control) {
      v = shown;
      return;
    }
  stepShown_.emplace_back(control, shown);
}

void TB_MakeForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  // Showing the window again (after another hid it) shows every control: those the steps keep
  // hidden are put away again before they are drawn.
  for (const auto& [c, v] : stepShown_)
    if (c->Visible != v) c->SetVisible(v);
  TB_Form::Update(handler);
}

// Ends the modal hold that StartRefill may have set, and hides the pickers, which are windows of
// their own. Retire comes last, and OnPlaceOrder returns right after the call, because this can
// run inside a click handler of the window's own button.
void TB_MakeForm::Close() {
  if (g_MenuHandler) g_MenuHandler->SetModal(false, nullptr);
  SetVisible(false);
  if (g_MakeFormNumSelect) g_MakeFormNumSelect->SetVisible(false);
  if (g_MakeFormMoneySelect) g_MakeFormMoneySelect->SetVisible(false);
  make_form::Holder().Retire(this, g_MakeForm);
}

TB_MakeFormPicker::TB_MakeFormPicker(int rows, int textLeft) : RowCount(rows), TextLeft(textLeft) {
  SetWidth(102);
  // Rows 22 high every 20 pixels: the last one reaches 2 pixels past the others' pitch.
  SetHeight(20 * (rows - 1) + kRowHeight);
  Left = 200;
  Top = 200;
  PicId = -1;
  Rows[static_cast<std::size_t>(rows - 1)] = materiel_text::kCancel;
}

void TB_MakeFormPicker::ShowUnder(const Twb_GrBasic& label) {
  const Twb_Point p = label.ScreenPos();
  Left = p.x - 2;
  Top = p.y + label.Height - 2;
  SetVisible(true);
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
}

void TB_MakeFormPicker::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  const bool inside = Twb_Rect{Left, Top, Left + Width, Top + Height}.Contains(handler.MouseX, handler.MouseY);
  if (inside) handler.UnderMouse = this;
  const int hovered = inside ? RowAt(handler.MouseY) : -1;
  // Each row a dark band the picker's whole width (a money text such as "2785(100%)" runs to x 82).
  // The rows overlap by 2 pixels; the first is drawn last, so a row's foot lies over the next row's
  // top, as it takes the mouse there.
  for (int r = RowCount - 1; r >= 0; --r) {
    const int top = Top + 20 * r;
    Ui_FillRect(Twb_Rect{Left, top, Left + Width, top + kRowHeight}, r == hovered ? 0x4208 : 0x0841);
    Ui_TextArgs a;
    a.x = Left + TextLeft;
    a.y = top + 4;
    a.keyed = true;
    a.textColor = r == hovered ? 0xFFE0 : 0xFFFF;
    Ui_TextOut(0, a, Rows[static_cast<std::size_t>(r)]);
  }
}

// A press above or beside the picker leaves it open; one below its foot closes it without a pick.
// The cancel row is passed on as well and is turned away by PickQuantity and PickMoney.
void TB_MakeFormPicker::DoLeftButtonDown(int, int x, int y) {
  if (x < Left || x >= Left + Width || y < Top) return;
  const int row = y < Top + Height ? RowAt(y) : -1;
  SetVisible(false);
  if (row >= 0) OnPick(row);
}

// Taking off 2 pixels gives the overlap to the upper row: 21 pixels down is 19 / 20, row 0, and 22
// pixels down is row 1. The clamps keep the result within 0 to RowCount - 1.
int TB_MakeFormPicker::RowAt(int y) const { return std::min(std::max(0, y - Top - 2) / 20, RowCount - 1); }

TB_MakeFormNumSelect::TB_MakeFormNumSelect() : TB_MakeFormPicker(5, 5) {
  for (int r = 0; r < 4; ++r) Rows[static_cast<std::size_t>(r)] = std::to_string(make_form::kQuantities[r]);
}

void TB_MakeFormNumSelect::OnPick(int row) {
  if (g_MakeForm) g_MakeForm->PickQuantity(row);
}

TB_MakeFormMoneySelect::TB_MakeFormMoneySelect() : TB_MakeFormPicker(6, 2) {}

void TB_MakeFormMoneySelect::OnPick(int row) {
  if (g_MakeForm) g_MakeForm->PickMoney(row);
}

TB_MakeForm& MakeForm_Open() {
  TB_MakeForm& form = OwnedForm_OpenNew(make_form::Holder(), g_MakeForm);
  form.ResetSteps();
  return form;
}

void MakeForm_OpenFromMenu() {
  TMaterielState& s = MaterielState;
  // The flags and zeros are set before the queries go out, so they cannot wipe an answer. Until
  // the funds arrive they count as 0, and OnLock refuses step 2 for an amount above that.
  s.AwaitCostGrade = true;
  s.AwaitFunds = true;
  s.CostGrade = 0;
  s.MilitiaFunds = 0;
  if (g_MsgSender) {
    g_MsgSender->SendPropertyQuery(7, 0);
    g_MsgSender->SendPropertyQuery(3, 0);
  }
  MakeForm_Open();
  make_form::OpenPickers();
}

void MakeForm_Free() {
  make_form::NumHolder().Free(g_MakeFormNumSelect);
  make_form::MoneyHolder().Free(g_MakeFormMoneySelect);
  make_form::Holder().Free(g_MakeForm);
}

}  // namespace qel
