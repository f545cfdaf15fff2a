/*
 * Shows and edits a city's law switches, five rows to a page, in three modes that share one
 * window. Open sets page, mode and write protection, then RefreshRows fills the checkboxes from
 * CityActivityFlagsShown. A click changes only that table through ToggleLaw; SendLaws turns the
 * table into switches and sends them. In mode 3 SummaryLines words the same table as text, while
 * mode 2 shows the memo lines instead. Update hides whatever does not belong to the current mode.
 */
#include "nation/castle_act_form.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "nation/nation_tables.h"
#include "net/msg_sender.h"
#include "trade/trade_button.h"
#include "ui/anim_button.h"
#include "ui/checkbox.h"
#include "ui/label.h"
#include "ui/memo.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/scroll_button.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {
namespace castle_act {
namespace {

// Indexed by display slot, with entry 0 unused, so that a slot number fits this table and
// CityActivityFlagsShown alike. The checkboxes put kWhether before a text to make it a question;
// the summary puts kNot or kAlready before it to make it a statement.
constexpr const char* kLawTexts[9] = {
    "",
    "\xB6}\xA9\xF1\xAD\xD7\xC3\xC0\xB3\xF5",  // 開放修藝場
    "\xA4\xB9\xB3\x5C\xC5\xFD\xAB" "D\xA5\xBB\xB6\xD5\xA4O\xAA\xB1\xAE" "a\xB6i\xADx\xC0\xE7",  // 允許讓非本勢力玩家進軍營
    "\xB9\xB5\xA5\xCE\xAB\xB0\xAA\xF9\xA4" "f\xBBP\xA4s\xAC}\xA4" "f\xAA\xBA\xC5@\xBD\xC3\xA1" "A\xB5o\xA9\xF1\xABO\xC5@\xA5O\xB5P\xA1" "C",  // 僱用城門口與山洞口的護衛，發放保護令牌。
    "\xB9\xB5\xA5\xCE\xA4s\xAC}\xA4\xA4\xAA\xBA\xAB\xC8\xB4\xCC\xB9\xD9\xADp\xB3" "c\xBD\xE6\xAD\xB9\xAA\xAB",  // 僱用山洞中的客棧夥計販賣食物
    "\xB9\xB5\xA5\xCE\xA4s\xAC}\xA4\xA4\xAA\xBA\xC3\xC4\xA9\xD0\xB9\xD9\xADp\xB3" "c\xBD\xE6\xA4\xA6\xC3\xC4",  // 僱用山洞中的藥房夥計販賣丹藥
    "\xA4\xB9\xB3\x5C\xAB\xB0\xA4\xBAPK",  // 允許城內PK
    "\xB8T\xA4\xEE\xAB" "D\xA5\xBB\xB6\xD5\xA4O\xA1]\xA5]\xA7t\xA9w\xA9~\xAA\xCC\xA1^\xB4" "c\xAD\xC8" "1000\xA5H\xA4W\xAA\xB1\xAE" "a\xB6i\xAB\xB0",  // 禁止非本勢力（包含定居者）惡值1000以上玩家進城
    "\xA4\xB9\xB3\x5C\xAB\xB0\xA4\xBA\xA5\xE1\xAA\xAB\xAB~(\xAB\xC7\xA5~\xA1" "B\xA4u\xA7@\xB0\xCF\xA1" "B\xB8\xA1\xA6" "a)",  // 允許城內丟物品(室外、工作區、腹地)
};
constexpr const char* kLawTitle = "\xAB\xB0\xA6\xC0\xAAk\xA5O";  // 城池法令
constexpr const char* kWhether = "\xACO\xA7_";  // 是否
constexpr const char* kOtherLaws = "\xA8\xE4\xA5L\xAAk\xA5O";  // 其他法令
constexpr const char* kLordLaws = "\xAB\xB0\xA5" "D\xA6\xDB\xADq\xAAk\xA5O";  // 城主自訂法令
constexpr const char* kHallNotBuilt = "\xAD\xD7\xC3\xC0\xB3\xF5\xA9|\xA5\xBC\xBF\xB3\xAB\xD8";  // 修藝場尚未興建
constexpr const char* kNot = "\xA4\xA3";  // 不
constexpr const char* kAlready = "\xA4w";  // 已

constexpr std::uint16_t kOpenColour = 0x0015, kLockedColour = 0xC618, kTitleColour = 0x0841, kSubtitleColour = 0xF800;

std::unique_ptr<Ti_CastleActForm> g_castle_act_form_owned;

// This is the city of the map the character stands on, and 0 while there is no role.
int OwnCity() { return g_Role ? MapCity(g_Role->MapNo) : 0; }
bool CaveShopCity(int c) { return c == 16 || c == 18 || c == 20 || c == 22 || c == 23 || c == 25 || c == 28 || c == 31; }
bool HallBuilt() { return FacilityTable_Level(kFacilityTrainingHall) >= 1; }

}  // namespace
}  // namespace castle_act

// Creates the children of all three modes at once. A checkbox and a memo share each row's place,
// and Update lets only one of them show.
Ti_CastleActForm::Ti_CastleActForm() {
  using namespace castle_act;
  SetBorder(0);
  SetWidth(kWidth);
  SetHeight(kHeight);
  Left = 400 - kWidth / 2;
  Top = 300 - kHeight / 2;
  Title = new Twb_FixedLabel(this);
  Title->SetBounds(kWidth / 2 - 90, 39, 180, 20);
  Title->SetAlignment(1);
  Title->SetFontSize(2);
  Title->SetTextColor(kTitleColour);
  // The dark title reads on the title plate drawn under it: no white box of the label's own.
  Title->SetBackColor(0);
  Title->SetCaption(kLawTitle);
  Title->SetVisible(true);
  for (int i = 0; i < kRowsShown; ++i) {
    auto* box = new Ti_Checkbox(this);
    box->SetBounds(45, 90 + 40 * i, 260, 40);
    // Tags count from 1 within the page; ToggleLaw adds the page's offset to find the slot.
    box->SetTag(i + 1);
    box->OnClick = [this](int tag) { ToggleLaw(tag); };
    Boxes[static_cast<std::size_t>(i)] = box;
    auto* line = new Ti_Memo(this);
    line->SetBounds(75, 95 + 40 * i, 240, 40);
    line->SetLineWidth(30);
    line->MaxLength = 60;
    line->SetTextColor(0xFFFF);
    line->SetVisible(false);
    Lines[static_cast<std::size_t>(i)] = line;
  }
  OkButton = Trade_MakeButton(this, 2, kWidth / 2 - 71, kHeight - 55, 56, 30, "btn_yes2", 0);
  OkButton->OnPress = [this](int) { SendLaws(); };
  CancelButton = Trade_MakeButton(this, 2, kWidth / 2 + 15, kHeight - 55, 56, 30, "btn_no2", 0);
  UpArrow = Trade_MakeButton(this, 1, 362, 71, 13, 13, "BtnArrowUp", 1);
  UpArrow->OnPress = [this](int tag) { PageBy(tag); };
  DownArrow = Trade_MakeButton(this, 1, 362, 315, 13, 13, "BtnArrowDn", 2);
  DownArrow->OnPress = [this](int tag) { PageBy(tag); };
  Thumb = new Twb_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetPictureId(Ui_FindPicId("ScrollBtn"));
  Thumb->SetBounds(362, kThumbTop, 13, 13);
  Thumb->SetMinPos(kThumbTop);
  Thumb->SetMaxPos(kThumbBottom);
  Thumb->OnMove = [this] { PageFromThumb(); };
  backPic_ = Ui_FindPicId("domesticAffairsForm");
  namePic_ = Ui_FindPicId("MilName");
  railPic_ = Ui_FindPicId("ScrollRail");
  fieldPic_ = Ui_FindPicId("EditField");
  SetVisible(false);
}

// The page is reset first because RefreshRows works out its slots from it.
void Ti_CastleActForm::Open(int mode, bool readOnly) {
  LawPage = 0;
  SetMode(mode);
  // Must come after SetMode, which lifts the write protection in mode 1 and would undo the
  // caller's wish.
  SetReadOnly(readOnly);
  for (int i = 0; i < kRowsShown; ++i)
    Boxes[static_cast<std::size_t>(i)]->SetChecked(CityActivityFlagsShown[static_cast<std::size_t>(i + 1)] == 1);
  // Without a training hall the first law cannot be in force, whatever the table says.
  if (!castle_act::HallBuilt()) Boxes[0]->SetChecked(false);
  RefreshRows();
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
  else SetVisible(true);
  WaitingForStates = false;
}

// Modes 1 and 3 set the row count that paging works with; mode 2 has no pages and leaves it alone.
void Ti_CastleActForm::SetMode(int mode) {
  using namespace castle_act;
  LawMode = mode;
  CancelButton->Left = kWidth / 2 + 15;
  if (mode == 1) {
    SetReadOnly(false);
    for (int i = 0; i < kRowsShown; ++i) Boxes[static_cast<std::size_t>(i)]->SetCaption(std::string(kWhether) + kLawTexts[i + 1]);
    LawRowCount = kShownSlots;
  } else if (mode == 3) {
    // In mode 3 the OK button is hidden, so the 56 wide cancel button moves to the middle: 200 -
    // 28 = 172.
    CancelButton->Left = kWidth / 2 - 28;
    LawRowCount = kShownSlots;
  }
}

void Ti_CastleActForm::SetReadOnly(bool flag) {
  ReadOnly = flag;
  for (Ti_Checkbox* b : Boxes) b->ReadOnly = flag ? 1 : 0;
}

// Answers for the current city and buildings only, apart from the form's own write protection.
// Slot 6 falls to the default and is never open, though its row is shown.
bool Ti_CastleActForm::SlotOpen(int slot) {
  using namespace castle_act;
  const int city = OwnCity();
  switch (slot) {
    case 1: return HallBuilt() && city < 33;
    case 2:
    case 8: return true;
    case 3: return city >= 14 && city <= 32;
    case 4:
    case 5: return CaveShopCity(city);
    // Leaves cities 14 to 32, and also city 0, which OwnCity gives without a role.
    case 7: return !((city >= 1 && city <= 13) || city > 32);
    default: return false;
  }
}

// Rebuilds the page from the table, so the table, not the checkbox, holds the state when the page
// turns.
void Ti_CastleActForm::RefreshRows() {
  using namespace castle_act;
  if (LawMode != 1) return;
  for (int r = 0; r < kRowsShown; ++r) {
    Ti_Checkbox& box = *Boxes[static_cast<std::size_t>(r)];
    // Row 2 of page 1 is slot 5 + 2 + 1 = 8, the last one; rows 3 and 4 of that page stay blank
    // and hidden.
    const int slot = 5 * LawPage + r + 1;
    box.SetVisible(false);
    box.SetCaption("");
    box.SetChecked(false);
    if (slot > kShownSlots) continue;
    box.SetVisible(true);
    box.SetCaption(std::string(kWhether) + kLawTexts[slot]);
    const std::uint8_t state = CityActivityFlagsShown[static_cast<std::size_t>(slot)];
    // State 1 is on and 2 is off. Slot 8 differs: it counts as on unless it is expressly 2, so an
    // unset 0 shows checked.
    box.SetChecked(slot == 8 ? state != 2 : state == 1);
    const bool open = SlotOpen(slot) && !ReadOnly;
    box.ReadOnly = open ? 0 : 1;
    box.Label->SetTextColor(open ? kOpenColour : kLockedColour);
    // A law the city cannot have shows unchecked even if its state is 1. SlotOpen is asked again
    // without ReadOnly, so a write-protected view keeps its ticks.
    if (!SlotOpen(slot)) box.SetChecked(false);
  }
}

// Changes the local table only; nothing is sent until OK is pressed. Tag 3 on page 1 means slot 8,
// and tag 4 there would be 9 and is refused.
void Ti_CastleActForm::ToggleLaw(int tag) {
  using namespace castle_act;
  const int slot = tag + 5 * LawPage;
  if (tag < 1 || tag > kRowsShown || slot < 1 || slot > kShownSlots) return;
  Ti_Checkbox& box = *Boxes[static_cast<std::size_t>(tag - 1)];
  // The click has already ticked the box, so it is cleared again, and the table keeps its old
  // state.
  if (slot == 1 && !HallBuilt()) {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kHallNotBuilt, 0, true);
    box.SetChecked(false);
    return;
  }
  CityActivityFlagsShown[static_cast<std::size_t>(slot)] = box.IsChecked() ? 1 : 2;
}

// Tag 1 goes back and tag 2 forward, held within the pages. Eight rows give 8 / 5 = 1 as the last
// page, so the thumb stands at 88 on page 0 and at 292 on page 1.
void Ti_CastleActForm::PageBy(int tag) {
  const int last = LawRowCount / kRowsShown;
  if (tag == 1) LawPage = std::max(0, LawPage - 1);
  if (tag == 2) LawPage = std::min(last, LawPage + 1);
  if (last > 0) Thumb->MoveTo(kThumbTop + (kThumbBottom - kThumbTop) * LawPage / last);
  RefreshRows();
}

void Ti_CastleActForm::PageFromThumb() {
  if (LawRowCount <= 4) return;
  // The multiplication comes before the division by the rail length, and the result rounds down.
  // With one further page, a thumb at 200 gives 112 / 204 = 0, and only the bottom end at 292
  // gives page 1.
  LawPage = std::clamp(LawRowCount / kRowsShown * (Thumb->Top - kThumbTop) / (kThumbBottom - kThumbTop), 0,
                       LawRowCount / kRowsShown);
  RefreshRows();
}

void Ti_CastleActForm::SendLaws() {
  if (LawMode != 1) return;
  // Display slots 2 and 11 trade places for sending: what the second row shows goes out as the
  // eleventh switch.
  std::swap(CityActivityFlagsShown[2], CityActivityFlagsShown[11]);
  std::array<std::uint8_t, 11> switches{};
  // Switch i comes from slot i + 1, since slot 0 is unused. Only state 1 is sent as 1; 2 and any
  // other state become 0.
  for (std::size_t i = 0; i < switches.size(); ++i) switches[i] = CityActivityFlagsShown[i + 1] == 1 ? 1 : 0;
  if (g_MsgSender) g_MsgSender->SendCastleActivity(1, switches);
}

// A slot without a line takes up no row, so the loop goes on to later slots until five lines are
// found. In city 17 with slots 3 to 5 off, page 0 gives the lines of slots 2, 7 and 8.
std::vector<std::string> Ti_CastleActForm::SummaryLines() const {
  using namespace castle_act;
  std::vector<std::string> lines;
  const int city = OwnCity();
  for (int slot = 5 * LawPage + 1; slot <= LawRowCount && lines.size() < kRowsShown; ++slot) {
    const std::uint8_t state = CityActivityFlagsShown[static_cast<std::size_t>(slot)];
    const std::string text = kLawTexts[slot];
    std::string line;
    switch (slot) {
      // Laws 2, 7 and 8 are worded either way, with kNot when off; 3, 4 and 5 appear only while in
      // force.
      case 2: line = state != 1 ? kNot + text : text; break;
      case 3: if (state == 1) line = kAlready + text; break;
      case 4:
      case 5: if (state == 1 && CaveShopCity(city)) line = kAlready + text; break;
      case 7: if (city >= 14 && city <= 32) line = state != 1 ? kNot + text : text; break;
      case 8: line = state == 2 ? kNot + text : text; break;
      default: break;
    }
    if (!line.empty()) lines.push_back("##" + line);
  }
  return lines;
}

// Draws just the pictures and plain texts behind the children, which is why Update calls it before
// UpdateChildren.
void Ti_CastleActForm::Draw() {
  using namespace castle_act;
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  Ui_DrawPic(namePic_, Left + Width / 2 - 132, Top + 25, true, 31);
  if (LawMode == 1 || LawMode == 2) Trade_SmallText(Left + 45, Top + 80, 200, kSubtitleColour, LawMode == 1 ? kOtherLaws : kLordLaws);
  if (LawMode == 1 || LawMode == 3) Ui_DrawPic(railPic_, Left + 362, Top + 84, true, 31);
  if (LawMode == 2)
    // 244 x 24 behind each 240-wide line, closed on the right by the field picture's own end.
    for (int i = 0; i < kRowsShown; ++i) Ui_DrawPicSpan(fieldPic_, Left + 73, Top + 93 + 40 * i, 244, 24, 6, true, 31);
  if (LawMode == 3) {
    int n = 0;
    for (const std::string& line : SummaryLines()) Trade_SmallText(Left + 35, Top + 90 + 40 * n++, 320, kOpenColour, line);
  }
}

void Ti_CastleActForm::Update(Twb_MenuHandler& handler) {
  // While hidden, the form keeps falling back to the first page with the thumb at the top.
  if (!Visible) {
    Thumb->MoveTo(kThumbTop);
    LawPage = 0;
    return;
  }
  const int sub = g_Role ? MapSubScene(g_Role->MapNo) : 0;
  // Laws may be changed only in sub-scenes 33 to 37 and 65 to 69. Leaving them closes an editable
  // form, while a read-only one may stay open anywhere. Without a role the sub-scene is 0, which
  // closes it too.
  if (!ReadOnly && !((sub >= 33 && sub <= 37) || (sub >= 65 && sub <= 69))) {
    handler.QueueHide(this);
    return;
  }
  Draw();
  for (int r = 0; r < kRowsShown; ++r) {
    // RefreshRows does nothing outside mode 1, so the checkboxes have to be hidden here in the
    // other modes.
    Boxes[static_cast<std::size_t>(r)]->SetVisible(LawMode == 1 && 5 * LawPage + r + 1 <= kShownSlots);
    Lines[static_cast<std::size_t>(r)]->SetVisible(LawMode == 2);
  }
  OkButton->SetVisible(LawMode == 1 || LawMode == 2);
  const bool scrolls = LawMode == 1 || LawMode == 3;
  UpArrow->SetVisible(scrolls);
  DownArrow->SetVisible(scrolls);
  Thumb->SetVisible(scrolls);
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

// The owning pointer and the public g_CastleActForm are handed over together, here and in
// CastleAct_Free, since the rest of the program uses only the public one.
void CastleAct_Create() {
  OwnedForm_CreateManaged(castle_act::g_castle_act_form_owned, g_CastleActForm);
}

void CastleAct_Free() { OwnedForm_FreeManaged(castle_act::g_castle_act_form_owned, g_CastleActForm); }

}  // namespace qel
