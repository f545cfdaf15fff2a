/*
 * Builds and runs two pet windows: one shows the figure, name, texts and an entry list, the other
 * hands out attribute points. The constructors lay out the controls and wire them to methods that
 * scroll locally or pass the event on through callback slots filled from outside. Each frame the
 * pet window moves with a drag, draws its backdrop, copies the scroll positions into the memos and
 * then updates its children. The point form gathers presses in counters until they are sent or
 * cancelled; the globals FoalMode and OwnPet decide its rules and limits.
 */
#include "pets/sega_form.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "charset/cv_code.h"
#include "common/game_clock.h"
#include "media/custom_dx_draw.h"
#include "media/direct_draw_surface.h"
#include "net/msg_sender.h"
#include "pets/pet_data.h"
#include "pets/pet_texts.h"
#include "render/mainrole.h"
#include "ui/menu_handler.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {

namespace {

constexpr std::uint16_t kSegaWhite = 0xFFFF, kSegaMemoText = 2113, kSegaMarqueeBlink = 0xF800;
constexpr int kSegaPointsNoticeMs = 2000;

// A picture name with the suffix of a simplified-Chinese system.
std::string SegaPic(const std::string& name, const char* simplified = "s") {
  return Locale_IsSimplifiedChinese() ? name + simplified : name;
}

Twb_Button* SegaMakeButton(Twb_GrBasic* parent, int x, int y, int w, int h, const std::string& pic, Twb_Notify click) {
  auto* b = new Twb_Button(parent);
  b->SetBounds(x, y, w, h);
  b->SetPictureId(Ui_FindPicId(pic));
  b->SetEnabled(true);
  b->SetVisible(true);
  b->OnClick = std::move(click);
  return b;
}

Twb_FixedLabel* SegaMakeLabel(Twb_GrBasic* parent, int x, int y, int w, int h, int alignment) {
  auto* l = new Twb_FixedLabel(parent);
  l->SetBounds(x, y, w, h);
  l->SetTextColor(kSegaWhite);
  l->SetBackColor(0);
  l->SetAlignment(alignment);
  l->SetVisible(true);
  return l;
}

Twb_Image* SegaMakeImage(Twb_GrBasic* parent, int x, int y, int w, int h, const std::string& pic) {
  auto* i = new Twb_Image(parent);
  i->SetBounds(x, y, w, h);
  i->SetPictureId(Ui_FindPicId(pic));
  i->SetVisible(true);
  return i;
}

// Orientation 0 runs along x, anything else along y. The thumb's own size comes off the track so
// that its far edge stops at the rail's end: the item scroll at x 52, 16 wide on a track of 161,
// moves between 52 and 197.
TSe_ScrollButton* SegaMakeScroll(Twb_GrBasic* parent, int x, int y, int w, int h, int orientation, int trackLength) {
  auto* s = new TSe_ScrollButton(parent);
  s->Orientation = static_cast<std::uint8_t>(orientation);
  s->SetBounds(x, y, w, h);
  s->SetWidth(w);
  s->SetHeight(h);
  s->TrackLength = trackLength;
  s->SetMinPos(orientation == 0 ? x : y);
  s->SetMaxPos((orientation == 0 ? x : y) + trackLength - (orientation == 0 ? w : h));
  s->SetEnabled(true);
  s->SetVisible(true);
  return s;
}

Ti_Memo* SegaMakeMemo(Twb_GrBasic* parent, int x, int y, int w, int h, int lines) {
  auto* m = new Ti_Memo(parent);
  m->SetBounds(x, y, w, h);
  // VisibleRows is one less than the lines asked for, so code that needs the number of lines on
  // show adds 1: seven lines give 6 here.
  m->VisibleRows = lines - 1;
  m->MaxLength = 400;
  m->TextColor = kSegaMemoText;
  m->ReadOnly = 1;
  m->SetEnabled(true);
  m->SetVisible(true);
  return m;
}

}  // namespace

// ---- Press buttons ----

bool TSe_Button::Press() {
  // A button already down refuses another press. State is not put back here, so presses stay
  // refused until it is reset elsewhere.
  if (!Enabled || State == 1) return false;
  PressStamp = GameClock::Now();
  State = 1;
  return true;
}

void TSe_Button::DoLeftButtonDown(int, int, int) {
  // Press runs first, so the button goes down and takes its time stamp even when no handler is
  // set.
  if (Press() && OnPress) OnPress(Tag);
}

void TSe_Button2::DoRightButtonDown(int, int, int) {
  // Both mouse buttons share one State: while a left press holds the button down, a right press is
  // refused, and the other way round.
  if (Press() && OnRightPress) OnRightPress(Tag);
}

// ---- The pet window ----

Tsega_form::Tsega_form() {
  Left = kLeft;
  Top = kTop;
  SetWidth(kWidth);
  SetHeight(kHeight);
  SetWindowSlot(kWindowSlot);
  BackPic = Ui_FindPicId("petForm");
  PortraitFramePic = Ui_FindPicId("PetPicFrame");
  CloseButton = SegaMakeButton(this, 416, 10, 16, 16, "tsb3", [this] { CloseClick(); });
  for (int tag = 0; tag < kCareButtons; ++tag) {
    auto* b = new TSe_Button(this);
    // Two columns of five, filled row by row: tag 3 lands at x 134, y 230. The tag is also what
    // OnPress reports, so changing the order changes the meaning of each button for the receiver.
    b->SetBounds(tag % 2 == 0 ? 40 : 134, 195 + 35 * (tag / 2), 87, 28);
    // Picture numbers are the tag plus 1, except that tag 9 takes Petbtn11, which has no
    // simplified-Chinese variant here.
    b->SetPictureId(Ui_FindPicId(tag == 9 ? std::string("Petbtn11") : SegaPic("Petbtn" + std::to_string(tag + 1))));
    b->SetTag(tag);
    b->SetEnabled(true);
    CareButtons[static_cast<std::size_t>(tag)] = b;
  }
  MoneyLabel = SegaMakeLabel(this, 119, 214, 64, 20, 2);
  MoneyPicture = SegaMakeImage(this, 37, 212, 70, 22, SegaPic("btnMoneyCarried"));
  MoneyField = SegaMakeImage(this, 120, 214, 64, 22, "FieldTeamUp3");
  PriceLabel = SegaMakeLabel(this, 324, 214, 52, 20, 2);
  PricePicture = SegaMakeImage(this, 242, 212, 70, 22, SegaPic("TradePrice"));
  PriceField = SegaMakeImage(this, 325, 214, 56, 22, "FieldTeamUp3");
  Marquee = new TRunning_label(this);
  Marquee->SetBounds(37, 350, 250, 20);
  Marquee->SetAutoSize(false);
  Marquee->SetTextColor(kSegaWhite);
  Marquee->SetBackColor(0);  // after the colours: setting them recomputes the blink colour
  Marquee->BlinkColor = kSegaMarqueeBlink;
  Marquee->StepInterval = 150;
  Marquee->Mode = 1;
  Marquee->SetVisible(true);
  OkButton = SegaMakeButton(this, 282, 345, 56, 28, "btn_Yes2", [this] { OkClick(); });
  CancelButton = SegaMakeButton(this, 353, 345, 56, 28, "btn_NO2", [this] { CancelClick(); });
  ItemScroll = SegaMakeScroll(this, 52, 192, 16, 7, 0, 161);
  // The row must be worked out from the dragged thumb before the event fires, or listeners would
  // read the previous FirstRow.
  ItemScroll->OnMove = [this] {
    ItemScroll->RowFromThumb();
    DoItemScrollChange();
  };
  ItemScroll->OnWheelDown = ItemScroll->OnWheelUp = [this] { DoItemScrollChange(); };
  BtnItem_left = SegaMakeButton(this, 41, 191, 10, 10, "417barlft", [this] { DoBtnItem_left_Click(); });
  BtnItem_right = SegaMakeButton(this, 213, 191, 10, 10, "417barrgt", [this] { DoBtnItem_right_Click(); });
  NameLabel = SegaMakeLabel(this, 92, 32, 80, 20, 1);
  ListRail = SegaMakeImage(this, 39, 187, 187, 17, "Rail_H_187");
  InfoMemo_A = SegaMakeMemo(this, 240, 32, 153, 150, 7);
  InfoMemo_A->OnKey = [this](std::uint16_t key) { MemoKey(InfoMemo_A, key); };
  // The wheel over the status text moves its scroll, which the text follows every frame.
  InfoMemo_A->OnScrollDown = [this] { DoBtn_InfoA_Down_Click(); };
  InfoMemo_A->OnScrollUp = [this] { DoBtn_InfoA_Up_Click(); };
  InfoScroll_A = SegaMakeScroll(this, 401, 40, 7, 16, 1, 150);
  // No text update is needed here: SyncScrolls copies the row into the memo in the next Update.
  // The lower box does both, copying at once and again every frame.
  InfoScroll_A->OnMove = [this] { InfoScroll_A->RowFromThumb(); };
  Btn_InfoA_Up = SegaMakeButton(this, 399, 30, 10, 10, "cb54", [this] { DoBtn_InfoA_Up_Click(); });
  Btn_InfoA_Down = SegaMakeButton(this, 399, 190, 10, 10, "cb44", [this] { DoBtn_InfoA_Down_Click(); });
  StatusRail = SegaMakeImage(this, 399, 40, 10, 150, "Rail_V_150");
  StatusBackground = SegaMakeImage(this, 230, 27, 188, 353, "statusField");
  StatusFrame = SegaMakeImage(this, 240, 27, 190, 176, "MemoField_1");
  InfoMemo_B = SegaMakeMemo(this, 42, 245, 348, 90, 3);
  InfoMemo_B->OnKey = [this](std::uint16_t key) { MemoKey(InfoMemo_B, key); };
  InfoScroll_B = SegaMakeScroll(this, 401, 255, 7, 16, 1, 70);
  InfoScroll_B->OnMove = [this] {
    InfoScroll_B->RowFromThumb();
    DoInfoScroll_B_Change();
  };
  InfoScroll_B->OnWheelDown = [this] { DoBtn_InfoB_Down_Click(); };
  InfoScroll_B->OnWheelUp = [this] { DoBtn_InfoB_Up_Click(); };
  Btn_InfoB_Up = SegaMakeButton(this, 399, 245, 10, 10, "cb54", [this] { DoBtn_InfoB_Up_Click(); });
  Btn_InfoB_Down = SegaMakeButton(this, 399, 325, 10, 10, "cb44", [this] { DoBtn_InfoB_Down_Click(); });
  DescriptionRail = SegaMakeImage(this, 399, 255, 10, 70, "Rail_V_150");
  DescriptionFrame = SegaMakeImage(this, 35, 237, 382, 104, "MemoField_2");
  firstItem = 0;
  CreateTime = GameClock::Now();
}

void Tsega_form::OkClick() { Fire(OnConfirm); }

void Tsega_form::CancelClick() {
  // Without a cancel handler the click does nothing and the window stays open. With one, the
  // window is already hidden when the handler runs, so a handler that shows it again has the last
  // word.
  if (!OnCancel) return;
  SetVisible(false);
  OnCancel();
}

void Tsega_form::CloseClick() {
  // Hiding goes through the menu handler when there is one, and OnClose fires in both cases, after
  // the window was told to hide.
  if (g_MenuHandler) g_MenuHandler->ShowForm(this, false);
  else SetVisible(false);
  Fire(OnClose);
}

void Tsega_form::DoItemScrollChange() { Fire(OnItemScroll); }

void Tsega_form::DoBtnItem_left_Click() {
  // The scroll moves before OnPrev fires, so the receiver sees the new position. The right arrow
  // keeps the same order with OnNext.
  ItemScroll->ScrollUp();
  Fire(OnPrev);
}

void Tsega_form::DoBtnItem_right_Click() {
  ItemScroll->ScrollDown();
  Fire(OnNext);
}

void Tsega_form::DoBtn_InfoA_Up_Click() { InfoScroll_A->ScrollUp(); }
void Tsega_form::DoBtn_InfoA_Down_Click() { InfoScroll_A->ScrollDown(); }
void Tsega_form::DoInfoScroll_B_Change() { InfoMemo_B->FirstLine = InfoScroll_B->FirstRow; }
void Tsega_form::DoBtn_InfoB_Up_Click() { InfoScroll_B->ScrollUp(); }
void Tsega_form::DoBtn_InfoB_Down_Click() { InfoScroll_B->ScrollDown(); }

// Lets the arrow keys scroll a read-only text. Only the focused memo reacts; key 40 (down) counts
// with the caret on row VisibleRows + 1, key 38 (up) with it on row 0. Other caret rows leave the
// scroll alone.
void Tsega_form::MemoKey(Ti_Memo* memo, std::uint16_t key) {
  if (!g_MenuHandler || g_MenuHandler->FocusedControl != memo) return;
  TSe_ScrollButton* scroll = memo == InfoMemo_A ? InfoScroll_A : InfoScroll_B;
  if (key == 40 && memo->CaretRow == memo->VisibleRows + 1) scroll->ScrollDown();
  else if (key == 38 && memo->CaretRow == 0) scroll->ScrollUp();
}

// The scrolls are the source of truth: a FirstLine written straight into a memo is overwritten
// here on the next frame. OnSync fires last so that its receiver finds firstItem and both memos
// already up to date.
void Tsega_form::SyncScrolls() {
  firstItem = ItemScroll->FirstRow;
  InfoMemo_A->FirstLine = InfoScroll_A->FirstRow;
  InfoMemo_B->FirstLine = InfoScroll_B->FirstRow;
  Fire(OnSync);
}

void Tsega_form::SetMemoRange(TSe_ScrollButton* scroll, Ti_Memo* memo, int lines) {
  scroll->SetRange(memo->VisibleRows + 2, lines);
  // A memo filled anew keeps its view where its scroll stands: the list modes fill the shown entry
  // again every frame, after the window has moved the memos to their scrolls.
  const int last = std::max(0, scroll->TotalRows - scroll->PageRows);
  // Shortened text can leave the scroll past its end. With 12 rows in total and 8 to a page the
  // last first row is 4, so a scroll standing at 6 is pulled back to 4 and its thumb moved to
  // match. When everything fits on a page, last is 0.
  if (scroll->FirstRow > last) {
    scroll->FirstRow = last;
    scroll->PlaceThumb();
  }
  memo->FirstLine = scroll->FirstRow;
}

// Works on an 800 x 600 screen, and each test sees the result of the ones before it, so their
// order matters. For the 442 wide pet window, a left of 350 puts the right edge at 792, which
// snaps to 800 and gives left 358.
Twb_Point Tsega_form::SnapPosition(int left, int top, int width, int height) {
  // Besides the screen edge itself there is a resting place with 238 pixels hanging out on the
  // left, and below one with 200 pixels out on the right.
  if (-20 < left + 238 && left + 238 < 20) left = -238;
  if (-20 < left && left < 20) left = 0;
  // A window pushed almost wholly off the left keeps 10 pixels on screen to grab; the limit of 790
  // does the same on the right.
  if (left + width < 20) left = 10 - width;
  if (780 < left + width - 200 && left + width - 200 < 820) left = 1000 - width;
  if (780 < left + width && left + width < 820) left = 800 - width;
  if (left > 770) left = 790;
  if (top < 20) top = 0;
  if (top > 600 - height - 20) top = 600 - height;
  return {left, top};
}

void Tsega_form::DrawFigure() const {
  if (Figure <= 0) return;
  if (Figure < 1000) {
    // Pony figures from 100 up count as grown; they stand 10 pixels further right and down and use
    // the other drawing option.
    const bool grown = Figure >= 100;
    Pets_DrawPonyFigure(const_cast<Tsega_form*>(this), Left + (grown ? 130 : 120), Top + (grown ? 150 : 140), Figure, grown,
                        MatureFemale);
    return;
  }
  Pets_DrawSteedFigure(const_cast<Tsega_form*>(this), Left, Top, Figure);
}

void Pets_DrawPonyFigure(Twb_GrBasic* window, int x, int y, std::int32_t figure, bool option, bool extraLayer) {
  if (!g_Mainrole || !g_DXDraw || !g_DXDraw->Surface().Exists() || figure <= 0) return;
  const TRect clip{0, 0, 800, 600};
  std::uint8_t frame = 0, frameCount = 0;
  try {
    // Before the own role exists the pony is drawn with rider class 0.
    const std::int32_t riderClass = g_Role ? g_Role->KindClass : 0;
    // The last decimal digit is the frame and the rest the picture: figure 123 draws picture 12,
    // frame 3.
    g_Mainrole->DrawPony(x, y, window, figure / 10, riderClass, extraLayer, figure % 10, 2, 3, frame, frameCount,
                         g_DXDraw->Surface(), clip, option ? 1 : 0);
  } catch (const std::exception&) {
    // A figure the sprite archives lack leaves the frame empty.
  }
}

void Pets_DrawSteedFigure(Twb_GrBasic* window, int left, int top, std::int32_t figure) {
  if (!g_Mainrole || !g_DXDraw || !g_DXDraw->Surface().Exists() || figure < 1000) return;
  struct Offset {
    int x, y;
    bool flag;
  };
  // One entry per steed kind, kind 1 first. A new kind needs an entry here as well as a higher
  // limit in the range check below, which keeps the index inside the table.
  static constexpr Offset kOffsets[] = {{115, 105, false}, {135, 105, false}, {135, 105, false},
                                        {120, 115, true},  {135, 105, false}, {120, 105, false},
                                        {120, 105, false}, {120, 115, false}, {140, 115, false},
                                        {140, 128, false}};
  const int kind = figure / 1000;
  if (kind < 1 || kind > 10) return;
  // Figure 3021 is kind 3, so it takes the third offset (135, 105) and draws picture 302 at stage
  // 1.
  const Offset o = kOffsets[kind - 1];
  const TRect clip{0, 0, 800, 600};
  try {
    g_Mainrole->DrawWarSteed(left + o.x, top + o.y, window, figure / 10, 2, 3, static_cast<std::uint8_t>(figure % 10),
                             g_DXDraw->Surface(), clip, 0, o.flag, 0);
  } catch (const std::exception&) {
    // A figure the sprite archives lack leaves the frame empty.
  }
}

void Tsega_form::Draw() {
  Ui_DrawPic(BackPic, Left, Top, true, 31);
  Ui_DrawPic(PortraitFramePic, Left + 32, Top + 28, true, 31);
  DrawFigure();
}

void Tsega_form::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  if (Dragging) {
    // The grab point is subtracted so that the window keeps its place under the pointer. This
    // comes before Draw, so the backdrop and figure appear at the snapped position in the same
    // frame.
    const Twb_Point p = SnapPosition(handler.MouseX - GrabX, handler.MouseY - GrabY, Width, Height);
    Left = p.x;
    Top = p.y;
  }
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  // The scroll parts are only ever hidden here, when the text fits (seven lines or fewer in the
  // status box); showing them again is up to whoever fills the memo.
  if (InfoMemo_A->LineCount <= InfoMemo_A->VisibleRows + 1)
    for (Twb_GrBasic* c : std::initializer_list<Twb_GrBasic*>{InfoScroll_A, Btn_InfoA_Up, Btn_InfoA_Down, StatusRail})
      c->SetVisible(false);
  if (InfoMemo_B->LineCount <= InfoMemo_B->VisibleRows + 1)
    for (Twb_GrBasic* c :
         std::initializer_list<Twb_GrBasic*>{InfoScroll_B, Btn_InfoB_Up, Btn_InfoB_Down, DescriptionRail})
      c->SetVisible(false);
  // Must come before UpdateChildren, so that the memos are updated with this frame's rows.
  SyncScrolls();
  UpdateChildren(handler);
}

// ---- The attribute-point form ----

std::uint8_t PetAttribute(int i, bool maximum) {
  const TPetData& p = OwnPet;
  switch (i) {
    case 0: return maximum ? p.learningMax : p.learning;
    case 1: return maximum ? p.burstMax : p.burst;
    case 2: return maximum ? p.runningMax : p.running;
    case 3: return maximum ? p.enduranceMax : p.endurance;
    case 4: return maximum ? p.staminaMax : p.stamina;
    default: throw RangeError("pet attribute " + std::to_string(i));
  }
}

TAddPointForm::TAddPointForm() {
  SetWidth(kWidth);
  SetHeight(kHeight);
  backPic_ = Ui_FindPicId("gmForm");
  titlePic_ = Ui_FindPicId(SegaPic("Petbtn9"));
  propertyPic_ = Ui_FindPicId(SegaPic("ptProperty"));
  remainingPic_ = Ui_FindPicId("EditField2");
  valuePic_ = Ui_FindPicId("EditField5");
  RemainingLabel = SegaMakeLabel(this, 124, 45, 50, 22, 2);
  for (int i = 0; i < 5; ++i) {
    const auto k = static_cast<std::size_t>(i);
    ValueLabels[k] = SegaMakeLabel(this, 89, 101 + 24 * i, 34, 22, 2);
    ValueLabels[k]->SetCaption("0");
    TotalLabels[k] = SegaMakeLabel(this, 153, 101 + 24 * i, 34, 22, 2);
    TotalLabels[k]->SetCaption("0");
    auto* plus = new TSe_Button2(this);
    plus->SetBounds(129, 102 + 24 * i, 22, 20);
    plus->SetPictureId(Ui_FindPicId("AddPtBtn"));
    plus->SetTag(i);
    plus->SetEnabled(true);
    plus->SetVisible(true);
    // Left adds one step, right adds ten; the tag set above carries the attribute index, in the
    // order PetAttribute uses.
    plus->OnPress = [this](int tag) { AddOne(tag); };
    plus->OnRightPress = [this](int tag) { AddTen(tag); };
    PlusButtons[k] = plus;
  }
  BtnOk = SegaMakeButton(this, 50, 249, 38, 22, "btn_yes1", [this] { OkClick(); });
  BtnCancel = SegaMakeButton(this, 130, 249, 38, 22, "btn_NO1", [this] { CancelClick(); });
}

// Changes the number and its caption together; use it instead of writing remaining directly while
// the form is on show.
void TAddPointForm::SetRemaining(std::int32_t points) {
  remaining = points;
  RemainingLabel->SetCaption(std::to_string(points));
}

// Without a menu handler the form is merely made visible. With one it takes the focus and becomes
// modal, and Close has to undo the modal state before queueing the hide.
void TAddPointForm::ShowModal() {
  if (!g_MenuHandler) {
    SetVisible(true);
    return;
  }
  g_MenuHandler->SetFocus(this, true);
  g_MenuHandler->SetModal(true, this);
}

void TAddPointForm::Close() {
  if (!g_MenuHandler) {
    SetVisible(false);
    return;
  }
  g_MenuHandler->SetModal(false, this);
  g_MenuHandler->QueueHide(this);
}

void TAddPointForm::ClearSteps() {
  steps.fill(0);
  spent.fill(0);
}

void TAddPointForm::AddOne(int i) {
  if (i < 0 || i > 4 || remaining <= 0) return;
  const auto k = static_cast<std::size_t>(i);
  if (FoalMode == 0) {
    // Steps not yet sent count towards the maximum. With a current value of 50, a maximum of 52
    // and two steps taken, 2 + 1 + 50 is 53 and the press is refused.
    if (steps[k] + 1 + PetAttribute(i, false) > PetAttribute(i, true)) return;
    ++steps[k];
    SetRemaining(remaining - 1);
    TotalLabels[k]->SetCaption(std::to_string(PetAttribute(i, false) + steps[k]));
    return;
  }
  // Foal mode buys steps at a price per attribute, at most 200 each. At a cost of 3 with 10 points
  // left, three presses give steps 3, spent 9 and 1 point left, and the fourth is refused.
  if (steps[k] >= 200 || remaining < cost[k]) return;
  ++steps[k];
  spent[k] = static_cast<std::uint16_t>(spent[k] + cost[k]);
  SetRemaining(remaining - cost[k]);
  ValueLabels[k]->SetCaption(std::to_string(spent[k]));
  TotalLabels[k]->SetCaption(std::to_string(steps[k]));
}

void TAddPointForm::AddTen(int i) {
  if (FoalMode != 1 || i < 0 || i > 4 || remaining <= 0) return;
  const auto k = static_cast<std::size_t>(i);
  // All or nothing: ten steps must fit under the limit of 200 and be affordable together,
  // otherwise none is added. Pet mode ignores the right button altogether.
  if (steps[k] > 190 || remaining < 10 * cost[k]) return;
  steps[k] = static_cast<std::uint16_t>(steps[k] + 10);
  spent[k] = static_cast<std::uint16_t>(spent[k] + 10 * cost[k]);
  SetRemaining(remaining - 10 * cost[k]);
  ValueLabels[k]->SetCaption(std::to_string(spent[k]));
  TotalLabels[k]->SetCaption(std::to_string(steps[k]));
}

void TAddPointForm::OkClick() {
  if (FoalMode == 0) {
    // With nothing assigned the form stays open and no request goes out.
    if (std::all_of(steps.begin(), steps.end(), [](std::uint16_t s) { return s == 0; })) return;
    Close();
    std::array<std::int64_t, 5> values{};
    // Pet mode sends the number of steps, copied out before ClearSteps wipes them.
    std::copy(steps.begin(), steps.end(), values.begin());
    if (g_MsgSender) g_MsgSender->SendPetPoints(values);
    ClearSteps();
    // The own copy of the points is brought down at once, clamped to fit its single byte. It has
    // to read remaining before the next line zeroes it.
    OwnPet.points = static_cast<std::uint8_t>(std::clamp(remaining, 0, 255));
    remaining = 0;
    return;
  }
  // A foal's points must be nearly used up: 11 left bring the notice and keep the form open, while
  // 10 or fewer may be left over, since an attribute's cost can exceed the rest.
  if (remaining > 10) {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(pet_text::kPointsLeft, kSegaPointsNoticeMs, true);
    return;
  }
  Close();
  std::array<std::int64_t, 5> values{};
  // Foal mode sends the points spent, not the steps they bought.
  std::copy(spent.begin(), spent.end(), values.begin());
  if (g_MsgSender) g_MsgSender->SendHorsePoints(values);
  ClearSteps();
  remaining = 0;
}

// Drops the assignment without sending anything; OwnPet.points was never reduced by the presses,
// so the pet keeps its points.
void TAddPointForm::CancelClick() {
  Close();
  ClearSteps();
  remaining = 0;
}

void TAddPointForm::Draw() {
  const Twb_Point o{Left, Top};
  Ui_DrawPic(backPic_, o.x, o.y, true, 31);
  Ui_DrawPic(remainingPic_, o.x + 122, o.y + 45, true, 31);
  Ui_DrawPicRect(titlePic_, o.x + 31, o.y + 42, {0, 0, 87, 28}, true, 31);
  Ui_DrawPic(propertyPic_, o.x + 31, o.y + 100, true, 31);
  // Ten value fields in two columns of five: j = 7 is the second column, third row, at x + 155 and
  // y + 149, behind the label for that attribute's total.
  for (int j = 0; j < 10; ++j) Ui_DrawPic(valuePic_, o.x + 91 + 64 * (j / 5), o.y + 101 + 24 * (j % 5), true, 31);
}

void TAddPointForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  // Clamped before drawing so the form cannot leave the screen: 220 wide, its left edge stops at
  // 580.
  Left = std::clamp(Left, 0, 800 - Width);
  Top = std::clamp(Top, 0, 600 - Height);
  Draw();
  if (FoalMode == 1) {
    Ui_TextArgs t;
    t.x = Left + 35;
    t.y = Top + 20;
    t.keyed = true;
    t.textColor = kSegaMemoText;
    // Twelve pixels a byte: the title stands on one line.
    t.maxWidth = 12 * static_cast<int>(std::string_view(pet_text::kFoalTitle).size());
    Ui_TextOut(0, t, pet_text::kFoalTitle);
  }
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

}  // namespace qel
