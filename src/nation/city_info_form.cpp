/*
 * Shows a table of shop prices, a row for each city group and a column for each item, one shop
 * kind at a time. CityInfo_Answer checks the status byte and hands the groups to LoadInfo, which
 * cuts them into Lines; drawing and sorting read those raw bytes back through Line and the
 * getters. RowOrder maps table rows to groups, so sorting moves no data. The scroll thumbs hold
 * the position: DrawTable takes FirstRow and FirstColumn from them, so a change to either must be
 * followed by PlaceThumbs. Update empties the table while the window is hidden.
 */
#include "nation/city_info_form.h"

#include <algorithm>
#include <memory>

#include "common/errors.h"
#include "gamebase/city_names.h"
#include "gamebase/obj_data.h"
#include "gamebase/text_tables.h"
#include "media/cache_pic_db.h"
#include "ui/button.h"
#include "ui/combo_box2.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/message_form.h"
#include "ui/owned_form.h"
#include "ui/se_scroll_button.h"
#include "ui/short_msg_form.h"
#include "ui/static_text.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {
namespace city_info_form {
namespace {

constexpr const char* kTitle = "\xB0\xD3\xA9\xB1\xB1\xA1\xB3\xF8";  // 商店情報
// 情報度不足，則無法得到物品名稱或物品價格
constexpr const char* kHelp =
    "\xB1\xA1\xB3\xF8\xAB\xD7\xA4\xA3\xA8\xAC\xA1" "A\xABh\xB5L\xAAk\xB1o\xA8\xEC\xAA\xAB\xAB~\xA6W\xBA\xD9\xA9\xCE\xAA\xAB\xAB~\xBB\xF9\xAE\xE6";
constexpr const char* kNoRight = "\xC5v\xAD\xAD\xA4\xA3\xA8\xAC";  // 權限不足
// 商情度不足，無法觀看
constexpr const char* kLevelTooLow = "\xB0\xD3\xB1\xA1\xAB\xD7\xA4\xA3\xA8\xAC\xA1" "A\xB5L\xAAk\xC6\x5B\xAC\xDD";
constexpr const char* kCityCaption = "\xAB\xB0\xA6\xC0\xA6W\xBA\xD9";  // 城池名稱
constexpr const char* kLevelCaption = "\xB1\xA1\xB3\xF8\xAB\xD7";     // 情報度
constexpr const char* kNone = "--";
constexpr std::uint16_t kDark = 0x0841, kBlue = 0x001F;
constexpr int kRowsBelowLast = 13;     // the last first row leaves 13 rows below it
constexpr int kPageRows = 10;          // the vertical bar's page
constexpr int kHTrack = 407, kVTrack = 274;
constexpr int kHBarX = 201, kHBarY = 400, kVBarX = 610, kVBarY = 106;

std::unique_ptr<Ti_CityInfoForm> g_city_info_form_owned;

bool InCityAdministration() {
  const int sub = g_Role ? MapSubScene(g_Role->MapNo) : -1;
  return (sub >= 33 && sub <= 37) || (sub >= 65 && sub <= 69);
}

void CityInfoBox(const char* text) {
  if (CityInfoShowOnArrival == 1 && g_MessageForm) g_MessageForm->ShowText(text);
}

void CityInfoText(int x, int y, std::uint16_t colour, const std::string& text) {
  Ui_TextArgs a;
  a.x = x;
  a.y = y;
  a.keyed = true;
  a.maxWidth = 84;
  a.textColor = colour;
  Ui_TextOut(0, a, text);
}

// The data has its lowest byte first: bytes 10 27 (hex) give 0x2710, 10000. Nothing is checked
// here, so the caller must keep at + bytes within the string.
std::uint32_t ReadU(const std::string& s, std::size_t at, int bytes) {
  std::uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<std::uint8_t>(s[at + static_cast<std::size_t>(i)]);
  return v;
}

}  // namespace
}  // namespace city_info_form

// An empty payload throws, since even a refusal carries its status. A refusal clears CityInfoValid
// but leaves the table and the stored levels as they were.
void CityInfo_Answer(std::string_view payload) {
  using namespace city_info_form;
  if (payload.empty()) throw ReadError("city information without its status");
  const int status = static_cast<std::uint8_t>(payload[0]);
  if (status != 3) {
    CityInfoValid = 0;
    if (status == 1) CityInfoBox(kNoRight);
    else if (status == 2) CityInfoBox(kLevelTooLow);
    return;
  }
  CityInfoValid = 1;
  payload.remove_prefix(1);
  if (g_CityInfoForm) g_CityInfoForm->LoadInfo(payload);
}

// Builds the window hidden and centred on an 800 by 600 screen (Left and Top both come to 69).
// KindBox must exist before SelectKind runs, which writes its caption.
Ti_CityInfoForm::Ti_CityInfoForm() {
  using namespace city_info_form;
  SetBorder(0);
  SetWidth(kWidth);
  SetHeight(kHeight);
  Left = 400 - kWidth / 2;
  Top = 300 - kHeight / 2;
  backPic_ = Ui_FindPicId("b_662x462Form");
  titlePic_ = Ui_FindPicId("MilName");
  railHPic_ = Ui_FindPicId("Rail_H_187");
  railVPic_ = Ui_FindPicId("Rail_V_150");
  edgeVPic_ = Ui_FindPicId("edge_V_4_500");
  edgeHPic_ = Ui_FindPicId("edge_H_500_4");
  extMPic_ = Ui_FindPicId("Ext_M");
  extLPic_ = Ui_FindPicId("Ext_L");
  CloseButton = Ui_NewPicButton<Twb_DoCloseButton>(this, kWidth - 50, 12, 16, 16, "tsb3");
  HelpButton = Ui_NewPicButton(this, kWidth - 66, 12, 16, 16, "caption");
  HelpButton->OnClick = [this] { ShowHelp(); };
  struct ArrowSpec {
    int x, y;
    const char* picture;
  };
  // The order is up, down, left, right. ScrollBy takes the index plus 1 as its tag, so the entries
  // must stay in step with its cases.
  constexpr ArrowSpec kArrows[4] = {{608, 94, "cb54"}, {608, 385, "cb44"}, {188, 398, "417barlft"}, {608, 398, "417barrgt"}};
  for (int i = 0; i < 4; ++i) {
    Twb_Button* b = Ui_NewPicButton(this, kArrows[i].x, kArrows[i].y, 10, 10, kArrows[i].picture);
    b->OnClick = [this, i] { ScrollBy(i + 1); };
    Arrows[static_cast<std::size_t>(i)] = b;
  }
  TitleLabel = new Twb_FixedLabel(this);
  TitleLabel->SetBounds(kWidth / 2 - 90, 39, 180, 20);
  TitleLabel->SetFontSize(2);
  TitleLabel->SetTextColor(kDark);
  TitleLabel->SetBackColor(0);
  TitleLabel->SetCaption(kTitle);
  TitleLabel->SetAlignment(1);
  TitleLabel->SetVisible(true);
  const auto caption = [this](int x, int width, int tag, const std::string& text) {
    auto* c = new Ti_StaticText(this);
    c->SetBounds(x, 96, width, 16);
    c->SetTextColor(kDark);
    c->ClickTag = tag;
    c->OnClick = [this](int t) { HeaderClick(t); };
    c->SetCaption(text);
    c->SetAlignment(1);
    c->SetRealign(true);
    c->SetVisible(true);
    return c;
  };
  Captions[0] = caption(45, 68, 0, kCityCaption);
  Captions[1] = caption(117, 50, 1, kLevelCaption);
  // Five item captions 85 pixels apart, from x 180 to x 520, with tags 3 to 7; tag 2 is not given
  // out. DrawTable puts the prices on the same step.
  for (int i = 2; i <= 6; ++i) Captions[static_cast<std::size_t>(i)] = caption(85 * i + 10, 80, i + 1, kNone);
  HScroll = new TSe_ScrollButton(this);
  HScroll->Orientation = 0;
  HScroll->SetBounds(kHBarX, kHBarY, 16, 7);
  HScroll->TrackLength = kHTrack;
  HScroll->SetMinPos(kHBarX);
  HScroll->SetEnabled(true);
  HScroll->SetVisible(true);
  HScroll->SetRange(kVisibleColumns, kItems);
  // Computed after SetRange and from the thumb's present width, so that the thumb's far edge stops
  // at the end of the track.
  HScroll->SetMaxPos(kHBarX + kHTrack - HScroll->Width);
  VScroll = new TSe_ScrollButton(this);
  VScroll->Orientation = 1;
  VScroll->SetBounds(kVBarX, kVBarY, 7, 16);
  VScroll->TrackLength = kVTrack;
  VScroll->SetMinPos(kVBarY);
  VScroll->SetEnabled(true);
  VScroll->SetVisible(true);
  VScroll->SetRange(kPageRows, 0);
  VScroll->SetMaxPos(kVBarY + kVTrack - VScroll->Height);
  // The combo box is made last: its open list lies over the table's captions.
  KindBox = new Tk_ComboBox2(this);
  KindBox->PicId = Ui_FindPicId("EditField");
  KindBox->DropButton->SetPictureId(Ui_FindPicId("cb45"));
  KindBox->SetBoxSize(156, 22);
  KindBox->SetButtonSize(20, 20);
  KindBox->SetBounds(45, 60, 100, 150);
  for (std::string_view kind : CityShopNames) KindBox->AddItem(std::string(kind));
  KindBox->OnSelect = [this](int index) { SelectKind(index + 1); };
  KindBox->SetVisible(true);
  KindBox->SetEnabled(true);
  SelectKind(1);
  SetVisible(false);
}

Ti_CityInfoForm::~Ti_CityInfoForm() = default;

// Changes the kind and the box's caption only. RowOrder stays, so rows sorted by a price of the
// former kind keep that order until a caption is clicked.
void Ti_CityInfoForm::SelectKind(int kind) {
  ShopKind = std::clamp(kind, 1, kKinds);
  KindBox->SetCaption(std::string(CityShopNames[static_cast<std::size_t>(ShopKind - 1)]));
}

// Reads groups of a two-byte head (city, level) and up to eight lines, each either the single byte
// kEmptyLine or 121 bytes. A head or line cut short throws ReadError.
void Ti_CityInfoForm::LoadInfo(std::string_view payload) {
  using namespace city_info_form;
  Lines.clear();
  std::size_t empty = 0, at = 0;
  while (at < payload.size()) {
    if (payload.size() - at < kHeadBytes) throw ReadError("city group head cut short");
    const std::string head(payload.substr(at, kHeadBytes));
    at += kHeadBytes;
    const int city = static_cast<std::uint8_t>(head[0]), level = static_cast<std::uint8_t>(head[1]);
    // The client-wide levels accept cities 1 to 44 and levels up to 100; index 0 stays unused. A
    // head outside these ranges is skipped here, but its group still counts as a table row.
    if (city >= 1 && city <= 44 && level <= 100) CityInfoLevels[static_cast<std::size_t>(city)] = static_cast<std::uint8_t>(level);
    for (int n = 0; n < kKinds && at < payload.size(); ++n) {
      std::string line;
      if (static_cast<std::uint8_t>(payload[at]) == kEmptyLine) {
        ++at;
        // An empty line is kept at full length in zeros, so the getters need no special case: code
        // and price read as 0 and show as "--".
        line.assign(kLineBytes, '\0');
        ++empty;
      } else {
        if (payload.size() - at < kLineBytes) throw ReadError("shop line cut short");
        line = payload.substr(at, kLineBytes);
        at += kLineBytes;
      }
      // The head is put in front of the group's first line, which becomes 123 bytes long. ItemCode
      // and ItemPrice therefore skip two bytes for kind 1, and GroupCity and GroupLevel look
      // there.
      Lines.push_back(n == 0 ? head + line : line);
    }
  }
  // Counts whole groups: if the payload ends after three groups and five lines of a fourth, 29 / 8
  // gives 3 and the fourth is not shown.
  RowCount = static_cast<int>(Lines.size() / kKinds);
  // Also true when there are no lines at all (0 >= 0), so the code below has at least one line
  // with data.
  if (empty >= Lines.size()) {
    CityInfoBox(kLevelTooLow);
    RowCount = 0;
    Lines.clear();
    RowOrder.clear();
    return;
  }
  SelectKind(1);
  RowOrder.resize(static_cast<std::size_t>(RowCount));
  for (int i = 0; i < RowCount; ++i) RowOrder[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  FirstRow = 0;
  FirstColumn = 0;
  VScroll->SetRange(kPageRows, RowCount);
  VScroll->SetMaxPos(kVBarY + kVTrack - VScroll->Height);
  PlaceThumbs();
  // With the flag at 0 a hidden window stays hidden, and its next Update clears the rows just
  // loaded; CityInfoLevels keeps what the answer brought.
  if (CityInfoShowOnArrival == 1) {
    SetVisible(true);
    if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
  }
}

// Each group has eight lines in kind order, so group 2, kind 3 is Lines[2 * 8 + 2], the entry 18.
// Out of range gives null, which the getters turn into 0.
const std::string* Ti_CityInfoForm::Line(int group, int kind) const {
  if (group < 0 || group >= RowCount || kind < 1 || kind > kKinds) return nullptr;
  const std::size_t index = static_cast<std::size_t>(group) * kKinds + static_cast<std::size_t>(kind - 1);
  return index < Lines.size() ? &Lines[index] : nullptr;
}

int Ti_CityInfoForm::GroupCity(int group) const {
  const std::string* l = Line(group, 1);
  return l ? static_cast<std::uint8_t>((*l)[0]) : 0;
}

int Ti_CityInfoForm::GroupLevel(int group) const {
  const std::string* l = Line(group, 1);
  return l ? static_cast<std::uint8_t>((*l)[1]) : 0;
}

// A line is one leading byte, then 20 entries of six: a two-byte code and a four-byte price, 121
// in all. For k = 3 the code starts at 1 + 18 = 19, or at 21 in a kind 1 line, behind the head.
std::uint16_t Ti_CityInfoForm::ItemCode(int group, int kind, int k) const {
  const std::string* l = Line(group, kind);
  if (!l || k < 0 || k >= kItems) return 0;
  const std::size_t at = (kind == 1 ? kHeadBytes : 0) + 1 + 6 * static_cast<std::size_t>(k);
  return static_cast<std::uint16_t>(city_info_form::ReadU(*l, at, 2));
}

std::int32_t Ti_CityInfoForm::ItemPrice(int group, int kind, int k) const {
  const std::string* l = Line(group, kind);
  if (!l || k < 0 || k >= kItems) return 0;
  const std::size_t at = (kind == 1 ? kHeadBytes : 0) + 3 + 6 * static_cast<std::size_t>(k);
  return static_cast<std::int32_t>(city_info_form::ReadU(*l, at, 4));
}

// A higher level opens more columns from the left. Kinds 1 and 2 gain one a level: 80 shows column
// 0, 99 all 20. The others gain one every two levels: 70 shows column 0, and 100 gives 15, so
// columns 16 to 19 stay hidden even there.
bool Ti_CityInfoForm::PriceVisible(int kind, int level, int k) {
  if (kind == 1 || kind == 2) return k <= level - 80;
  return k <= (level - 70) / 2;
}

std::string Ti_CityInfoForm::PriceText(int group, int k) const {
  if (!PriceVisible(ShopKind, GroupLevel(group), k)) return city_info_form::kNone;
  const std::int32_t price = ItemPrice(group, ShopKind, k);
  return price == 0 ? city_info_form::kNone : std::to_string(price);
}

// One caption stands over a column for every row, so the code comes from a single group, and the
// groups must list the same item at the same k. The last group serves when the search finds none.
std::string Ti_CityInfoForm::ColumnCaption(int k) const {
  if (RowCount <= 0) return city_info_form::kNone;
  int group = RowCount - 1;
  for (int g = 0; g < RowCount; ++g) {
    const std::string* l = Line(g, ShopKind);
    if (l && ((*l)[0] != '\0' || (*l)[1] != '\0')) {
      group = g;
      break;
    }
  }
  const std::uint16_t code = ItemCode(group, ShopKind, k);
  return code == 0 ? city_info_form::kNone : ObjData_GetName(code);
}

void Ti_CityInfoForm::ScrollBy(int tag) {
  // With 43 rows the last first row is 30, and rows 30 to 42 fill 13 of the 14 visible lines. A
  // list shorter than 13 gives a negative number, raised to 0.
  const int lastRow = std::max(0, RowCount - city_info_form::kRowsBelowLast);
  switch (tag) {
    case 1: FirstRow = std::max(0, FirstRow - 1); break;
    case 2: FirstRow = std::min(lastRow, FirstRow + 1); break;
    case 3: FirstColumn = std::max(0, FirstColumn - 1); break;
    case 4: FirstColumn = std::min(kItems - kVisibleColumns, FirstColumn + 1); break;
    default: return;
  }
  PlaceThumbs();
}

void Ti_CityInfoForm::PlaceThumbs() {
  VScroll->FirstRow = FirstRow;
  VScroll->PlaceThumb();
  HScroll->FirstRow = FirstColumn;
  HScroll->PlaceThumb();
}

void Ti_CityInfoForm::ShowHelp() {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(city_info_form::kHelp, 5000, true);
}

// The direction turns at each click, whichever caption is hit. SortAscending starts false, so the
// first click sorts upwards.
void Ti_CityInfoForm::HeaderClick(int tag) {
  SortAscending = !SortAscending;
  SortRows(ShopKind, tag);
}

// Tags 3 to 7 name the columns on show, so FirstColumn is added to reach the item: tag 5 with
// FirstColumn 4 sorts by item 6. Tag 0 sorts by city number, not by name.
void Ti_CityInfoForm::SortRows(int kind, int column) {
  const std::size_t n = RowOrder.size();
  std::vector<std::int64_t> keys(n);
  for (std::size_t i = 0; i < n; ++i) {
    const int group = RowOrder[i];
    if (column == 0) keys[i] = GroupCity(group);
    else if (column == 1) keys[i] = GroupLevel(group);
    else if (column >= 3) keys[i] = ItemPrice(group, kind, column - 3 + FirstColumn);
  }
  // A selection sort: each place takes the smallest key left, the first of equal keys.
  for (std::size_t i = 0; i + 1 < n; ++i) {
    std::size_t least = i;
    for (std::size_t j = i + 1; j < n; ++j)
      if (keys[j] < keys[least]) least = j;
    // Both are swapped so that keys[i] stays the key of RowOrder[i]. A swap can carry a row past
    // its equals: 5, 5, 3 becomes 3, 5, 5 with the two fives exchanged.
    std::swap(keys[i], keys[least]);
    std::swap(RowOrder[i], RowOrder[least]);
  }
  if (!SortAscending) std::reverse(RowOrder.begin(), RowOrder.end());
}

void Ti_CityInfoForm::Draw() {
  const int x = Left, y = Top;
  Ui_DrawPic(backPic_, x, y, true, 31);
  Ui_DrawPic(titlePic_, x + Width / 2 - 132, y + 25, true, 31);
  // The frame of the table: the heading band under the captions (its end, then its tile laid
  // along the table), the table's two sides from below the band to the table's foot, the foot's
  // edge, and the rails of the two bars. No rule runs inside the table: the price columns begin
  // 31 pixels after the level column, a gap that parts them on its own, and a rule down the
  // whole list would cut one column off from the rest.
  Ui_DrawPic(extLPic_, x + 42, y + 94, true, 31);
  for (int bx = 45; bx < 605; bx += 10) Ui_DrawPicRect(extMPic_, x + bx, y + 94, Twb_Rect{0, 0, std::min(10, 605 - bx), 20}, true, 31);
  for (const int ex : {41, 601}) Ui_DrawPicRect(edgeVPic_, x + ex, y + 114, Twb_Rect{0, 0, 4, 282}, true, 31);
  Ui_DrawPic(edgeHPic_, x + 45, y + 392, true, 31);
  Ui_DrawPicRect(edgeHPic_, x + 545, y + 392, Twb_Rect{0, 0, 60, 4}, true, 31);
  // The rails (187 and 150 long) run the length of their tracks: their start, then their inside
  // (without their two-pixel ends) laid again end to end, then their end. Across, each is as thick
  // as the arrow buttons at its ends (10), two pixels before its thumb (7 thick), so the thumb runs
  // in its middle: a thicker rail keeps its first rows or columns and its last one.
  using city_info_form::kHBarX, city_info_form::kHBarY, city_info_form::kHTrack;
  using city_info_form::kVBarX, city_info_form::kVBarY, city_info_form::kVTrack;
  Twb_CachePicDB* cache = CachePicDB();
  if (!cache) return;
  const TRect railH = railHPic_ >= 0 ? cache->GetPicRect(railHPic_) : TRect{};
  const TRect railV = railVPic_ >= 0 ? cache->GetPicRect(railVPic_) : TRect{};
  constexpr int kEnd = 2;
  // A rail of 187 on the track of 407 gives 0 to 185 first, then the inside of 183 at 185, a cut
  // piece of 37 at 368 and the end at 405. Lengths up to 4 must return early: the loop steps by
  // length - 4 and would not advance.
  const auto lay = [](int length, int track, const auto& draw) {
    if (length <= 2 * kEnd) return;
    draw(0, 0, length - kEnd);
    for (int at = length - kEnd; at < track - kEnd; at += length - 2 * kEnd)
      draw(at, kEnd, kEnd + std::min(length - 2 * kEnd, track - kEnd - at));
    draw(track - kEnd, length - kEnd, length);
  };
  constexpr int kRailThickness = 10, kRailBefore = 2;
  const int hRows = std::min(railH.Height(), kRailThickness), vColumns = std::min(railV.Width(), kRailThickness);
  const int hTop = y + kHBarY - kRailBefore, vLeft = x + kVBarX - kRailBefore;
  lay(railH.Width(), kHTrack, [&](int at, int from, int to) {
    Ui_DrawPicRect(railHPic_, x + kHBarX + at, hTop, Twb_Rect{from, 0, to, hRows - 1}, true, 31);
    Ui_DrawPicRect(railHPic_, x + kHBarX + at, hTop + hRows - 1, Twb_Rect{from, railH.Height() - 1, to, railH.Height()}, true, 31);
  });
  lay(railV.Height(), kVTrack, [&](int at, int from, int to) {
    Ui_DrawPicRect(railVPic_, vLeft, y + kVBarY + at, Twb_Rect{0, from, vColumns - 1, to}, true, 31);
    Ui_DrawPicRect(railVPic_, vLeft + vColumns - 1, y + kVBarY + at, Twb_Rect{railV.Width() - 1, from, railV.Width(), to}, true, 31);
  });
}

void Ti_CityInfoForm::DrawTable() {
  using namespace city_info_form;
  if (Lines.empty() || static_cast<int>(Lines.size()) < ShopKind) return;
  // Read from the thumbs on each pass, so dragging a thumb scrolls the table without a handler of
  // its own.
  FirstColumn = std::clamp(HScroll->RowFromThumb(), 0, kItems - kVisibleColumns);
  FirstRow = std::max(0, VScroll->RowFromThumb());
  for (int k = 0; k < kVisibleColumns; ++k)
    Captions[static_cast<std::size_t>(2 + k)]->SetCaption(ColumnCaption(FirstColumn + k));
  FirstRow = std::max(0, std::min(FirstRow, RowCount - kRowsBelowLast));
  const int x = Left, y = Top;
  for (int j = FirstRow; j < FirstRow + kVisibleRows && j < static_cast<int>(RowOrder.size()); ++j) {
    const int group = RowOrder[static_cast<std::size_t>(j)];
    const int rowY = y + 115 + 20 * (j - FirstRow);
    const int city = GroupCity(group);
    CityInfoText(x + 55, rowY, kDark, city >= 1 && city <= 43 ? City_Name(city) : std::string(kNone));
    CityInfoText(x + 140, rowY, kBlue, std::to_string(GroupLevel(group)));
    for (int k = FirstColumn; k < FirstColumn + kVisibleColumns; ++k)
      CityInfoText(x + 198 + 85 * (k - FirstColumn), rowY, kBlue, PriceText(group, k));
  }
}

// Outside the rooms the window is only queued for hiding; its rows go on a later pass, once
// Visible is false. DrawTable comes before UpdateChildren because it sets the captions of those
// children.
void Ti_CityInfoForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) {
    Lines.clear();
    RowOrder.clear();
    RowCount = 0;
    return;
  }
  if (!city_info_form::InCityAdministration()) {
    handler.QueueHide(this);
    return;
  }
  if (Dragging) FollowMouse(handler);
  Draw();
  DrawTable();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

void CityInfoForm_Create() {
  OwnedForm_CreateManaged(city_info_form::g_city_info_form_owned, g_CityInfoForm);
}

void CityInfoForm_Free() { OwnedForm_FreeManaged(city_info_form::g_city_info_form_owned, g_CityInfoForm); }

}  // namespace qel
