#pragma once
// The pet window: a portrait of the pet or war steed, its name, a status box and a description
// box, the price line with the own money, an entry list with arrows and a scroll thumb, OK and
// cancel, a marquee line and ten care buttons. The pet handler decides what shows and what the
// buttons do through the window's event slots; the window lays out, draws, scrolls and forwards.
// Also the press buttons (a press reported with the button's tag) and the attribute-point form.
#include <array>
#include <cstdint>
#include <functional>

#include "ui/button.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/mobile_form.h"
#include "ui/running_label.h"
#include "ui/se_scroll_button.h"

namespace qel {

// A picture button that reports the press with its tag instead of a click; no click sound.
class TSe_Button : public Twb_Button {
 public:
  using Twb_Button::Twb_Button;
  void DoLeftButtonDown(int shift, int x, int y) override;
  std::function<void(int tag)> OnPress;

 protected:
  bool Press();
};

// The same for both buttons.
class TSe_Button2 : public TSe_Button {
 public:
  using TSe_Button::TSe_Button;
  void DoRightButtonDown(int shift, int x, int y) override;
  std::function<void(int tag)> OnRightPress;
};

class Tsega_form : public Tk_MobileForm {
 public:
  static constexpr int kWindowSlot = 1;
  static constexpr int kLeft = 190, kTop = 88, kWidth = 442, kHeight = 402;
  static constexpr int kCareButtons = 10;
  Tsega_form();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  void OkClick();
  void CancelClick();
  void CloseClick();
  void DoItemScrollChange();
  void DoBtnItem_left_Click();
  void DoBtnItem_right_Click();
  void DoInfoScroll_A_Change() {}
  void DoBtn_InfoA_Up_Click();
  void DoBtn_InfoA_Down_Click();
  void DoInfoScroll_B_Change();
  void DoBtn_InfoB_Up_Click();
  void DoBtn_InfoB_Down_Click();
  void MemoKey(Ti_Memo* memo, std::uint16_t key);
  void SyncScrolls();
  // The snapping of a dragged window's position (left, top) near the screen's edges.
  static Twb_Point SnapPosition(int left, int top, int width, int height);
  // The memo's lines as the scroll range counts them: visible lines + 1 of the lines; the scroll's
  // first row kept within the new range and the memo shown from it.
  static void SetMemoRange(TSe_ScrollButton* scroll, Ti_Memo* memo, int lines);

  Twb_Button* CloseButton = nullptr;
  std::array<TSe_Button*, kCareButtons> CareButtons{};
  Twb_FixedLabel* MoneyLabel = nullptr;
  Twb_Image* MoneyPicture = nullptr;
  Twb_Image* MoneyField = nullptr;
  Twb_FixedLabel* PriceLabel = nullptr;
  Twb_Image* PricePicture = nullptr;
  Twb_Image* PriceField = nullptr;
  TRunning_label* Marquee = nullptr;
  Twb_Button* OkButton = nullptr;
  Twb_Button* CancelButton = nullptr;
  TSe_ScrollButton* ItemScroll = nullptr;
  Twb_Button* BtnItem_left = nullptr;
  Twb_Button* BtnItem_right = nullptr;
  Twb_FixedLabel* NameLabel = nullptr;
  Twb_Image* ListRail = nullptr;
  Ti_Memo* InfoMemo_A = nullptr;
  TSe_ScrollButton* InfoScroll_A = nullptr;
  Twb_Button* Btn_InfoA_Up = nullptr;
  Twb_Button* Btn_InfoA_Down = nullptr;
  Twb_Image* StatusRail = nullptr;
  Twb_Image* StatusBackground = nullptr;
  Twb_Image* StatusFrame = nullptr;
  Ti_Memo* InfoMemo_B = nullptr;
  TSe_ScrollButton* InfoScroll_B = nullptr;
  Twb_Button* Btn_InfoB_Up = nullptr;
  Twb_Button* Btn_InfoB_Down = nullptr;
  Twb_Image* DescriptionRail = nullptr;
  Twb_Image* DescriptionFrame = nullptr;

  int PortraitFramePic = 0;
  int BackPic = 0;
  std::int32_t Figure = 0;  // a pony below 1000 (the pet key), a war steed from 1000
  bool MatureFemale = false;
  int firstItem = 0;
  std::uint32_t CreateTime = 0;
  Twb_Notify OnConfirm, OnCancel, OnClose, OnPrev, OnNext, OnItemScroll, OnSync;

 private:
  void DrawFigure() const;
};

// The attribute-point form: five plus buttons over learning, burst, running, endurance and
// stamina, for the own pet's points (pet mode) or a newborn foal's (foal mode).
class TAddPointForm : public Tk_MobileForm {
 public:
  static constexpr int kWidth = 220, kHeight = 117;
  TAddPointForm();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void ShowModal();
  void Close();
  void AddOne(int i);
  void AddTen(int i);
  void OkClick();
  void CancelClick();
  // The remaining points and their label.
  void SetRemaining(std::int32_t points);

  std::int32_t remaining = 0;
  std::array<std::uint16_t, 5> steps{};
  std::array<std::uint16_t, 5> spent{};
  std::array<std::int32_t, 5> cost{};
  Twb_FixedLabel* RemainingLabel = nullptr;
  std::array<Twb_FixedLabel*, 5> ValueLabels{};
  std::array<Twb_FixedLabel*, 5> TotalLabels{};
  std::array<TSe_Button2*, 5> PlusButtons{};
  Twb_Button* BtnOk = nullptr;
  Twb_Button* BtnCancel = nullptr;

 private:
  void ClearSteps();
  int backPic_ = 0, titlePic_ = 0, propertyPic_ = 0, remainingPic_ = 0, valuePic_ = 0;
};

// The current value and maximum of attribute i (0 learning .. 4 stamina) of a pet.
std::uint8_t PetAttribute(int i, bool maximum);

// 0 pet mode, 1 foal mode.
inline int FoalMode = 0;
inline Tsega_form* g_SegaForm = nullptr;
inline TAddPointForm* g_AddPointForm = nullptr;

// A pony's figure (picture = figure / 10, frame = figure % 10) under the own look, with the
// drawing option and the extra layer; nothing without the sprites.
void Pets_DrawPonyFigure(Twb_GrBasic* window, int x, int y, std::int32_t figure, bool option, bool extraLayer = false);
// A war steed's figure (kind x 1000 + colour x 10 + stage) at its kind's place in a window whose
// corner is (left, top); nothing below 1000 or for a kind outside 1..10.
void Pets_DrawSteedFigure(Twb_GrBasic* window, int left, int top, std::int32_t figure);

}  // namespace qel
