/*
 * Runs a three-dice betting window, from the stakes on its cells to the roll and the marked
 * winners. A click or long press on a cell ends in PlaceBet or TakeBackBet, which only send a
 * request; Stake, captions and chips follow when UpdateOwnStake receives the new total. SetPhase
 * moves the round on, and Phase, BettingOpen, BetMode and Locked decide which clicks count. Cell
 * ids run from 1 to 24: Cells is indexed by id - 1, Stake by id, and incoming cell codes are id +
 * 2. Close parks the window instead of destroying it, since the window's own events can call it.
 */
#include "minigames/betting_form.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "charset/cv_code.h"
#include "common/errors.h"
#include "common/game_clock.h"
#include "common/game_random.h"
#include "common/rect.h"
#include "gamebase/game_sets.h"
#include "media/dx_sur_item_db.h"
#include "media/jpg_to_bmp.h"
#include "media/missing_pictures.h"
#include "media/mrg_file.h"
#include "minigames/small_game_ctrl.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "platform/paths.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "ui/text_input_form.h"
#include "ui/ui_draw.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/npc_readers.h"
#include "world/role.h"

namespace qel {
namespace {

constexpr const char* kAskAmount = "(100~10000)\xB3\xCC\xA4p\xB3\xE6\xA6\xEC(100)\xA8\xE2";  // (100~10000)最小單位(100)兩
constexpr const char* kUnit100 = "\xB3\xCC\xA4p\xB3\xE6\xA6\xEC(100)\xA8\xE2";              // 最小單位(100)兩
constexpr const char* kOverLimit = "\xB6W\xB9L\xB3\xE6\xAE\xE6\xA9\xE3\xAA`\xA4W\xAD\xAD";  // 超過單格押注上限
constexpr const char* kChooseFirst = "\xBD\xD0\xA5\xFD\xBF\xEF\xBE\xDC\xA4U\xAA`";          // 請先選擇下注
// The text ends in an opening "<"; SetPhase appends the amount and the closing ">".
constexpr const char* kGain = "\xC0\xF2\xB1o\xBB\xC8\xA8\xE2<";                              // 獲得銀兩<
// The literal is broken inside some characters because a hex escape takes in every hex digit that
// follows: without the break, the plain letter b after \xA6 would be read as part of the escape.
constexpr const char* kLeaveAsk =  // 現在是搖骰期間  客官您如果離開押注金額將被沒收,是否決定這樣做呢?
    "\xB2{\xA6" "b\xACO\xB7n\xBB\xEB\xB4\xC1\xB6\xA1  \xAB\xC8\xA9x\xB1z\xA6p\xAAG\xC2\xF7\xB6}\xA9\xE3\xAA`\xAA\xF7\xC3"
    "B\xB1N\xB3Q\xA8S\xA6\xAC,\xACO\xA7_\xA8M\xA9w\xB3o\xBC\xCB\xB0\xB5\xA9O?";
// Indexed by Phase, so the order of the lines must follow the phase numbers 0 to 3.
constexpr const char* kPhaseTexts[4] = {
    "\xB7\xC7\xB3\xC6\xA4\xA4\xBD\xD0\xB5y\xAB\xE1",                                        // 準備中請稍後
    "\xB6}\xA9l\xA9\xE3\xAA`..\xBD\xD0\xA9\xF3\xAE\xC9\xB6\xA1\xA4\xBA\xA9\xE3\xAA`",        // 開始押注..請於時間內押注
    "\xB7n\xBB\xEB\xA4\xA4\xBD\xD0\xB5y\xAB\xE1",                                            // 搖骰中請稍後
    "\xAE\xA5\xB3\xDF\xA4\xA4\xBC\xFA\xAA\xB1\xAE" "a..\xB5y\xAB\xE1\xB0\xA8\xA4W\xB6}\xA9l",  // 恭喜中獎玩家..稍後馬上開始
};

constexpr const char* kTableArchive = "Pic\\betting.mrg";
constexpr const char* kBackgroundEntry = "bettdisk";
constexpr std::uint32_t kHoldMs = 1000;
constexpr std::uint32_t kPhaseTextMs = 8000;
constexpr std::uint32_t kBlinkMs = 800;
constexpr std::uint32_t kGainNoticeMs = 15000;

// Five arrangements of three dice as x, y pairs. SetPhase picks one at random for each result, and
// DrawCup shifts every position by -5 and +55 before drawing.
constexpr int kDiceLayouts[5][3][2] = {
    {{335, 285}, {370, 253}, {416, 277}}, {{343, 262}, {398, 264}, {368, 292}}, {{330, 270}, {392, 261}, {395, 293}},
    {{367, 267}, {323, 278}, {407, 283}}, {{381, 252}, {333, 284}, {388, 290}},
};

std::string TableSimplifiedOr(const char* big5Name, const char* simplifiedName) {
  return Locale_IsSimplifiedChinese() ? simplifiedName : big5Name;
}

void TablePlaySound(const char* name) {
  if (g_GameSets) g_GameSets->PlaySound(name);
}

std::int32_t TableOwnMoney() { return g_Role ? g_Role->Money : 0; }

// A 32-bit value the table expects not to be negative.
std::uint32_t TableReadCount(std::string& payload) {
  const std::int32_t v = Msg_ReadLong(payload);
  if (v < 0) throw RangeError("negative count from the dice table");
  return static_cast<std::uint32_t>(v);
}

void TableText(int size, int x, int y, const std::string& text, std::uint16_t colour, std::uint16_t second, int width = 800,
          int lineStep = 16) {
  Ui_TextArgs a;
  a.x = x;
  a.y = y;
  a.keyed = true;
  a.lineStep = lineStep;
  a.maxWidth = width;
  a.textColor = colour;
  a.backColor = second;
  Ui_TextOut(size, a, text);
}

// The drag thumb of a player-list column: follows the mouse's height while the left button holds it.
class BettingThumb : public Twb_Image {
 public:
  using Twb_Image::Twb_Image;
  // The press only sets a flag. Tk_BettingForm::Update polls it each frame and does the actual
  // moving through ThumbDragged.
  void DoLeftButtonDown(int, int, int) override { Held = true; }
  void DoLeftButtonUp(int, int, int) override { Held = false; }
  bool Held = false;
};

// The open table, and the one closed last: a click of the leave button closes the table from
// inside its own event, so a closed window is kept until the next opening or the stage's end.
struct TableHolder {
  std::unique_ptr<Tk_BettingForm> open, retired;
};
TableHolder& TableHolderOf() {
  static TableHolder holder;
  return holder;
}

}  // namespace

// Casino maps are those whose number ends in 16, such as 316 or 1016. Without a role the answer is
// false.
bool Betting_InCasino() { return g_Role && g_Role->MapNo % 100 == 16; }

// ---- Cells and chip selectors ----

Tk_BettingImage::Tk_BettingImage(Twb_GrBasic* parent, int id, const std::string& hoverPicture) : Twb_Image(parent), Id(id) {
  HoverPic = Ui_FindPicId(hoverPicture);
  // The text "0" stands for nothing to show: Draw skips a Caption or CornerLabel with exactly this
  // value, and ResetRound writes it back to empty a cell.
  Caption = "0";
  TextColor = 0xFFFF;
  BackColor = 0;
  ShowHint = true;
  SetVisible(true);
  SetEnabled(true);
}

// Cells 1 to 16 stand for the dice totals 3 to 18, whose odds mirror around the middle, so eight
// texts serve sixteen cells. Cell 3 gives min(2, 13) = 2 and cell 14 gives min(13, 2) = 2, both
// "1:30". Cells 17 and 18 are the high and low halves, and 19 to 24 the triples. Other ids, such
// as the chip selectors, get an empty text.
std::string Tk_BettingImage::GetOddsText(int id) {
  static constexpr const char* kTotals[8] = {"1:200", "1:60", "1:30", "1:18", "1:10", "1:9", "1:8", "1:7"};
  if (id >= 1 && id <= 16) return kTotals[std::min(id - 1, 16 - id)];
  if (id == 17 || id == 18) return "1:2";
  if (id >= 19 && id <= 24) return "1:200";
  return {};
}

void Tk_BettingImage::Draw() {
  const Twb_Point p = ScreenPos();
  // A lit cell drops its picture for the first 20 ms of every second, which shows as a short
  // flicker.
  if (Highlight && GameClock::Now() % 1000 >= 20) Ui_DrawPic(HoverPic, p.x, p.y, true, 31);
  if (Caption != "0") TableText(0, p.x, p.y, Caption, TextColor, 0, Width, 15);
  if (CornerLabel != "0") TableText(0, p.x + Width - 50, p.y + Height - 17, CornerLabel, 0xFFE0, 0, 60, 15);
  auto* table = dynamic_cast<Tk_BettingForm*>(Parent);
  if (!table || !table->BetMode) return;
  // Holding a cell in bet mode asks for the amount.
  const std::uint32_t now = GameClock::Now();
  // The box outlives the table when a map entry closes it: the answer checks the table's token
  // before it touches this cell.
  std::shared_ptr<bool> open = table->AmountBoxToken();
  if (LeftHeld && now - LeftPressedAt >= kHoldMs) {
    // The flag is cleared before the question is put, so that letting go of the button afterwards
    // does not also count as a click with the selected chip, and the next frame does not ask
    // again.
    LeftHeld = false;
    AskHeldAmount();
    if (g_TextInputForm)
      g_TextInputForm->AskNumber(kAskAmount, [this, open](bool ok, int value) {
        if (*open) AmountTyped(ok, value);
      });
  } else if (RightHeld && now - RightPressedAt >= kHoldMs) {
    RightHeld = false;
    AskHeldAmount();
    if (g_TextInputForm)
      g_TextInputForm->AskNumber(kUnit100, [this, open](bool ok, int value) {
        if (*open) TakeBackTyped(ok, value);
      });
  }
}

// Keeps the mouse position of the long press. By the time the amount is confirmed the mouse may be
// elsewhere, so AmountTyped and TakeBackTyped use this position as the click position.
void Tk_BettingImage::AskHeldAmount() {
  if (g_MenuHandler) PressX = g_MenuHandler->MouseX, PressY = g_MenuHandler->MouseY;
}

void Tk_BettingImage::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  if (MouseInside(handler)) {
    // The table has already entered itself as UnderMouse in its own Update, so a cell that the
    // mouse is inside must overwrite that here, after it.
    handler.UnderMouse = this;
    const Twb_Point p = ScreenPos();
    Ui_DrawPic(HoverPic, p.x, p.y, true, 31);
  }
}

void Tk_BettingImage::DrawHint() {
  const std::string odds = GetOddsText(Id);
  // An empty odds text marks an id without odds, so the chip selectors get no hint box.
  if (odds.empty() || !g_MenuHandler) return;
  const int mx = g_MenuHandler->MouseX, my = g_MenuHandler->MouseY;
  const int length = static_cast<int>(odds.size());
  // Two nested fills make a box with a two-pixel frame, sized at 8 pixels a character: "1:200" has
  // five, so the outer box runs from mx + 27 to mx + 73.
  Ui_FillRect({mx + 27, my + 27, mx + 33 + 8 * length, my + 48}, 0x6E7E);
  Ui_FillRect({mx + 29, my + 29, mx + 31 + 8 * length, my + 46}, 0x01AE);
  TableText(0, mx + 30, my + 30, odds, 0xFFE0, 0);
}

// Presses count only in phase 1 and only while the other button is not held, so one cell never has
// a stake and a take-back pending together. Ids above 100 are chip selectors: they get no held
// state, hence no long press and no click on release, and act through OnLeftPress alone.
void Tk_BettingImage::DoLeftButtonDown(int shift, int, int) {
  auto* table = dynamic_cast<Tk_BettingForm*>(Parent);
  if (!table || table->Phase != 1 || RightHeld) return;
  if (Id <= 100) {
    LeftHeld = true;
    LeftPressedAt = GameClock::Now();
  }
  if (OnLeftPress) OnLeftPress(Id, shift);
}

void Tk_BettingImage::DoLeftButtonUp(int, int x, int y) {
  auto* table = dynamic_cast<Tk_BettingForm*>(Parent);
  // LeftHeld is still set only if the press began on this cell in phase 1 and was not already used
  // up by the long press. The click position must be stored before OnLeftClick, because PlaceBet
  // reads ClickX and ClickY from the table.
  if (LeftHeld && OnLeftClick && table) {
    table->ClickX = x;
    table->ClickY = y;
    LeftHeld = false;
    OnLeftClick(Id, table->ChipAmount());
  }
  LeftHeld = false;
}

void Tk_BettingImage::DoRightButtonDown(int shift, int, int) {
  auto* table = dynamic_cast<Tk_BettingForm*>(Parent);
  if (!table || table->Phase != 1 || LeftHeld) return;
  if (Id <= 100) {
    RightHeld = true;
    RightPressedAt = GameClock::Now();
  }
  if (OnRightPress) OnRightPress(Id, shift);
}

void Tk_BettingImage::DoRightButtonUp(int, int x, int y) {
  auto* table = dynamic_cast<Tk_BettingForm*>(Parent);
  if (RightHeld && OnRightClick && table) {
    table->ClickX = x;
    table->ClickY = y;
    RightHeld = false;
    // TakeBackBet receives the amount of the selected chip, just as a left click stakes it.
    OnRightClick(Id, table->ChipAmount());
  }
  RightHeld = false;
}

void Tk_BettingImage::AmountTyped(bool ok, int value) {
  if (!ok) return;
  // A typed 0 or a negative hundred is a multiple of 100 too, but no stake: it gets the unit's
  // line like any other amount the table cannot take, and nothing goes to the server.
  if (value <= 0 || value % 100 != 0) return PromptLine_Show(kUnit100);
  auto* table = dynamic_cast<Tk_BettingForm*>(Parent);
  if (!table || table != g_BettingForm) return;
  // A typed amount goes the same way as a click: the remembered press position becomes the click
  // position, and PlaceBet applies the phase and limit checks again, since the round may have
  // moved on while the box was open.
  table->ClickX = PressX;
  table->ClickY = PressY;
  if (OnLeftClick) OnLeftClick(Id, value);
}

void Tk_BettingImage::TakeBackTyped(bool ok, int value) {
  if (!ok) return;
  // As for a stake: 0 or a negative amount is never asked back.
  if (value <= 0 || value % 100 != 0) return PromptLine_Show(kUnit100);
  auto* table = dynamic_cast<Tk_BettingForm*>(Parent);
  if (!table || table != g_BettingForm) return;
  table->ClickX = PressX;
  table->ClickY = PressY;
  if (OnRightClick) OnRightClick(Id, value);
}

// ---- The table ----

Tk_BettingForm::Tk_BettingForm() {
  Left = 0;
  Top = 0;
  Width = kWidth;
  Height = kHeight;
  SetBorder(0);
  SetWindowSlot(kSlot);
  // Only a fallback: Draw shows this figure when there is no role to take the money from.
  OwnSilver = TableOwnMoney();

  background_.SetSize(kWidth, kHeight);
  // Blackened first, because several paths below leave without painting anything into background_.
  std::fill_n(background_.Pixels(), static_cast<std::size_t>(kWidth) * kHeight, std::uint16_t{0});
  if (File_Exists(kTableArchive)) {
    try {
      Twb_MrgFile archive(kTableArchive);
      const int index = archive.FindEntry(kBackgroundEntry);
      TIJL_JpgToBmp jpeg;
      // An entry that is not found is reported, while one that cannot be opened or is smaller than
      // the window is passed over without a report. SeekEntry has to run before OpenEntry, which
      // the comma expression ensures.
      if (index < 0) {
        MissingPicture_Report(MissingPictureKind::kWindow, kBackgroundEntry);
      } else if (archive.SeekEntry(index, 0), jpeg.OpenEntry(index, archive) && jpeg.Width() >= kWidth &&
                 jpeg.Height() >= kHeight) {
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(TIJL_JpgToBmp::RowStride(kWidth)) * kHeight + 10);
        if (jpeg.DecodeRect(rows, Rect(0, 0, kWidth, kHeight))) background_.LoadBGR24Stride(rows, TIJL_JpgToBmp::RowStride(kWidth));
      }
    } catch (const std::exception&) {
      // A damaged archive leaves the table dark.
    }
  } else {
    MissingPicture_Report(MissingPictureKind::kWindow, kBackgroundEntry);
  }
  background_.SetUseKey(true);
  background_.SetKeyColour(31);

  // The sixteen totals fill a 4 by 4 block column by column: cell 6 has column 1 and row 1, so it
  // lies at 319, 174. Cells 17 and 18 are the tall fields left and right of the block, and 19 to
  // 24 form the row above. ClampChip repeats these positions as numbers, so the two must be
  // changed together.
  for (int id = 1; id <= kCells; ++id) {
    auto* cell = new Tk_BettingImage(this, id, id == 17 || id == 18 ? "sl202" : "sl201");
    if (id <= 16) {
      cell->SetBounds(238 + 81 * ((id - 1) / 4), 125 + 49 * ((id - 1) % 4), 81, 49);
    } else if (id <= 18) {
      cell->SetBounds(id == 17 ? 70 : 562, 125, 168, 195);
    } else {
      cell->SetBounds(76 + 81 * (id - 18), 76, 81, 49);
    }
    cell->OnLeftClick = [this](int i, int amount) { PlaceBet(i, amount); };
    cell->OnRightClick = [this](int i, int amount) { TakeBackBet(i, amount); };
    Cells[static_cast<std::size_t>(id - 1)] = cell;
  }
  static constexpr const char* kChipLabels[3] = {"X100", "X1000", "X10000"};
  for (int k = 0; k < 3; ++k) {
    auto* chip = new Tk_BettingImage(this, 101 + k, "sl201");
    chip->SetBounds(285 + 81 * k, 342, 81, 49);
    chip->CornerLabel = kChipLabels[k];
    // Selectors answer to the press rather than the click, because a press on an id above 100
    // never sets LeftHeld and so never leads to OnLeftClick.
    chip->OnLeftPress = [this](int id, int) { SelectChip(id); };
    ChipSelectors[static_cast<std::size_t>(k)] = chip;
  }
  ChipSelectors[0]->Highlight = true;

  PutMoneyButton = Ui_NewPicButton(this, 349, 405, 103, 42, "putmoney");
  PutMoneyButton->OnClick = [this] { ToggleBetMode(); };
  OkButton = Ui_NewPicButton(this, 477, 405, 103, 42, TableSimplifiedOr("ok201", "ok201s"));
  OkButton->OnClick = [this] { LockBets(); };
  LeaveButton = Ui_NewPicButton(this, 605, 405, 103, 42, TableSimplifiedOr("no201", "no201s"));
  LeaveButton->OnClick = [this] { Leave(); };
  // Each side has its own pair of arrows and its own thumb, but both sides act on the same
  // ScrollPos. SyncThumbs keeps the two thumbs at one height.
  for (int side = 0; side < 2; ++side) {
    const int x = side == 0 ? 0 : 790;
    Twb_Button* up = Ui_NewPicButton(this, x, 60, 10, 10, "cb54");
    up->OnClick = [this] { ScrollUp(); };
    Twb_Button* down = Ui_NewPicButton(this, x, 350, 10, 10, "cb44");
    down->OnClick = [this] { ScrollDown(); };
    ScrollButtons[static_cast<std::size_t>(2 * side)] = up;
    ScrollButtons[static_cast<std::size_t>(2 * side + 1)] = down;
    auto* thumb = new BettingThumb(this);
    thumb->SetBounds(x, kThumbTop, 9, 10);
    thumb->SetPictureId(Ui_FindPicId("312ball01"));
    thumb->SetVisible(true);
    thumb->SetEnabled(true);
    Thumbs[static_cast<std::size_t>(side)] = thumb;
  }
  // Looked up as the table always did, never drawn.
  Ui_FindPicId("moneyE");
  Ui_FindPicId("moneyF");
  SetVisible(false);
}

// Throws on an id outside the table instead of indexing past the array, so a bad cell number taken
// from a message ends in an error.
Tk_BettingImage* Tk_BettingForm::Cell(int id) const {
  if (id < 1 || id > kCells) throw RangeError("dice table cell " + std::to_string(id));
  return Cells[static_cast<std::size_t>(id - 1)];
}

// Does nothing while a table is open. The table closed last is destroyed here, before the new one
// is built, as its events are long over by then.
void Tk_BettingForm::Open() {
  if (g_BettingForm) return;
  TableHolderOf().retired.reset();
  TableHolderOf().open = std::make_unique<Tk_BettingForm>();
  g_BettingForm = TableHolderOf().open.get();
  if (g_MenuHandler) {
    g_MenuHandler->AddForm(g_BettingForm);
    g_MenuHandler->SetFocus(g_BettingForm, true);
  }
  if (!g_BettingForm->Visible) g_BettingForm->SetVisible(true);
  if (g_SmallGameSceneHooks.enter) g_SmallGameSceneHooks.enter(kSceneType);
}

// Detaches the amount box from this table. The token turns false first, so that a late answer does
// not touch a cell. The box itself is closed only if an answer for this table is still pending; a
// number question put by something else stays open.
void Tk_BettingForm::DropAmountBox() {
  // The box's answer holds a copy of the token while it still answers to a cell of this table.
  const bool boxIsOurs = amountBoxToken_.use_count() > 1;
  *amountBoxToken_ = false;
  if (!boxIsOurs || !g_TextInputForm) return;
  // Clearing the callback also releases its copy of the token.
  g_TextInputForm->OnNumber = nullptr;
  if (g_MenuHandler) {
    if (g_MenuHandler->Modal && g_MenuHandler->ModalWindow == g_TextInputForm) g_MenuHandler->SetModal(false, nullptr);
    if (g_TextInputForm->Visible) g_MenuHandler->QueueHide(g_TextInputForm);
  }
}

// The steps depend on their order: the amount box and the menu handler let go of the window while
// g_BettingForm still points to it. The window is then moved to retired rather than deleted, since
// a button handler of this same object may still be on the call stack.
void Tk_BettingForm::Close() {
  if (!g_BettingForm) return;
  g_BettingForm->DropAmountBox();
  if (g_MenuHandler) g_MenuHandler->RemoveForm(g_BettingForm);
  g_BettingForm->SetVisible(false);
  TableHolderOf().retired = std::move(TableHolderOf().open);
  g_BettingForm = nullptr;
  if (g_SmallGameSceneHooks.restore) g_SmallGameSceneHooks.restore();
}

// Close only parks the table, so the second reset is what actually destroys it. This must not be
// called from one of the table's own events.
void BettingForm_FreeAll() {
  Tk_BettingForm::Close();
  TableHolderOf().retired.reset();
}

int Tk_BettingForm::IndexOfPlayer(std::uint32_t number) const {
  for (std::size_t i = 0; i < Players.size(); ++i)
    if (Players[i].Number == number) return static_cast<int>(i);
  return -1;
}

// Returns 0 for a newly seated player and the one-based position for one already present, so
// adding a number twice makes no second entry. If the man is not known, Name stays as it was and
// only the number is certain.
int Tk_BettingForm::AddPlayer(std::uint32_t number) {
  if (const int at = IndexOfPlayer(number); at >= 0) return at + 1;
  TKBPlayerdd p;
  p.Number = number;
  if (g_ManManager) {
    if (const Tcs_Man* man = g_ManManager->ManById(number)) {
      p.Name = man->Name;
      p.Look = man->FaceParts;
    }
  }
  Players.push_back(std::move(p));
  // Two players share a row, rounded up: five players need three rows.
  Rows = static_cast<int>((Players.size() + 1) / 2);
  return 0;
}

void Tk_BettingForm::RemovePlayer(std::uint32_t number) {
  const int at = IndexOfPlayer(number);
  if (at >= 0) Players.erase(Players.begin() + at);
}

void Tk_BettingForm::LightCell(int id, std::size_t slot) {
  Cell(id)->Highlight = true;
  WinningCells[slot] = static_cast<std::uint8_t>(id);
}

// Starts a phase from a message. Kind 1 opens betting, 2 shakes the cup, 3 ends the shaking
// without a result, and 4 reads the dice and the player's silver from the payload. Kinds 3 and 4
// both lead to Phase 3, and an unknown kind changes nothing.
void Tk_BettingForm::SetPhase(int kind, int seconds, std::string& payload) {
  switch (kind) {
    case 1:
      // The old winners must be unlit before ResetRound, which zeroes WinningCells and with it the
      // only record of which cells were lit. A zero slot means that no cell was lit there, as with
      // a roll that is no triple.
      for (std::uint8_t id : WinningCells)
        if (id >= 1 && id <= kCells) Cell(id)->Highlight = false;
      ResetRound();
      BettingOpen = true;
      Countdown = seconds;
      CountdownStep = GameClock::Now();
      Phase = 1;
      break;
    case 2:
      BettingOpen = false;
      BetMode = false;
      CupState = 1;
      Phase = 2;
      TablePlaySound("b022");
      // The amount box may still be open from the betting phase; it is hidden because a stake can
      // no longer be placed.
      if (g_TextInputForm && g_TextInputForm->Visible && g_MenuHandler) g_MenuHandler->QueueHide(g_TextInputForm);
      break;
    case 3:
      BettingOpen = false;
      BetMode = false;
      LiftY = 190;
      CupState = 0;
      Phase = 3;
      break;
    case 4: {
      BettingOpen = false;
      BetMode = false;
      // The faces are read into a local array, so a bad one throws before Dice or any cell has
      // changed.
      std::array<std::uint8_t, 3> dice{};
      for (std::uint8_t& d : dice) {
        d = Msg_ReadByte(payload);
        if (d < 1 || d > 6) throw RangeError("die face " + std::to_string(d));
      }
      Dice = dice;
      // A roll of 4, 4, 4 has the total 12: it lights cell 17 for more than 10, cell 10 for the
      // total and cell 22 for the triple. With faces from 1 to 6 the total lies between 3 and 18,
      // so total - 2 always names a cell from 1 to 16.
      const int total = dice[0] + dice[1] + dice[2];
      LightCell(total > 10 ? 17 : 18, 0);
      LightCell(total - 2, 1);
      if (dice[0] == dice[1] && dice[1] == dice[2]) LightCell(dice[0] + 18, 2);
      const std::uint32_t silver = TableReadCount(payload);
      // The message carries the new silver as a whole, not the winnings. With 3000 held and 5000
      // received the notice shows 2000; an equal or lower figure leaves money and balance as they
      // are.
      if (static_cast<std::int64_t>(silver) > TableOwnMoney()) {
        const std::int64_t gain = static_cast<std::int64_t>(silver) - TableOwnMoney();
        if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(std::string(kGain) + std::to_string(gain) + ">", kGainNoticeMs, true);
        // NetBalance falls with each stake and rises with take-backs and winnings. ResetRound
        // leaves it alone, so it runs on from round to round.
        NetBalance = static_cast<std::int32_t>(NetBalance + gain);
        if (g_Role) g_Role->Money = static_cast<std::int32_t>(silver);
        OwnSilver = static_cast<std::int32_t>(silver);
      }
      // One more byte belongs to the message; it is taken off the payload and not used.
      Msg_ReadByte(payload);
      Layout = static_cast<std::uint8_t>(GameRandom::Below(5));
      LiftY = 190;
      CupState = 2;
      Phase = 3;
      break;
    }
    default: break;
  }
}

// Clears what belongs to a single round. Players, Jackpot, NetBalance and the selected chip are
// kept.
void Tk_BettingForm::ResetRound() {
  CupState = 0;
  Chips.clear();
  TotalStake = 0;
  BettingOpen = true;
  Locked = false;
  BetMode = false;
  CupHalf = 1;
  BlinkClock = 0;
  BlinkState = false;
  Stake.fill(0);
  for (Tk_BettingImage* c : Cells) c->Caption = "0", c->CornerLabel = "0";
  Dice = {6, 6, 6};
  WinningCells = {};
  for (TKBPlayerdd& p : Players) p.Winner = false;
}

// Updates the corner labels. Mode 1 brings the whole list: the first two values are skipped,
// values 2 to 25 go to cells 1 to 24, and later ones are read and dropped. In another mode one
// cell changes by an amount, added when op is 1 and subtracted otherwise; a code outside 3 to 26
// is ignored.
void Tk_BettingForm::UpdateTableFigures(int mode, std::string& payload) {
  if (mode == 1) {
    for (int p = 0; payload.size() >= 4; ++p) {
      const std::int32_t v = Msg_ReadLong(payload);
      if (p >= 2 && p <= 25) Cell(p - 1)->CornerLabel = std::to_string(v);
    }
    return;
  }
  const std::uint8_t op = Msg_ReadByte(payload);
  const int code = Msg_ReadByte(payload);
  const std::int64_t amount = TableReadCount(payload);
  if (code < 3 || code > 26) return;
  Tk_BettingImage* cell = Cell(code - 2);
  std::int64_t figure = 0;
  // The label itself holds the running figure; text that is not a number counts as 0.
  try {
    figure = std::stoll(cell->CornerLabel);
  } catch (const std::exception&) {
  }
  figure = op == 1 ? figure + amount : figure - amount;
  cell->CornerLabel = std::to_string(figure);
}

// Reads player numbers until fewer than four bytes are left and skips those not seated here.
// ResetRound takes the marks away again.
void Tk_BettingForm::MarkWinners(std::string& payload) {
  while (payload.size() >= 4) {
    const int at = IndexOfPlayer(static_cast<std::uint32_t>(Msg_ReadLong(payload)));
    if (at >= 0) Players[static_cast<std::size_t>(at)].Winner = true;
  }
}

void Tk_BettingForm::SetJackpot(std::string& payload) { Jackpot = static_cast<std::uint32_t>(Msg_ReadLong(payload)); }

// The message names the total stake on a cell, so the difference from Stake decides what happens:
// with 300 kept and 500 received, 200 is added. The x and y of the chips are read only when the
// stake has grown, and an equal total changes nothing.
void Tk_BettingForm::UpdateOwnStake(std::string& payload) {
  const int code = Msg_ReadByte(payload);
  if (code < 3 || code > 26) throw RangeError("dice table cell code " + std::to_string(code));
  const std::uint32_t now = TableReadCount(payload);
  const std::uint32_t kept = Stake[static_cast<std::size_t>(code - 2)];
  if (now > kept) {
    const std::int32_t x = Msg_ReadLong(payload);
    const std::int32_t y = Msg_ReadLong(payload);
    AddChips(code, now - kept, x, y);
  } else if (now < kept) {
    RemoveChips(code, kept - now);
  }
}

void Tk_BettingForm::AddChips(int cellCode, std::uint32_t amount, std::int32_t x, std::int32_t y) {
  const int id = cellCode - 2;
  Tk_BettingImage* cell = Cell(id);
  std::uint16_t& kept = Stake[static_cast<std::size_t>(id)];
  // One chip stands for 100, so 300 gives three rounds of the loop; anything up to 100 still gives
  // one.
  const std::uint32_t k = amount <= 100 ? 1 : amount / 100;
  for (std::uint32_t i = 0; i < k; ++i) {
    // Each chip is shifted by up to 7 pixels either way on both axes so that a pile does not look
    // like a single chip. ClampChip then brings it back into its cell.
    const bool minusX = GameRandom::Below(2) == 0;
    const bool minusY = GameRandom::Below(2) == 0;
    const auto dx = static_cast<std::int32_t>(GameRandom::Below(8));
    const auto dy = static_cast<std::int32_t>(GameRandom::Below(8));
    // Above 2000 only the figure grows, which limits a cell to 20 drawn chips. RemoveChips relies
    // on the same bound.
    if (kept < 2000) {
      TBettingChip chip;
      chip.Cell = static_cast<std::uint16_t>(id);
      chip.X = minusX ? x - dx : x + dx;
      chip.Y = minusY ? y - dy : y + dy;
      ClampChip(id, chip.X, chip.Y);
      chip.Colour = static_cast<std::uint8_t>(GameRandom::Below(2));
      Chips.push_back(chip);
    }
    // Stake is kept in 16 bits; without this check the sum would wrap round to a small figure.
    if (kept + 100u > 65535u) throw RangeError("stake on a cell above 65,535");
    kept = static_cast<std::uint16_t>(kept + 100);
  }
  cell->Caption = std::to_string(kept);
  TotalStake += amount;
  NetBalance -= static_cast<std::int32_t>(amount);
}

void Tk_BettingForm::RemoveChips(int cellCode, std::uint32_t amount) {
  if (Locked || TotalStake == 0) return;
  const int id = cellCode - 2;
  Tk_BettingImage* cell = Cell(id);
  std::uint16_t& kept = Stake[static_cast<std::size_t>(id)];
  const std::uint32_t k = amount < 101 ? 1 : amount / 100;
  for (std::uint32_t i = 0; i < k; ++i) {
    // A chip goes only while the stake is at most 2000, since the part above it was never drawn.
    // Taking 500 from 2300 leaves the chips alone at 2300, 2200 and 2100, then removes one each at
    // 2000 and 1900: 1800 and 18 chips remain.
    if (!Chips.empty() && kept >= 1 && kept <= 2000) {
      const auto last = std::find_if(Chips.rbegin(), Chips.rend(), [id](const TBettingChip& c) { return c.Cell == id; });
      // The search runs from the back, so the chip laid last on this cell goes first.
      // std::next(...).base() turns the reverse iterator into a forward one to the same element,
      // which erase needs.
      if (last != Chips.rend()) Chips.erase(std::next(last).base());
    }
    kept = kept < 100 ? 0 : static_cast<std::uint16_t>(kept - 100);
  }
  cell->Caption = std::to_string(kept);
  // TotalStake is unsigned, so a larger amount ends at 0 instead of wrapping.
  TotalStake = amount > TotalStake ? 0 : TotalStake - amount;
  NetBalance += static_cast<std::int32_t>(amount);
}

// Keeps a chip's position inside its cell, with 26 pixels left free at the right and bottom edges.
// Cell 1 spans x from 238 to 319, so x is held between 238 and 293. An unknown id leaves the
// position as it is.
void Tk_BettingForm::ClampChip(int id, std::int32_t& x, std::int32_t& y) {
  if (id >= 1 && id <= 16) {
    const int k = (id - 1) / 4, r = (id - 1) % 4;
    x = std::clamp(x, 238 + 81 * k, 293 + 81 * k);
    y = std::clamp(y, 125 + 49 * r, 148 + 49 * r);
  } else if (id == 17 || id == 18) {
    const int k = id - 17;
    x = std::clamp(x, 70 + 492 * k, 212 + 492 * k);
    y = std::clamp(y, 125, 294);
  } else if (id >= 19 && id <= 24) {
    const int k = id - 19;
    x = std::clamp(x, 157 + 81 * k, 212 + 81 * k);
    y = std::clamp(y, 76, 99);
  }
}

void Tk_BettingForm::SelectChip(int chipId) {
  if (chipId < 101 || chipId > 103) return;
  Chip = chipId - 100;
  for (Tk_BettingImage* c : ChipSelectors) c->Highlight = c->Id == chipId;
}

// Sends a stake request and changes no figure itself. It needs phase 1, open betting, bet mode on
// and no lock; with bet mode off the player is told to choose first, which is also the answer
// after LockBets.
void Tk_BettingForm::PlaceBet(int id, int amount) {
  if (!Locked && BettingOpen && BetMode && Phase == 1) {
    // A cell outside the table or an amount below 1 never leaves as a stake message.
    if (id < 1 || id > kCells || amount <= 0) return;
    // Stake is indexed by the id itself, not by id - 1 as Cells is. The sum is unsigned, which is
    // why amounts below 1 are turned away beforehand.
    if (Stake[static_cast<std::size_t>(id)] + static_cast<std::uint32_t>(amount) > kCellLimit) return PromptLine_Show(kOverLimit);
    const std::int64_t fields[3] = {amount, ClickX, ClickY};
    if (g_MsgSender) g_MsgSender->SendBetTable(2, id, 1, fields);
  } else if (BettingOpen && !BetMode) {
    PromptLine_Show(kChooseFirst);
  }
}

// Needs neither bet mode nor the exact stake: it only asks for chips back when something lies on
// the cell, and the figures change when UpdateOwnStake gets the lower total.
void Tk_BettingForm::TakeBackBet(int id, int amount) {
  // Nor as a take-back: the cell must be one of the table's and the amount at least 1.
  if (id < 1 || id > kCells || amount <= 0) return;
  if (Locked || TotalStake == 0 || Stake[static_cast<std::size_t>(id)] == 0 || Phase != 1) return;
  const std::int64_t fields[1] = {amount};
  if (g_MsgSender) g_MsgSender->SendBetTable(2, id, 2, fields);
}

void Tk_BettingForm::ToggleBetMode() {
  if (Phase == 1 && !Locked) BetMode = !BetMode;
}

// Holds until ResetRound at the start of the next betting phase; until then stakes, take-backs and
// the bet mode switch are refused.
void Tk_BettingForm::LockBets() {
  Locked = true;
  BetMode = false;
}

void Tk_BettingForm::Leave() {
  if (g_BettingForm != this) return;
  // The question is asked only with a stake on the table during the shaking phase; otherwise the
  // table closes at once.
  if (TotalStake != 0 && Phase == 2 && g_OKCancelForm) {
    // The answer looks up g_BettingForm again instead of capturing this, as the table may have
    // been closed while the question was open.
    g_OKCancelForm->Ask(0, kLeaveAsk, [](bool yes, int) {
      if (g_BettingForm) g_BettingForm->LeaveAnswered(yes);
    });
    return;
  }
  LeaveAnswered(true);
}

void Tk_BettingForm::LeaveAnswered(bool yes) {
  if (!yes) return;
  if (g_MsgSender) g_MsgSender->SendBetTable(3, 0, 0, {});
  Close();
}

void Tk_BettingForm::ScrollUp() {
  if (ScrollPos > 0) --ScrollPos;
  SyncThumbs();
}

// ScrollPos counts rows, not players, and stops where the last row is in view. With fewer rows
// than fit it does not move.
void Tk_BettingForm::ScrollDown() {
  if (ScrollPos < Rows - kVisibleRows) ++ScrollPos;
  SyncThumbs();
}

void Tk_BettingForm::ThumbDragged(int thumbY) {
  if (Rows > kVisibleRows) {
    const int y = std::clamp(thumbY, kThumbTop, kThumbBottom);
    // Maps the thumb's height linearly to a row, so the top gives row 0 and the bottom the last
    // scroll position. Multiplying before dividing keeps the integer division from losing the
    // fraction.
    ScrollPos = (Rows - kVisibleRows) * (y - kThumbTop) / (kThumbBottom - kThumbTop);
  }
  SyncThumbs();
}

void Tk_BettingForm::SyncThumbs() {
  // The reverse of ThumbDragged. After a drag the thumb therefore snaps to the height of a whole
  // row. The test on Rows also prevents a division by zero when all rows fit.
  const int y = Rows > kVisibleRows ? kThumbTop + (kThumbBottom - kThumbTop) * ScrollPos / (Rows - kVisibleRows) : kThumbTop;
  for (Twb_Image* t : Thumbs) t->Top = y;
}

// Gives the height on an ellipse centred at 312, 110, reaching 150 pixels sideways and 80 up and
// down. At x = 312 the result is 190 on the lower half and 30 on the upper; at x = 162 both halves
// meet at 110.
int Tk_BettingForm::CupPathY(int x, bool lowerHalf) {
  const double d = (x - 312) / 150.0;
  // Beyond either end of the ellipse the term turns negative; it is held at 0 so that the square
  // root stays defined.
  const double inside = std::max(0.0, (1.0 - d * d) * 80.0 * 80.0);
  const int t = static_cast<int>(std::sqrt(inside));
  return lowerHalf ? 110 + t : 110 - t;
}

void Tk_BettingForm::DrawBackground() {
  if (WorkPic && WorkPic->Pixels() && background_.Pixels()) WorkPic->DrawPic(0, 0, false, background_);
}

void Tk_BettingForm::DrawNameBox(int x, int y, bool lit, int length) {
  Ui_FillRect({x, y, x + 8 * length + 6 + 1, y + 21 + 1}, lit ? 0xE8AB : 0x6E7E);
  Ui_FillRect({x + 2, y + 2, x + 8 * length + 4 + 1, y + 19 + 1}, 0x01AE);
}

void Tk_BettingForm::DrawPlayers() {
  const std::uint32_t now = GameClock::Now();
  // The subtraction is unsigned and so stays right when the clock wraps. One clock serves all
  // winners, which makes their boxes blink together.
  if (now - BlinkClock >= kBlinkMs) {
    BlinkClock = now;
    BlinkState = !BlinkState;
  }
  // Two players make a row, so the first one shown is twice the scroll position. Even places go to
  // the left column and odd ones to the right; a player without a name leaves a gap.
  const std::size_t first = static_cast<std::size_t>(2 * ScrollPos);
  for (std::size_t i = 0; i < 10 && first + i < Players.size(); ++i) {
    const TKBPlayerdd& p = Players[first + i];
    if (p.Name.empty()) continue;
    const bool right = i % 2 == 1;
    const int y = 50 + 60 * static_cast<int>(i / 2);
    int x = right ? 748 : 0;
    DrawCharacterLayers(x + 10, y, p.Look, 0);
    const int length = static_cast<int>(std::min<std::size_t>(p.Name.size(), 16));
    // Right-hand boxes are aligned by their right edge: the start moves left by 8 pixels a
    // character, so the box ends at x = 791 whatever the length of the name.
    if (right) x = 800 - 8 * length - 26;
    DrawNameBox(x + 10, y + 36, p.Winner && BlinkState, length);
    TableText(0, x + 13, y + 39, p.Name, 0xFFB3, 0, 130);
  }
}

void Tk_BettingForm::StepCountdown() {
  if (!BettingOpen) {
    Countdown = 0;
    return;
  }
  const std::uint32_t now = GameClock::Now();
  // At most one second is taken off per call, and the next one is measured from now. CountdownStep
  // is set by SetPhase when betting opens.
  if (Countdown > 0 && now - CountdownStep >= 1000) {
    --Countdown;
    CountdownStep = now;
  }
}

void Tk_BettingForm::ShowPhaseText() {
  // Draw calls this every frame; the time check limits the prompt to once every eight seconds.
  const std::uint32_t now = GameClock::Now();
  if (PhaseTextShown && now - PhaseTextAt < kPhaseTextMs) return;
  PhaseTextShown = true;
  PhaseTextAt = now;
  PromptLine_Show(kPhaseTexts[std::min<std::size_t>(Phase, 3)], 0);
}

// State 1 moves the cup by CupSpeed per call, state 2 shows the dice with the cover rising, and
// states 0 and 3 draw nothing.
void Tk_BettingForm::DrawCup() {
  if (CupState == 1) {
    CupX += CupDirection == 1 ? -CupSpeed : CupSpeed;
    // At the left turn the cup switches to the upper half and heads right; at the right turn it
    // takes the lower half and heads left, so it circles the ellipse. Turning CupSpeed short of
    // the ends keeps it from stepping past them.
    if (CupX < CupSpeed + 162) {
      TablePlaySound("b021");
      CupHalf = 0;
      CupDirection = 2;
    } else if (CupX > 462 - CupSpeed) {
      TablePlaySound("b021");
      CupDirection = 1;
      CupHalf = 1;
    }
    CupY = CupPathY(CupX, CupHalf == 1);
    Ui_DrawPic(Ui_FindPicId("cupall"), CupX, CupY, true, 31);
  } else if (CupState == 2) {
    Ui_DrawPic(Ui_FindPicId("cupdown"), 312, 325, true, 31);
    for (std::size_t i = 0; i < 3; ++i) {
      const auto& at = kDiceLayouts[Layout % 5][i];
      Ui_DrawPic(Ui_FindPicId("Cast" + std::to_string(Dice[i])), at[0] - 5, at[1] + 55, true, 31);
    }
    // SetPhase starts LiftY at 190, so the cover is drawn from 180 up to 40 in steps of 10 and
    // then vanishes, while the dice stay in view.
    if (LiftY >= 50) {
      LiftY -= 10;
      Ui_DrawPic(Ui_FindPicId("cupup"), 327, LiftY, true, 31);
    }
  } else if (CupState > 3) {
    CupState = 0;
  }
}

void Tk_BettingForm::Draw() {
  const bool simplified = Locale_IsSimplifiedChinese();
  Ui_DrawPic(Ui_FindPicId(simplified ? "Totalputc" : "Totalput"), 74, 355, true, 31);
  Ui_DrawPic(Ui_FindPicId(simplified ? "Spmoneyc" : "Spmoney"), 610, 25, true, 31);
  Ui_DrawPic(Ui_FindPicId(simplified ? "NowmylisC" : "Nowmylist"), 74, 410, true, 31);
  Ui_DrawPic(Ui_FindPicId(simplified ? "nowTimeListc" : "nowTimeList"), 12, 25, true, 31);
  if (simplified) Ui_DrawPic(Ui_FindPicId("nowwinC"), 531, 355, true, 31);
  if (g_DXSurItemDB) {
    g_DXSurItemDB->DrawItemIcon(310, 350, 64043, true, -1, -1, 1);
    g_DXSurItemDB->DrawItemIcon(390, 350, 64042, true, -1, -1, 1);
    g_DXSurItemDB->DrawItemIcon(470, 350, 64041, true, -1, -1, 1);
  }
  const int chipA = Ui_FindPicId("moneyA"), chipB = Ui_FindPicId("moneyB");
  for (const TBettingChip& c : Chips) Ui_DrawPic(c.Colour == 1 ? chipB : chipA, c.X, c.Y, true, 31);
  TableText(0, 170, 365, std::to_string(TotalStake), 0xFFFF, 0x0841);
  TableText(0, 710, 35, std::to_string(Jackpot), 0xFFE0, 0x0841);
  TableText(0, 168, 420, std::to_string(g_Role ? g_Role->Money : OwnSilver), 0xFFFF, 0x0841);
  TableText(0, 625, 365, std::to_string(NetBalance), 0xFFFF, 0);
  TableText(2, 110, 30, std::to_string(Countdown), 0xFFFF, 0x0841, 800, 24);
  DrawPlayers();
  StepCountdown();
  ShowPhaseText();
}

void Tk_BettingForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  // A held thumb follows the mouse.
  for (Twb_Image* t : Thumbs) {
    // The cast holds because the constructor puts nothing but BettingThumb objects into Thumbs.
    auto* thumb = static_cast<BettingThumb*>(t);
    if (thumb->Held) ThumbDragged(handler.MouseY - Top);
  }
  Draw();
  if (handler.MouseX >= Left && handler.MouseX < Left + Width && handler.MouseY >= Top && handler.MouseY < Top + Height)
    handler.UnderMouse = this;
  // The order sets both layering and mouse target: children are drawn over the table and may
  // replace it as UnderMouse.
  UpdateChildren(handler);
  // A handler run by the children may have closed the table; it still exists as the retired one,
  // but must not draw any further.
  if (g_BettingForm != this) return;
  DrawCup();
  // Drawn last so that the chip marking bet mode lies on top of everything else in this window.
  if (BetMode) Ui_DrawPic(Ui_FindPicId("moneyB"), handler.MouseX - 10, handler.MouseY - 10, true, 31);
}

}  // namespace qel
