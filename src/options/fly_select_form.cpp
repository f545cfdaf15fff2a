/*
 * Lets the player pick a cave and then one of its floors, and turns the pair into a map number for
 * a travel request. The static open calls set the mode, and in item mode the used item, on the one
 * window. Each Update works out the hovered row from the mouse, and a later click chooses that
 * row, so choosing depends on the last Update. Choosing a cave rebuilds the floor list and clears
 * the floor, which must therefore be picked second. Ok checks both choices, sends by mode and
 * closes.
 */
#include "options/fly_select_form.h"

#include <algorithm>

#include "gamebase/text_tables.h"
#include "net/msg_sender.h"
#include "ui/button.h"
#include "ui/owned_form.h"
#include "ui/ui_draw.h"
#include "world/man_manager.h"
#include "world/role.h"

namespace qel {
namespace fly_select {
namespace {

// The kind sets both how many floors a place has and how they are named: ten or five numbered
// cellars, five named Black Hill parts, one entrance, five numbered areas or one.
enum class FloorKind : std::uint8_t { Cellars10, Cellars5, BlackHill, Entrance, Areas5, Area1 };

// The base lies one below the first map, because floors count from 1: the first entry, base 2050
// with ten cellars, covers maps 2051 to 2060.
struct Cave {
  FloorKind floors;
  std::uint16_t base;
};

// The floors and first map of each destination, in the order of the teleport place names.
constexpr Cave kCaveTable[Tk_FlySelectForm::kCaves] = {
    {FloorKind::Cellars10, 2050},  // 汝南洞穴
    {FloorKind::Cellars10, 2850},  // 宛城洞穴
    {FloorKind::Cellars10, 1650},  // 濮陽洞穴
    {FloorKind::Cellars10, 2550},  // 晉陽洞穴
    {FloorKind::Cellars5, 2350},  // 桂陽洞穴
    {FloorKind::Cellars10, 2250},  // 長沙洞穴
    {FloorKind::Cellars5, 1850},  // 譙城洞穴
    {FloorKind::Cellars10, 850},  // 廬江洞穴
    {FloorKind::Cellars10, 750},  // 鄴城洞穴
    {FloorKind::Cellars10, 150},  // 襄平洞穴
    {FloorKind::Cellars10, 1350},  // 建業洞穴
    {FloorKind::BlackHill, 1150},  // 黑山
    {FloorKind::Entrance, 0},  // 桃花渡: always map 10
    {FloorKind::Areas5, 3350},  // 安定戰場
    {FloorKind::Area1, 5068},  // 雪山
    {FloorKind::Area1, 5070},  // 潼關
    {FloorKind::Area1, 5075},  // 瀘水戰場
    {FloorKind::Area1, 5304},  // 西洱河
    {FloorKind::Area1, 5077},  // 氐族大營
    {FloorKind::Entrance, 5080},  // 五丈原
    {FloorKind::Entrance, 5081},  // 常山
    {FloorKind::Entrance, 5082},  // 火獄溶岩
    {FloorKind::Entrance, 5083},  // 水域戰場
};
// The 1-based position of this place in the table above; moving table rows means changing it too.
constexpr int kPeachFerry = 13;
constexpr std::uint16_t kPeachFerryMap = 10;

// These are Big5 bytes. A literal is split where the next character is a hex digit, since the
// compiler would otherwise read that character as part of the escape.
constexpr const char* kCellar = "\xA6" "a\xA4U";  // 地下
constexpr const char* kStorey = "\xBCh";          // 層
constexpr const char* kOrdinal = "\xB2\xC4";      // 第
constexpr const char* kArea = "\xB0\xCF";         // 區
constexpr const char* kEntrance = "\xA4J\xA4" "f";  // 入口
constexpr const char* kBlackHill[] = {
    "\xB6\xC2\xA4s\xA4s\xB8}",        // 黑山山腳
    "\xB6\xC2\xA4s\xB9L\xB9" "D",     // 黑山過道
    "\xB6\xC2\xA4s\xAB" "e\xB9\xEB",  // 黑山前寨
    "\xB6\xC2\xA4s\xAB\xE1\xB9\xEB",  // 黑山後寨
    "\xB6\xC2\xA4s\xA4s\xAC}",        // 黑山山洞
};
constexpr const char* kCaveCaption = "\xAC}\xB8]\xA6W\xBA\xD9:";   // 洞窟名稱:
constexpr const char* kFloorCaption = "\xAC}\xB8]\xBCh\xBC\xC6:";  // 洞窟層數:

// Pixel offsets from the window's top left corner. Each list opens 16 below the top of its own
// box, and clicking, hovering and drawing share these values so that they agree.
constexpr int kBoxX = 114, kCaveY = 30, kFloorY = 60, kCaveListY = 46, kFloorListY = 76, kListWidth = 88;

OwnedForm_Retiring<Tk_FlySelectForm>& Holder() { return OwnedForm_Holder<Tk_FlySelectForm>(); }

void FlySelectText(int x, int y, std::uint16_t colour, std::uint16_t back, bool keyed,
                   const std::string& text) {
  Ui_TextArgs a;
  a.x = x;
  a.y = y;
  a.keyed = keyed;
  a.lineStep = 17;
  a.maxWidth = 160;
  a.textColor = colour;
  a.backColor = back;
  Ui_TextOut(0, a, text);
}

// The 1-based row of a list of n rows at (left, top) under a point; 0 for none.
int RowAt(int n, int left, int top, int x, int y) {
  // Rows begin 5 pixels under the list's top, below its edge. With the top at 46, row 1 covers 51
  // to 71 and row 2 starts at 71; on a shared edge the lower row number is tried first.
  for (int i = 1; i <= n; ++i) {
    const Twb_Rect row{left, top + 5 + Tk_FlySelectForm::kRowHeight * (i - 1), left + kListWidth,
                       top + 5 + Tk_FlySelectForm::kRowHeight * i};
    if (row.Contains(x, y)) return i;
  }
  return 0;
}

}  // namespace
}  // namespace fly_select

Tk_FlySelectForm::Tk_FlySelectForm() {
  using namespace fly_select;
  SetBorder(0);
  Left = 300;
  Top = 70;
  SetWidth(220);
  SetHeight(190);
  PicId = Ui_FindPicId("SmallForm2");
  boxPic_ = Ui_FindPicId("fieldteamup3");
  listPic_ = Ui_FindPicId("FaceDn");
  // The names fill the list in table order, so a row number serves as the index into both the
  // names and the cave table.
  for (std::string_view name : TeleportPlaceNames) Caves.emplace_back(name);
  auto button = [this](int x, int y, int w, int h, const char* picture) {
    auto* b = new Twb_Button(this);
    b->SetBounds(x, y, w, h);
    b->PicId = Ui_FindPicId(picture);
    return b;
  };
  CaveDrop = button(180, 31, 13, 16, "btnpopdn");
  CaveDrop->OnClick = [this] { CaveDropClicked(); };
  FloorDrop = button(180, 61, 13, 16, "btnpopdn");
  FloorDrop->OnClick = [this] { FloorDropClicked(); };
  OkButton = button(58, 150, 38, 22, "Btn_yes1");
  OkButton->OnClick = [this] { Ok(); };
  CancelButton = button(124, 150, 38, 22, "Btn_no1");
  CancelButton->OnClick = [this] { Close(); };
}

Tk_FlySelectForm::~Tk_FlySelectForm() {
  // The global is cleared just when it still points here, so freeing an older window cannot wipe
  // the pointer to a newer one.
  if (g_FlySelectForm == this) g_FlySelectForm = nullptr;
}

Tk_FlySelectForm& Tk_FlySelectForm::OpenWindow() { return OwnedForm_OpenFocused(fly_select::Holder(), g_FlySelectForm); }

// The mode is written after the window is there, on each opening, so a window already open takes
// the mode of the latest request.
void Tk_FlySelectForm::Open(int flag) { OpenWindow().Mode = flag == 1 ? kMountMode : kFlightMode; }

void Tk_FlySelectForm::OpenForItem(const TItemRec5& item, int bagSlot) {
  Tk_FlySelectForm& form = OpenWindow();
  form.Mode = kItemMode;
  form.Item = item;
  form.BagSlot = static_cast<std::uint8_t>(bagSlot);
}

// Builds the names anew for one cave; the position in the result plus 1 is the floor number that
// MapNumberOf expects.
std::vector<std::string> Tk_FlySelectForm::FloorsOf(int cave) {
  using namespace fly_select;
  std::vector<std::string> out;
  if (cave < 1 || cave > kCaves) return out;
  const FloorKind kind = kCaveTable[cave - 1].floors;
  // Whatever is not ten or one falls to five, which must match the number of Black Hill names, as
  // they are indexed with the same counter.
  const int count = kind == FloorKind::Cellars10 ? 10 : kind == FloorKind::Entrance || kind == FloorKind::Area1 ? 1 : 5;
  for (int i = 0; i < count; ++i) {
    switch (kind) {
      case FloorKind::Cellars10:
      case FloorKind::Cellars5:
        out.push_back(std::string(kCellar) + std::string(NumeralNamesTen[static_cast<std::size_t>(i)]) +
                      kStorey);
        break;
      case FloorKind::Areas5:
      case FloorKind::Area1:
        out.push_back(std::string(kOrdinal) + std::string(NumeralNamesTen[static_cast<std::size_t>(i)]) +
                      kArea);
        break;
      case FloorKind::BlackHill: out.emplace_back(kBlackHill[i]); break;
      case FloorKind::Entrance: out.emplace_back(kEntrance); break;
    }
  }
  return out;
}

std::uint16_t Tk_FlySelectForm::MapNumberOf(int cave, int floor) {
  using namespace fly_select;
  // Tested before the table is used, because this place does not follow base plus floor; its base
  // of 0 would give map 1.
  if (cave == kPeachFerry) return kPeachFerryMap;
  if (cave < 1 || cave > kCaves) return 0;
  // The floor is not checked here; Ok compares it with the floor list first. Cave 14 with floor 3
  // gives 3350 + 3 = 3353.
  return static_cast<std::uint16_t>(kCaveTable[cave - 1].base + floor);
}

void Tk_FlySelectForm::CaveDropClicked() {
  // One list at a time: the two overlap on screen and share OpenListRect, so the other list must
  // be closed first.
  if (FloorListOpen) return;
  CaveListOpen = !CaveListOpen;
  // The height is 20 a row plus 5 for each of the two edges: 23 caves make 470. The rectangle is
  // in screen coordinates, as the mouse position is.
  OpenListRect = {Left + fly_select::kBoxX, Top + fly_select::kCaveListY, Left + fly_select::kBoxX + fly_select::kListWidth,
                  Top + fly_select::kCaveListY + static_cast<int>(Caves.size()) * kRowHeight + 10};
}

void Tk_FlySelectForm::FloorDropClicked() {
  // Without a cave there are no floors to show.
  if (CaveListOpen || ChosenCave == 0) return;
  FloorListOpen = !FloorListOpen;
  OpenListRect = {Left + fly_select::kBoxX, Top + fly_select::kFloorListY, Left + fly_select::kBoxX + fly_select::kListWidth,
                  Top + fly_select::kFloorListY + static_cast<int>(Floors.size()) * kRowHeight + 10};
}

void Tk_FlySelectForm::ChooseCave(int cave) {
  if (cave < 1 || cave > static_cast<int>(Caves.size())) return;
  ChosenCave = static_cast<std::uint8_t>(cave);
  CaveListOpen = false;
  // A floor of the former cave may not exist in the new one. The old FloorText can stay, since it
  // is drawn just while ChosenFloor is not 0.
  ChosenFloor = 0;
  Floors = FloorsOf(cave);
  CaveText = Caves[static_cast<std::size_t>(cave - 1)];
}

void Tk_FlySelectForm::ChooseFloor(int floor) {
  if (ChosenCave == 0 || floor < 1 || floor > static_cast<int>(Floors.size())) return;
  ChosenFloor = static_cast<std::uint8_t>(floor);
  FloorListOpen = false;
  FloorText = Floors[static_cast<std::size_t>(floor - 1)];
}

void Tk_FlySelectForm::Ok() {
  // An incomplete choice leaves the window open and sends nothing.
  if (ChosenCave < 1 || ChosenCave > Caves.size() || ChosenFloor < 1 || ChosenFloor > Floors.size()) return;
  const std::uint16_t map = MapNumberOf(ChosenCave, ChosenFloor);
  if (g_ManManager && g_Role) g_ManManager->StartEffectOnMan(g_Role->CharNo, kEffect, 10, 0);
  if (g_MsgSender) {
    if (Mode == kItemMode) {
      g_MsgSender->SendItemTravel(11, Item, BagSlot, map);
    } else if (Mode == kMountMode) {
      // The map number travels as two bytes, low byte first: 2051 is 0x0803 and goes out as 03 08.
      const char place[] = {static_cast<char>(map & 0xFF), static_cast<char>(map >> 8)};
      g_MsgSender->SendWarMountSkill(2, 3, std::string_view(place, 2));
    } else {
      g_MsgSender->SendTeleport(13, map);
    }
  }
  Close();
}

void Tk_FlySelectForm::Close() { OwnedForm_Close(fly_select::Holder(), this, g_FlySelectForm); }

void Tk_FlySelectForm::DoLeftButtonDown(int, int, int) {
  // The click's own coordinates are unused; the row was found by the last Update, and 0 means the
  // mouse was on no row.
  if (CaveListOpen && HoveredCave != 0) {
    ChooseCave(HoveredCave);
  } else if (FloorListOpen && HoveredFloor != 0 && ChosenCave != 0) {
    ChooseFloor(HoveredFloor);
  }
}

void Tk_FlySelectForm::DrawList(const std::vector<std::string>& rows, int left, int top, int hovered, int chosen) const {
  const int n = static_cast<int>(rows.size());
  // The list picture holds an edge and three rows, so longer lists are tiled in groups of three.
  // Ten rows are drawn as 3, 3, 3 and 1, with the bottom edge at 5 + 200 = 205 below the top.
  const int first = std::min(n, 3);
  Ui_DrawPicRect(listPic_, left, top, Twb_Rect{0, 0, fly_select::kListWidth, 5 + kRowHeight * first}, false, 0);
  for (int g = 1, done = first; done < n; ++g) {
    const int k = std::min(n - done, 3);
    // Source rows start at 5 to leave out the top edge, which belongs to the first group alone;
    // the step of 60 is three rows.
    Ui_DrawPicRect(listPic_, left, top + 5 + 60 * g, Twb_Rect{0, 5, fly_select::kListWidth, 5 + kRowHeight * k}, false, 0);
    done += k;
  }
  Ui_DrawPicRect(listPic_, left, top + 5 + kRowHeight * n, Twb_Rect{0, 75, fly_select::kListWidth, 80}, false, 0);
  for (int i = 1; i <= n; ++i) {
    const int y = top + 7 + kRowHeight * (i - 1);
    const std::string& text = rows[static_cast<std::size_t>(i - 1)];
    if (i == hovered)
      fly_select::FlySelectText(left + 6, y, 0xFFE0, 0xFD55, false, text);
    else if (i == chosen)
      fly_select::FlySelectText(left + 6, y, 0xF800, 0, true, text);
    else
      fly_select::FlySelectText(left + 6, y, 0xFFE0, 0, true, text);
  }
}

void Tk_FlySelectForm::Update(Twb_MenuHandler& handler) {
  using namespace fly_select;
  if (!Visible) return;
  HoveredCave = HoveredFloor = 0;
  // State 16 closes the window before anything is drawn or the handler is touched.
  if (g_Role && g_Role->State == 16) return Close();
  const int mx = handler.MouseX, my = handler.MouseY;
  const bool overList = (CaveListOpen || FloorListOpen) && OpenListRect.Contains(mx, my);
  if (CaveListOpen && overList) {
    HoveredCave = static_cast<std::uint8_t>(RowAt(static_cast<int>(Caves.size()), Left + kBoxX, Top + kCaveListY, mx, my));
  } else if (FloorListOpen && overList) {
    HoveredFloor = static_cast<std::uint8_t>(RowAt(static_cast<int>(Floors.size()), Left + kBoxX, Top + kFloorListY, mx, my));
  }
  Ui_DrawPic(PicId, Left, Top, true, 31);
  Ui_DrawPic(boxPic_, Left + kBoxX, Top + kCaveY, false, 0);
  Ui_DrawPic(boxPic_, Left + kBoxX, Top + kFloorY, false, 0);
  FlySelectText(Left + 36, Top + 31, 0x0841, 0, true, kCaveCaption);
  FlySelectText(Left + 36, Top + 61, 0x0841, 0, true, kFloorCaption);
  if (ChosenCave != 0) FlySelectText(Left + kBoxX, Top + 31, 0xFFFF, 0, true, CaveText);
  if (ChosenFloor != 0) FlySelectText(Left + kBoxX, Top + 61, 0xFFFF, 0, true, FloorText);
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
  // Lists are drawn after the children so that they cover the buttons beneath them.
  if (CaveListOpen) DrawList(Caves, Left + kBoxX, Top + kCaveListY, HoveredCave, ChosenCave);
  if (FloorListOpen && ChosenCave != 0) DrawList(Floors, Left + kBoxX, Top + kFloorListY, HoveredFloor, ChosenFloor);
  // Claimed again after the children, so a click on a row reaches this form and not a button under
  // the list. The cave list also ends at 46 + 470 = 516, far below the window's height of 190.
  if (overList) handler.UnderMouse = this;
}

void FlySelect_Free() { fly_select::Holder().Free(g_FlySelectForm); }

}  // namespace qel
