/*
 * Runs the world map: a picture larger than the screen that is scrolled, carries the player's
 * marks and lets a city be picked for travel or for another window. Left and Top are the map's
 * origin on the screen, so screen position minus origin gives map position. Update does the timed
 * work and paints in order, while the mouse handlers change the state it paints from. ViewState
 * decides what a click means, and PickMode what PlaceClick does with the chosen city. OpenNew
 * creates the map, an Open call shows it, and FreeOpened takes it down.
 */
#include "maps/big_map.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "common/game_clock.h"
#include "gamebase/text_tables.h"
#include "maps/big_map_dialogs.h"
#include "maps/map_inquiry.h"
#include "nation/function_form.h"
#include "nation/nation_tables.h"
#include "ui/ensign_palette.h"
#include "ui/ensign_pic.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "platform/paths.h"
#include "render/role.h"
#include "shell/city_info.h"
#include "ui/hint_text.h"
#include "ui/memo.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {

TB_BigMap* g_BigMap = nullptr;

// A row's index is the place number used throughout: it selects the name in WorldMapCityNames, the
// label colour, the craft text and several placement exceptions. Moving a row would break those.
// Map is the city number times 100, and the rows cover cities 1 to 39 once each.
const std::array<TBigMapPlace, kBigMapPlaces> BigMapPlaces{{
    {2600, 111, 187, 185, 210, "chnl113", 6},  // 洛陽
    {2900, 48, 491, 121, 514, "chnl113", 1},  // 襄陽
    {1900, 470, 322, 543, 345, "chnl113", 5},  // 許昌
    {2500, 68, 19, 139, 42, "chnl115", 6},  // 晉陽
    {2400, 292, 74, 365, 97, "chnl114", 6},  // 河內
    {1600, 399, 5, 474, 28, "chnl113", 2},  // 濮陽
    {1400, 524, 158, 598, 181, "chnl114", 2},  // 小沛
    {1700, 392, 183, 470, 206, "chnl114", 2},  // 陳留
    {1500, 640, 197, 715, 220, "chnl114", 2},  // 下邳
    {2800, 235, 304, 308, 327, "chnl114", 1},  // 宛
    {1800, 719, 355, 730, 380, "chnl115", 5},  // 譙
    {2700, 235, 420, 308, 441, "chnl114", 1},  // 新野
    {2000, 627, 499, 700, 519, "chnl114", 5},  // 汝南
    {3000, 319, 599, 392, 622, "chnl113", 4},  // 江陵
    {3100, 74, 640, 147, 663, "chnl115", 4},  // 武陵
    {2100, 482, 646, 555, 669, "chnl114", 3},  // 江夏
    {3200, 171, 832, 242, 855, "chnl115", 4},  // 零陵
    {2200, 443, 793, 513, 816, "chnl115", 3},  // 長沙
    {2300, 675, 778, 748, 800, "chnl113", 3},  // 桂陽
    {600, 934, -15, 1007, 9, "chnl114", 4},  // 南皮
    {500, 799, 6, 873, 29, "chnl113", 4},  // 平原
    {700, 808, 129, 883, 152, "chnl114", 4},  // 鄴
    {400, 1037, 254, 1111, 274, "chnl113", 4},  // 北海
    {900, 910, 320, 983, 340, "chnl113", 1},  // 壽春
    {800, 1075, 479, 1071, 502, "chnl114", 1},  // 廬江
    {1000, 857, 491, 931, 516, "chnl113", 1},  // 柴桑
    {100, 997, -307, 1070, -282, "chnl114", 6},  // 襄平
    {200, 838, -160, 911, -137, "chnl114", 6},  // 北平
    {300, 808, -252, 881, -229, "chnl114", 6},  // 薊
    {1100, 1029, 676, 1100, 699, "chnl114", 6},  // 吳
    {1200, 973, 768, 1044, 791, "chnl114", 6},  // 會稽
    {1300, 879, 645, 950, 668, "chnl114", 6},  // 建業
    {3300, -100, 75, -29, 98, "chnl114", 3},  // 安定
    {3400, -76, 149, -5, 172, "chnl114", 3},  // 長安
    {3500, -393, 0, -322, 23, "chnl114", 3},  // 西涼
    {3600, -395, 191, -324, 214, "chnl114", 3},  // 天水
    {3700, -116, 297, -45, 320, "chnl114", 2},  // 漢中
    {3800, -374, 337, -303, 360, "chnl114", 2},  // 武都
    {3900, -352, 491, -281, 514, "chnl113", 2},  // 梓潼
}};


namespace {

// Set only for a map this code must delete. g_BigMap may instead point to a lent map, and
// FreeOpened tells the two apart by this pointer.
TB_BigMap* openedMap = nullptr;  // the world map OpenNew made

// 地圖標記檔損壞，標記未載入
// 地圖標記檔損壞，部分標記未載入
constexpr const char* kMarksDamaged =
    "\xA6""a\xB9\xCF\xBC\xD0\xB0O\xC0\xC9\xB7l\xC3""a\xA1""A\xB3\xA1\xA4\xC0\xBC\xD0\xB0O\xA5\xBC\xB8\xFC\xA4J";

struct Piece {
  const char* picture;
  int x, y;
};
constexpr Piece kPieces[7] = {{"b_BigMapNone3", 800, 600}, {"ok_chnl046", 0, 0},    {"ok_chnl045", 0, 600},
                              {"b_NewBigMap3", 800, 0},    {"b_BigMapNone1", 0, -300}, {"b_BigMap3", 800, -300},
                              {"b_NewBigMap_b1", -400, -300}};

// The kinds of the places (the city features 1..6) and the skill each teaches.
// 農耕, 捕魚, 打獵, 挖礦, 採藥, 伐木
constexpr const char* kKindSkills[7] = {"", "\xB9""A\xAF\xD1", "\xAE\xB7\xB3\xBD", "\xA5\xB4\xC2y", "\xAB\xF5\xC4q",
                                        "\xB1\xC4\xC3\xC4", "\xA5\xEF\xA4\xEC"};
// What places 19..28 make: 伐木, 冶鐵, 廚藝, 挖礦, 打獵, 農耕, 採藥,煉丹, 木匠, 捕魚, 修繕 (after "合成: ").
constexpr const char* kCrafts[10] = {"\xA5\xEF\xA4\xEC", "\xA7M\xC5K", "\xBCp\xC3\xC0", "\xAB\xF5\xC4q",
                                     "\xA5\xB4\xC2y", "\xB9""A\xAF\xD1", "\xB1\xC4\xC3\xC4,\xB7\xD2\xA4\xA6",
                                     "\xA4\xEC\xA6K", "\xAE\xB7\xB3\xBD", "\xAD\xD7\xC2\xB5"};
constexpr const char* kFeature = "\xAFS\xBCx: ";  // 特徵:
constexpr const char* kSkill = "\xA7\xDE\xAF\xE0: ";   // 技能:
constexpr const char* kCraft = "\xA6X\xA6\xA8: ";   // 合成:

// The feature a place's hint shows: the fortresses 29..31, else the feature of its kind.
std::string BigMapPlaceFeature(int place, int kind) {
  // Places 29 to 31 are tested first because their feature overrides the one their kind would
  // give.
  if (place >= 29 && place <= 31) return std::string(CityTraitNames[4]);  // 要塞
  return kind >= 1 && kind <= 6 ? std::string(CityTraitNames[static_cast<std::size_t>(kind - 1)])
                                : std::string();
}
constexpr Twb_Rect kMapCloseButton{762, 1, 800, 23};  // on the screen
constexpr const char* kSpotPictures[3] = {"chnl113", "chnl114", "chnl115"};
// 此城池的法令限制紅人進入
constexpr const char* kLawBarsRed = "\xA6\xB9\xAB\xB0\xA6\xC0\xAA\xBA\xAAk\xA5O\xAD\xAD\xA8\xEE\xAC\xF5\xA4H\xB6i\xA4J";
constexpr std::uint16_t kRed = 0xF800, kCyan = 0x07FF, kLawBlue = 31;
// 你現在的位置, 營地位置, 重生點位置: the hints of the own, camp and rebirth markers.
constexpr const char* kMarkerHints[3] = {"\xA7""A\xB2{\xA6""b\xAA\xBA\xA6\xEC\xB8m", "\xC0\xE7\xA6""a\xA6\xEC\xB8m",
                                         "\xAD\xAB\xA5\xCD\xC2I\xA6\xEC\xB8m"};

// The seventh character of the picture name selects the entry of kSpotPictures: chnl115 gives '5'
// - '3' = 2.
int SpotPictureIndex(const TBigMapPlace& p) { return p.SpotPicture[6] - '3'; }

void MapNotice(const char* text) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, 5000, true);
}

int OwnPlace() { return g_Role ? BigMap_CitySlot(static_cast<std::int32_t>(g_Role->MapNo)) : -1; }

int PlaceOfCity(int city) {
  // Cities without a row, such as 40, end in -1, so callers must test the result before they index
  // with it.
  for (int i = 0; i < kBigMapPlaces; ++i)
    if (BigMapPlaces[static_cast<std::size_t>(i)].Map == city * 100) return i;
  return -1;
}

}  // namespace

bool BigMap_CityLabel(int city, std::int32_t& x, std::int32_t& y) {
  const int place = PlaceOfCity(city);
  // On false the caller's x and y are left untouched.
  if (place < 0) return false;
  const TBigMapPlace& p = BigMapPlaces[static_cast<std::size_t>(place)];
  x = p.LabelX;
  y = p.LabelY;
  return true;
}

TB_BigMap::TB_BigMap() {
  Left = Top = 0;
  SetWidth(1200);
  SetHeight(900);
  for (std::size_t i = 0; i < piecePics_.size(); ++i) piecePics_[i] = Ui_FindPicId(kPieces[i].picture);
  markerPics_ = {Ui_FindPicId("b_RolePositionPic"), Ui_FindPicId("b_CampPositionPic"), Ui_FindPicId("b_RebornCityPic")};
  closePic_ = Ui_FindPicId("btn_NO1");
  arrowPics_ = {Ui_FindPicId("btnarrowleft"), Ui_FindPicId("btndecoup"), Ui_FindPicId("btnarrowright"), Ui_FindPicId("btndecodn")};
  for (std::size_t i = 0; i < spotPics_.size(); ++i) spotPics_[i] = Ui_FindPicId(kSpotPictures[i]);
  // Icon numbers start at 1 and the picture array at 0, hence the shift here and wherever a mark
  // gets its PicId.
  for (int k = 1; k <= TMapMarkRec::kIconCount; ++k) markPics_[static_cast<std::size_t>(k - 1)] = Ui_FindPicId(MapMarks_IconPicture(k));
  for (int i = 0; i < kBigMapPlaces; ++i) LabelColours[static_cast<std::size_t>(i)] = i <= 2 ? kRed : kCyan;
  // Until the city table has been received, zero owners keep banners, owner hints and the
  // owned-city pick of mode 3 from using leftover values.
  if (CityTableReceived == 0)
    for (TCityRec& c : CityTable) c.OwnerMilitia = 0;
}

bool TB_BigMap::TypingInMemo() {
  // The cast gives null when another control or none has the focus, so keys and wheel are held
  // back only while text is typed into a memo.
  return g_MenuHandler && dynamic_cast<Ti_Memo*>(g_MenuHandler->FocusedAsControl()) != nullptr;
}

void TB_BigMap::DoKeyDown(std::uint16_t& key, int) {
  if (TypingInMemo()) return;
  // The window moves under the screen: its left edge within -400..400, its top within -300..300.
  switch (key) {
    // Left arrow moves the window right, which brings the western part into view. At Left 400 the
    // screen's left edge shows map x -400, and at Left -400 its right edge shows x 1200; Top
    // covers y -300 to 900 likewise.
    case 37: Left = std::min(Left + kScrollStep, 400); break;
    case 38: Top = std::min(Top + kScrollStep, 300); break;
    case 39: Left = std::max(Left - kScrollStep, -400); break;
    case 40: Top = std::max(Top - kScrollStep, -300); break;
    default: break;
  }
}

void TB_BigMap::DoMouseWheelDown(int, Twb_Point, bool&) {
  if (TypingInMemo()) return;
  Top = std::max(Top - 10, -300);
}

void TB_BigMap::DoMouseWheelUp(int, Twb_Point, bool&) {
  if (TypingInMemo()) return;
  Top = Top + 10 < 0 ? Top + 10 : 0;
}

void TB_BigMap::DoLeftButtonDown(int, int x, int y) {
  if (CloseShown && kMapCloseButton.Contains(x, y)) {
    // Further presses do not restart the stamp, so Update closes the map 300 ms after the first
    // one.
    if (!ClosePressed) {
      ClosePressed = true;
      ClosePressStamp = GameClock::Now();
    }
    return;
  }
  for (int i = 0; i < kBigMapPlaces; ++i) {
    const TBigMapPlace& p = BigMapPlaces[static_cast<std::size_t>(i)];
    // Only a highlighted spot takes the click, and it comes before marks and dragging. The 94 x 57
    // box has to match the one in HighlightSpots, or a lit spot would not react over its whole
    // area.
    if (SpotShown[static_cast<std::size_t>(i)] && Twb_Rect{Left + p.SpotX, Top + p.SpotY, Left + p.SpotX + 94, Top + p.SpotY + 57}.Contains(x, y)) {
      PlaceClick(i);
      return;
    }
  }
  // Presses on the map itself count only while viewing.
  if (ViewState != kViewing) return;
  // A mark under the mouse is taken up.
  TB_MapFunctionForm::Close();
  TB_EditMarkForm::Close();
  // MarkAt expects map coordinates, so the window's origin is taken off the mouse position first.
  const int hit = MarkAt(x - Left, y - Top);
  if (hit >= 0) {
    const TMapMarkRec& m = Marks[static_cast<std::size_t>(hit)];
    SelectedMark = hit;
    // Keeps the point where the mark was gripped. With a mark at X 100, Left -50 and the mouse at
    // 60 the grip is 10; DrawMarks then computes 60 + 50 - 10 = 100, so the mark does not jump
    // when taken up.
    GrabX = x - (m.X + Left);
    GrabY = y - (m.Y + Top);
    MarkDragging = 1;
  }
  // DragView measures from this press position and the origin at that moment.
  PressX = x;
  PressY = y;
  PressLeft = Left;
  PressTop = Top;
}

void TB_BigMap::DoLeftButtonUp(int, int x, int y) {
  if (!Marks.empty() && MarkDragging) {
    MarkDragging = 0;
    // A mark dropped off the picture lands at its nearest edge, where it can be taken up again.
    if (SelectedMark >= 0 && SelectedMark < static_cast<int>(Marks.size()))
      MapMarks_KeepOnPicture(Marks[static_cast<std::size_t>(SelectedMark)]);
    // The file is written once, when the mark is dropped, and not for the positions it passes
    // through.
    SaveMarks();
  }
  // Making press and release equal ends the drag: DragView does nothing while the two points
  // agree.
  PressX = ReleaseX = x;
  PressY = ReleaseY = y;
}

void TB_BigMap::DoRightButtonDown(int, int x, int y) {
  if (ViewState != kViewing) return;
  const int hit = MarkAt(x - Left, y - Top);
  if (hit >= 0) {
    // The selection must be set before the edit form opens. Each branch closes the other form
    // first, so the two are not shown together.
    SelectedMark = hit;
    TB_MapFunctionForm::Close();
    TB_EditMarkForm::Open(x, y);
  } else {
    TB_EditMarkForm::Close();
    // Kept in map coordinates, so later scrolling does not change which point of the map was
    // clicked.
    ClickedX = x - Left;
    ClickedY = y - Top;
    TB_MapFunctionForm::Open(x, y);
  }
}

void TB_BigMap::DragView(int x, int y) {
  if (MarkDragging || (PressX == ReleaseX && PressY == ReleaseY)) return;
  // Computed from the origin at the press, not from the last position, so steps do not add up.
  // With PressLeft 0 and a press at x 400, a mouse at 430 gives Left 30. The clamp keeps the same
  // range as the arrow keys.
  if (x != PressX) Left = std::clamp(PressLeft + x - PressX, -400, 400);
  if (y != PressY) Top = std::clamp(PressTop + y - PressY, -300, 300);
}

// Takes screen coordinates, unlike MarkAt, which takes map coordinates. The first visible marker
// that fits is returned, or -1.
int TB_BigMap::MarkerAt(int mx, int my) const {
  for (std::size_t i = 0; i < Markers.size(); ++i) {
    const Marker& m = Markers[i];
    if (m.Visible && Twb_Rect{Left + m.X, Top + m.Y, Left + m.X + m.Width, Top + m.Y + m.Height}.Contains(mx, my))
      return static_cast<int>(i);
  }
  return -1;
}

const char* TB_BigMap::MarkerHint(int marker) { return marker >= 0 && marker < 3 ? kMarkerHints[marker] : ""; }

int TB_BigMap::MarkAt(int x, int y) const {
  for (std::size_t i = 0; i < Marks.size(); ++i)
    if (Marks[i].Contains(x, y)) return static_cast<int>(i);
  return -1;
}

void TB_BigMap::LoadMarks() {
  // Emptied before any early return, so the marks of a previous character do not remain when there
  // is no role or no file.
  Marks.clear();
  if (!g_Role) return;
  const std::string path = MapMarks_FileName(g_Role->CharNo);
  // A character without a mark file is the normal case and gets no notice.
  if (!File_Exists(path)) return;
  const auto data = File_Read(path);
  int dropped = 0;
  Marks = data ? MapMarks_Read(*data, &dropped) : std::vector<TMapMarkRec>{};
  // The good marks stay; the file keeps the bad ones until the next change rewrites it.
  if ((!data || dropped > 0) && g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kMarksDamaged, 5000, true);
  for (TMapMarkRec& m : Marks) m.PicId = markPics_[static_cast<std::size_t>(m.Icon - 1)];
}

void TB_BigMap::SaveMarks() {
  if (!g_Role) return;
  // The whole list is written on every change, under the own character's number. LoadMarks must
  // therefore have run before the first change.
  const Bytes data = MapMarks_Write(Marks);
  File_WriteAtomic(MapMarks_FileName(g_Role->CharNo), std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

void TB_BigMap::AddMark(const TMapMarkRec& mark) {
  Marks.push_back(mark);
  // The number is the mark's index at this moment: the fourth mark added to a list of three gets
  // 3.
  Marks.back().Number = static_cast<std::uint16_t>(Marks.size() - 1);
  // The icon is clamped to 1..6 for the picture lookup alone; the stored Icon keeps the value it
  // came with.
  Marks.back().PicId = markPics_[static_cast<std::size_t>(std::clamp<int>(mark.Icon, 1, 6) - 1)];
  SaveMarks();
}

void TB_BigMap::DeleteMark(int n) {
  if (n < 0 || Marks.empty() || n >= static_cast<int>(Marks.size())) return;
  Marks.erase(Marks.begin() + n);
  SaveMarks();
}

std::array<int, 2> TB_BigMap::LabelPoint(int place) const {
  const TBigMapPlace& p = BigMapPlaces[static_cast<std::size_t>(place)];
  // While the spot picture is shown the name moves aside, 25 to the right by default and to the
  // left for places 10 and 24. PlaceBanners uses the same point, so a banner moves along with its
  // name.
  if (!SpotShown[static_cast<std::size_t>(place)]) return {p.LabelX, p.LabelY};
  const int shift = place == 10 ? -16 : place == 24 ? -20 : 25;
  return {p.LabelX + shift, p.LabelY};
}

void TB_BigMap::HighlightSpots(int mx, int my) {
  if (ViewState != kPicking) return;
  const int own = OwnPlace();
  for (int i = 0; i < kBigMapPlaces; ++i) {
    // The own place is passed over and keeps the false that ResetView gave it, so it does not
    // light up as a target.
    if (i == own) continue;
    if (PickMode == 3) {
      // Mode 3 picks among owned cities only. The range test protects the table index, as a slot's
      // city may lie outside it.
      const int city = BigMap_SlotCity(i);
      if (city < 1 || city > kNationCities || CityTable[static_cast<std::size_t>(city)].OwnerMilitia == 0) continue;
    }
    const TBigMapPlace& p = BigMapPlaces[static_cast<std::size_t>(i)];
    SpotShown[static_cast<std::size_t>(i)] = Twb_Rect{Left + p.SpotX, Top + p.SpotY, Left + p.SpotX + 94, Top + p.SpotY + 57}.Contains(mx, my);
  }
}

void TB_BigMap::Update(Twb_MenuHandler& handler) {
  // 1. No answer to a travel request: the map closes. The wait ends also when something else
  // hid the map meanwhile (a modal window), or every key would stay locked until a map change.
  if (Waiting && GameClock::Since(LastTravelRequest) > kWaitLimitMs) {
    ViewState = kViewing;
    if (Visible) Hide();
    Waiting = 0;
  }
  // 2. The names of the cities' owners, asked once after every filling of the owners.
  if (OwnerNamesRequested == 0) {
    // Element 0 holds the owner of city 1, because the table is indexed by city number and its
    // entry 0 is not sent.
    std::array<std::uint16_t, kNationCities> owners{};
    for (std::size_t i = 0; i < owners.size(); ++i) owners[i] = CityTable[i + 1].OwnerMilitia;
    if (g_MsgSender) g_MsgSender->SendReliefAreaCmd(1, owners);
    OwnerNamesRequested = 1;
  }
  // The wait limit and the owner request above have to run for a hidden map too; everything below
  // needs a visible one.
  if (!Visible) return;
  // The pressed close button has shown its frame: the map goes.
  if (ClosePressed && GameClock::Since(ClosePressStamp) > 300) {
    ClosePressed = false;
    SetVisible(false);
    // Besides the dialogs, this switches the ordinary windows back on, which OpenAs had switched
    // off.
    CloseSubForms();
    return;
  }
  // Edge scrolling by the mouse's screen position, the first edge that matches.
  const int mx = handler.MouseX, my = handler.MouseY;
  // The step grows towards the edge: x 0 moves the map by 5 in each update, x 40 by 1. From 41 to
  // 49 the division gives 0, yet the branch still matches, so no other edge is tried.
  if (mx >= 0 && mx <= 49) Left = std::min(Left + (50 - mx) / 10, 400);
  else if (my >= 0 && my <= 49) Top = std::min(Top + (50 - my) / 10, 300);
  else if (mx >= 751 && mx <= 800) Left = std::max(Left - (mx - 750) / 10, -400);
  else if (my >= 551 && my <= 600) Top = std::max(Top - (my - 550) / 10, -300);
  HighlightSpots(mx, my);
  // The picture pieces cover the screen, so they come before everything else. What follows is
  // painted in rising order, with hints, inquiry answers and arrows last.
  for (std::size_t i = 0; i < piecePics_.size(); ++i) Ui_DrawPic(piecePics_[i], Left + kPieces[i].x, Top + kPieces[i].y, false, 0);
  DrawPlaces();
  // Set before the children are updated, so that a dialog over the map can claim the mouse.
  // DrawInquiry shows its hint only if the map still holds it.
  handler.UnderMouse = this;
  UpdateChildren(handler);
  if (CloseShown) {
    const int state = ClosePressed ? 1 : 0;
    Ui_DrawPicRect(closePic_, kMapCloseButton.left, kMapCloseButton.top, Twb_Rect{38 * state, 0, 38 * state + 38, 22}, true, 31);
  }
  for (int i = 0; i < kBigMapPlaces; ++i) {
    if (!SpotShown[static_cast<std::size_t>(i)]) continue;
    const TBigMapPlace& p = BigMapPlaces[static_cast<std::size_t>(i)];
    Ui_DrawPic(spotPics_[static_cast<std::size_t>(std::clamp(SpotPictureIndex(p), 0, 2))], Left + p.SpotX, Top + p.SpotY, true, 31);
  }
  PlaceBanners();
  // Six frames of 200 ms in a strip of 22 wide cells: after 1500 ms the count is 7, so frame 1 is
  // cut from x 22 to 44.
  const int frame = static_cast<int>(GameClock::Since(OwnMarkerStamp) / 200 % 6);
  // The own marker comes last so that it lies over the others. Its travel step is taken just
  // before it is painted, so the new position shows in the same update.
  for (std::size_t i : {std::size_t{kCapitalMarker}, std::size_t{kRespawnMarker}, std::size_t{kOwnMarker}}) {
    if (i == kOwnMarker && ViewState == kTravelling) StepTravel();
    const Marker& m = Markers[i];
    if (m.Visible) Ui_DrawPicRect(markerPics_[i], Left + m.X, Top + m.Y, Twb_Rect{frame * 22, 0, frame * 22 + 22, 32}, true, 31);
  }
  DrawMarks(handler);
  DrawHints(handler);
  if (InquiryShown) DrawInquiry(handler);
  // The scroll arrows blink: their second frame in the first half of every second.
  const int arrow = GameClock::Now() % 1000 <= 500 ? 1 : 0;
  // An arrow is shown only while the map can still move in its direction.
  if (Left < 400) Ui_DrawPicRect(arrowPics_[0], 10, 290, Twb_Rect{30 * arrow, 0, 30 * arrow + 30, 19}, true, 31);
  if (Top < 300) Ui_DrawPicRect(arrowPics_[1], 390, 10, Twb_Rect{21 * arrow, 0, 21 * arrow + 21, 25}, true, 31);
  if (Left > -400) Ui_DrawPicRect(arrowPics_[2], 760, 290, Twb_Rect{30 * arrow, 0, 30 * arrow + 30, 19}, true, 31);
  if (Top > -300) Ui_DrawPicRect(arrowPics_[3], 390, 565, Twb_Rect{21 * arrow, 0, 21 * arrow + 21, 25}, true, 31);
}

void TB_BigMap::DrawPlaces() {
  for (int i = 0; i < kBigMapPlaces; ++i) {
    const auto [x, y] = LabelPoint(i);
    Ui_TextArgs args;
    args.x = Left + x;
    args.y = Top + y;
    args.keyed = true;
    args.textColor = LabelColours[static_cast<std::size_t>(i)];
    // A name label's box follows its text, which it wraps at its own width.
    const std::string name(WorldMapCityNames[static_cast<std::size_t>(i)]);
    args.maxWidth = Ui_TextWidth(1, name, 0);
    args.lineStep = 19;
    Ui_TextOut(1, args, name);
  }
}

void TB_BigMap::PlaceBanners() {
  for (TCityRec& c : CityTable) {
    // Owners outside 1..800 get no banner. The second loop repeats the test, so both work on the
    // same cities.
    if (c.OwnerMilitia < 1 || c.OwnerMilitia > 800) continue;
    const int place = PlaceOfCity(c.City);
    if (place < 0) continue;
    const auto [x, y] = LabelPoint(place);
    c.LabelX = x;
    // The position is stored in the city table because DrawHints tests the mouse against it.
    // Drawing adds 10 again, so a label at y 210 stores 175 and has its banner at 185.
    c.LabelY = y - 35;
  }
  for (const TCityRec& c : CityTable)
    if (c.OwnerMilitia >= 1 && c.OwnerMilitia <= 800) Ensign_DrawOnScreen(c.OwnerMilitia, Left + c.LabelX, Top + c.LabelY + 10);
}

void TB_BigMap::DrawMarks(Twb_MenuHandler& handler) {
  if (Marks.empty()) return;
  if (MarkDragging && SelectedMark >= 0 && SelectedMark < static_cast<int>(Marks.size())) {
    TMapMarkRec& m = Marks[static_cast<std::size_t>(SelectedMark)];
    // A dragged mark follows the mouse here, in the update, and not in a mouse handler; the grip
    // offset taken at the press is removed again.
    m.X = handler.MouseX - Left - GrabX;
    m.Y = handler.MouseY - Top - GrabY;
  }
  // All marks share one clock: six frames of 500 ms.
  const std::uint32_t now = GameClock::Now();
  // Keeps the unsigned subtraction below from wrapping when the stamp is not yet in the past.
  if (now <= MarkStamp) return;
  int frame = static_cast<int>((now - MarkStamp) / 500);
  // At 2600 ms frame 5 is shown; at 3000 ms the division gives 6, so the cycle restarts at frame 0
  // with a new stamp.
  if (frame > 5) {
    frame = 0;
    MarkStamp = now;
  }
  for (const TMapMarkRec& m : Marks) {
    Ui_DrawPicRect(m.PicId, Left + m.X, Top + m.Y, Twb_Rect{m.Width * frame, 0, m.Width * (frame + 1), m.Height}, true, 31);
  }
}

void TB_BigMap::DrawHints(Twb_MenuHandler& handler) {
  const int mx = handler.MouseX, my = handler.MouseY;
  for (const TCityRec& c : CityTable) {
    if (c.OwnerMilitia == 0 || c.City == 0 || c.City > kNationCities) continue;
    // The 24 x 24 box of the banner; its 10 is the offset PlaceBanners draws with, and the two
    // must stay equal.
    if (!Twb_Rect{Left + c.LabelX, Top + c.LabelY + 10, Left + c.LabelX + 24, Top + c.LabelY + 34}.Contains(mx, my)) continue;
    const std::string& name = CityOwnerNames[c.City];
    // The hint ends left of the banner: it starts 8 pixels per byte of the name plus 8 further
    // left, so a name of 6 bytes begins 56 pixels before it.
    if (!name.empty()) Ui_DrawHintText(Left + c.LabelX - 8 * static_cast<int>(name.size()) - 8, Top + c.LabelY + 16, name);
    break;
  }
  // The place under the mouse (viewing, no inquiry shown): its kind and the skill or the craft it
  // teaches.
  for (int i = 0; i < kBigMapPlaces && ViewState == kViewing && !InquiryShown; ++i) {
    const TBigMapPlace& p = BigMapPlaces[static_cast<std::size_t>(i)];
    if (!Twb_Rect{Left + p.SpotX, Top + p.SpotY, Left + p.SpotX + 94, Top + p.SpotY + 57}.Contains(mx, my)) continue;
    // Normally the two text lines of 16 pixels stand above the spot. The places named below get
    // them under it instead, at its height of 57.
    int ax = p.SpotX + Left - 24, ay = p.SpotY + Top - 32;
    if (i == 3 || i == 5 || i == 26) ay = p.SpotY + Top + 57;
    if (i == 34 || i == 35) ax = p.SpotX + Left + 24, ay = p.SpotY + Top + 57;
    // A hint that would begin above the screen is left out altogether.
    if (ay < 0) continue;
    Ui_DrawHintText(ax - 24, ay, std::string(kFeature) + BigMapPlaceFeature(i, p.Kind));
    // Places 0 to 18 name the skill of their kind. Places 19 to 28 take their craft by position,
    // place 19 being entry 0, and later places show only the feature line.
    if (i <= 18) Ui_DrawHintText(ax - 24, ay + 16, std::string(kSkill) + kKindSkills[p.Kind]);
    else if (i <= 28) Ui_DrawHintText(ax - 24, ay + 16, std::string(kCraft) + kCrafts[i - 19]);
  }
  // A marker under the mouse names itself, as a control's hint would.
  if (const int i = MarkerAt(mx, my); i >= 0) {
    const Marker& m = Markers[static_cast<std::size_t>(i)];
    Ui_DrawHintFrame(Left + m.X + 15, Top + m.Y - 8, kMarkerHints[i], Ensign_PaletteColor(7), Ensign_PaletteColor(32),
                     Ensign_PaletteColor(49));
  }
  for (const TMapMarkRec& m : Marks) {
    // The note's lines (each ended by CR) stack as the hint's lines.
    if (!m.Contains(mx - Left, my - Top) || m.Note.empty()) continue;
    Ui_DrawHintText(Left + m.X + m.Width, Top + m.Y - 15, m.Note);
  }
}

void TB_BigMap::DrawInquiry(Twb_MenuHandler& handler) {
  const int mx = handler.MouseX, my = handler.MouseY;
  for (std::size_t m = 0; m < InquiryPlaces.size() && m < InquiryPics.size() && m < InquiryTexts.size(); ++m) {
    const int place = InquiryPlaces[m];
    if (place >= kBigMapPlaces) continue;  // a city without a place on the map
    const TBigMapPlace& p = BigMapPlaces[static_cast<std::size_t>(place)];
    const int x = Left + p.LabelX, y = Top + p.LabelY;
    if (InquiryPics[m] != -1) Ui_DrawPic(InquiryPics[m], x, y + 16, true, 31);
    const std::string& text = InquiryTexts[m];
    if (text.empty() || handler.UnderMouse != this || !Twb_Rect{x, y + 15, x + 30, y + 45}.Contains(mx, my)) continue;
    // The width is estimated at 8 pixels per byte. At x 780 a text of 10 bytes needs 84 and would
    // reach 845, so the hint starts at 712 and ends at 796. Near the lower edge it moves above the
    // label in the same way.
    const int w = 8 * static_cast<int>(text.size()) + 4;
    const int hx = x - 19 + w > 800 ? x - w + 16 : x - 19;
    const int hy = y + 90 > 600 ? y - 20 : y + 70;
    Ui_DrawHintText(hx, hy, text);
  }
}

void TB_BigMap::CreateRegistered() {
  if (g_BigMap) return;
  // A host may lend the map (FormLender); one made here is this file's to free.
  std::unique_ptr<TB_BigMap> made;
  OwnedForm_CreateHidden(made, g_BigMap);
  // With a lent map there is nothing to release and openedMap becomes null, which marks the map as
  // not ours to delete.
  openedMap = made.release();
}

void TB_BigMap::OpenNew() {
  if (g_BigMap) return;
  CreateRegistered();
  // The own character's marks, or the next change would rewrite the file without them.
  g_BigMap->LoadMarks();
  if (g_MenuHandler) g_MenuHandler->AddOverlayForm(g_BigMap);
}

void TB_BigMap::FreeOpened() {
  TB_BigMap* map = openedMap;
  // A lent map is still taken off the screen here, though it is not deleted. A map that is neither
  // opened here nor lent is left alone.
  if (!map && g_BigMap && g_BigMap == FormLender<TB_BigMap>::lent) map = g_BigMap;
  if (!map) return;
  TB_MapFunctionForm::Close();
  TB_EditMarkForm::Close();
  TB_EditMapForm::Close();
  TB_MapInquiryForm::Close();
  TB_BigMapDialogs_FreeRetired();
  if (g_MenuHandler) {
    // The handler's entries must go before the map is deleted, or it would keep pointers to a dead
    // form.
    g_MenuHandler->RemoveOverlayForm(map);
    g_MenuHandler->RemoveForm(map);
  }
  if (!openedMap) {
    // The lender keeps its object; only the use of it ends.
    OwnedForm_LetGo(g_BigMap);
    return;
  }
  if (g_BigMap == openedMap) g_BigMap = nullptr;
  delete openedMap;
  openedMap = nullptr;
}

void TB_BigMap::Recreate() {
  // Freeing first matters: OpenNew does nothing while g_BigMap is still set.
  FreeOpened();
  OpenNew();
  g_BigMap->OpenAs(kViewing, kPickTravel);
}

void TB_BigMap::UpdateMarkers() {
  if (g_Role) BigMap_UpdateMarkers(g_Role->MapNo);
}

void TB_BigMap::ResetView() {
  ClosePressed = false;
  MarkStamp = GameClock::Now();
  // Puts the markers back according to the own map number, which also undoes a travel position of
  // the own marker. The scroll position and the Waiting flag are not touched.
  UpdateMarkers();
  CloseShown = true;
  InquiryShown = false;
  ViewState = kViewing;
  PickMode = kPickTravel;
  SpotShown.fill(false);
}

void TB_BigMap::OpenAs(std::uint8_t viewState, std::uint8_t pickMode) {
  SetVisible(true);
  ResetView();
  // Has to follow ResetView, which sets viewing and item travel and would overwrite the requested
  // states.
  ViewState = viewState;
  PickMode = pickMode;
  if (g_MenuHandler) g_MenuHandler->OrdinaryWindows = false;
}

void TB_BigMap::OpenForFlight() {
  if (g_BigMap) g_BigMap->OpenAs(kPicking, kPickFlight);
}

void TB_BigMap::OpenForTeleport() {
  if (g_BigMap) g_BigMap->OpenAs(kPicking, kPickTeleport);
}

void TB_BigMap::OpenForPick(int mode) {
  // Any other mode is ignored without opening the map.
  if (g_BigMap && (mode == 3 || mode == 5 || mode == 6 || mode == 7)) g_BigMap->OpenAs(kPicking, static_cast<std::uint8_t>(mode));
}

void TB_BigMap::MarkLawCities() {
  for (int i = 0; i < kBigMapPlaces; ++i) {
    const int city = BigMap_SlotCity(i);
    // A city outside 1..45 counts as law 0. Laws 0 and 2 restore the normal label colour, red for
    // places 0 to 2 and cyan for the rest; other laws turn the label blue.
    const int law = city >= 1 && city <= 45 ? Nation_CityLaw(city) : 0;
    LabelColours[static_cast<std::size_t>(i)] = law == 0 || law == 2 ? (i <= 2 ? kRed : kCyan) : kLawBlue;
  }
}

void TB_BigMap::PlaceClick(int place) {
  if (place < 0 || place >= kBigMapPlaces) return;
  TB_MapFunctionForm::Close();
  TB_EditMarkForm::Close();
  if (ViewState != kPicking) {
    // Outside picking a click chooses nothing; it can only bring back a map that was hidden during
    // a journey.
    if ((ViewState == kTravelling || ViewState == kArrived) && !Visible) SetVisible(true);
    return;
  }
  if (place == OwnPlace()) return MapNotice(std::string(DisasterAndWeatherWords[0]).c_str());
  const int city = BigMap_SlotCity(place);
  // A red-named character may not travel into a city whose law bars it, unless its force holds it.
  if (PickMode <= kPickTeleport && city >= 1 && city <= 45 && Nation_CityLaw(city) == 1 && g_Role &&
      !Nation_FactionHasCity(city, OwnFaction) && g_Role->MoralValue <= -1001) {
    Hide();
    return MapNotice(kLawBarsRed);
  }
  const TBigMapPlace& p = BigMapPlaces[static_cast<std::size_t>(place)];
  TravelStartX = Markers[kOwnMarker].X;
  TravelStartY = Markers[kOwnMarker].Y;
  // The marker is 22 wide and the spot 94, so an offset of 37 puts it close to the spot's middle.
  TravelTargetX = p.SpotX + 37;
  TravelTargetY = p.SpotY;
  TravelDX = TravelTargetX - TravelStartX;
  TravelDY = TravelTargetY - TravelStartY;
  // The squares are formed in double so that they cannot overflow an int. Offsets of 300 and 400
  // give 500, which StepTravel uses as the length of the way.
  TravelDistance = static_cast<int>(std::nearbyint(std::sqrt(static_cast<double>(TravelDX) * TravelDX + static_cast<double>(TravelDY) * TravelDY)));
  TravelSpeed = 20;
  const auto travelSent = [this] {
    Waiting = 1;
    LastTravelRequest = GameClock::Now();
    // Returns to viewing, so a second click cannot send another request during the wait. The
    // travel values set above survive for StartTravel and StepTravel.
    ResetView();
  };
  const auto cityByte = static_cast<std::uint8_t>(std::max(city, 0));
  switch (PickMode) {
    case kPickTravel: {
      if (!g_Role || !g_MsgSender) return;
      const int slot = g_Role->WorkToolSlot;
      // Without a valid tool slot nothing is sent and the map stays in picking.
      if (slot < 0 || slot >= static_cast<int>(g_Role->Bag.size())) return;
      // Bag slots count from 0 here but from 1 in the message.
      g_MsgSender->SendItemAction(10, slot + 1, cityByte, g_Role->Bag[static_cast<std::size_t>(slot)].Item());
      return travelSent();
    }
    case kPickFlight: {
      if (g_MsgSender) g_MsgSender->SendWarMountSkill(2, 7, std::string{static_cast<char>(cityByte), '\0'});
      return travelSent();
    }
    case kPickTeleport:
      if (g_MsgSender) g_MsgSender->SendTeleport(20, cityByte);
      return travelSent();
    case 3:
    case 5:
    case 6:
      // Hiding closes the dialogs and frees the ordinary windows before the function form takes
      // over. It leaves PickMode unchanged, so the choice below still sees the right mode.
      Hide();
      if (!g_FunctionForm) return;
      if (PickMode == 3) g_FunctionForm->CityPicked3(city);
      else if (PickMode == 5) g_FunctionForm->CityPicked5(city);
      else g_FunctionForm->CityPicked6(city);
      return;
    default:
      ResetView();
      return;
  }
}

void TB_BigMap::LocateOwn() {
  InquiryShown = false;
  if (g_OwnMover) g_OwnMover->LocateMark = 1;
}

void TB_BigMap::StartTravel() {
  // Without the close button a press cannot end the map while the marker is on its way. PlaceClick
  // must have filled the travel values before.
  CloseShown = false;
  ViewState = kTravelling;
  TravelStartTime = GameClock::Now();
}

void TB_BigMap::StepTravel() {
  Marker& own = Markers[kOwnMarker];
  if (own.X == TravelTargetX && own.Y == TravelTargetY) return;
  // Elapsed milliseconds times pixels per second: at speed 20, 5000 ms give 100 pixels. The 64-bit
  // type leaves room for the products here and below.
  const std::int64_t e = static_cast<std::int64_t>(GameClock::Since(TravelStartTime)) * TravelSpeed / 1000;
  if (e == 0) return;
  // Taking arrival first also ensures that the divisions below have a distance above zero. The
  // marker is set exactly on the target, so rounding leaves no rest.
  if (e >= TravelDistance) {
    own.X = TravelTargetX;
    own.Y = TravelTargetY;
    ViewState = kArrived;
    return;
  }
  // The share of the way applied to each axis: 100 of 500 pixels with offsets 300 and 400 puts the
  // marker 60 and 80 from its start.
  own.X = static_cast<int>(TravelStartX + e * TravelDX / TravelDistance);
  own.Y = static_cast<int>(TravelStartY + e * TravelDY / TravelDistance);
  BigMap_ScrollTo(TBigMapPoint{own.X, own.Y});
}

void TB_BigMap::SendInquiry(int question) {
  InquiryAnswerKind = 0;
  // The answer to this inquiry is the world map's, not the own city's weather of a map change.
  InquiryOwnCityPending = false;
  if (!g_MsgSender || !g_Role) return;
  std::vector<std::uint8_t> cities;
  // Scope 3 asks about every place on the map. Otherwise a shown inquiry or scope 2 asks about the
  // neighbouring cities, and what remains asks about the own city alone.
  if (InquiryScope == 3) {
    for (int i = 0; i < kBigMapPlaces; ++i) cities.push_back(static_cast<std::uint8_t>(BigMap_SlotCity(i)));
  } else if (InquiryShown || InquiryScope == 2) {
    const int count = City_NeighbourList(static_cast<std::int32_t>(g_Role->MapNo));
    if (count <= 0) return;
    const TCityInfoState& info = CityInfo_State();
    // Rebuilt for the neighbours only; the other scopes leave the list as it was. The map number
    // is kept for the later display, while the message carries just the city byte.
    InquiryCities.clear();
    for (int i = 0; i < count && i < static_cast<int>(info.CityNeighbourList.size()); ++i) {
      const std::uint16_t map = info.CityNeighbourList[static_cast<std::size_t>(i)];
      InquiryCities.push_back({map, 0});
      cities.push_back(static_cast<std::uint8_t>(map / 100));
    }
  } else {
    cities.push_back(static_cast<std::uint8_t>(g_Role->MapNo / 100));
  }
  g_MsgSender->SendCityInquiry(question, cities);
}

void TB_BigMap::ShowInquiryResult() {
  if (InquiryCities.empty()) return;
  InquiryShown = true;
  // The three lists run parallel to InquiryCities and start with "nothing to show": picture -1,
  // place 255 and an empty text. DrawInquiry skips 255 because it lies beyond the last place.
  InquiryPics.assign(InquiryCities.size(), -1);
  InquiryPlaces.assign(InquiryCities.size(), 255);
  InquiryTexts.assign(InquiryCities.size(), std::string());
  for (std::size_t m = 0; m < InquiryCities.size(); ++m) {
    const int place = PlaceOfCity(InquiryCities[m].Map / 100);
    // Only a map number ending in 00 is a city itself: 2600 gives city 26 and place 0, while 2605
    // keeps 255.
    if (place >= 0 && InquiryCities[m].Map % 100 == 0) InquiryPlaces[m] = static_cast<std::uint8_t>(place);
    const TInquiryLook look = Inquiry_LookOf(InquiryAnswerKind, InquiryCities[m].Kind);
    if (look.Picture) {
      InquiryPics[m] = Ui_FindPicId(look.Picture);
      InquiryTexts[m] = look.Text;
    }
  }
}

void TB_BigMap::Hide() {
  CloseSubForms();
  SetVisible(false);
}

void TB_BigMap::CloseSubForms() {
  InquiryShown = false;
  TB_MapFunctionForm::Close();
  TB_EditMarkForm::Close();
  TB_EditMapForm::Close();
  // Gives back what OpenAs took. A way of closing the map that bypassed this call would leave the
  // ordinary windows switched off.
  if (g_MenuHandler) g_MenuHandler->OrdinaryWindows = true;
}

}  // namespace qel
