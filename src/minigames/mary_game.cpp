/*
 * Runs the lottery wheel window and handles the server's messages for it. Start asks for a draw;
 * Mary_Receive stores the result in MaryResult, then TakeDraw refills the wheel and BeginChoice
 * opens a timed choice of direction. The prize is thus known before the light moves, and the spin
 * only walks LightCell to its cell. Progress hangs on drawing: DrawCountdown starts the spin when
 * the choice runs out, and DrawWheel moves the light. A spin sends its finish request when the
 * light arrives, or earlier if the player closes the window.
 */
#include "minigames/mary_game.h"

#include <algorithm>

#include "charset/cv_code.h"
#include "common/errors.h"
#include "common/game_clock.h"
#include "gamebase/game_sets.h"
#include "gamebase/item_rules.h"
#include "gamebase/obj_data.h"
#include "gamebase/prize_values.h"
#include "items/repair_forms.h"
#include "media/dx_sur_item_db.h"
#include "media/sound_form.h"
#include "minigames/mary_table.h"
#include "nation/list_board_form.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "panels/item_form2.h"
#include "platform/paths.h"
#include "trade/lucky_bar.h"
#include "trade/lucky_bar_texts.h"
#include "trade/store_select_form.h"
#include "trade/trade_button.h"
#include "ui/button.h"
#include "ui/do_tag_button.h"
#include "ui/ensign_palette.h"
#include "ui/memo.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {
namespace {

namespace slt = slot_text;

constexpr const char* kOverflowTail =  // ，請減少此物品數量後，才可再使用玄陵樂透轉
    "\xA1" "A\xBD\xD0\xB4\xEE\xA4\xD6\xA6\xB9\xAA\xAB\xAB~\xBC\xC6\xB6q\xAB\xE1\xA1" "A\xA4~\xA5i\xA6" "A\xA8\xCF\xA5\xCE\xA5\xC8\xB3\xAE\xBC\xD6\xB3z\xC2\xE0";
constexpr const char* kInPlay = " \xB9" "C\xC0\xB8\xB6i\xA6\xE6\xA4\xA4\xB5L\xAAk\xB5\xB2\xA7\xF4 ";  //  遊戲進行中無法結束
constexpr const char* kWheelError =  //  玄陵樂透轉發生錯誤請洽客服
    " \xA5\xC8\xB3\xAE\xBC\xD6\xB3z\xC2\xE0\xB5o\xA5\xCD\xBF\xF9\xBB~\xBD\xD0\xAC\xA2\xAB\xC8\xAA" "A ";
constexpr const char* kSpinsShort = "\xA7I\xB4\xAB\xA6\xB8\xBC\xC6\xA4\xA3\xA8\xAC";  // 兌換次數不足
constexpr const char* kHowTo = " \xA8\xCF\xA5\xCE\xBB\xA1\xA9\xFA\xA1G ";  //  使用說明：
constexpr const char* kStartCosts =  //  按開始會使用儲值點數19點去換獎品
    " \xAB\xF6\xB6}\xA9l\xB7|\xA8\xCF\xA5\xCE\xC0x\xAD\xC8\xC2I\xBC\xC6" "19\xC2I\xA5h\xB4\xAB\xBC\xFA\xAB~ ";
constexpr const char* kNotes = " \xAA`\xB7N\xA8\xC6\xB6\xB5 ";  //  注意事項
constexpr const char* kExchangeTitle = "\xBC\xD6\xB3z\xC2\xE0\xA7I\xB4\xAB\xAC\xA1\xB0\xCA";  // 樂透轉兌換活動
constexpr std::int32_t kExchangeListKind = 52;
constexpr const char* kHelpPath = "dat\\MaryHelp.dat";

void Prompt(std::string_view text) { PromptLine_Show(text); }

void Notice(const std::string& text) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, 0, true);
}

std::string ItemName(std::uint16_t id) { return id ? ObjData_GetName(id) : std::string(); }

void StopLoopSound() {
  if (g_GameSets) g_GameSets->StopSound("b023");
}

// The double test: the server's count is twice the table's.
bool IsDouble() {
  // The even test stops integer division from passing an odd count: at 3 a prize, 7 / 3 also gives
  // 2. A key whose table count is 0 is not double.
  const std::uint16_t perPrize = MaryTable_CountOf(MaryResult.Key);
  return perPrize != 0 && MaryResult.Count % 2 == 0 && MaryResult.Count / perPrize == 2;
}

// The result fields of bytes 2 and 3; a short message or a cell off the ring is refused whole.
void ReadResult(std::string& payload) {
  // Three words and a byte make 7. The fields go into a local record first, so a refused message
  // leaves the former MaryResult whole.
  if (payload.size() < 7) throw ReadError("short wheel result");
  TMaryResult r;
  r.Key = Msg_ReadWord(payload);
  r.ItemId = Msg_ReadWord(payload);
  r.Count = Msg_ReadWord(payload);
  const std::uint8_t cell = Msg_ReadByte(payload);
  if (cell < 1 || cell > TMaryForm::kCells) throw RangeError("wheel cell outside 1..24");
  r.Cell = cell;
  MaryResult = r;
}

std::string WheelPic(const char* name, bool withS) {
  std::string n = name;
  if (withS && Locale_IsSimplifiedChinese()) n += 's';
  return n;
}

}  // namespace

// ---- Requests ----

void Mary_RequestOpen() {
  if (g_MsgSender) g_MsgSender->SendMaryWheel(1);
}
void Mary_RequestStart() {
  if (g_MsgSender) g_MsgSender->SendMaryWheel(2);
}
void Mary_RequestChange() {
  if (g_MsgSender) g_MsgSender->SendMaryWheel(3);
}
void Mary_RequestFinish() {
  if (g_MsgSender) g_MsgSender->SendMaryWheel(4);
}
void Mary_RequestExchange(std::uint8_t option) {
  if (g_MsgSender) g_MsgSender->SendMaryWheel(5, option);
}

// Each pass removes two marks and adds none, so the loop ends. Of three marks in a row, the first
// two become the carriage return and the third stays.
std::string Help_ExpandLineBreaks(std::string text) {
  for (std::size_t at = text.find(">>"); at != std::string::npos; at = text.find(">>")) text.replace(at, 2, "\r");
  return text;
}

// ---- The window ----

bool TMaryForm::TimerDue(std::uint32_t& stamp, std::uint32_t interval) {
  // Unsigned subtraction gives the right span even when the clock wraps round. The stamp moves
  // only when the time is up, so each timer needs a stamp of its own.
  const std::uint32_t now = GameClock::Now();
  if (now - stamp < interval) return false;
  stamp = now;
  return true;
}

// Cells run clockwise round a ring of 7 by 7 places, 40 pixels apart, from the top left corner: 1
// to 7 along the top, 8 to 13 down the right, 14 to 19 back along the bottom, 20 to 24 up the
// left. Cell 14 is at (341, 349) within the window.
std::array<int, 2> TMaryForm::CellPos(int cell) {
  if (cell >= 1 && cell <= 7) return {141 + 40 * (cell - 1), 109};
  if (cell >= 8 && cell <= 13) return {381, 149 + 40 * (cell - 8)};
  if (cell >= 14 && cell <= 19) return {341 - 40 * (cell - 14), 349};
  if (cell >= 20 && cell <= 24) return {141, 309 - 40 * (cell - 20)};
  throw RangeError("wheel cell outside 1..24");
}

// The light slows down as it nears the prize: 12 or more steps left wait 5 ms, 8 to 11 wait 100, 4
// to 7 wait 400 and the last three 800. A run of 20 steps takes at least 9 * 5 + 4 * 100 + 4 * 400
// + 3 * 800 = 4445 ms.
std::uint32_t TMaryForm::StepInterval(int stepsLeft) {
  static constexpr std::uint32_t kIntervals[4] = {800, 400, 100, 5};
  const int index = stepsLeft > 15 ? 3 : std::clamp(stepsLeft / 4, 0, 3);
  return kIntervals[index];
}

// Centres the text in 15 places with leading spaces: a text of 11 bytes gets two. Lengths are
// bytes, so a two-byte character takes two places. A count of 1 is not written.
std::string TMaryForm::PrizeLabel(std::uint16_t key) {
  std::string text = ItemName(MaryTable_ItemOf(key));
  const std::uint16_t count = MaryTable_CountOf(key);
  if (count != 1) text += "x" + std::to_string(count);
  const int pad = (15 - static_cast<int>(text.size())) / 2;
  return std::string(static_cast<std::size_t>(std::max(0, pad)), ' ') + text;
}

// Works in half seconds, so the digits change halfway between full seconds: 10 below 500 ms, 9
// from 500 to 1499, 1 from 8500 to 9499 and 0 from 9500 on.
std::string TMaryForm::CountdownDigits(std::uint32_t elapsed) {
  const std::uint32_t n = elapsed / 500;
  if (n == 0) return "10";
  if (n > 18) return "0";
  return std::to_string(10 - (n + 1) / 2);
}

TMaryForm::TMaryForm() {
  Width = kWidth;
  Height = kHeight;
  Left = 400 - kWidth / 2;
  Top = 10;
  SetBorder(0);
  MaryTable_Load();
  pics_.background = Ui_FindPicId(WheelPic("maryform", true));
  pics_.overlay = Ui_FindPicId(WheelPic("fascia", true));
  // Has to come before the help box is filled from HelpLines below.
  LoadHelp();

  HelpBox = new Ti_Memo(this);
  HelpBox->SetBounds(515, 230, 205, 250);
  HelpBox->SetTextColor(Ensign_PaletteColor(45));
  HelpBox->ReadOnly = 1;
  for (const std::string& line : HelpLines) HelpBox->AddLine(Help_ExpandLineBreaks(line));
  HelpBox->OnScrollUp = [this] { ScrollHelpUp(); };
  HelpBox->OnScrollDown = [this] { ScrollHelpDown(); };
  HelpBox->SetVisible(true);

  ScrollUp = Ui_NewPicButton(this, 720, 440, 10, 10, "cb54");
  ScrollUp->OnClick = [this] { ScrollHelpUp(); };
  ScrollDown = Ui_NewPicButton(this, 720, 450, 10, 10, "cb44");
  ScrollDown->OnClick = [this] { ScrollHelpDown(); };
  CloseButton = Ui_NewPicButton(this, 465, 70, 16, 16, "tsb3");
  CloseButton->OnClick = [this] { CloseClick(); };
  StartButton = Ui_NewPicButton<Twb_DoTagButton>(this, 250, 480, 80, 36, WheelPic("btn_start", true));
  StartButton->SetClickSound("b010");
  StartButton->OnClick = [this] { StartClick(); };
  ChangeButton = Ui_NewPicButton<Twb_DoTagButton>(this, 150, 480, 80, 36, WheelPic("btn_change", true));
  ChangeButton->SetClickSound("b022");
  ChangeButton->OnClick = [this] { ChangeClick(); };
  RightButton = Ui_NewPicButton<Twb_DoTagButton>(this, 290, 310, 55, 24, WheelPic("btn_right_go", true));
  RightButton->OnClick = [this] { SpinRight(); };
  LeftButton = Ui_NewPicButton<Twb_DoTagButton>(this, 210, 310, 55, 24, WheelPic("btn_left_go", true));
  LeftButton->OnClick = [this] { SpinLeft(); };

  pics_.lamps = Ui_FindPicId("mary_light");
  pics_.prizeFrame = Ui_FindPicId("mary_objgrid");
  pics_.stopped = Ui_FindPicId("okkill_d94");
  pics_.blink = Ui_FindPicId("mary_blink");
  pics_.glow = {Ui_FindPicId("mary_grid1"), Ui_FindPicId("mary_grid2"), Ui_FindPicId("mary_grid3")};
  pics_.moving = Ui_FindPicId("mary_grid");
  pics_.doubleSign = Ui_FindPicId("Two_obj");

  for (int i = 1; i <= kCells; ++i) {
    auto* tile = new Ok_Imagekk(this);
    const auto [x, y] = CellPos(i);
    tile->SetBounds(x, y, 32, 32);
    tile->Tag = i;
    tile->SetVisible(true);
    tile->SetEnabled(true);
    Tiles[static_cast<std::size_t>(i - 1)] = tile;
  }
  // Without a draw there is nothing to turn or change, so of the wheel's buttons only Start is
  // free; BeginChoice releases the other three.
  for (Twb_DoTagButton* b : {ChangeButton, RightButton, LeftButton}) Latch(b, true);
  Latch(StartButton, false);
  SetVisible(false);
}

void TMaryForm::Latch(Twb_DoTagButton* b, bool latched) {
  b->Latched = latched ? 1 : 0;
  b->SetEnabled(!latched);
}

// Without the file HelpLines stays as it was. CR, LF and the pair CR LF each end one line, blank
// lines are kept, and the last line needs no ending.
void TMaryForm::LoadHelp() {
  const std::optional<Bytes> bytes = File_Read(kHelpPath);
  if (!bytes) return;
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < bytes->size(); ++i) {
    const char c = static_cast<char>((*bytes)[i]);
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < bytes->size() && (*bytes)[i + 1] == '\n') ++i;
      lines.push_back(std::move(line));
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(std::move(line));
  // Five lines a group; a longer file overwrites them group by group, so the last group read stands.
  for (std::size_t g = 0; g < lines.size(); g += HelpLines.size()) {
    for (std::size_t k = 0; k < HelpLines.size(); ++k)
      HelpLines[k] = g + k < lines.size() ? lines[g + k] : std::string();
  }
}

void TMaryForm::ScrollHelpUp() {
  const int d = HelpBox->LineCount - HelpBox->VisibleRows - 1;
  if (d != 0 && HelpBox->FirstLine > 0) --HelpBox->FirstLine;
}

// Here d is the highest first line that scrolling may reach. It is negative when the text fits,
// and the test then refuses to move.
void TMaryForm::ScrollHelpDown() {
  const int d = HelpBox->LineCount - HelpBox->VisibleRows - 1;
  if (d != 0 && HelpBox->FirstLine < d) ++HelpBox->FirstLine;
}

// Checks points, bag room and item limits before asking the server. Each refusal releases Start
// again; after a request, FinishSpin does so. PrizePoints of -1 passes the stake test.
void TMaryForm::StartClick() {
  Double = 0;
  if (PrizePoints < kStake && PrizePoints != -1) {
    if (g_MsgSender) g_MsgSender->SendPrizeSystemQuery();
    Prompt(slt::kPointsShort19);
    return Latch(StartButton, false);
  }
  if (!Role_HasBagRoom(2, 10)) {
    Prompt(slt::kBagNeedRoom);
    return Latch(StartButton, false);
  }
  // The prize is not known yet, so each prize of the table that the player holds needs room for
  // 100 more. With a limit of 1000, 900 held passes and 901 is refused. Items of stack mode 1 are
  // left out.
  for (const TMaryPrizeRec& prize : MaryTable) {
    std::int32_t held = 0;
    if (ObjData_GetStackMode(prize.ItemId) == 1 || !ManOwn_ItemCount(prize.ItemId, held)) continue;
    const std::uint8_t cls = ObjData_GetClass(prize.ItemId);
    const std::int32_t limit = cls == '*' || cls == '1' ? 3000 : 1000;
    if (held + 100 > limit) {
      Notice(std::string(slt::kOverflowHead) + ItemName(prize.ItemId) + slt::kOverflowMid + std::to_string(limit) +
             kOverflowTail);
      return Latch(StartButton, false);
    }
  }
  Mary_RequestStart();
}

// Runs when a draw has arrived. It also ends the blinking and the looping sound that a rare prize
// of the spin before may have left on.
void TMaryForm::BeginChoice() {
  CountdownStamp = GameClock::Now();
  Choosing = 1;
  for (Twb_DoTagButton* b : {ChangeButton, RightButton, LeftButton}) Latch(b, false);
  Blink = 0;
  StopLoopSound();
}

// The countdown starts afresh at the click, not at the answer. Until message kind 3 brings the new
// result, MaryResult still holds the former one.
void TMaryForm::ChangeClick() {
  CountdownStamp = GameClock::Now();
  Choosing = 1;
  Mary_RequestChange();
}

// The steps are counted once, from where the light stands to MaryResult.Cell; Change is latched so
// that the player cannot ask for another result during the run. FinishOwed is cleared by whichever
// sends the finish request, StepLight or CloseClick, so it goes out once.
void TMaryForm::StartSpin(bool right) {
  if (Spinning) return;
  const int prize = MaryResult.Cell;
  StepsLeftToGo = right ? StepsRight(LightCell, prize) : StepsLeft(LightCell, prize);
  Choosing = 0;
  Spinning = 1;
  FinishOwed = true;
  Clockwise = right ? 1 : 0;
  CounterClockwise = right ? 0 : 1;
  StepStamp = GameClock::Now();
  for (Twb_DoTagButton* b : {RightButton, LeftButton, ChangeButton}) Latch(b, true);
}

void TMaryForm::SpinRight() { StartSpin(true); }
void TMaryForm::SpinLeft() { StartSpin(false); }

void TMaryForm::ShowResultNotice() {
  Notice(std::string(slt::kWonHead) + ItemName(MaryResult.ItemId) + ">" + std::to_string(MaryResult.Count) +
         slt::kPieces + slt::kPointsLeft + ":" + std::to_string(PrizePoints));
}

// Start is the one button released. After a rare prize the blinking and the looping sound go on
// until the next draw, or until CloseClick closes the window.
void TMaryForm::FinishSpin() {
  for (Twb_DoTagButton* b : {RightButton, LeftButton, ChangeButton}) Latch(b, true);
  Latch(StartButton, false);
  Snd_PlayEffectEx("b027", 720, 0, false, true, false);
  // Only kinds 1 to 3 are rare; a kind-0 record of a prize file is not.
  const std::uint8_t kind = MaryTable_KindOf(MaryResult.Key);
  if (kind >= 1 && kind <= 3) {
    Blink = 1;
    if (g_GameSets) g_GameSets->PlaySoundEx("b023", true);
  }
  ShowResultNotice();
}

// Closing is refused during the choice. During a spin it skips the rest of the run: the finish
// request is sent at once and the notice shows the prize already drawn.
void TMaryForm::CloseClick() {
  if (Choosing) return Prompt(kInPlay);
  if (Spinning) {
    Spinning = 0;
    Clockwise = CounterClockwise = 0;
    if (FinishOwed) {
      FinishOwed = false;
      Mary_RequestFinish();
    }
    ShowResultNotice();
  }
  // No member is touched after this, only a free function is called.
  Mary_Close();
  StopLoopSound();
}

// Blanks the prizes and restarts the reveal in DrawWheel. Revealed drops to 0 so that the glow
// waits until the new prizes are all in place.
void TMaryForm::ResetTiles() {
  RevealPos = 0;
  Revealed = 0;
  Revealing = 1;
  for (Ok_Imagekk* tile : Tiles) tile->ShowPrize(0, 0, 0, 0);
}

// MaryResult must be stored before this call, since IsDouble reads it.
void TMaryForm::TakeDraw() {
  Mary_ArrangeWheel();
  ResetTiles();
  if (IsDouble()) Double = 1;
}

// Moves the light by at most one cell a call, so the frame rate limits the fast part of the run.
void TMaryForm::StepLight() {
  if (!Spinning) return;
  SpeedIndex = StepsLeftToGo > 15 ? 3 : std::min(StepsLeftToGo / 4, 3);
  if (!TimerDue(StepStamp, StepInterval(StepsLeftToGo))) return;
  if (Clockwise) {
    LightCell = LightCell + 1 > kCells ? 1 : LightCell + 1;
  } else {
    // LightCell 0 counts as 24 here, so a first step to the left goes to 23; to the right it goes
    // to 1. From cell 1 the light wraps round to 24.
    const int from = LightCell == 0 ? kCells : LightCell;
    LightCell = from - 1 == 0 ? kCells : from - 1;
  }
  Snd_PlayEffectEx("maryrun", 10, -1000, false, true, false);
  if (--StepsLeftToGo > 0) return;
  Spinning = 0;
  Clockwise = CounterClockwise = 0;
  if (FinishOwed) {
    FinishOwed = false;
    Mary_RequestFinish();
  }
  FinishSpin();
}

void TMaryForm::DrawLamps() {
  if (!Spinning) return;
  for (int i = 0; i < 10; ++i) Ui_DrawPicRect(pics_.lamps, Left + 460, Top + 114 + 40 * i, {0, 0, 22, 22}, true, 31);
  for (int j = 0; j < 5; ++j) Ui_DrawPicRect(pics_.lamps, Left + 71, Top + 314 + 40 * j, {0, 0, 22, 22}, true, 31);
  // The running lamps are shifted and shown only from 51 ms on in each 100 ms, one place a frame.
  // Before that only the resting row is seen.
  if (GameClock::Now() % 100 < 51) return;
  // The lamps move as one chain, which turns back when its end has left the strip: on the right,
  // when the last lamp passes 9 or the first drops below 0. The range tests below leave out lamps
  // beyond the ends.
  auto move = [](auto& lamps, std::uint8_t& down, std::uint8_t& up, int last) {
    if (down) {
      for (int& p : lamps) ++p;
      if (lamps.back() > last) down = 0, up = 1;
    } else {
      for (int& p : lamps) --p;
      if (lamps.front() < 0) down = 1, up = 0;
    }
  };
  move(RightLamps, RightLampsDown, RightLampsUp, 9);
  move(LeftLamps, LeftLampsDown, LeftLampsUp, 4);
  static constexpr int kRightColumns[5] = {22, 88, 44, 110, 66};
  static constexpr int kLeftColumns[3] = {22, 44, 110};
  for (std::size_t k = 0; k < RightLamps.size(); ++k) {
    const int p = RightLamps[k];
    if (p >= 0 && p <= 9)
      Ui_DrawPicRect(pics_.lamps, Left + 460, Top + 114 + 40 * p, {kRightColumns[k], 0, kRightColumns[k] + 22, 22}, true, 31);
  }
  for (std::size_t k = 0; k < LeftLamps.size(); ++k) {
    const int p = LeftLamps[k];
    if (p >= 0 && p <= 4)
      Ui_DrawPicRect(pics_.lamps, Left + 71, Top + 314 + 40 * p, {kLeftColumns[k], 0, kLeftColumns[k] + 22, 22}, true, 31);
  }
}

// Drawing also enforces the time limit: once it has passed, the run to the right starts without
// the player, and StartSpin latches the choice buttons.
void TMaryForm::DrawCountdown() {
  if (!Choosing) return;
  const std::uint32_t elapsed = GameClock::Now() - CountdownStamp;
  if (elapsed > kChoiceMs) {
    Choosing = 0;
    SpinRight();
    return;
  }
  const std::string digits = CountdownDigits(elapsed);
  if (digits.size() == 2) {
    Ui_DrawPic(Ui_FindPicId("ok_ra5_1"), Left + 371, Top + 475, true, 31);
    Ui_DrawPic(Ui_FindPicId("ok_ra5_0"), Left + 391, Top + 475, true, 31);
  } else {
    Ui_DrawPic(Ui_FindPicId("ok_ra5_" + digits), Left + 385, Top + 475, true, 31);
  }
}

void TMaryForm::DrawWheel() {
  if (Revealed) {
    if (TimerDue(GlowStamp, 100)) GlowFrame = GlowFrame % 3 + 1;
    for (int c = 1; c <= kCells; ++c) {
      const std::uint8_t kind = MaryTable_KindOf(MaryWheel[static_cast<std::size_t>(c - 1)].Key);
      if (kind < 1 || kind > 3) continue;
      const auto [x, y] = CellPos(c);
      Ui_DrawPic(pics_.glow[static_cast<std::size_t>(GlowFrame - 1)], Left + x, Top + y, true, 31);
    }
  }
  // Comes before the light is drawn, so the cell reached in this frame is the one shown. The last
  // step ends the spin in here, and the light then gets its stopped picture at once.
  StepLight();
  if (LightCell >= 1 && LightCell <= kCells) {
    const auto [x, y] = CellPos(LightCell);
    if (!Spinning && !Choosing)
      Ui_DrawPic(pics_.stopped, Left + x, Top + y, true, 31);
    else
      Ui_DrawPicRect(pics_.moving, Left + x, Top + y, {64, 0, 96, 32}, true, 31);
    const TMaryPrizeRec& cell = MaryWheel[static_cast<std::size_t>(LightCell - 1)];
    if (cell.ItemId != 0) {
      if (g_DXSurItemDB) g_DXSurItemDB->DrawItemIcon(Left + 227, Top + 195, cell.ItemId, true, -1, -1, 1);
      Trade_SmallText(Left + 223, Top + 162, 150, 31, PrizeLabel(cell.Key));
    }
  }
  // At most one tile a frame: steps 1 to 24 fill the tiles in ring order, and step 25 only marks
  // the wheel as revealed, which starts the glow.
  if (Revealing && TimerDue(RevealStamp, 1)) {
    if (++RevealPos >= kCells + 1) {
      Revealing = 0;
      Revealed = 1;
    } else {
      Ok_Imagekk* tile = Tiles[static_cast<std::size_t>(RevealPos - 1)];
      const TMaryPrizeRec& cell = MaryWheel[static_cast<std::size_t>(RevealPos - 1)];
      tile->ShowPrize(cell.ItemId, ObjData_GetDurability(cell.ItemId), ObjData_GetMaxDurability(cell.ItemId),
                      ObjData_GetFlags(cell.ItemId));
      tile->Quantity = MaryTable_CountOf(cell.Key);
    }
  }
}

void TMaryForm::Draw() {
  const std::uint32_t now = GameClock::Now();
  // Overlay and idle lamps show in the second half of each second. During a spin DrawLamps takes
  // over the lamps.
  const bool secondHalf = now % 1000 > 500;
  if (secondHalf) Ui_DrawPic(pics_.overlay, Left, Top, true, 31);
  if (!Spinning && secondHalf) {
    for (int i = 0; i < 10; ++i) Ui_DrawPicRect(pics_.lamps, Left + 460, Top + 114 + 40 * i, {0, 0, 22, 22}, true, 31);
    for (int j = 0; j < 5; ++j) Ui_DrawPicRect(pics_.lamps, Left + 71, Top + 314 + 40 * j, {0, 0, 22, 22}, true, 31);
  }
  if (Double) {
    const int x0 = secondHalf ? 0 : 126;
    Ui_DrawPicRect(pics_.doubleSign, Left, Top + 136, {x0, 0, x0 + 126, 64}, true, 31);
  }
  DrawLamps();
  DrawCountdown();
  DrawWheel();
}

// Carries out one frame, from closing rival windows to drawing and the children. A hidden window
// returns at once, so neither light nor countdown is handled while it is hidden.
void TMaryForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  if (g_GemchangeForm && g_GemchangeForm->Visible) g_GemchangeForm->Close();
  if (g_Gemchange2Form && g_Gemchange2Form->Visible) g_Gemchange2Form->Close();
  // The bag cannot stay open beside the wheel: the window pass hides it.
  if (g_ItemForm2 && g_ItemForm2->Visible) handler.QueueHide(g_ItemForm2);
  if (handler.MouseX >= 88 && handler.MouseX < Left + Width && handler.MouseY >= Top && handler.MouseY < Top + Height)
    handler.UnderMouse = this;
  Ui_DrawPic(pics_.background, Left, Top, true, 31);
  Ui_DrawPic(pics_.prizeFrame, Left + 225, Top + 193, true, 31);
  Trade_SmallText(150, 420, 300, 0xFFE0, kHowTo, 20);
  Trade_SmallText(150, 440, 300, 0xFFFF, kStartCosts, 20);
  Ui_TextArgs notes;
  notes.x = 570;
  notes.y = 210;
  notes.keyed = true;
  notes.lineStep = 20;
  notes.maxWidth = 300;
  notes.textColor = 0xF980;
  Ui_TextOut(2, notes, kNotes);
  // The frames build up over each 600 ms: none in the first 100, then one more per 100. At 250 ms
  // frames 0 and 1 are drawn, one over the other.
  if (Blink) {
    const std::uint32_t t = GameClock::Now() % 600;
    for (int k = 0; k < 5; ++k)
      if (t > 100u * static_cast<std::uint32_t>(k + 1))
        Ui_DrawPicRect(pics_.blink, Left + 182, Top + 150, {190 * k, 0, 190 * k + 190, 190}, true, 31);
  }
  Draw();
  if (g_MaryForm != this) return;  // the countdown's run ended in a close
  UpdateChildren(handler);
}

// ---- Opening and the server's word ----

void Mary_Open() {
  // The window is retired, not freed, when it closes from its own button, and freed by the next
  // opening or at the stage's end.
  OwnedForm_OpenNew(OwnedForm_Holder<TMaryForm>(), g_MaryForm);
}

void Mary_Close() {
  if (g_MaryForm) OwnedForm_Close(OwnedForm_Holder<TMaryForm>(), g_MaryForm, g_MaryForm);
}

void Mary_FreeAll() { OwnedForm_Holder<TMaryForm>().Free(g_MaryForm); }

// The first byte is the kind. Each read takes its bytes off the front of the payload, so the size
// tests count only what is left. Unknown kinds are ignored.
void Mary_Receive(std::string payload) {
  const std::uint8_t kind = Msg_ReadByte(payload);
  switch (kind) {
    case 1:
      if (!g_MaryForm) Mary_Open();
      break;
    case 2: {
      // The 7 bytes of the result and the 4 of the points are tested together, before ReadResult
      // changes anything.
      if (payload.size() < 11) throw ReadError("short wheel result");
      ReadResult(payload);
      const std::int32_t points = Msg_ReadLong(payload);
      // A negative balance ends the handling here: the new result is stored, but the points and
      // the window stay as they were.
      if (points < 0) return;
      PrizePoints = points;
      // The points are kept even with no window open, for a later StartClick to test.
      if (!g_MaryForm) return;
      g_MaryForm->TakeDraw();
      g_MaryForm->BeginChoice();
      break;
    }
    case 3:
      // A changed draw brings no points and leaves the countdown as ChangeClick started it.
      ReadResult(payload);
      if (g_MaryForm) g_MaryForm->TakeDraw();
      break;
    case 4: {
      const std::uint8_t error = Msg_ReadByte(payload);
      if (error == 1) Prompt(kWheelError);
      if (error == 2) Prompt(kSpinsShort);
      break;
    }
    case 5: {
      const std::uint16_t count = Msg_ReadWord(payload);
      if (g_Role) g_Role->WheelSpinCount = count;
      break;
    }
    case 6:
      if (g_ijkStoreSelect && g_ijkStoreSelect->Visible) g_ijkStoreSelect->Close();
      if (g_ListBoardForm) {
        g_ListBoardForm->ShowList(kExchangeListKind);
        g_ListBoardForm->SetTitle(kExchangeTitle);
        g_ListBoardForm->SetVisible(true);
      }
      break;
    default:
      break;
  }
}

}  // namespace qel
