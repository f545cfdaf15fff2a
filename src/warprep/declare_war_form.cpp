/*
 * Runs the declare-war window: a map page where markers choose the city an attack leaves from and
 * the city attacked, and a schedule page listing battles, with a news panel for their reports.
 * Server answers fill it through SetCityState, SetDeclared, AddScheduleRow and the report methods;
 * clicks go out through g_WarCtrl. A marker's State and Selected drive the choice kept in
 * Departure and AttackCity. Rows and Schedule hold the same battles index by index and must change
 * together. DeclareWar_ScheduleMode decides the page, so it is set before ShowPage, which also
 * clears the rows.
 */
#include "warprep/declare_war_form.h"

#include <algorithm>
#include <string_view>

#include "gamebase/city_names.h"
#include "gamebase/text_tables.h"
#include "nation/country_form.h"
#include "nation/militia_select_form.h"
#include "nation/nation_tables.h"
#include "panels/command_button.h"
#include "charset/cv_code.h"
#include "ui/button.h"
#include "ui/ensign_palette.h"
#include "ui/ensign_pic.h"
#include "ui/memo.h"
#include "ui/menu_handler.h"
#include "ui/ok_cancel_form.h"
#include "ui/prompt_line.h"
#include "ui/scroll_button.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "war/war_ctrl.h"
#include "world/role.h"

namespace qel {

namespace declare_war {
namespace {

// 城池 規模 特徵 勢力 君主 太守 人口 開墾 商業 畜牧 礦產 防禦 鑄造 造船
constexpr std::array<std::string_view, 14> kLabels = {
    "\xAB\xB0\xA6\xC0", "\xB3W\xBC\xD2", "\xAFS\xBCx",   "\xB6\xD5\xA4O", "\xA7g\xA5" "D", "\xA4\xD3\xA6u",
    "\xA4H\xA4" "f",    "\xB6}\xBE\xC1", "\xB0\xD3\xB7~", "\xAF" "b\xAA\xAA", "\xC4q\xB2\xA3", "\xA8\xBE\xBFm",
    "\xC5\xB1\xB3y",    "\xB3y\xB2\xEE"};
// 未  知 攻方勝 守方勝 平  手 系統取消 攻方取消
constexpr std::array<std::string_view, 6> kResults = {"\xA5\xBC  \xAA\xBE",         "\xA7\xF0\xA4\xE8\xB3\xD3",
                                                      "\xA6u\xA4\xE8\xB3\xD3",       "\xA5\xAD  \xA4\xE2",
                                                      "\xA8t\xB2\xCE\xA8\xFA\xAE\xF8", "\xA7\xF0\xA4\xE8\xA8\xFA\xAE\xF8"};
constexpr std::string_view kResultOther = "\xA4\xA3\xAA\xBE\xB9" "D";  // 不知道
constexpr std::string_view kUnknown = "\xA5\xBC\xAA\xBE";             // 未知
constexpr std::string_view kWin = "\xB3\xD3\xA7Q";                    // 勝利
constexpr std::string_view kLose = "\xBE\xD4\xB1\xD1";                // 戰敗
constexpr std::string_view kDraw = "\xA4\xA3\xA4\xC0\xB3\xD3\xADt";   // 不分勝負
constexpr std::string_view kEndTime = "--\xAE\xC9\xB6\xA1\xB5\xB2\xA7\xF4";                  // --時間結束
constexpr std::string_view kEnemyRetreat = "--\xBC\xC4\xA4\xE8\xA5\xFE\xADx\xBAM\xB0h";      // --敵方全軍撤退
constexpr std::string_view kOwnRetreat = "--\xA7\xDA\xA4\xE8\xA5\xFE\xADx\xBAM\xB0h";        // --我方全軍撤退
constexpr std::string_view kEnemyWiped = "--\xBC\xC4\xA4\xE8\xA5\xFE\xB7\xC0";               // --敵方全滅
constexpr std::string_view kOwnWiped = "--\xA7\xDA\xA4\xE8\xA5\xFE\xB7\xC0";                 // --我方全滅
constexpr std::string_view kOwnTook = "--\xA7\xDA\xA4\xE8\xA6\xFB\xBB\xE2\xAB\xB0\xA6\xC0";   // --我方佔領城池
constexpr std::string_view kEnemyTook = "--\xBC\xC4\xA4\xE8\xA6\xFB\xBB\xE2\xAB\xB0\xA6\xC0"; // --敵方佔領城池
constexpr std::string_view kUnknownAttacker = "\xA5\xBC\xAA\xBE\xA7\xF0\xC0\xBB\xAA\xCC";    // 未知攻擊者
constexpr std::string_view kUnknownDefender = "\xA5\xBC\xAA\xBE\xA8\xBE\xA6u\xAA\xCC";       // 未知防守者
constexpr std::string_view kUnknownPlace = "\xA4\xA3\xA9\xFA\xA6" "a\xC2I";                  // 不明地點
constexpr std::string_view kDeparture = "\xA5X\xA9\xBA\xC2I";                               // 出征點
constexpr std::string_view kAttack = "\xA7\xF0\xC0\xBB\xC2I";                               // 攻擊點
// 日期  時段   戰況         攻方               守方         出征點    攻擊點
constexpr std::string_view kHeader =
    "\xA4\xE9\xB4\xC1  \xAE\xC9\xACq   \xBE\xD4\xAAp         \xA7\xF0\xA4\xE8               \xA6u\xA4\xE8         "
    "\xA5X\xA9\xBA\xC2I    \xA7\xF0\xC0\xBB\xC2I";
// 『左鍵確認戰役資訊』 『右鍵取消戰役場次』
constexpr std::string_view kHint =
    "\xA1y\xA5\xAA\xC1\xE4\xBDT\xBB{\xBE\xD4\xA7\xD0\xB8\xEA\xB0T\xA1z \xA1y\xA5k\xC1\xE4\xA8\xFA\xAE\xF8\xBE\xD4\xA7\xD0"
    "\xB3\xF5\xA6\xB8\xA1z";
constexpr std::string_view kAskDeclare = "    \xADn\xB9\xEF";                           //     要對
constexpr std::string_view kAskDeclareEnd = "\xAB\xC5\xBE\xD4?";                         // 宣戰?
constexpr std::string_view kDepositNote = "\xAA`\xB7N:\xAB\xC5\xBE\xD4\xBB\xDD\xA6\xA9\xADq\xAA\xF7" "50\xB8U!";  // 注意:宣戰需扣訂金50萬!
constexpr std::string_view kWaitSchedule = "\xBD\xD0\xB5\xA5\xAD\xD4\xA6\xF8\xAA" "A\xBE\xB9\xB1\xC6\xA4J\xB3\xF5\xA6\xB8";  // 請等候伺服器排入場次
constexpr std::string_view kNoFunds = "\xAA\xF7\xAEw\xAA\xF7\xC3" "B\xA4\xA3\xA8\xAC" "50\xB8U\xB5L\xAAk\xAB\xC5\xBE\xD4";  // 金庫金額不足50萬無法宣戰
constexpr std::string_view kSameFaction =
    "\xA6\xB9\xAB\xB0\xAC\xB0\xA6P\xA4@\xB6\xD5\xA4O\xA1" "A\xB5L\xAAk\xAB\xC5\xBE\xD4";  // 此城為同一勢力，無法宣戰
constexpr std::string_view kAskCancel = "\xBDT\xA9w\xADn\xA8\xFA\xAE\xF8\xB9\xEF";         // 確定要取消對
constexpr std::string_view kAskCancelEnd = "\xA4\xA7\xAB\xC5\xBE\xD4?";                  // 之宣戰?
constexpr std::string_view kForfeit = "(\xB7|\xA8S\xA6\xAC\xADq\xAA\xF7)";               // (會沒收訂金)
constexpr std::string_view kAttackerSide = "\xA7\xF0\xC0\xBB\xA4\xE8";                   // 攻擊方
constexpr std::string_view kDefenderSide = "\xA8\xBE\xA6u\xA4\xE8";                      // 防守方
constexpr std::string_view kArmy = "\xADx";                                              // 軍
constexpr std::string_view kCommander = "\xA4j\xB1N:";                                   // 大將:
constexpr std::string_view kStrategist = "\xADx\xAEv:";                                  // 軍師:
constexpr std::string_view kGeneralsSent = "\xA5X\xA9\xBA\xA4H\xBC\xC6:";                // 出征人數:
constexpr std::string_view kGeneralsLost = "\xB0}\xA4`\xB3\xA1\xB1N\xBC\xC6:";           // 陣亡部將數:
constexpr std::string_view kSoldiersSent = "\xA5X\xA9\xBA\xA7L\xA4O:";                   // 出征兵力:
constexpr std::string_view kSoldiersLost = "\xB0}\xA4`\xA4h\xA7L\xBC\xC6:";              // 陣亡士兵數:
constexpr std::string_view kKilledGenerals = "\xB1\xFE\xBC\xC4\xB1N\xBC\xC6:";           // 殺敵將數:
constexpr std::string_view kKilledUnits = "\xB1\xFE\xBC\xC4\xB3\xA1\xB6\xA4\xBC\xC6:";   // 殺敵部隊數:
constexpr std::string_view kKilledSoldiers = "\xB1\xFE\xBC\xC4\xA4h\xA7L\xBC\xC6";       // 殺敵士兵數
constexpr std::string_view kArmyGenerals = "\xA5X\xA9\xBA\xB1N\xBB\xE2";                 // 出征將領
constexpr std::string_view kArmySoldiers = "\xA5X\xA9\xBA\xA7L\xBC\xC6";                 // 出征兵數
constexpr std::string_view kNewsTitle = "\xB0\xEA\xBE\xD4\xB1\xA1\xB3\xF8";              // 國戰情報
constexpr std::string_view kTimeLabel = "\xAE\xC9\xB6\xA1 : ";                           // 時間 :
constexpr std::string_view kMonth = "\xA4\xEB";                                          // 月
constexpr std::string_view kDay = "\xA4\xE9";                                            // 日

constexpr std::uint16_t kDarkText = 2113;
constexpr int kShadowed = 2;

// The pictures the window draws itself.
enum Pic {
  // These values index pics_, which the constructor fills. kPicCount gives the number of pictures
  // only while it stays last.
  kBackground, kScrollDeco, kMap, kWood, kDecoImg, kPatch, kField1, kFieldTeam3, kInfoPanel, kStrip, kRail, kPicCount
};

std::string Localised(const std::string& name) { return Locale_IsSimplifiedChinese() ? name + "_GB" : name; }

void Text(int x, int y, int width, std::uint16_t colour, std::uint16_t back, int style, std::string_view text) {
  Ui_TextArgs args;
  args.x = x;
  args.y = y;
  args.maxWidth = width;
  args.textColor = colour;
  args.backColor = back;
  args.style = style;
  // A back colour of 0 means no background, and the text is drawn keyed. Another colour, such as
  // that of the hovered row, turns keying off.
  args.keyed = back == 0;
  Ui_TextOut(0, args, std::string(text));
}

std::string CityWord(int city) {
  // City 0 leaves its column blank. A number past kWarCities becomes 不明地點 and does not reach
  // City_Name.
  if (city == 0) return {};
  if (city > kWarCities) return std::string(kUnknownPlace);
  return City_Name(city);
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Inserts a part before the character at a 1-based position, at the end when the text is shorter.
void InsertAt(std::string& text, std::size_t position, std::string_view part) {
  // A position past the end is pulled back to the end, since insert would throw out_of_range. The
  // part pushes the rest to the right and overwrites nothing.
  const std::size_t at = std::min(text.size(), position - 1);
  text.insert(at, part);
}

// The leading decimal number of a piece of text, spaces skipped; 0 without digits.
int NumberIn(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  int n = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) n = n * 10 + (text[i] - '0');
  return n;
}

void HideSoon(Twb_GrBasic& w) {
  if (g_MenuHandler)
    g_MenuHandler->QueueHide(&w);
  else
    w.SetVisible(false);
}

// Holds the window itself; g_DeclareWarForm is a plain pointer to the same object.
// DeclareWar_Create and DeclareWar_Free keep the two in step.
std::unique_ptr<TSe_DeclareWarForm>& Owned() {
  static std::unique_ptr<TSe_DeclareWarForm> owned;
  return owned;
}

}  // namespace
}  // namespace declare_war

namespace dw = declare_war;

// ---------------------------------------------------------------------------------------------
// The city marker.

TSe_Target::TSe_Target(Twb_GrBasic* parent) : Twb_GrBasic(parent) {
  SetWidth(kSize);
  SetHeight(kSize);
  SetTextColor(Ensign_PaletteColor(49));
  BoxColour = Ensign_PaletteColor(38);
  // Draw and Update pass over a marker while this is -1, so a city stays off the map until
  // SetOwner finds it a picture.
  PicId = -1;
  SetEnabled(true);
  SetState(0);
}

// Sets the look for a state: 0 plain, 1 a city of the own militia, 2 a city open to attack or
// already declared on, 3 the city the character is in. Frame 0 is plain; 1, 2 and 3 are an own
// city under the mouse, at rest and selected; 4, 5 and 6 the same for state 2, of which state 3
// uses 5 and 6. Selected is left untouched, so a caller that wants it changed calls SetSelected
// too.
void TSe_Target::SetState(std::uint8_t state) {
  State = state;
  switch (state) {
    case 0:
      Frame = 0;
      StateColour = Ensign_PaletteColor(15);
      break;
    case 1:
      Frame = 2;
      StateColour = Ensign_PaletteColor(28);
      break;
    default:
      Frame = 5;
      StateColour = Ensign_PaletteColor(13);
      break;
  }
}

// The frame depends on State, so the state has to be set first. In state 0 the flag changes but
// the frame does not.
void TSe_Target::SetSelected(bool selected) {
  Selected = selected ? 1 : 0;
  if (State == 1) Frame = selected ? 3 : 2;
  if (State == 2 || State == 3) Frame = selected ? 6 : 5;
}

void TSe_Target::SetOwner(std::uint16_t ownerId) {
  // The map number divided by 100 gives the city: map 1203 lies in city 12. Without a character
  // this is 0, which matches no marker, as the window numbers its markers from 1.
  const int ownCity = g_Role ? static_cast<int>(g_Role->MapNo / 100) : 0;
  // Owner 0 is a city nobody holds, never the own militia's, even for a character without one.
  if (g_Role && ownerId == g_Role->MilitiaNo && ownerId != 0)
    SetState(1);
  else if (ownCity == Tag)
    SetState(3);
  else
    SetState(0);
  // Data.Scale must be filled in by now. Scales 1 to 5 use the pictures Target1 to Target5;
  // another scale gives -1, which hides the marker.
  PicId = Data.Scale >= 1 && Data.Scale <= 5 ? Ui_FindPicId("Target" + std::to_string(Data.Scale)) : -1;
}

void TSe_Target::SetDetails(std::uint8_t feature, std::uint32_t population, const std::array<std::uint16_t, 7>& values) {
  Data.Feature = feature;
  Data.Population = population;
  Data.Values = values;
  // While this is set, CityClick shows the stored details and sends no request.
  DetailsReceived = 1;
}

void TSe_Target::Draw() {
  if (PicId == -1 || Data.Scale == 0) return;
  const Twb_Point p = ScreenPos();
  // The frames are squares lying side by side in one picture: frame 2 spans kSize * 2 to kSize *
  // 3.
  Ui_DrawPicRect(PicId, p.x, p.y, Twb_Rect{kSize * Frame, 0, kSize * (Frame + 1), kSize}, true, 31);
}

void TSe_Target::Update(Twb_MenuHandler& handler) {
  if (!Visible || PicId == -1 || Data.Scale == 0) return;
  Draw();
  if (MouseInside(handler)) {
    // The window has already entered itself here; the marker is updated after it and so takes its
    // place as the control under the mouse.
    handler.UnderMouse = this;
    // Hovering changes the frame of unselected markers alone, so a chosen city keeps the look
    // SetSelected gave it. State 3 has no hover frame.
    if (!Selected) {
      if (State == 1) Frame = 1;
      if (State == 2) Frame = 4;
    }
  } else if (!Selected) {
    if (State == 0) Frame = 0;
    if (State == 1) Frame = 2;
    if (State == 2) Frame = 5;
  }
}

void TSe_Target::DrawHint() {
  if (!Visible || Hint.empty()) return;
  const Twb_Point o = Origin();
  const int x = o.x + Left + 35, y = o.y + Top;
  // The box allows 8 pixels for each byte of the hint. Four bytes give an outer box from x - 3 to
  // x + 35; the inner one, painted over it, leaves a border of two pixels.
  const int n = static_cast<int>(Hint.size());
  Ui_FillRect({x - 3, y - 3, x + 8 * n + 3, y + 18}, BoxColour);
  Ui_FillRect({x - 1, y - 1, x + 8 * n + 1, y + 16}, StateColour);
  Ui_TextArgs args;
  args.x = x;
  args.y = y;
  args.maxWidth = 8 * n + 4;
  args.lineStep = 19;
  args.textColor = TextColor;
  args.keyed = true;
  args.style = dw::kShadowed;
  Ui_TextOut(0, args, Hint);
  if (OwnerId >= 1 && OwnerId <= 800) Ensign_DrawOnScreen(OwnerId, x - 30, y - 17);
}

void TSe_Target::DoLeftButtonUp(int, int, int) {
  // The selection flips before the callback because CityClick reads Selected as the outcome of
  // this click. A city in state 0 cannot be selected, but its click is still passed on so that its
  // details can be shown.
  if (State != 0) SetSelected(!Selected);
  if (OnCityClick) OnCityClick(Tag);
}

// ---------------------------------------------------------------------------------------------
// The war news panel.

TSe_BattleInfoForm::TSe_BattleInfoForm() {
  SetWidth(kWidth);
  SetHeight(kHeight);
  Left = (800 - kWidth) / 2;
  Top = 70;
  backgroundPic_ = Ui_FindPicId("PUB");
  CloseButton = Ui_NewPicButton<Twb_DoCloseButton>(this, 433, 25, 16, 16, "tsb3");
  CloseButton->OnClick = [this] { Close(); };
  // Makes the two memos, alike except for place and tag. SyncScroll tells them apart by the tags 1
  // and 2.
  const auto memo = [this](int x, int tag) {
    auto* m = new Ti_Memo(this);
    m->SetBounds(x, 58, 200, 257);
    m->SetTextColor(dw::kDarkText);
    m->ReadOnly = 1;
    m->SetEnabled(true);
    m->SetTag(tag);
    m->VisibleRows = std::min(m->VisibleRows, 10);  // eleven lines
    m->OnScrollDown = [this] { SyncScroll(); };
    m->OnScrollUp = [this] { SyncScroll(); };
    return m;
  };
  AttackerMemo = memo(36, 1);
  DefenderMemo = memo(246, 2);
  SetVisible(false);
}

void TSe_BattleInfoForm::Open() {
  SetVisible(true);
  if (g_MenuHandler) {
    g_MenuHandler->SetFocus(this, true);
    g_MenuHandler->SetModal(true, this);
  }
}

void TSe_BattleInfoForm::Close() {
  if (g_MenuHandler) g_MenuHandler->SetModal(false, nullptr);
  dw::HideSoon(*this);
}

void TSe_BattleInfoForm::SetDate(std::uint8_t month, std::uint8_t day) {
  // A number below 10 gets a leading space, so month 3 takes as many characters as month 12.
  DateText = (month < 10 ? " " : "") + std::to_string(month) + " " + std::string(dw::kMonth) + " " + (day < 10 ? " " : "") +
             std::to_string(day) + " " + std::string(dw::kDay);
}

void TSe_BattleInfoForm::SyncScroll() {
  // Both memos call this without saying which of them scrolled, so the control under the mouse
  // decides: over tag 1 the defenders' memo follows, over tag 2 the attackers'. Over another
  // control neither moves.
  const Twb_GrBasic* under = g_MenuHandler ? g_MenuHandler->UnderMouseControl() : nullptr;
  if (!under) return;
  if (under->Tag == 1) DefenderMemo->FirstLine = AttackerMemo->FirstLine;
  if (under->Tag == 2) AttackerMemo->FirstLine = DefenderMemo->FirstLine;
}

void TSe_BattleInfoForm::Draw() {
  const Twb_Point p = ScreenPos();
  Ui_DrawPic(backgroundPic_, p.x, p.y, true, 31);
  dw::Text(p.x + 210, p.y + 20, 112, 0xFFFF, 0, 0, dw::kNewsTitle);
  dw::Text(p.x + 160, p.y + 45, 200, dw::kDarkText, 0, 0, std::string(dw::kTimeLabel) + DateText);
}

void TSe_BattleInfoForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

// ---------------------------------------------------------------------------------------------
// The declare-war window.

TSe_DeclareWarForm::TSe_DeclareWarForm() {
  using namespace declare_war;
  SetWidth(kWidth);
  SetHeight(kHeight);
  Left = 50;
  Top = 2;
  pics_[kBackground] = Ui_FindPicId("b_662x462Form");
  pics_[kScrollDeco] = Ui_FindPicId("Scroll_163x29");
  pics_[kMap] = Ui_FindPicId("DeclareWarMap");
  pics_[kWood] = Ui_FindPicId("woodSurf_454x304");
  pics_[kDecoImg] = Ui_FindPicId("DeclareWarDecoImg");
  pics_[kPatch] = Ui_FindPicId("patchTeamUp");
  pics_[kField1] = Ui_FindPicId("fieldWar1");
  pics_[kFieldTeam3] = Ui_FindPicId("FieldTeamUp3");
  pics_[kInfoPanel] = Ui_FindPicId("fieldsTeamUp3");
  pics_[kStrip] = Ui_FindPicId("DeclareWarFieldStrip1");
  pics_[kRail] = Ui_FindPicId("ScrollRail");
  const char* titles[2] = {"BtnSelect01", "WarSession"};
  const int titleX[2] = {74, 134}, titleW[2] = {43, 41};
  // The tag is the page number handed to SelectPage on release: 0 for the map, 1 for the schedule.
  for (int t = 0; t < 2; ++t) {
    auto* label = Ui_NewPicButton<Tk_WugonLabel2>(this, titleX[t], 45, titleW[t], 25, Localised(titles[t]));
    label->SetTag(t);
    label->OnRelease = [this](int tag, int) { SelectPage(tag); };
    Titles[static_cast<std::size_t>(t)] = label;
  }
  DeclareButton = Ui_NewPicButton(this, 596, 391, 40, 22, Localised("btnDeclareWar"));
  DeclareButton->OnClick = [this] { DeclareClick(); };
  CloseButton = Ui_NewPicButton<Twb_DoCloseButton>(this, 653, 34, 16, 16, "tsb3");
  CloseButton->OnClick = [this] { Close(); };
  for (std::string_view label : kLabels) InfoLines.emplace_back(label);
  ScrollUpButton = Ui_NewPicButton(this, 640, 100, 13, 13, "BtnArrowUp");
  ScrollUpButton->OnClick = [this] { ScrollUp(); };
  ScrollDownButton = Ui_NewPicButton(this, 640, 390, 13, 13, "BtnArrowDn");
  ScrollDownButton->OnClick = [this] { ScrollDown(); };
  // The tag is the city number that CityClick and SetOwner work with; index 0 of Markers stays
  // unused. The map picture is drawn at 210, 78, so a table position of 100, 50 puts the marker at
  // 293, 111, which is 17 pixels left of and above that point of the map.
  for (int city = 1; city <= kWarCities; ++city) {
    auto* marker = new TSe_Target(this);
    marker->SetShowHint(true);
    marker->SetHint(City_Name(city));
    const TWarCityPos& at = War_CityMapPos[static_cast<std::size_t>(city)];
    marker->Left = at.x + 193;
    marker->Top = at.y + 61;
    marker->SetTag(city);
    marker->OnCityClick = [this](int c) { CityClick(c); };
    marker->SetVisible(true);
    Markers[static_cast<std::size_t>(city)] = marker;
  }
  Thumb = new Twb_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetBounds(640, kThumbTop, 13, 22);
  Thumb->SetPictureId(Ui_FindPicId("scrollBtn"));
  Thumb->SetMinPos(kThumbTop);
  Thumb->SetMaxPos(kThumbTop + kThumbTrack);
  // Dragging changes TopRow through ThumbMoved; on release PlaceThumb sets the thumb exactly where
  // that row belongs.
  Thumb->OnMove = [this] { ThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  Thumb->SetEnabled(true);
  Page = 0;
  WindowTextColour = Ensign_PaletteColor(49);
  War_InitCityLinks();
  // The news panel is registered with the menu handler as a form of its own, not as a child of
  // this window. The window owns it through news_, and News is the plain pointer used elsewhere.
  news_ = std::make_unique<TSe_BattleInfoForm>();
  News = news_.get();
  if (g_MenuHandler) g_MenuHandler->AddForm(News);
  // Has to come after the controls are made: SelectPage uses the titles, buttons, thumb and
  // markers without testing for null.
  SelectPage(0);
  SetVisible(false);
}

TSe_DeclareWarForm::~TSe_DeclareWarForm() {
  // The handler must let go of the panel before it is freed, or it would be left with a pointer to
  // a dead form.
  if (news_ && g_MenuHandler) g_MenuHandler->RemoveForm(news_.get());
  News = nullptr;
  news_.reset();
}

// City numbers from the server and from the link table pass through here. One outside
// 1..kWarCities gives null, which the callers using such numbers must test.
TSe_Target* TSe_DeclareWarForm::Marker(int city) const {
  if (city < 1 || city > kWarCities) return nullptr;
  return Markers[static_cast<std::size_t>(city)];
}

// Starts a page afresh for a new answer: scroll position, information lines and schedule rows are
// cleared, so it has to run before rows are added. DeclareWar_ScheduleMode decides the page, and
// the SelectPage at the end sets the final visibility of the controls.
void TSe_DeclareWarForm::ShowPage() {
  if (DeclareWar_ScheduleMode) {
    Page = 1;
    for (int c = 1; c <= kWarCities; ++c) Marker(c)->SetVisible(false);
  }
  DeclareButton->SetVisible(Page == 0);
  ScrollUpButton->SetVisible(Page == 1);
  ScrollDownButton->SetVisible(Page == 1);
  Thumb->SetVisible(Page == 1);
  Titles[Page == 1 ? 1 : 0]->SetSelected(true);
  DeclareButton->SetVisible(g_Role && g_Role->MilitiaPost == 1);
  Thumb->MoveTo(kThumbTop);
  TopRow = 0;
  InfoLines.clear();
  ClearSchedule();
  SelectPage(DeclareWar_ScheduleMode ? 1 : 0);
}

// Shows the controls of one page and hides those of the other, its title included. In schedule
// mode the map page is refused; a page other than 0 or 1 is ignored.
void TSe_DeclareWarForm::SelectPage(int page) {
  if (page != 0 && page != 1) return;
  if (DeclareWar_ScheduleMode && page == 0) return;
  Titles[0]->SetSelected(false);
  Titles[1]->SetSelected(false);
  Titles[static_cast<std::size_t>(page)]->SetSelected(true);
  Page = static_cast<std::uint8_t>(page);
  for (int c = 1; c <= kWarCities; ++c) Marker(c)->SetVisible(false);
  Titles[0]->SetVisible(page == 0);
  Titles[1]->SetVisible(page == 1);
  DeclareButton->SetVisible(page == 0);
  ScrollUpButton->SetVisible(page == 1);
  ScrollDownButton->SetVisible(page == 1);
  Thumb->SetVisible(page == 1);
  if (page == 0)
    for (int c = 1; c <= kWarCities; ++c) Marker(c)->SetVisible(true);
}

void TSe_DeclareWarForm::SetCityState(std::uint8_t city, std::uint8_t scale, const std::string& faction,
                                      const std::string& ruler, const std::string& governor, std::uint16_t ownerId) {
  TSe_Target* m = Marker(city);
  if (!m) return;
  // The scale goes in first because SetOwner chooses the marker's picture by it. SetOwner also
  // sets the state anew, so a target mark on the city is lost.
  m->Data.Scale = scale;
  m->SetOwner(ownerId);
  m->OwnerId = ownerId;
  m->Data.FactionName = faction;
  m->Data.RulerName = ruler;
  m->Data.GovernorName = governor;
}

// A declared value of 0 opens the choice of cities. Any other value locks it, after which
// CityClick shows details but leaves Departure and AttackCity alone, and the given city is marked
// as the target.
void TSe_DeclareWarForm::SetDeclared(std::uint8_t declared, std::uint8_t city) {
  if (declared == 0) {
    DeclareAllowed = 1;
    return;
  }
  DeclareAllowed = 0;
  if (TSe_Target* m = Marker(city)) {
    // The state comes first: SetSelected picks the selected frame 6 only in states 2 and 3.
    m->SetState(2);
    m->SetSelected(true);
  }
}

void TSe_DeclareWarForm::Open() {
  SetVisible(true);
  if (g_MenuHandler) {
    g_MenuHandler->SetFocus(this, true);
    g_MenuHandler->SetModal(true, this);
  }
  SelectPage(DeclareWar_ScheduleMode ? 1 : 0);
}

void TSe_DeclareWarForm::Close() {
  // Left set, the mode would make SelectPage go on refusing the map page.
  DeclareWar_ScheduleMode = 0;
  if (g_MenuHandler) g_MenuHandler->SetModal(false, nullptr);
  dw::HideSoon(*this);
}

// Fills the information lines and tells whether the city's details were there. On false the bare
// labels are shown and CityClick asks the server; the answer stores the details and calls this
// again.
bool TSe_DeclareWarForm::ShowCityInfo(std::uint8_t city) {
  using namespace declare_war;
  const TSe_Target* m = Marker(city);
  InfoLines.clear();
  if (!m || !m->DetailsReceived) {
    for (std::string_view label : kLabels) InfoLines.emplace_back(label);
    return false;
  }
  const TCityData& d = m->Data;
  // Codes count from 1; 0 shows nothing.
  const auto word = [](auto& table, int n) {
    // Code 1 is the first table entry, at index 0. A code past the end gives an empty text and is
    // not looked up.
    return n >= 1 && n <= static_cast<int>(table.size()) ? std::string(table[static_cast<std::size_t>(n - 1)])
                                                         : std::string();
  };
  // The values are joined to kLabels by index, so both lists must keep the same order and length.
  const std::string values[14] = {City_Name(city), word(TownRankNames, d.Scale), word(CityTraitNames, d.Feature),
                                  d.FactionName, d.RulerName, d.GovernorName, std::to_string(d.Population),
                                  std::to_string(d.Values[0]), std::to_string(d.Values[1]), std::to_string(d.Values[2]),
                                  std::to_string(d.Values[3]), std::to_string(d.Values[4]), std::to_string(d.Values[5]),
                                  std::to_string(d.Values[6])};
  for (std::size_t i = 0; i < kLabels.size(); ++i) InfoLines.push_back(std::string(kLabels[i]) + "  " + values[i]);
  return true;
}

// Runs after the marker has flipped its selection. Say own city 5 is linked to foreign cities 7
// and 9: clicking 5 makes it Departure and turns 7 and 9 into targets of state 2; clicking 7 makes
// it AttackCity and returns 9 to state 0; clicking 7 again clears both choices.
void TSe_DeclareWarForm::CityClick(int city) {
  TSe_Target* m = Marker(city);
  if (!m) return;
  // Must be set before the request below, since the answer files its details under LastClicked.
  LastClicked = static_cast<std::uint8_t>(city);
  if (!ShowCityInfo(LastClicked) && g_WarCtrl) g_WarCtrl->RequestCityInfo(LastClicked);
  if (!DeclareAllowed) return;
  const bool selected = m->Selected != 0;
  const auto each = [this](auto fn) {
    for (int c = 1; c <= kWarCities; ++c) fn(*Marker(c));
  };
  const auto& links = War_LinksOf(city);
  switch (m->State) {
    case 1:
      if (selected) {
        Departure = static_cast<std::uint8_t>(city);
        AttackCity = 0;
        // Deselecting comes before the state change. SetState leaves Selected alone, and a marker
        // put back to state 0 while still selected could no longer be deselected by a click.
        each([m](TSe_Target& t) {
          if (&t != m && t.Selected) t.SetSelected(false);
        });
        each([](TSe_Target& t) {
          if (t.State == 2) t.SetState(0);
        });
        // Linked cities of the own militia keep state 1. The others become targets, the city the
        // character is in included.
        for (std::uint8_t linked : links)
          if (TSe_Target* t = Marker(linked); t && t->State != 1) t->SetState(2);
      } else {
        Departure = 0;
        AttackCity = 0;
        for (std::uint8_t linked : links)
          if (TSe_Target* t = Marker(linked); t && t->State == 2) t->SetState(0);
      }
      break;
    case 2:
      if (selected) {
        AttackCity = static_cast<std::uint8_t>(city);
        each([](TSe_Target& t) {
          if (t.State == 2 && !t.Selected) t.SetState(0);
        });
      } else {
        // Giving up the target gives up the departure as well, so the choice starts over.
        Departure = 0;
        AttackCity = 0;
        each([](TSe_Target& t) {
          if (t.Selected) t.SetSelected(false);
        });
        m->SetState(0);
      }
      break;
    case 3:
      // A city of the own faction is turned away before Departure or AttackCity changes.
      if (Nation_FactionHasCity(city, OwnFaction)) {
        PromptLine_Show(declare_war::kSameFaction);
        return;
      }
      if (selected) {
        // Attacking the city the character is in makes both numbers the same. DeclareAnswered
        // takes that as the sign to call DeclareWar, which names no departure city, instead of
        // DeclareWarFrom.
        Departure = static_cast<std::uint8_t>(city);
        AttackCity = static_cast<std::uint8_t>(city);
        each([](TSe_Target& t) {
          if (t.State == 1 && t.Selected) t.SetSelected(false);
        });
        each([](TSe_Target& t) {
          if (t.State == 2) t.SetState(0);
        });
      } else {
        Departure = 0;
        AttackCity = 0;
        each([](TSe_Target& t) {
          if (t.Selected) t.SetSelected(false);
        });
      }
      break;
    default:
      break;
  }
  DeclareButton->SetVisible(AttackCity != 0);
}

void TSe_DeclareWarForm::DeclareClick() {
  using namespace declare_war;
  // Update shows the button on the map page whether or not a target is chosen, so a click without
  // one has to be stopped here.
  if (!DeclareAllowed || AttackCity == 0 || !g_OKCancelForm) return;
  const std::string question = std::string(kAskDeclare) + City_Name(AttackCity) + std::string(kAskDeclareEnd) +
                               std::string(4, ' ') + std::string(26, ' ') + std::string(kDepositNote);
  g_OKCancelForm->Ask(AttackCity, question, [this](bool yes, int) { DeclareAnswered(yes); });
}

void TSe_DeclareWarForm::DeclareAnswered(bool yes) {
  using namespace declare_war;
  if (!yes) return;
  // Without the militia window the treasury counts as 0. Funds of exactly kDeposit are enough. Yes
  // closes the window whether or not the funds suffice, while No leaves it open with the choice
  // intact.
  const std::int32_t treasury = g_MilitiaSelectForm ? g_MilitiaSelectForm->Funds : 0;
  if (treasury >= kDeposit) {
    if (g_WarCtrl) {
      if (Departure == AttackCity)
        g_WarCtrl->DeclareWar(AttackCity);
      else
        g_WarCtrl->DeclareWarFrom(Departure, AttackCity);
    }
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(std::string(kWaitSchedule), 5000, false);
  } else {
    PromptLine_Show(kNoFunds);
  }
  Close();
}

void TSe_DeclareWarForm::CancelAnswered(bool yes, int row) {
  // The row number dates from when the question was put. The list may have been cleared since, so
  // it is checked again before use.
  if (!yes || row < 0 || static_cast<std::size_t>(row) >= Rows.size()) return;
  if (g_WarCtrl) g_WarCtrl->CancelWar(Rows[static_cast<std::size_t>(row)].Slot);
}

// Gives the slot's time as four characters. Slots 1 to 30 repeat six evening times: 1 is 1830, 6
// is 2330 and 7 is 1830 again. Slots 31 and 42 are 1030, 32 to 35 and 43 to 46 run from 1330 to
// 1630, 36 to 41 from 1830 to 2330, and 47 to 50 from 1830 to 2130.
std::string TSe_DeclareWarForm::SlotTimeText(int slot) {
  const auto hhmm = [](int hour) { return std::to_string(hour) + "30"; };
  if (slot >= 1 && slot <= 30) return hhmm(18 + (slot - 1) % 6);
  if (slot == 31 || slot == 42) return "1030";
  if (slot >= 32 && slot <= 35) return hhmm(13 + slot - 32);
  if (slot >= 36 && slot <= 41) return hhmm(18 + slot - 36);
  if (slot >= 43 && slot <= 46) return hhmm(13 + slot - 43);
  if (slot >= 47 && slot <= 50) return hhmm(18 + slot - 47);
  return "????";
}

// The tens digit is the index into kResults: 23 gives entry 2, 守方勝. From 60 up the text is 不知道.
std::string TSe_DeclareWarForm::ResultText(int result) {
  const int tens = result / 10;
  return tens >= 0 && tens <= 5 ? std::string(dw::kResults[static_cast<std::size_t>(tens)]) : std::string(dw::kResultOther);
}

// Words a result as one side sees it: the tens digit says who won, the units digit how it ended.
// For 23 the defenders read 勝利--敵方全滅 and the attackers 戰敗--我方全滅. Endings 2 to 4 need a winner, so
// a draw adds nothing for them, while ending 1 is added whatever the tens digit is.
std::string TSe_DeclareWarForm::OutcomeText(int result, bool attacker) {
  using namespace declare_war;
  const int tens = result / 10, units = result % 10;
  std::string text;
  switch (tens) {
    case 0: text = kUnknown; break;
    case 1: text = attacker ? kWin : kLose; break;
    case 2: text = attacker ? kLose : kWin; break;
    case 3: text = kDraw; break;
    default: break;
  }
  // Tens digit 1: the attackers won; 2: the defenders won.
  const bool attackersWon = tens == 1, defendersWon = tens == 2;
  const bool weWon = attacker ? attackersWon : defendersWon;
  switch (units) {
    case 1: text += kEndTime; break;
    case 2:
      if (attackersWon || defendersWon) text += weWon ? kEnemyRetreat : kOwnRetreat;
      break;
    case 3:
      if (attackersWon || defendersWon) text += weWon ? kEnemyWiped : kOwnWiped;
      break;
    case 4:
      if (attackersWon || defendersWon) text += weWon ? kOwnTook : kEnemyTook;
      break;
    default: break;
  }
  return text;
}

// Stores a battle twice, as a line to draw and as a record for clicks. Both are pushed here, so an
// index means the same battle in each list; once kMaxRows is reached, further rows are dropped
// from both.
void TSe_DeclareWarForm::AddScheduleRow(std::uint8_t slot, std::uint8_t month, std::uint8_t day, bool explicitTime,
                                        std::uint8_t hour, std::uint8_t minute, std::uint8_t from, std::uint8_t to,
                                        const std::string& attacker, std::uint8_t attackerArmy,
                                        const std::string& defender, std::uint8_t defenderArmy, std::uint8_t result) {
  using namespace declare_war;
  if (Rows.size() >= kMaxRows) return;
  // The columns go in from left to right. Each insert shifts what stands behind it, so a position
  // counts in the text as grown so far, and changing the order of the inserts would move the
  // columns.
  std::string text(44, ' ');
  InsertAt(text, 1, (month >= 10 ? " " : "  ") + std::to_string(month));
  // Month 12 and day 5 give " 12/05": three bytes of month, a slash, two bytes of day.
  // DoLeftButtonUp reads the date back from these places, so the two must change together.
  InsertAt(text, 4, (day >= 10 ? "/" : "/0") + std::to_string(day));
  InsertAt(text, 8, explicitTime ? TwoDigits(hour) + TwoDigits(minute) : SlotTimeText(slot));
  InsertAt(text, 14, ResultText(result));
  InsertAt(text, 22, attacker.empty() ? std::string(kUnknownAttacker) : attacker);
  InsertAt(text, 40, defender.empty() ? std::string(kUnknownDefender) : defender);
  InsertAt(text, 60, CityWord(from));
  InsertAt(text, 70, CityWord(to));
  // However long the names are, the line ends at 76 bytes.
  if (text.size() > 76) text.resize(76);
  Schedule.push_back(text);
  Rows.push_back({slot, from, to, attacker, defender, result, attackerArmy, defenderArmy, BlockNumber});
}

// RowAt checks an index against Rows and DoLeftButtonUp then uses it in Schedule, so neither list
// may be emptied alone.
void TSe_DeclareWarForm::ClearSchedule() {
  Schedule.clear();
  Rows.clear();
}

// Appends one side's report to its memo, side 1 being the attackers. Lost figures are this side's
// own, killed figures the enemy's. While the tens digit of the result is 0 the battle is
// undecided, and the lines for losses, remark and kills are left out.
void TSe_DeclareWarForm::AddBattleReport(std::uint8_t side, std::uint8_t result, std::uint32_t enemySoldiersKilled,
                                         std::uint16_t enemyUnitsKilled, std::uint8_t enemyGeneralsKilled,
                                         const std::string& remark, std::uint32_t ownSoldiersLost,
                                         std::uint32_t soldiersSent, std::uint8_t ownGeneralsLost,
                                         std::uint8_t generalsSent, const std::string& strategist,
                                         const std::string& commander, const std::string& sideName) {
  using namespace declare_war;
  if (!News) return;
  const bool attacker = side == 1;
  Ti_Memo* memo = attacker ? News->AttackerMemo : News->DefenderMemo;
  const bool decided = result / 10 != 0;
  memo->AddLine(std::string(attacker ? kAttackerSide : kDefenderSide));
  // The report methods are not given the army numbers; these were kept from the schedule row at
  // the click.
  memo->AddLine(sideName + "(" + War_NumeralText(attacker ? ReportAttackerArmy : ReportDefenderArmy) +
                std::string(kArmy) + ")");
  memo->AddLine(OutcomeText(result, attacker));
  memo->AddLine(std::string(kCommander) + commander);
  memo->AddLine(std::string(kStrategist) + strategist);
  memo->AddLine(std::string(kGeneralsSent) + std::to_string(generalsSent));
  if (decided) memo->AddLine(std::string(kGeneralsLost) + std::to_string(ownGeneralsLost));
  memo->AddLine(std::string(kSoldiersSent) + std::to_string(soldiersSent));
  if (decided) {
    memo->AddLine(std::string(kSoldiersLost) + std::to_string(ownSoldiersLost));
    memo->AddLine(remark);
    memo->AddLine(std::string(kKilledGenerals) + std::to_string(enemyGeneralsKilled));
    memo->AddLine(std::string(kKilledUnits) + std::to_string(enemyUnitsKilled));
    memo->AddLine(std::string(kKilledSoldiers) + std::to_string(enemySoldiersKilled));
  }
  memo->AddLine("");
}

// Report calls this after AddBattleReport for the same side, so the armies stand below their
// side's totals, parted by the empty line that closes each entry.
void TSe_DeclareWarForm::AddArmyReport(std::uint8_t side, const std::string& army, std::uint32_t soldiers,
                                       std::uint8_t generals, const std::string& strategist,
                                       const std::string& commander) {
  using namespace declare_war;
  if (!News) return;
  Ti_Memo* memo = side == 1 ? News->AttackerMemo : News->DefenderMemo;
  memo->AddLine(army);
  memo->AddLine(std::string(kCommander) + commander);
  memo->AddLine(std::string(kStrategist) + strategist);
  memo->AddLine(std::string(kArmyGenerals) + std::to_string(generals));
  memo->AddLine(std::string(kArmySoldiers) + std::to_string(soldiers));
  memo->AddLine("");
}

// Turns the hovered line into an index into Rows: with TopRow 4 and HoveredRow 3 it is 6. On false
// the index is left unset. The page is tested because Update works out HoveredRow on the map page
// too.
bool TSe_DeclareWarForm::RowAt(int x, int y, std::size_t& index) const {
  if (HoveredRow == 0 || Page != 1) return false;
  const std::int64_t k = static_cast<std::int64_t>(TopRow) + HoveredRow - 1;
  if (k < 0 || k >= static_cast<std::int64_t>(Rows.size())) return false;
  if (!Twb_Rect{Left + 35, 101, Left + Width - 60, 401}.Contains(x, y)) return false;
  index = static_cast<std::size_t>(k);
  return true;
}

void TSe_DeclareWarForm::DoLeftButtonUp(int, int x, int y) {
  std::size_t k = 0;
  if (!RowAt(x, y, k)) return;
  const TScheduleRow& row = Rows[k];
  // A row of slot 0 sends no request and leaves the news panel as it was.
  if (row.Slot == 0) return;
  if (g_WarCtrl) g_WarCtrl->RequestBattleDetail(row.Block, row.Slot);
  // Both numbers are kept for AddBattleReport, and the panel is emptied so that the reports to
  // come do not pile up on earlier ones. It is opened when the answer is read.
  ReportAttackerArmy = row.AttackerArmy;
  ReportDefenderArmy = row.DefenderArmy;
  if (News) {
    const std::string& text = Schedule[k];
    // Bytes 0 to 2 hold the month and bytes 4 and 5 the day, as AddScheduleRow laid them out: "
    // 3/05" gives 3 and 5.
    const int month = dw::NumberIn(std::string_view(text).substr(0, std::min<std::size_t>(3, text.size())));
    const int day = text.size() > 4 ? dw::NumberIn(std::string_view(text).substr(4, 2)) : 0;
    News->SetDate(static_cast<std::uint8_t>(month), static_cast<std::uint8_t>(day));
    News->AttackerMemo->Clear(false);
    News->DefenderMemo->Clear(false);
  }
}

// Offers to cancel a battle only to a character with post 1 who is in the city the attack leaves
// from and whose militia is the attacker by name. A result with a tens digit above 0 is already
// decided or cancelled and is passed over.
void TSe_DeclareWarForm::DoRightButtonUp(int, int x, int y) {
  std::size_t k = 0;
  if (!RowAt(x, y, k) || !g_Role || g_Role->MilitiaPost != 1) return;
  const TScheduleRow& row = Rows[k];
  if (row.Result / 10 != 0) return;
  if (static_cast<int>(g_Role->MapNo / 100) != row.From) return;
  const std::string own = g_CountryForm ? g_CountryForm->MilitiaName : g_Role->MilitiaName;
  if (own != row.Attacker || !g_OKCancelForm) return;
  const std::string question = row.Attacker + std::string(dw::kAskCancel) + row.Defender + std::string(dw::kAskCancelEnd) +
                               " " + std::string(dw::kForfeit);
  // The row index goes along as the question's tag and comes back to CancelAnswered.
  g_OKCancelForm->Ask(static_cast<int>(k), question, [this](bool yes, int row) { CancelAnswered(yes, row); });
}

void TSe_DeclareWarForm::DoMouseWheelDown(int, Twb_Point, bool&) { ScrollDown(); }
void TSe_DeclareWarForm::DoMouseWheelUp(int, Twb_Point, bool&) { ScrollUp(); }

void TSe_DeclareWarForm::ScrollUp() {
  if (TopRow > 0) --TopRow;
  PlaceThumb();
}

void TSe_DeclareWarForm::ScrollDown() {
  // With 20 rows TopRow can reach 5: at 4 the test 20 >= 20 still holds, at 5 it fails, and the
  // last row is in view.
  if (static_cast<std::int64_t>(Schedule.size()) >= TopRow + 16) ++TopRow;
  PlaceThumb();
}

void TSe_DeclareWarForm::PlaceThumb() {
  const int count = static_cast<int>(Schedule.size());
  // Short lists need no scrolling. The 16 must stay above kVisibleRows, or the division below
  // could be by zero.
  if (count < 16) {
    Thumb->Top = kThumbTop;
    return;
  }
  Thumb->Top = kThumbTop + kThumbTrack * TopRow / (count - kVisibleRows);
}

void TSe_DeclareWarForm::ThumbMoved() {
  const int count = static_cast<int>(Schedule.size());
  if (count < 16) return;
  // The reverse of PlaceThumb: the thumb's share of the track becomes the same share of the rows
  // that can be scrolled. The clamp keeps TopRow within the list wherever the thumb stands.
  TopRow = std::clamp((count - kVisibleRows) * (Thumb->Top - kThumbTop) / kThumbTrack, 0, count - kVisibleRows);
}

void TSe_DeclareWarForm::Draw() {
  using namespace declare_war;
  const Twb_Point p = ScreenPos();
  const auto part = [&](int pic, int x, int y, int left, int top, int right, int bottom) {
    Ui_DrawPicRect(pics_[static_cast<std::size_t>(pic)], p.x + x, p.y + y, Twb_Rect{left, top, right, bottom}, true, 31);
  };
  const auto whole = [&](int pic, int x, int y) { Ui_DrawPic(pics_[static_cast<std::size_t>(pic)], p.x + x, p.y + y, true, 31); };
  // The 662-pixel background widened to 700 by repeating a band of its middle.
  part(kBackground, 0, 0, 0, 0, 331, 462);
  // Source columns 281 to 319 fill the window from 331 to 369, and the rest of the picture follows
  // from 369 on.
  part(kBackground, 331, 0, 281, 0, 319, 462);
  part(kBackground, 369, 0, 332, 0, 662, 462);
  whole(kScrollDeco, 43, 43);
  if (Page == 0) {
    whole(kWood, 209, 78);
    whole(kMap, 210, 78);
    part(kDecoImg, 70, 74, 0, 0, 7, 15);
    part(kDecoImg, 170, 74, 8, 0, 14, 15);
    whole(kPatch, 209, 383);
    whole(kField1, 252, 394);
    whole(kFieldTeam3, 312, 394);
    whole(kField1, 445, 394);
    whole(kFieldTeam3, 505, 394);
    part(kInfoPanel, 35, 92, 0, 0, 167, 304);
    for (std::size_t i = 0; i < InfoLines.size(); ++i)
      Text(p.x + 38, p.y + 94 + 22 * static_cast<int>(i), 168, WindowTextColour, 0, kShadowed, InfoLines[i]);
    Text(p.x + 254, p.y + 396, 50, WindowTextColour, 0, kShadowed, kDeparture);
    Text(p.x + 447, p.y + 396, 50, WindowTextColour, 0, kShadowed, kAttack);
    if (Departure != 0) Text(p.x + 319, p.y + 396, 50, WindowTextColour, 0, kShadowed, City_Name(Departure));
    if (AttackCity != 0) Text(p.x + 512, p.y + 396, 50, WindowTextColour, 0, kShadowed, City_Name(AttackCity));
    return;
  }
  part(kDecoImg, 240, 51, 0, 0, 7, 15);
  part(kDecoImg, 440, 51, 8, 0, 14, 15);
  whole(kStrip, 43, 77);
  whole(kWood, 121, 101);
  part(kWood, 43, 101, 0, 0, 80, 304);
  part(kWood, 571, 101, 370, 0, 450, 304);
  // Two overlapping cuts of the rail picture cover the height from 113, where the upper arrow
  // ends, to 390, where the lower one begins.
  part(kRail, 640, 113, 0, 0, 13, 210);
  part(kRail, 640, 297, 0, 138, 13, 231);
  Text(p.x + 48, p.y + 82, 610, WindowTextColour, 0, 0, kHeader);
  Text(p.x + 49, p.y + 81, 610, kDarkText, 0, 0, kHeader);
  const std::uint16_t hoverBack = Ensign_PaletteColor(14);
  for (int i = 0; i < kVisibleRows; ++i) {
    const std::int64_t k = static_cast<std::int64_t>(TopRow) + i;
    if (k < 0 || k >= static_cast<std::int64_t>(Schedule.size())) break;
    const std::string& row = Schedule[static_cast<std::size_t>(k)];
    // Each row is drawn twice, one pixel apart, in a light and a dark tone. The first pass carries
    // the hover colour and has to stay first, or its background would cover the dark text.
    Text(p.x + 34, p.y + 104 + 20 * i, 610, WindowTextColour, HoveredRow == i + 1 ? hoverBack : 0, 0, row);
    Text(p.x + 35, p.y + 103 + 20 * i, 610, kDarkText, 0, 0, row);
  }
  Text(p.x + 50, p.y + 410, 360, kDarkText, 0, 0, kHint);
}

void TSe_DeclareWarForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  // The mode may have been set since the last page change, so the page is brought into line before
  // drawing.
  if (DeclareWar_ScheduleMode) Page = 1;
  DeclareButton->SetVisible(!DeclareWar_ScheduleMode && Page == 0);
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  // Worked out anew on each update, after Draw, so the highlight drawn is that of the update
  // before. 0 means no line; the lines are bands 20 pixels high, the first starting at Top + 104.
  HoveredRow = 0;
  for (int r = 1; r <= kVisibleRows; ++r)
    if (Twb_Rect{Left + 35, Top + 104 + 20 * (r - 1), Left + Width - 60, Top + 104 + 20 * r}.Contains(handler.MouseX,
                                                                                                        handler.MouseY))
      HoveredRow = static_cast<std::uint8_t>(r);
  UpdateChildren(handler);
}

// Returns the one window, making it and registering it with the menu handler if it does not exist.
// The reference holds until DeclareWar_Free.
TSe_DeclareWarForm& DeclareWar_Create() {
  auto& owned = dw::Owned();
  if (!g_DeclareWarForm) {
    owned = std::make_unique<TSe_DeclareWarForm>();
    g_DeclareWarForm = owned.get();
    if (g_MenuHandler) g_MenuHandler->AddForm(g_DeclareWarForm);
  }
  return *g_DeclareWarForm;
}

void DeclareWar_Free() {
  auto& owned = dw::Owned();
  if (!owned) return;
  // The handler drops the window before it is destroyed, and the destructor does the same for the
  // news panel. The global pointer is cleared so that a later DeclareWar_Create builds a new
  // window.
  if (g_MenuHandler) g_MenuHandler->RemoveForm(owned.get());
  if (g_DeclareWarForm == owned.get()) g_DeclareWarForm = nullptr;
  owned.reset();
  DeclareWar_ScheduleMode = 0;
}

}  // namespace qel
