/*
 * Runs a betting game on a ring of 16 cells and shows its result. Clicking a field asks for a
 * stake, OkClick sends the five stakes, and a result is pending while newPoints differs from
 * kNoResult. StartRun picks the red runner's target; after that Update drives StepRun each frame
 * until FinishRun copies the new values over the current ones and clears the stakes. The runners
 * are display only: the gain comes from newPoints, not from the cells reached. The last functions
 * create and free the window and open the attribute form for a foal.
 */
#include "pets/horse_form.h"

#include <memory>
#include <numeric>

#include "charset/cv_code.h"
#include "common/game_clock.h"
#include "common/game_random.h"
#include "media/sound_form.h"
#include "net/msg_sender.h"
#include "pets/pet_texts.h"
#include "pets/sega_form.h"
#include "ui/ensign_palette.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "ui/text_input_form.h"
#include "ui/ui_draw.h"

namespace qel {

namespace {

// 您的小馬已經出生了，請關閉此介面，領取你的小馬
constexpr const char* kRanchBorn = "\xB1z\xAA\xBA\xA4p\xB0\xA8\xA4w\xB8g\xA5X\xA5\xCD\xA4" "F\xA1" "A\xBD\xD0\xC3\xF6\xB3\xAC\xA6\xB9\xA4\xB6\xAD\xB1\xA1" "A\xBB\xE2\xA8\xFA\xA7" "A\xAA\xBA\xA4p\xB0\xA8";
// 請先壓分數
constexpr const char* kRanchStakeFirst = "\xBD\xD0\xA5\xFD\xC0\xA3\xA4\xC0\xBC\xC6";
// 動力值不夠
constexpr const char* kRanchNoPower = "\xB0\xCA\xA4O\xAD\xC8\xA4\xA3\xB0\xF7";
// 請輸入要的數字(上限10)
constexpr const char* kRanchBetPrompt = "\xBD\xD0\xBF\xE9\xA4J\xADn\xAA\xBA\xBC\xC6\xA6r(\xA4W\xAD\xAD" "10)";
// 積點增加:
constexpr const char* kRanchGain = "\xBFn\xC2I\xBCW\xA5[:";
// 點，胎氣增加1點
constexpr const char* kRanchGainTail = "\xC2I\xA1" "A\xADL\xAE\xF0\xBCW\xA5[1\xC2I";
// 沒有中....
constexpr const char* kRanchMissed = "\xA8S\xA6\xB3\xA4\xA4....";
// 小馬積點已達上限2000
constexpr const char* kRanchCapped = "\xA4p\xB0\xA8\xBFn\xC2I\xA4w\xB9" "F\xA4W\xAD\xAD" "2000";
// 動力:
constexpr const char* kRanchPower = "\xB0\xCA\xA4O:";
// 胎氣:
constexpr const char* kRanchFetal = "\xADL\xAE\xF0:";
// 積點:
constexpr const char* kRanchPointsText = "\xBFn\xC2I:";

constexpr int kHorseFoalNoticeMs = 4000;
constexpr std::uint16_t kHorseWhite = 0xFFFF;
// Filled only when OpenFoalPoints had to make the attribute form itself; otherwise g_AddPointForm
// points to a form owned elsewhere.
std::unique_ptr<TAddPointForm> g_foalForm;
std::unique_ptr<Tok_horse_Form> g_horseForm;

// The five bet fields' kinds in bet-index order, their odds and the result number choosing them.
constexpr std::array<int, 5> kBetKinds = {51, 31, 21, 41, 61};
// Text for the hover hint alone; no gain is computed from it.
constexpr std::array<const char*, 5> kOdds = {"1:12", "1:6", "1:4", "1:3", "1:2"};

void HorseNotice(const std::string& text, int ms) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, ms, true);
}

// Relative to the window, so callers add Left and Top. Field 2, for example, spans x 160 to 220.
Twb_Rect BetField(int i) { return {42 + 59 * i, 270, 102 + 59 * i, 305}; }

}  // namespace

// The order is the runners' path, and the kinds must agree with the cell lists in CellOfResult:
// cell 3 there is index 2 here, the only cell of kind 51. Changing one without the other makes a
// runner stop on the wrong kind.
const std::array<THorseCell, 16> HorseBoard = {{{42, 39, 21},   {101, 39, 31},  {160, 39, 51},  {219, 39, 41},
                                                {278, 39, 61},  {278, 73, 21},  {278, 107, 61}, {278, 141, 41},
                                                {278, 175, 21}, {219, 175, 31}, {160, 175, 61}, {101, 175, 41},
                                                {42, 175, 61},  {42, 141, 21},  {42, 107, 61},  {42, 73, 41}}};

Tok_horse_Form::Tok_horse_Form() {
  Left = kLeft;
  Top = kTop;
  SetWidth(kWidth);
  SetHeight(kHeight);
  variantFlag = Locale_IsSimplifiedChinese() ? 1 : 0;
  backPic_ = Ui_FindPicId("horsetrain1");
  for (std::size_t i = 0; i < kBetKinds.size(); ++i) {
    std::string name = "horsetrain" + std::to_string(kBetKinds[i]);
    // Only kind 61 has a separate picture for simplified Chinese, horsetrain61s.
    if (kBetKinds[i] == 61 && variantFlag) name += "s";
    kindPics_[i] = Ui_FindPicId(name);
  }
  redPic_ = Ui_FindPicId("horsetrain_red");
  yellowPic_ = Ui_FindPicId("horsetrain_yellow");
  labelPic_ = Ui_FindPicId("84x18Label");
  for (int d = 0; d < 10; ++d) digitPics_[static_cast<std::size_t>(d)] = Ui_FindPicId("bn" + std::to_string(d));
  auto button = [this](int x, int w, int h, const char* pic, Twb_Notify click) {
    auto* b = new Twb_Button(this);
    b->SetBounds(x, 311, w, h);
    b->SetPictureId(Ui_FindPicId(pic));
    b->SetEnabled(true);
    b->SetVisible(true);
    b->OnClick = std::move(click);
    return b;
  };
  button(101, 38, 22, "btn_YES1", [this] { OkClick(); });
  button(240, 38, 22, "btn_NO1", [this] { ClearClick(); });
  button(300, 22, 20, "AddPtBtn", [this] { RepeatBets(); });
  // The helper puts each button on the bottom row at y 311, so the close button is moved up to the
  // top afterwards.
  button(356, 16, 16, "b_16x16CloseBtn", [this] { CloseClick(); })->SetTop(10);
}

int Tok_horse_Form::SumBets() const { return std::accumulate(bets.begin(), bets.end(), 0); }

// The numbers in the lists count cells from 1 to 16, which leaves 0 free to mean no such result.
// Callers turn them into board indexes themselves. Result 2, for example, gives cell 2 or 10, both
// of kind 31.
int Tok_horse_Form::CellOfResult(int result) {
  static const std::array<std::vector<int>, 5> kCells = {
      {{3}, {2, 10}, {1, 6, 9, 14}, {4, 8, 12, 16}, {5, 7, 11, 13, 15}}};
  if (result < 1 || result > 5) return 0;
  const std::vector<int>& c = kCells[static_cast<std::size_t>(result - 1)];
  return c[GameRandom::Below(static_cast<std::uint32_t>(c.size()))];
}

void Tok_horse_Form::StartRun() {
  if (result1 >= 1 && result1 <= 5) {
    // Dropping whole laps keeps the runner on the cell where it last stopped, while the target is
    // counted afresh from the top-left corner.
    redStep %= 16;
    // The 31 is two laps of 16 less one, the one turning a cell number into an index. Cell 3 gives
    // 34 or, with the extra lap, 50, and both leave 2 modulo 16. The target is at least 32 and the
    // start at most 15, so the runner makes at least 17 steps.
    redTarget = 16 * static_cast<std::int32_t>(GameRandom::Below(2)) + CellOfResult(result1) + 31;
  }
  runState = 1;
}

void Tok_horse_Form::OkClick() {
  if (fetal >= 100) return HorseNotice(kRanchBorn, 3000);
  if (SumBets() <= 0) return HorseNotice(kRanchStakeFirst, 2000);
  // One request at a time: waiting stays set until FinishRun clears it.
  if (waiting) return;
  lastBets = bets;
  waiting = 1;
  if (!g_MsgSender) return;
  std::array<std::int64_t, 5> values{};
  std::copy(bets.begin(), bets.end(), values.begin());
  g_MsgSender->SendHorseBreed(19, values);
}

void Tok_horse_Form::ClearClick() {
  if (!ResultPending()) bets.fill(0);
}

void Tok_horse_Form::RepeatBets() {
  // The stakes are replaced, not added to, so only the last total has to fit. With power 12 and
  // last stakes of 15 the notice appears and the present stakes stay.
  if (power - std::accumulate(lastBets.begin(), lastBets.end(), 0) < 0) return HorseNotice(kRanchNoPower, 2000);
  bets = lastBets;
}

void Tok_horse_Form::CloseClick() {
  // Update does nothing while the window is hidden, so closing during a run would hold back
  // FinishRun and the new values with it.
  if (!ResultPending()) Close();
}

void Tok_horse_Form::Close() {
  if (!g_MenuHandler) {
    SetVisible(false);
    return;
  }
  g_MenuHandler->SetModal(false, this);
  g_MenuHandler->QueueHide(this);
}

void Tok_horse_Form::DoLeftButtonDown(int, int x, int y) {
  for (int i = 0; i < 5; ++i) {
    const Twb_Rect f = BetField(i);
    if (!Twb_Rect{Left + f.left, Top + f.top, Left + f.right, Top + f.bottom}.Contains(x, y) || ResultPending()) continue;
    if (fetal >= 100) return HorseNotice(kRanchBorn, 3000);
    // Must be set before the number is asked for, since BetEntered learns the field only from
    // here.
    selected = i;
    if (g_TextInputForm) {
      g_TextInputForm->AskNumber(kRanchBetPrompt, [this](bool ok, int value) { BetEntered(ok, value); });
    }
    return;
  }
}

void Tok_horse_Form::BetEntered(bool ok, int value) {
  if (!ok || selected < 0 || selected > 4) return;
  const std::array<std::int32_t, 5> before = bets;
  // The new stake is tried in place and the total tested afterwards. With power 15 and 10 already
  // on another field, entering 8 makes 18, so the old stakes are restored. Amounts above 10 are
  // cut to 10.
  bets[static_cast<std::size_t>(selected)] = std::min(value, 10);
  if (power - SumBets() < 0) {
    bets = before;
    HorseNotice(kRanchNoPower, 2000);
  }
}

void Tok_horse_Form::OnMouseMove(int, int x, int y) {
  hovered = -1;
  for (int i = 0; i < 5; ++i) {
    const Twb_Rect f = BetField(i);
    if (Twb_Rect{Left + f.left, Top + f.top, Left + f.right, Top + f.bottom}.Contains(x, y)) hovered = i;
  }
}

void Tok_horse_Form::FinishRun() {
  // runState is not reset at the end, so StepRun keeps calling this every frame; the check makes
  // the later calls do nothing.
  if (!ResultPending()) return;
  // Has to be taken before points is overwritten. Going from 120 to 132 announces 12; no gain
  // reads as a miss below 2000 and as the cap from 2000 on.
  const std::int32_t gain = newPoints - points;
  if (gain >= 1) HorseNotice(kRanchGain + std::to_string(gain) + kRanchGainTail, 3000);
  else if (newPoints < 2000) HorseNotice(kRanchMissed, 3000);
  else HorseNotice(kRanchCapped, 3000);
  power = newPower;
  points = newPoints;
  fetal = newFetal;
  // Ends the pending state, which unlocks the stake fields and the clear and close buttons again.
  newPoints = kNoResult;
  if (fetal > 99) PromptLine_Show(pet_text::kMareBirth, 0);
  bets.fill(0);
  waiting = 0;
}

// runState 1 is the red runner at full speed, 2 the same runner slowing down, 3 the yellow runner.
// Once slowing starts the wait grows by 5 ms a call, not a step, so the pace depends on the frame
// rate as well.
void Tok_horse_Form::StepRun(std::uint32_t now) {
  if (runState == 0) return;
  if (runState == 1) interval = 50;
  else interval += 5;
  // Slowing begins 24 steps before the end: with target 34 it starts once redStep reaches 10.
  if (redTarget - 25 < redStep && runState == 1) runState = 2;
  auto step = [] {
    Snd_PlaySound("30192-2", false, false, false);
    Snd_PlaySound("30192-0", false, false, false);
  };
  if (redStep < redTarget) {
    if (now - lastStep > static_cast<std::uint32_t>(interval)) {
      lastStep = now;
      ++redStep;
      step();
    }
    return;
  }
  // A second result of 0 means there is no yellow run, so the round ends with the red one.
  if (result2 == 0) return FinishRun();
  if (runState != 3) {
    runState = 3;
    // Yellow steps count backwards round the board, the index being 15 less the step modulo 16.
    // With red on index 2 this gives 14, so yellow starts on index 1, the cell just behind.
    yellowStep = 16 - redStep % 16;
    interval = 50;
    // Cell 3 gives 29, which is 13 modulo 16 and so index 2, the same cell counted from 0. The
    // target lies between 16 and 31 and the start between 1 and 16, so yellow never starts beyond
    // it.
    if (result2 >= 1 && result2 <= 5) yellowTarget = 16 + 16 - CellOfResult(result2);
    return;
  }
  if (yellowStep < yellowTarget) {
    ++yellowStep;
    step();
  } else {
    FinishRun();
  }
}

void Tok_horse_Form::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  for (std::size_t i = 0; i < kindPics_.size(); ++i) Ui_DrawPic(kindPics_[i], Left + 42 + 59 * static_cast<int>(i), Top + 236, true, 31);
  for (const THorseCell& c : HorseBoard) {
    // Every kind on the board must also be in kBetKinds; a missing one would give index 5, past
    // the end of kindPics_.
    const auto k = static_cast<std::size_t>(std::find(kBetKinds.begin(), kBetKinds.end(), c.kind) - kBetKinds.begin());
    Ui_DrawPic(kindPics_[k], Left + c.x, Top + c.y, true, 31);
  }
  for (int x : {42, 147, 252}) Ui_DrawPic(labelPic_, Left + x, Top + 214, true, 31);
}

void Tok_horse_Form::DrawTexts() const {
  Ui_TextArgs t;
  t.keyed = true;
  t.lineStep = 12;
  t.textColor = kHorseWhite;
  // The power shown is what is left after the present stakes; power itself changes only when a run
  // finishes.
  const std::pair<int, std::string> texts[] = {{45, kRanchPower + std::to_string(power - SumBets())},
                                                {150, kRanchFetal + std::to_string(fetal)},
                                                {255, kRanchPointsText + std::to_string(points)}};
  for (const auto& [x, text] : texts) {
    t.x = Left + x;
    t.y = Top + 215;
    t.maxWidth = 12 * static_cast<int>(text.size());  // twelve pixels a byte: one line
    Ui_TextOut(0, t, text);
  }
  for (int i = 0; i < 5; ++i) {
    const int v = bets[static_cast<std::size_t>(i)], x = Left + 62 + 59 * i, y = Top + 279;
    // A single digit sits in the right-hand place. Stakes are capped at 10, so the only two-digit
    // number to draw is 10.
    if (v >= 0 && v <= 9) Ui_DrawPic(digitPics_[static_cast<std::size_t>(v)], x + 12, y, true, 31);
    else if (v >= 10) {
      Ui_DrawPic(digitPics_[1], x, y, true, 31);
      Ui_DrawPic(digitPics_[0], x + 12, y, true, 31);
    }
  }
  // The hint is hidden while the number input is open. Its two rectangles, 3 and 1 pixels larger
  // than the text on the left, leave a 2-pixel frame.
  if (hovered >= 0 && hovered < 5 && !(g_TextInputForm && g_TextInputForm->Visible) && g_MenuHandler) {
    const std::string odds = kOdds[static_cast<std::size_t>(hovered)];
    const int x = g_MenuHandler->MouseX + 40, y = g_MenuHandler->MouseY + 28, w = 8 * static_cast<int>(odds.size());
    Ui_FillRect({x - 3, y - 3, x + w + 3, y + 18}, Ensign_PaletteColor(7));
    Ui_FillRect({x - 1, y - 1, x + w + 1, y + 16}, Ensign_PaletteColor(32));
    t.x = x;
    t.y = y;
    t.lineStep = 24;
    t.maxWidth = w + 8;
    Ui_TextOut(0, t, odds);
  }
}

// The drawing order is the stacking order: board, runners, child controls, then texts and the hint
// on top. StepRun comes before the runners are drawn so that they appear on their new cells in the
// same frame.
void Tok_horse_Form::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  StepRun(GameClock::Now());
  const int red = redStep % 16;
  if (runState >= 1) Ui_DrawPic(redPic_, Left + HorseBoard[static_cast<std::size_t>(red)].x, Top + HorseBoard[static_cast<std::size_t>(red)].y, true, 31);
  if (runState == 3) {
    const auto y = static_cast<std::size_t>(15 - yellowStep % 16);
    Ui_DrawPic(yellowPic_, Left + HorseBoard[y].x, Top + HorseBoard[y].y, true, 31);
  }
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
  DrawTexts();
}

void HorseForm_Create() {
  OwnedForm_CreateManaged(g_horseForm, g_HorseForm);
}

void HorseForm_Free() {
  HorseForm_FreeFoalForm();
  OwnedForm_FreeManaged(g_horseForm, g_HorseForm);
}

void HorseForm_FreeFoalForm() {
  if (!g_foalForm) return;
  // The handler has to let go of the form before it is destroyed, or it would keep a dangling
  // pointer. The global is cleared only when it points to this very form.
  if (g_MenuHandler) g_MenuHandler->RemoveForm(g_foalForm.get());
  if (g_AddPointForm == g_foalForm.get()) g_AddPointForm = nullptr;
  g_foalForm.reset();
}

void Tok_horse_Form::OpenFoalPoints(std::int32_t points, std::int32_t foalKind) {
  static constexpr std::array<std::array<std::int32_t, 5>, 6> kCosts = {{{1, 3, 3, 3, 2},
                                                                         {3, 3, 1, 2, 3},
                                                                         {3, 3, 2, 3, 1},
                                                                         {2, 2, 2, 2, 2},
                                                                         {2, 1, 3, 3, 3},
                                                                         {3, 2, 3, 1, 3}}};
  FoalMode = 1;
  if (!g_AddPointForm) {
    g_foalForm = std::make_unique<TAddPointForm>();
    g_AddPointForm = g_foalForm.get();
    if (g_MenuHandler) g_MenuHandler->AddForm(g_AddPointForm);
  }
  TAddPointForm& f = *g_AddPointForm;
  const int digit = foalKind % 10;
  // The last digit of the kind picks the cost row: kind 23 takes row 3, where each attribute costs
  // 2. Digits 6 to 9 and negative kinds leave the form's costs as they were.
  if (digit >= 0 && digit < static_cast<int>(kCosts.size())) f.cost = kCosts[static_cast<std::size_t>(digit)];
  // The form may be reused, so the steps, sums and labels of an earlier sharing-out are wiped
  // before the new points are set.
  f.steps.fill(0);
  f.spent.fill(0);
  f.Left = 300;
  f.Top = 80;
  f.SetRemaining(points);
  for (int i = 0; i < 5; ++i) {
    f.ValueLabels[static_cast<std::size_t>(i)]->SetCaption("0");
    f.TotalLabels[static_cast<std::size_t>(i)]->SetCaption("0");
  }
  f.ShowModal();
  HorseNotice(pet_text::kFoalRules, kHorseFoalNoticeMs);
}

}  // namespace qel
