/*
 * Keeps one scoreboard window and turns the received campaign numbers into fixed-width text lines.
 * Open makes or finds the board, SetScores and SetItems unpack payloads into its fields, and
 * PageLines builds the current page's lines afresh on every Draw. Until SetScores has run,
 * RewardFlag is 0 and Update neither draws nor updates the buttons. Close and ShowDelate_Free give
 * the window back through the owner that Open uses.
 */
#include "events/show_delate_form.h"

#include "gamebase/obj_data.h"
#include "net/msg_fields.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/ui_draw.h"

namespace qel {
namespace {

// 黃巾軍總勢力:
constexpr const char* kBoardRebelTotal = "\xB6\xC0\xA4\x79\xAD\x78\xC1\x60\xB6\xD5\xA4\x4F:";
// 朝廷聯合勢力:
constexpr const char* kBoardCourtTotal = "\xB4\xC2\xA7\xCA\xC1\x70\xA6\x58\xB6\xD5\xA4\x4F:";
// 目前戰役功績:
constexpr const char* kBoardOwnMerit = "\xA5\xD8\xAB\x65\xBE\xD4\xA7\xD0\xA5\x5C\xC1\x5A:";
constexpr const char* kBoardPoints = "\xA4\xC0";                     // 分
constexpr const char* kBoardVictory = "\xBE\xD4\xB3\xD3";            // 戰勝
constexpr const char* kBoardDefeat = "\xBE\xD4\xB1\xD1";             // 戰敗
constexpr const char* kBoardRewarded = "\xBD\xD7\xA5\x5C\xA6\xE6\xBD\xE0";  // 論功行賞
// 朝廷聯合猛將: 
constexpr const char* kBoardCourtChampion = "\xB4\xC2\xA7\xCA\xC1\x70\xA6\x58\xB2\x72\xB1\x4E: ";
// 黃巾軍隊猛將: 
constexpr const char* kBoardRebelChampion = "\xB6\xC0\xA4\x79\xAD\x78\xB6\xA4\xB2\x72\xB1\x4E: ";
constexpr const char* kBoardScored = "\xB1\x6F\xA4\xC0: ";  // 得分: 
// 第一位戰役陣亡: 
constexpr const char* kBoardFirstFallen = "\xB2\xC4\xA4\x40\xA6\xEC\xBE\xD4\xA7\xD0\xB0\x7D\xA4\x60: ";
// 陣亡時間: 第 
constexpr const char* kBoardFallenAt = "\xB0\x7D\xA4\x60\xAE\xC9\xB6\xA1: \xB2\xC4 ";
// 第一位戰役失蹤: 
constexpr const char* kBoardFirstMissing = "\xB2\xC4\xA4\x40\xA6\xEC\xBE\xD4\xA7\xD0\xA5\xA2\xC2\xDC: ";
// 失蹤時間: 第 
constexpr const char* kBoardMissingAt = "\xA5\xA2\xC2\xDC\xAE\xC9\xB6\xA1: \xB2\xC4 ";

constexpr std::size_t kBoardLineBytes = 60;
constexpr std::uint16_t kBoardRed = 0xF800;
constexpr std::uint16_t kBoardBlue = 31;
constexpr std::uint16_t kBoardDark = 0x0841;

// Built on first use and shared by Open, Close and ShowDelate_Free, so the window has a single
// owner.
OwnedForm_Retiring<Tk_ShowDelateForm>& ScoreboardWindows() {
  static OwnedForm_Retiring<Tk_ShowDelateForm> owner;
  return owner;
}

// A text on the 60-space filler with an insertion at a 1-based byte position, cut to 60 bytes.
std::string BoardLine(const std::string& text, std::size_t position, const std::string& inserted) {
  // The filler keeps positions 1 to 61 valid even for an empty text; past the string's end insert
  // would throw. Positions count bytes, and a Chinese character takes two. A longer text is split
  // by the insertion, not overwritten.
  std::string line = text + std::string(kBoardLineBytes, ' ');
  line.insert(position - 1, inserted);
  return line.substr(0, kBoardLineBytes);
}

}  // namespace

Tk_ShowDelateForm::Tk_ShowDelateForm() {
  SetBorder(0);
  Left = 70;
  Top = 30;
  SetWidth(662);
  SetHeight(462);
  backPic_ = Ui_FindPicId("b_662x462Form");
  PageButton = new Twb_Button(this);
  PageButton->SetBounds(450, 400, 21, 25);
  PageButton->SetPictureId(Ui_FindPicId("btnDecoDn"));
  PageButton->SetEnabled(true);
  PageButton->OnClick = [this] { TogglePage(); };
  ExitButton = new Twb_Button(this);
  ExitButton->SetBounds(550, 400, 38, 22);
  ExitButton->SetPictureId(Ui_FindPicId("btn_exit1"));
  ExitButton->SetEnabled(true);
  ExitButton->OnClick = [this] { Close(); };
}

Tk_ShowDelateForm& Tk_ShowDelateForm::Open() {
  bool made = false;
  Tk_ShowDelateForm& board = ScoreboardWindows().Open(g_ShowDelateForm, &made);
  // An existing board is returned untouched, keeping its page and values.
  if (made) {
    if (g_MenuHandler) g_MenuHandler->ShowForm(&board, true);
    else board.SetVisible(true);
  }
  return board;
}

void Tk_ShowDelateForm::SetScores(std::string& payload, std::int32_t rebels, std::int32_t court, std::int32_t merit,
                                  std::uint8_t side) {
  for (NamedValue& pair : Pairs) {
    if (payload.empty()) break;
    const std::size_t length = static_cast<std::uint8_t>(payload[0]);
    // The whole pair must be present before either read: a 5-byte name needs 1 + 5 + 2 = 8 bytes.
    // The reads consume the payload, so payload[0] is the next pair's length byte on the following
    // round.
    if (payload.size() < 1 + length + 2) break;
    pair.Name = Msg_ReadStr(payload, 1);
    pair.Value = Msg_ReadWord(payload);
  }
  RebelStrength = rebels;
  CourtStrength = court;
  OwnMerit = merit;
  OwnSide = side;
  // A win must be strict: for side 1, court 500 against rebels 300 gives 1, while 300 against 300
  // gives 2 for either side.
  if (side == 1) RewardFlag = court > rebels ? 1 : 2;
  else if (side == 2) RewardFlag = rebels > court ? 1 : 2;
  else RewardFlag = 3;
}

void Tk_ShowDelateForm::SetItems(std::string& payload) {
  ItemCount = static_cast<std::uint8_t>(payload.size() / 4);
  // Old entries stay in Items here, but PageLines also stops at ItemCount, so none of them is
  // shown.
  if (ItemCount == 0) return;
  Items.clear();
  for (int k = 0; k < ItemCount; ++k) {
    RewardItem item;
    item.ItemId = Msg_ReadWord(payload);
    item.Count = Msg_ReadWord(payload);
    item.Name = ObjData_GetName(item.ItemId);
    Items.push_back(std::move(item));
  }
}

void Tk_ShowDelateForm::TogglePage() {
  Page = Page == 1 ? 2 : 1;
  PageButton->SetPictureId(Ui_FindPicId(Page == 2 ? "btnDecoUP" : "btnDecoDn"));
}

void Tk_ShowDelateForm::Close() {
  SetVisible(false);
  // Runs inside ExitButton's click handler, while the button is still in use, so the form is
  // handed to its owner instead of being deleted on the spot.
  ScoreboardWindows().Retire(this, g_ShowDelateForm);
}

std::vector<Tk_ShowDelateForm::Line> Tk_ShowDelateForm::PageLines() const {
  // The winning word starts at byte 40, the defeat word at 46. With equal totals neither side is
  // greater, so both lines get the defeat word.
  const auto verdict = [](const std::string& text, bool won, const char* winText) {
    return won ? BoardLine(text, 40, winText) : BoardLine(text, 46, kBoardDefeat);
  };
  const std::uint16_t meritColour = OwnSide == 2 ? kBoardRed : kBoardBlue;
  const std::string meritLine =
      verdict(kBoardOwnMerit + std::to_string(OwnMerit) + kBoardPoints, RewardFlag == 1, kBoardRewarded);
  std::vector<Line> lines;
  lines.push_back({verdict(kBoardRebelTotal + std::to_string(RebelStrength) + kBoardPoints, RebelStrength > CourtStrength,
                           kBoardVictory),
                   45, kBoardRed});
  lines.push_back({verdict(kBoardCourtTotal + std::to_string(CourtStrength) + kBoardPoints, CourtStrength > RebelStrength,
                           kBoardVictory),
                   70, kBoardBlue});
  if (Page == 1) {
    lines.push_back({meritLine, 110, meritColour});
    for (std::size_t k = 0; k < Items.size() && k < ItemCount; ++k) {
      // The star becomes byte 16 and the count starts at byte 25, counted with the star in place.
      // The second insertion makes the line longer than 60 again, hence another cut. Rows lie 40
      // apart: 240, 280, 320.
      std::string line = BoardLine(Items[k].Name, 16, "*");
      line.insert(24, std::to_string(Items[k].Count));
      lines.push_back({line.substr(0, kBoardLineBytes), 240 + 40 * static_cast<int>(k), 0xFC00});
    }
    return lines;
  }
  // Looks the pairs up by enum index, so the display order is free of the payload order: champions
  // come first though stored last.
  const auto pairLine = [&](const char* head, Pair p, const std::string& tail, int y) {
    const NamedValue& v = Pairs[p];
    lines.push_back({BoardLine(head + v.Name, 40, tail + std::to_string(v.Value) + kBoardPoints), y, kBoardDark});
  };
  pairLine(kBoardCourtChampion, kCourtChampion, kBoardScored, 130);
  pairLine(kBoardRebelChampion, kRebelChampion, kBoardScored, 170);
  pairLine(kBoardFirstFallen, kFirstFallen, kBoardFallenAt, 210);
  pairLine(kBoardFirstMissing, kFirstMissing, kBoardMissingAt, 250);
  lines.push_back({meritLine, 400, meritColour});
  return lines;
}

void Tk_ShowDelateForm::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  for (const Line& line : PageLines()) {
    Ui_TextArgs a;
    a.x = Left + 40;
    a.y = Top + line.Y;
    a.keyed = true;
    a.lineStep = 20;
    a.maxWidth = 600;
    a.textColor = line.Colour;
    a.backColor = 0;
    Ui_TextOut(0, a, line.Text);
  }
}

void Tk_ShowDelateForm::Update(Twb_MenuHandler& handler) {
  if (!Visible || RewardFlag == 0) return;
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

void ShowDelate_Free() { ScoreboardWindows().Free(g_ShowDelateForm); }

}  // namespace qel
