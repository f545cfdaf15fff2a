/*
 * Turns the server's end-of-battle payload into a report window and draws it. War_EndReportAnswer
 * makes the form when there is none, registers it and hands the payload to Fill, which reads the
 * fields in wire order and then shows the form. From then on Update redraws the whole window from
 * those stored fields: Draw lays down the pictures, then DrawTexts puts the labels, values, title
 * and result line over them. Close asks the war role to leave and only hides the form, so the same
 * object can take a later report.
 */
#include "war/war_end_form.h"

#include <algorithm>
#include <memory>

#include "gamebase/city_names.h"
#include "gamebase/text_tables.h"
#include "net/msg_fields.h"
#include "ui/button.h"
#include "ui/ensign_palette.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"
#include "war/war_ctrl.h"
#include "war/war_role.h"

namespace qel {

namespace {

namespace end_words {
// The order is the row order of the report: the first thirteen pair by index with
// ReportBlockValues, the last three with the player's own kills. Moving an entry here without
// moving its value puts a wrong label beside a number.
constexpr std::array<const char*, 16> kLabels = {
    "\xB3\xA1\xB6\xA4\xA6W\xBA\xD9",                      // 部隊名稱
    "\xC1`\xA4j\xB1N",                                    // 總大將
    "\xC1`\xADx\xAEv",                                    // 總軍師
    "\xB1N\xBB\xE2\xC1`\xBC\xC6",                         // 將領總數
    "\xB1N\xBB\xE2\xB0}\xA4`\xBC\xC6",                    // 將領陣亡數
    "\xB1N\xBB\xE2\xA5\xA2\xC2\xDC\xBC\xC6",              // 將領失蹤數
    "\xA4h\xA7L\xC1`\xBC\xC6\xB6q",                       // 士兵總數量
    "\xA4h\xA7L\xB0}\xA4`\xBC\xC6",                       // 士兵陣亡數
    "\xB4\xDD\xA6s\xC1`\xA7L\xC2\xB3",                    // 殘存總兵糧
    "\xBE\xD4\xB3\xF5\xA4\xA7\xAA\xEA",                   // 戰場之虎
    "\xB1\xFE\xBC\xC4\xB1N\xBC\xC6",                      // 殺敵將數
    "\xB1\xFE\xBC\xC4\xB3\xE6\xA6\xEC\xBC\xC6",           // 殺敵單位數
    "\xB1\xFE\xBC\xC4\xA4h\xA7L\xBC\xC6",                 // 殺敵士兵數
    "\xA7\xDA\xB1\xFE\xBC\xC4\xB1N\xBC\xC6",              // 我殺敵將數
    "\xA7\xDA\xB1\xFE\xBC\xC4\xB3\xE6\xA6\xEC\xBC\xC6",   // 我殺敵單位數
    "\xA7\xDA\xB1\xFE\xBC\xC4\xA4h\xA7L\xBC\xC6",         // 我殺敵士兵數
};
// The literal is split because a hex escape takes in every hex digit that follows: unsplit, the D
// would be read as part of the escape before it. kWon is split before its F for the same reason.
constexpr char kAttackers[] = "\xA5" "D\xA7\xF0\xB3\xA1\xB6\xA4";  // 主攻部隊
constexpr char kDefenders[] = "\xA8\xBE\xA6u\xB3\xA1\xB6\xA4";   // 防守部隊
constexpr char kWon[] = "\xB3\xD3\xA7Q\xA4" "F";               // 勝利了
constexpr char kCityBattle[] = "\xA4\xA7\xBE\xD4\xB5\xB2\xAAG";  // 之戰結果
constexpr char kBattle[] = "\xBE\xD4\xA7\xD0\xB5\xB2\xAAG";      // 戰役結果
constexpr char kDuration[] = "\xBE\xD4\xA7\xD0\xAE\xC9\xB6\xA1  \xB8g\xBE\xFA";  // 戰役時間  經歷
constexpr char kDays[] = "\xA4\xD1";                            // 天
}  // namespace end_words

constexpr std::uint16_t kReportWhite = 0xFFFF, kReportDark = 0x0841;

void ReportText(int x, int y, std::uint16_t colour, int style, int width, const std::string& text) {
  Ui_TextArgs a;
  a.x = x;
  a.y = y;
  a.keyed = true;
  a.lineStep = 16;
  a.maxWidth = width;
  a.textColor = colour;
  a.style = style;
  Ui_TextOut(0, a, text);
}

// A text drawn white with its dark shadow one pixel up and right.
void ReportRaised(int x, int y, int width, const std::string& text) {
  ReportText(x, y, kReportWhite, 0, width, text);
  ReportText(x + 1, y - 1, kReportDark, 0, width, text);
}

// Each read takes its field off the front of p, so the statements must stay in wire order;
// swapping two of different sizes would shift every field after them, including the second block
// and the own kills that Fill reads next.
void ReadReportBlock(std::string& p, TWarEndBlock& b) {
  b.ForceName = Msg_ReadStr(p, 1);
  b.Commander = Msg_ReadStr(p, 1);
  b.Strategist = Msg_ReadStr(p, 1);
  b.Generals = Msg_ReadByte(p);
  b.GeneralsLost = Msg_ReadByte(p);
  b.GeneralsMissing = Msg_ReadByte(p);
  b.Soldiers = static_cast<std::uint32_t>(Msg_ReadLong(p));
  b.SoldiersLost = static_cast<std::uint32_t>(Msg_ReadLong(p));
  b.Rations = static_cast<std::uint32_t>(Msg_ReadLong(p));
  b.BestFighter = Msg_ReadStr(p, 1);
  b.BestGeneralsKilled = Msg_ReadByte(p);
  b.BestUnitsKilled = Msg_ReadWord(p);
  b.BestSoldiersKilled = static_cast<std::uint32_t>(Msg_ReadLong(p));
}

// The thirteen values of a block, top to bottom.
std::array<std::string, 13> ReportBlockValues(const TWarEndBlock& b) {
  // Index k here is drawn in row k + 1 beside Labels[k], for both forces, so this order must
  // follow the first thirteen labels.
  return {b.ForceName,
          b.Commander,
          b.Strategist,
          std::to_string(b.Generals),
          std::to_string(b.GeneralsLost),
          std::to_string(b.GeneralsMissing),
          std::to_string(b.Soldiers),
          std::to_string(b.SoldiersLost),
          std::to_string(b.Rations),
          b.BestFighter,
          std::to_string(b.BestGeneralsKilled),
          std::to_string(b.BestUnitsKilled),
          std::to_string(b.BestSoldiersKilled)};
}

// Cuts a text to at most n bytes without splitting a two-byte character.
std::string ReportCutBytes(const std::string& text, std::size_t n) {
  std::size_t i = 0;
  while (i < text.size()) {
    // A byte of 0x80 or more opens a two-byte character, unless it is the last byte of the text,
    // which then counts as one.
    const std::size_t step = static_cast<unsigned char>(text[i]) >= 0x80 && i + 1 < text.size() ? 2 : 1;
    // Stops before a character that would not fit whole: with n = 20 and 19 bytes taken, a
    // two-byte character would reach 21, so the result is 19 bytes long.
    if (i + step > n) break;
    i += step;
  }
  return text.substr(0, i);
}

}  // namespace

std::string War_ResultText(std::uint8_t code, const std::string& attackerName, const std::string& defenderName) {
  using namespace end_words;
  // Code 21 splits into t = 2 and u = 1: the text is WarEndNames[0], the defender's name and kWon,
  // with two spaces between the parts. Code 10 has no reason part and gives just the attacker's
  // name and kWon. Code 5 has t = 0 and gives an empty text.
  const int t = code / 10, u = code % 10;
  if (t == 0 || ((t < 1 || t > 3) && (u < 1 || u > 4))) return {};
  std::string s;
  // Reason 3 is worded with a side name, so it is built only when t is 1 or 2; the other reasons
  // stand alone and are handled below.
  if (u == 3 && (t == 1 || t == 2))
    s = std::string(WarSideNames[static_cast<std::size_t>(t - 1)]) + std::string(WarEndNames[2]) + "  ";
  if (u == 1 || u == 2 || u == 4) s = std::string(WarEndNames[static_cast<std::size_t>(u - 1)]) + "  ";
  if (t == 1 || t == 2) {
    const std::string& name = t == 1 ? attackerName : defenderName;
    s += (name.empty() ? std::string(t == 1 ? kAttackers : kDefenders) : name) + "  ";
  }
  return s.empty() ? std::string() : s + kWon;
}

TJ_WarEndForm::TJ_WarEndForm() {
  SetBorder(0);
  SetWidth(kWidth);
  SetHeight(kHeight);
  // Centres the 472-wide window on x = 400: 236 is half the width, so it runs from 164 to 636.
  Left = 400 - 236;
  Top = 0;
  windowPic_ = Ui_FindPicId("b_662x462Form");
  titlePic_ = Ui_FindPicId("b_220x29Form");
  fieldPic_ = Ui_FindPicId("EditField136x22");
  decoPic_ = Ui_FindPicId("DeclareWarDecoImg");
  widePic_ = Ui_FindPicId("EditField");
  CloseButton = new Twb_Button(this);
  CloseButton->SetBounds(437, 10, 16, 16);
  CloseButton->PicId = Ui_FindPicId("tsb3");
  CloseButton->OnClick = [this] { Close(); };
  InitLabels();
  // The form starts hidden because it has no data yet; Fill shows it.
  SetVisible(false);
}

void TJ_WarEndForm::InitLabels() {
  for (std::size_t k = 0; k < Labels.size(); ++k) Labels[k] = end_words::kLabels[k];
}

// Takes the payload by value because the reads consume it.
void TJ_WarEndForm::Fill(std::string p) {
  ResultCode = Msg_ReadByte(p);
  BattleKind = Msg_ReadByte(p);
  // Both are cleared first since the form is reused: only one of them is read below, and the other
  // must not keep the value of an earlier report.
  City = 0;
  BattleNumber = 0;
  // The kind decides the size of the next field, a byte for a city and a word for a battle number,
  // so a wrong branch would misplace everything after it.
  if (BattleKind == 1)
    City = Msg_ReadByte(p);
  else
    BattleNumber = Msg_ReadWord(p);
  ReadReportBlock(p, Attacker);
  ReadReportBlock(p, Defender);
  OwnGeneralsKilled = Msg_ReadByte(p);
  OwnUnitsKilled = Msg_ReadWord(p);
  OwnSoldiersKilled = static_cast<std::uint32_t>(Msg_ReadLong(p));
  // Shown last, once all the fields hold the new report, as Update draws whatever they contain.
  SetVisible(true);
}

void TJ_WarEndForm::Close() {
  if (g_WarRole) g_WarRole->LeaveAnswer(true);
  SetVisible(false);
}

std::string TJ_WarEndForm::Title() const {
  if (BattleKind == 1) {
    // A city outside 1 to 43 is replaced by 1, so City_Name is asked only for numbers in that
    // range.
    const std::uint8_t city = City >= 1 && City <= 43 ? City : 1;
    // The suffix is 8 bytes long, which leaves 12 bytes for the name under the limit of 20; a
    // longer name pushes the end of the suffix out. Twenty bytes at 8 pixels fill the 160-pixel
    // width DrawTexts gives the title.
    return ReportCutBytes(City_Name(city) + end_words::kCityBattle, 20);
  }
  // Without the hook the name is empty and the title is the suffix alone.
  const std::string name = g_WarStageHooks.BattleName ? g_WarStageHooks.BattleName(BattleNumber) : std::string();
  return ReportCutBytes(name + end_words::kBattle, 20);
}

void TJ_WarEndForm::Draw() {
  // The window picture from its four corners: the report is drawn 70 pixels taller than the window.
  Ui_DrawPicRect(windowPic_, Left, Top, Twb_Rect{0, 0, 200, 432}, true, 31);
  // The right-hand pieces start at source column 390 and are 272 wide; with the 200 columns on the
  // left they make 472, the window's width. Columns 200 to 389 of the picture are left out.
  Ui_DrawPicRect(windowPic_, Left + 200, Top, Twb_Rect{390, 0, 662, 432}, true, 31);
  // The lower pieces start again at source row 362, although the upper ones already ran to row
  // 432. Those 70 rows are drawn twice, which stretches the 462-row picture to 532.
  Ui_DrawPicRect(windowPic_, Left, Top + 432, Twb_Rect{0, 362, 200, 462}, true, 31);
  Ui_DrawPicRect(windowPic_, Left + 200, Top + 432, Twb_Rect{390, 362, 662, 462}, true, 31);
  Ui_DrawPic(titlePic_, Left + 122, Top + 18, true, 31);
  // Rows are 23 pixels apart, from Top + 132 for row 1 to Top + 477 for row 16. The first thirteen
  // have a box for each force, the last three one wide box for the player's own kills.
  for (int k = 1; k <= 16; ++k) {
    const int y = Top + 109 + 23 * k;
    Ui_DrawPic(fieldPic_, Left + 30, y, true, 31);
    if (k <= 13) {
      Ui_DrawPic(fieldPic_, Left + 167, y, true, 31);
      Ui_DrawPic(fieldPic_, Left + 304, y, true, 31);
    } else {
      Ui_DrawPic(widePic_, Left + 167, y, true, 31);
    }
  }
  for (int i = 0; i < 2; ++i) {
    Ui_DrawPicRect(decoPic_, Left + 169 + 137 * i, Top + 116, Twb_Rect{0, 0, 7, 15}, true, 31);
    Ui_DrawPicRect(decoPic_, Left + 295 + 137 * i, Top + 116, Twb_Rect{8, 0, 14, 15}, true, 31);
  }
  // The texts come last so that they lie over the boxes. DrawTexts uses the same row step with a
  // base of 112 instead of 109, which sets each text 3 pixels below the top of its box.
  DrawTexts();
}

void TJ_WarEndForm::DrawTexts() {
  using namespace end_words;
  const std::string title = Title();
  const int length = static_cast<int>(title.size());
  // Centres the title around Left + 231 by moving it 4 pixels left per byte, half of an 8-pixel
  // byte width: a 20-byte title starts 80 pixels to the left.
  ReportRaised(Left + 231 - 4 * length, Top + 27, 160, title);
  // With no controller the day count is shown as 0.
  const int day = g_WarCtrl ? g_WarCtrl->DayNumber : 0;
  ReportRaised(Left + 159, Top + 55, 224, std::string(kDuration) + std::to_string(day) + kDays);
  const std::string result = War_ResultText(ResultCode, Attacker.ForceName, Defender.ForceName);
  // Centred like the title, but by whole pairs of bytes: a result of 30 or 31 bytes starts 120
  // pixels left of Left + 232.
  ReportRaised(Left + 232 - static_cast<int>(result.size() / 2) * 8, Top + 83, 400, result);
  // Palette entry 23 marks the attackers and 9 the defenders, in the column heads here and in the
  // values below.
  ReportText(Left + 204, Top + 115, Ensign_PaletteColor(23), 2, 96, kAttackers);
  ReportText(Left + 342, Top + 115, Ensign_PaletteColor(9), 2, 96, kDefenders);
  for (int k = 1; k <= 16; ++k)
    ReportText(Left + 34, Top + 112 + 23 * k, Ensign_PaletteColor(49), 2, 96, Labels[static_cast<std::size_t>(k - 1)]);
  const std::array<std::string, 13> attacker = ReportBlockValues(Attacker), defender = ReportBlockValues(Defender);
  for (int k = 1; k <= 13; ++k) {
    const int y = Top + 112 + 23 * k;
    ReportText(Left + 170, y, Ensign_PaletteColor(23), 2, 150, attacker[static_cast<std::size_t>(k - 1)]);
    ReportText(Left + 307, y, Ensign_PaletteColor(9), 2, 150, defender[static_cast<std::size_t>(k - 1)]);
  }
  const std::array<std::string, 3> own = {std::to_string(OwnGeneralsKilled), std::to_string(OwnUnitsKilled),
                                          std::to_string(OwnSoldiersKilled)};
  // Rows 14 to 16 map to own[0] to own[2], hence the k - 14.
  for (int k = 14; k <= 16; ++k)
    ReportText(Left + 170, Top + 112 + 23 * k, Ensign_PaletteColor(16), 2, 150, own[static_cast<std::size_t>(k - 14)]);
}

void TJ_WarEndForm::Update(Twb_MenuHandler& handler) {
  // A hidden report neither draws nor claims the mouse, which lets the form stay registered
  // between reports.
  if (!Visible) return;
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  Tk_MobileForm::Update(handler);
}

void War_EndReportAnswer(std::string payload) {
  // The controller owns the form, so without one the report is dropped.
  if (!g_WarCtrl) return;
  if (!g_WarEndForm) {
    // The controller keeps the report for the rest of the stage.
    g_WarCtrl->EndForm = std::make_unique<TJ_WarEndForm>();
    // g_WarEndForm is a plain pointer to the form held in EndForm; it must not be deleted through
    // this pointer. AddForm runs only here, once for a new form, while the overlay call below runs
    // for each report.
    g_WarEndForm = g_WarCtrl->EndForm.get();
    if (g_MenuHandler) g_MenuHandler->AddForm(g_WarEndForm);
  }
  if (g_MenuHandler) g_MenuHandler->AddOverlayForm(g_WarEndForm);
  g_WarEndForm->Fill(std::move(payload));
  // The report comes over the war map's windows (the chat window, the platoon windows) that were
  // raised during the battle.
  if (g_MenuHandler) g_MenuHandler->SetFocus(g_WarEndForm, true);
}

}  // namespace qel
