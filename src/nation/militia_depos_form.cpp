/*
 * Lists the militia's stored goods in two layouts: resources with amounts in mode 4, otherwise
 * equipment with the holder of lent pieces. A payload is cut into raw byte strings in Entries, and
 * the labels are refilled from them at each update of the visible window, so sorting and scrolling
 * mainly change state. Opening the resources sends queries and raises ShowOnArrival; the window
 * comes up when LoadResources receives a list. Fodder and herb amounts are also kept beside the
 * entries and, with the facility levels, decide whether more is accepted.
 */
#include "nation/militia_depos_form.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "charset/cv_code.h"
#include "common/errors.h"
#include "gamebase/obj_data.h"
#include "items/contribute_form.h"
#include "nation/function_form.h"
#include "nation/nation_tables.h"
#include "net/msg_sender.h"
#include "trade/trade_button.h"
#include "ui/anim_button.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/scroll_button.h"
#include "ui/static_text.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {
namespace {

constexpr const char* kDeposFodder = "\xC2\xB3\xAF\xB0";                   // 糧秣
constexpr const char* kDeposHerbs = "\xC3\xC4\xA7\xF7";                    // 藥材
constexpr const char* kDeposKindSortHint = "\xBA\xD8\xC3\xFE\xBE\xE3\xB2z";  // 種類整理
constexpr const char* kDeposAmountSortHint = "\xBC\xC6\xB6q\xBE\xE3\xB2z";   // 數量整理
constexpr const char* kDeposNumberHeading = "\xBDs\xB8\xB9";                // 編號
constexpr const char* kDeposItemNameHeading = "\xAA\xAB\xAB~\xA6W\xBA\xD9";  // 物品名稱
constexpr const char* kDeposLentTo = "\xAF\xB2\xAD\xC9";                    // 租借 (the first two characters of 租借的)
constexpr const char* kDeposColon = "\xA1G";                                // ：

// Two bytes of item id and four of amount, the layout that EntryAmount reads and ResourceEntry
// writes.
constexpr std::size_t kDeposResourceEntry = 6;
constexpr std::uint16_t kDeposWhite = 0xFFFF, kDeposLentColour = 0xFC00, kDeposHeadingColour = 2113;

// Holds the ownership, while the functions here reach the form through g_MilitiaDeposForm;
// creating and freeing therefore take both.
std::unique_ptr<Ti_MilitiaDeposForm> g_ownedDepos;

// The id stands low byte first in both entry layouts. Casting to unsigned bytes stops a char of
// 0x80 or more from being sign-extended into the high bits.
std::uint16_t EntryId(const std::string& e) {
  return e.size() >= 2 ? static_cast<std::uint16_t>(static_cast<std::uint8_t>(e[0]) | static_cast<std::uint8_t>(e[1]) << 8)
                       : std::uint16_t{0};
}

// Reads from byte 5 down to byte 2, so the hex bytes 10 27 00 00 give 10000. The value is built
// unsigned because shifting into the sign bit of a signed one is best avoided.
std::int32_t EntryAmount(const std::string& e) {
  if (e.size() < kDeposResourceEntry) return 0;
  std::uint32_t v = 0;
  for (int i = 5; i >= 2; --i) v = v << 8 | static_cast<std::uint8_t>(e[static_cast<std::size_t>(i)]);
  return static_cast<std::int32_t>(v);
}

// The inverse of EntryId and EntryAmount. The braces make a string of exactly six chars, zero
// bytes included; a C string would end at the first zero.
std::string ResourceEntry(std::uint16_t id, std::int32_t amount) {
  const auto a = static_cast<std::uint32_t>(amount);
  return {static_cast<char>(id & 0xFF), static_cast<char>(id >> 8), static_cast<char>(a & 0xFF),
          static_cast<char>(a >> 8 & 0xFF), static_cast<char>(a >> 16 & 0xFF), static_cast<char>(a >> 24 & 0xFF)};
}

// Without a role the scene is taken as 0, which lies in neither range, so Update hides the window.
bool DeposInCampScenes() {
  const int sub = g_Role ? MapSubScene(g_Role->MapNo) : 0;
  return (sub >= 33 && sub <= 37) || (sub >= 65 && sub <= 69);
}

}  // namespace

// The table is in ten-thousands: level 3 gives 1400 * 10000 = 14,000,000. Levels past 10 keep the
// cap of level 10.
std::int64_t Ti_MilitiaDeposForm::FodderCap(int level) {
  static constexpr std::int64_t kCaps[11] = {0, 1000, 1200, 1400, 1600, 1800, 2000, 2200, 2400, 2700, 3000};
  return level >= 0 && level <= 10 ? kCaps[level] * 10000 : kCaps[10] * 10000;
}

// Rises by 5000 a level from 10000 at level 1 to 55000 at level 10, then stays. Level 0 is handled
// apart because the formula would give it 5000.
std::int64_t Ti_MilitiaDeposForm::MaterialCap(int level) {
  return level <= 0 ? 0 : std::min(level, 10) * 5000 + 5000;
}

std::int64_t Ti_MilitiaDeposForm::HerbsCap(int level) {
  static constexpr std::int64_t kCaps[11] = {0, 300000, 320000, 340000, 360000, 380000, 400000, 420000, 440000, 470000, 500000};
  return level >= 0 && level <= 10 ? kCaps[level] : kCaps[10];
}

// The callbacks capture this, so the children must not call them after the form is gone. The
// thumb's limits are the same track constants that ScrollBy and ThumbMoved calculate with, and
// have to change together with them.
Ti_MilitiaDeposForm::Ti_MilitiaDeposForm() {
  SetBorder(0);
  SetWidth(kWidth);
  SetHeight(kHeight);
  Left = 400 - kWidth / 2;
  Top = 300 - kHeight / 2;
  CloseButton = Trade_MakeButton(this, 2, 96, 390, 56, 30, "btn_no2", 0);
  CloseButton->OnPress = [this](int) { CloseClick(); };
  UpButton = Trade_MakeButton(this, 1, 205, 53, 10, 10, "cb54", 1);
  UpButton->OnPress = [this](int) { ScrollBy(-1); };
  DownButton = Trade_MakeButton(this, 1, 205, 368, 10, 10, "cb44", 2);
  DownButton->OnPress = [this](int) { ScrollBy(1); };
  IdSort = Trade_MakeButton(this, 1, 30, 392, 16, 16, "cb92", 1);
  IdSort->SetShowHint(true);
  IdSort->SetHint(kDeposKindSortHint);
  IdSort->OnPress = [this](int) { Sort(1); };
  AmountSort = Trade_MakeButton(this, 1, 50, 392, 16, 16, "cb93", 2);
  AmountSort->SetShowHint(true);
  AmountSort->SetHint(kDeposAmountSortHint);
  AmountSort->OnPress = [this](int) { Sort(2); };
  Thumb = new Twb_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetPictureId(Ui_FindPicId("312ball01"));
  Thumb->SetBounds(206, kTrackTop, 9, 10);
  Thumb->SetMinPos(kTrackTop);
  Thumb->SetMaxPos(kTrackBottom);
  Thumb->OnMove = [this] { ThumbMoved(); };
  for (int r = 0; r < kRows; ++r) {
    auto* number = new Ti_StaticText(this);
    auto* name = new Ti_StaticText(this);
    for (Ti_StaticText* l : {number, name}) {
      l->SetTextColor(kDeposWhite);
      l->SetVisible(true);
    }
    Numbers[static_cast<std::size_t>(r)] = number;
    Names[static_cast<std::size_t>(r)] = name;
  }
  backPic_ = Ui_FindPicId("Bk2");
  barPic_ = Ui_FindPicId("Ext_M");
  barLeftPic_ = Ui_FindPicId("Ext_L");
  barRightPic_ = Ui_FindPicId("Ext_R");
  // Must follow the loop above, since SetMode writes to every label.
  SetMode(0);
  SetVisible(false);
}

// Rows lie 22 apart, so row 3 starts at 51 + 66 = 117. Mode 4 puts the name before the number,
// other modes the number first. The colours are reset because filling a mode 4 row never sets
// them, and a row coloured for a loan would stay so.
void Ti_MilitiaDeposForm::SetMode(int mode) {
  Mode = mode;
  for (int r = 0; r < kRows; ++r) {
    Ti_StaticText& number = *Numbers[static_cast<std::size_t>(r)];
    Ti_StaticText& name = *Names[static_cast<std::size_t>(r)];
    number.SetTextColor(kDeposWhite);
    name.SetTextColor(kDeposWhite);
    if (mode == 4) {
      number.SetBounds(72, 51 + 22 * r, 128, 20);
      number.SetAlignment(2);
      name.SetBounds(35, 51 + 22 * r, 96, 20);
    } else {
      number.SetBounds(35, 51 + 22 * r, 48, 20);
      number.SetAlignment(0);
      name.SetBounds(100, 51 + 22 * r, 96, 20);
    }
  }
}

void Ti_MilitiaDeposForm::LoadResources(std::string_view payload) {
  Entries.clear();
  // Whole entries only: a short piece after the last one is left out.
  while (payload.size() >= kDeposResourceEntry) {
    Entries.emplace_back(payload.substr(0, kDeposResourceEntry));
    payload.remove_prefix(kDeposResourceEntry);
  }
  // Supplies fodder and herbs from the last known amounts when the list does not begin with them.
  SetBaseAmounts(FodderAmount, HerbsAmount);
  // Works once: the entries have been replaced by now, but the window is not brought up and Total
  // keeps its value.
  if (SkipNext == 1) {
    SkipNext = 0;
    return;
  }
  if (ShowOnArrival == 1) {
    if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
    else SetVisible(true);
  }
  Total = static_cast<int>(Entries.size());
}

// Takes a 16-bit total, passes over two more bytes, then reads entries of 6 bytes plus a name
// whose length is in byte 5; a length of 4 makes 10 bytes. Mode is not set here, so it must
// already differ from 4, or the rows would be shown as resources.
void Ti_MilitiaDeposForm::LoadEquipment(std::string_view payload) {
  if (payload.size() < 4) throw ReadError("an equipment list without its counts");
  Entries.clear();
  const int total = static_cast<std::uint8_t>(payload[0]) | static_cast<std::uint8_t>(payload[1]) << 8;
  payload.remove_prefix(4);
  // One leftover byte ends the loop quietly; two to five raise the error below.
  while (payload.size() > 1) {
    if (payload.size() < 6) throw ReadError("an equipment entry cut short");
    const std::size_t n = 6 + static_cast<std::uint8_t>(payload[5]);
    if (payload.size() < n) throw ReadError("an equipment holder's name cut short");
    Entries.emplace_back(payload.substr(0, n));
    payload.remove_prefix(n);
  }
  // Decided: a total beyond the entries carried counts only the entries carried; the rows past
  // them show their number and an empty name.
  Total = std::min(total, static_cast<int>(Entries.size()));
  TopRow = 0;
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
  else SetVisible(true);
}

// Puts fodder at entry 0 and herbs at entry 1. The order is needed: after the first line the list
// has at least one entry, so begin() + 1 is valid even if it was empty. An entry already in place
// keeps the amount it carries.
void Ti_MilitiaDeposForm::SetBaseAmounts(std::int32_t fodder, std::int32_t herbs) {
  FodderAmount = fodder;
  HerbsAmount = herbs;
  if (Entries.empty() || EntryId(Entries[0]) != kFodderId) Entries.insert(Entries.begin(), ResourceEntry(kFodderId, fodder));
  if (Entries.size() < 2 || EntryId(Entries[1]) != kHerbsId) Entries.insert(Entries.begin() + 1, ResourceEntry(kHerbsId, herbs));
}

// The first match counts, and an unlisted id gives 0, so CanAccept treats an unlisted material as
// empty.
std::int32_t Ti_MilitiaDeposForm::GetAmount(std::uint16_t itemId) const {
  for (const std::string& e : Entries)
    if (EntryId(e) == itemId) return EntryAmount(e);
  return 0;
}

// Fodder and herbs are limited by the room left, kinds 2 and 3 by the amount of that single item.
// Those two need no test for a missing store, because MaterialCap(0) is 0.
bool Ti_MilitiaDeposForm::CanAccept(int kind, std::uint16_t itemId) const {
  const int granary = FacilityTable_Level(kFacilityGranary);
  const int resources = FacilityTable_Level(kFacilityResourceStore);
  switch (kind) {
    case 1: return granary != 0 && RoomLeft(1) > 0;
    case 2:
    case 3: return GetAmount(itemId) < MaterialCap(resources);
    case 4: return resources != 0 && RoomLeft(4) > 0;
    default: return false;
  }
}

// Goes negative when the amount held exceeds the cap, which is why CanAccept asks for more than 0.
std::int64_t Ti_MilitiaDeposForm::RoomLeft(int kind) const {
  if (kind == 1) return FodderCap(FacilityTable_Level(kFacilityGranary)) - FodderAmount;
  if (kind == 4) return HerbsCap(FacilityTable_Level(kFacilityResourceStore)) - HerbsAmount;
  return 0;
}

// With the flag down, a resource list arriving later no longer brings the window up.
void Ti_MilitiaDeposForm::CloseClick() { ShowOnArrival = 0; }

// The early return also keeps Total - kRows from becoming a zero divisor. Row 0 puts the thumb at
// the top of the track, the last possible TopRow at its bottom.
void Ti_MilitiaDeposForm::ScrollBy(int step) {
  if (Total <= kRows) return;
  TopRow = std::clamp(TopRow + step, 0, Total - kRows);
  Thumb->MoveTo(kTrackTop + (kTrackBottom - kTrackTop) * TopRow / (Total - kRows));
}

// Reverses the calculation in ScrollBy; the clamp catches a thumb outside the track.
void Ti_MilitiaDeposForm::ThumbMoved() {
  if (Total <= kRows) return;
  TopRow = std::clamp((Total - kRows) * (Thumb->Top - kTrackTop) / (kTrackBottom - kTrackTop), 0, Total - kRows);
  RefreshRows();
}

// Both keys share one direction, flipped by each click. The order is made largest first and
// reversed for direction 0: ids 5, 9, 7 become 9, 7, 5 on one click and 5, 7, 9 on the next.
void Ti_MilitiaDeposForm::Sort(int key) {
  SortDirection = SortDirection == 0 ? 1 : 0;
  const auto keyOf = [key](const std::string& e) -> std::int64_t { return key == 2 ? EntryAmount(e) : EntryId(e); };
  // Position by position the first entry of the largest remaining key comes forward.
  for (std::size_t i = 0; i < Entries.size(); ++i) {
    std::size_t best = i;
    for (std::size_t j = i + 1; j < Entries.size(); ++j)
      if (keyOf(Entries[j]) > keyOf(Entries[best])) best = j;
    std::swap(Entries[i], Entries[best]);
  }
  if (SortDirection == 0) std::reverse(Entries.begin(), Entries.end());
}

void Ti_MilitiaDeposForm::FillRow(int row, int entry) {
  Ti_StaticText& number = *Numbers[static_cast<std::size_t>(row)];
  Ti_StaticText& name = *Names[static_cast<std::size_t>(row)];
  const std::string& e = Entries[static_cast<std::size_t>(entry)];
  const std::uint16_t id = EntryId(e);
  if (Mode == 4) {
    name.SetCaption(id == kFodderId ? kDeposFodder : id == kHerbsId ? kDeposHerbs : ObjData_GetName(id));
    number.SetCaption(std::to_string(EntryAmount(e)));
    return;
  }
  name.SetCaption(ObjData_GetName(id));
  // The stated length is checked against the real size of the entry, so a short one counts as
  // having no holder.
  const std::size_t n = e.size() > 5 ? static_cast<std::uint8_t>(e[5]) : 0;
  const std::string holder = e.size() >= 6 + n ? e.substr(6, n) : std::string();
  if (!holder.empty()) {
    const std::string hint = std::string(kDeposLentTo) + kDeposColon + holder;
    number.SetHintText(hint);
    name.SetHintText(hint);
    number.SetTextColor(kDeposLentColour);
  } else {
    // Labels are reused as the list scrolls, so the hint and colour of an earlier entry have to be
    // cleared.
    number.SetHintText("");
    name.SetHintText("");
    number.SetTextColor(kDeposWhite);
  }
}

// Tests Total and the entry count separately because the two can differ, for instance after a
// skipped resource list. Outside mode 4 the numbers count from 0.
void Ti_MilitiaDeposForm::RefreshRows() {
  for (int r = 0; r < kRows; ++r) {
    const int k = TopRow + r;
    Numbers[static_cast<std::size_t>(r)]->SetCaption(Mode == 4 ? std::string() : std::to_string(k));
    if (k < Total && k < static_cast<int>(Entries.size())) FillRow(r, k);
    else Names[static_cast<std::size_t>(r)]->SetCaption("");
  }
}

void Ti_MilitiaDeposForm::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  if (Locale_IsSimplifiedChinese()) {
    if (simplifiedPic_ < 0) simplifiedPic_ = Ui_FindPicId("G_Bk3");
    Ui_DrawPic(simplifiedPic_, Left + 32, Top + 28, true, 31);
  }
  if (Mode == 4) {
    // Two pieces of the background, 9 pixels wide, are drawn over it in place of the bar and
    // headings of the other modes.
    Ui_DrawPicRect(backPic_, Left + 127, Top + 29, Twb_Rect{151, 29, 160, 51}, true, 31);
    Ui_DrawPicRect(backPic_, Left + 151, Top + 29, Twb_Rect{143, 29, 152, 51}, true, 31);
    return;
  }
  // 46 strips of 4 pixels cover 184, from Left + 33 to Left + 217; the end pieces go on top.
  for (int i = 0; i < 46; ++i) Ui_DrawPicRect(barPic_, Left + 33 + 4 * i, Top + 30, Twb_Rect{0, 0, 4, 20}, true, 31);
  Ui_DrawPic(barLeftPic_, Left + 33, Top + 30, true, 31);
  Ui_DrawPic(barRightPic_, Left + 113, Top + 30, true, 31);
  Ui_DrawPic(barRightPic_, Left + 215, Top + 30, true, 31);
  Trade_SmallText(Left + 48, Top + 32, 60, kDeposHeadingColour, kDeposNumberHeading);
  Trade_SmallText(Left + 123, Top + 32, 90, kDeposHeadingColour, kDeposItemNameHeading);
}

// The rows are refilled before drawing, and the children run last. A child that also sets
// UnderMouse therefore prevails over the form.
void Ti_MilitiaDeposForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  if (!DeposInCampScenes() || g_ContributeForm) {
    handler.QueueHide(this);
    return;
  }
  RefreshRows();
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

void Ti_MilitiaDeposForm::DoMouseWheelDown(int, Twb_Point, bool& handled) {
  ScrollBy(1);
  handled = true;
}

void Ti_MilitiaDeposForm::DoMouseWheelUp(int, Twb_Point, bool& handled) {
  ScrollBy(-1);
  handled = true;
}

// Raises ShowOnArrival before the queries go out, since the reply brings the window up. A window
// already open is queued for hiding, and mode 4 is set so the rows are read as resources.
void MilitiaDepos_OpenResources() {
  Ti_MilitiaDeposForm* form = g_MilitiaDeposForm;
  if (!form) return;
  form->ShowOnArrival = 1;
  if (g_MsgSender) {
    const bool allied = AlliedBarracksFlag == 1;
    g_MsgSender->SendPropertyQuery(allied ? 14 : 3, 0);
    g_MsgSender->SendPropertyQuery(allied ? 15 : 5, 0);
  }
  if (form->Visible && g_MenuHandler) g_MenuHandler->QueueHide(form);
  form->SetMode(4);
}

void MilitiaDepos_Create() {
  OwnedForm_CreateManaged(g_ownedDepos, g_MilitiaDeposForm);
}

void MilitiaDepos_Free() { OwnedForm_FreeManaged(g_ownedDepos, g_MilitiaDeposForm); }

}  // namespace qel
