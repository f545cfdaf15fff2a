#include "support/game_windows_demo.h"

#include <array>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "nation/prop_page.h"
#include "platform/text_codec.h"
#include "support/demo_camp_pictures.h"
#include "support/demo_shapes.h"
#include "support/demo_canvas.h"
#include "support/demo_property_pictures.h"
#include "support/demo_quiz_pictures.h"
#include "support/demo_command_pictures.h"
#include "support/demo_overhead_pictures.h"
#include "support/mrg_writer.h"

namespace qel::test {

namespace {

constexpr std::uint32_t Rgb32(int r, int g, int b) { return static_cast<std::uint32_t>(r << 16 | g << 8 | b); }

constexpr std::uint32_t kKey = 0x0000FF;  // the colour key: 31 in 5-6-5
constexpr std::uint32_t kInside = Rgb32(34, 30, 40);
constexpr std::uint32_t kBronze = Rgb32(150, 110, 60);
constexpr std::uint32_t kGold = Rgb32(230, 200, 120);
constexpr std::uint32_t kSlot = Rgb32(16, 14, 20);

// A window panel: a dark inside with a bronze double border.
DemoCanvas Panel(int w, int h) {
  DemoCanvas c(w, h, kInside);
  c.Frame(0, 0, w, h, kBronze);
  c.Frame(2, 2, w - 2, h - 2, kBronze);
  return c;
}

// A 32 x 32 cell frame drawn into a canvas at (x, y).
void Cell(DemoCanvas& c, int x, int y) {
  c.Fill(x, y, x + 32, y + 32, kSlot);
  c.Frame(x, y, x + 32, y + 32, Rgb32(110, 90, 60));
}

// A button of two frames side by side, raised then pressed, with a label; round corners see
// through.
Bytes Button(int w, int h, std::string_view label, std::uint32_t face) {
  DemoCanvas c(2 * w, h, kKey);
  for (int f = 0; f < 2; ++f) {
    const int x0 = f * w;
    c.Fill(x0 + 1, 0, x0 + w - 1, h, f == 0 ? face : kGold);
    c.Fill(x0, 1, x0 + w, h - 1, f == 0 ? face : kGold);
    c.Frame(x0 + 1, 1, x0 + w - 1, h - 1, kBronze);
    c.Label(label, x0 + w / 2 + f, h / 2 + f, 1, f == 0 ? Rgb32(255, 250, 230) : Rgb32(60, 30, 10));
  }
  return c.Pic565();
}

// A sort button of two 16 x 16 faces, raised then lit, each at the left of a 20-pixel frame: the
// storage windows show it 16 wide and the collection cabinet 20 wide, and both see only its face
// at rest. By kind: a list whose rows each lead with a swatch of their own colour; by quantity:
// three bars rising left to right.
Bytes SortButton(bool byQuantity, std::uint32_t face) {
  DemoCanvas c(40, 20, kKey);
  const std::uint32_t swatches[3] = {Rgb32(220, 80, 60), Rgb32(90, 190, 90), Rgb32(90, 140, 230)};
  for (int f = 0; f < 2; ++f) {
    const int x0 = 20 * f, d = f;
    const std::uint32_t ink = f == 0 ? Rgb32(255, 250, 230) : Rgb32(60, 30, 10);
    c.Fill(x0 + 1, 0, x0 + 15, 16, f == 0 ? face : kGold);
    c.Fill(x0, 1, x0 + 16, 15, f == 0 ? face : kGold);
    c.Frame(x0 + 1, 1, x0 + 15, 15, kBronze);
    for (int r = 0; r < 3; ++r) {
      if (byQuantity) {
        const int top = 10 - 3 * r;
        c.Fill(x0 + 4 + 3 * r + d, top + d, x0 + 6 + 3 * r + d, 13 + d, ink);
      } else {
        const int y = 4 + 3 * r + d;
        c.Fill(x0 + 4 + d, y, x0 + 6 + d, y + 2, swatches[r]);
        c.Fill(x0 + 7 + d, y, x0 + 12 + d, y + 1, ink);
      }
    }
  }
  return c.Pic565();
}

// The scroll bars' parts (arrows, thumb, rail) keep their last kScrollMargin columns clear: the
// lists beside them write from the bar's right edge on, and a face to that edge would touch the
// list's first character.
constexpr int kScrollMargin = 2;

// A button of two frames with a triangle pointing up or down (its face `margin` columns short of
// its right edge).
Bytes ArrowButton(int w, int h, bool up, int margin = 0) {
  DemoCanvas c(2 * w, h, kKey);
  const int face = w - margin;
  for (int f = 0; f < 2; ++f) {
    const int x0 = f * w, cx = x0 + face / 2, cy = h / 2 + f;
    c.Fill(x0, 0, x0 + face, h, f == 0 ? kBronze : Rgb32(110, 80, 45));
    for (int r = 0; r < 4; ++r) {
      const int y = up ? cy - 2 + r : cy + 1 - r;
      c.Fill(cx - r, y, cx + r + 1, y + 1, Rgb32(255, 240, 200));
    }
  }
  return c.Pic565();
}

// The ring's mark around the chosen button: a gold ring, the rest sees through.
Bytes RingMark() {
  DemoCanvas c(50, 50, kKey);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 50; ++x) {
      const int d = (2 * x - 49) * (2 * x - 49) + (2 * y - 49) * (2 * y - 49);
      if (d >= 40 * 40 && d < 48 * 48) c.Set(x, y, kGold);
    }
  return c.Pic565();
}

// The bag window's background: the window with the grid's cells and the scroll rail.
Bytes BagBackground() {
  DemoCanvas c = Panel(238, 363);
  for (int x = 0; x < 3; ++x) c.Set(x, 0, kKey), c.Set(237 - x, 0, kKey);
  // The grid's wells stand a pixel out round each 32 x 32 cell: the cells write an item's count from
  // their own top-left corner, so the digits stand inside the well's rim, not on it.
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 5; ++col) {
      const int x = 24 + 36 * col;
      const int y = 47 + 36 * r;
      c.Fill(x - 1, y - 1, x + 33, y + 33, kSlot);
      c.Frame(x - 1, y - 1, x + 33, y + 33, Rgb32(110, 90, 60));
    }
  c.Fill(206, 56, 219, 141, kSlot);
  return c.Pic565();
}

// The equipment frame drawn at (14, 168) of the bag window: a cell under each of the nine worn
// pieces and the three weapon sets, with the sets' numbers.
Bytes EquipmentFrame() {
  DemoCanvas c(210, 180, kKey);
  constexpr std::array<std::array<int, 2>, 9> kWorn{
      {{104, 177}, {104, 257}, {104, 297}, {166, 186}, {42, 186}, {21, 236}, {42, 286}, {166, 286}, {187, 236}}};
  for (const auto& p : kWorn) Cell(c, p[0] - 14, p[1] - 168);
  constexpr std::array<std::array<int, 2>, 3> kSets{{{63, 236}, {104, 217}, {145, 236}}};
  for (std::size_t i = 0; i < kSets.size(); ++i) {
    Cell(c, kSets[i][0] - 14, kSets[i][1] - 168);
    c.Label(std::to_string(i + 1), kSets[i][0] - 14 + 16, kSets[i][1] - 168 + 16, 1, Rgb32(90, 80, 60));
  }
  return c.Pic565();
}

// A title plate.
Bytes Title(int w, int h, std::string_view text) {
  DemoCanvas c(w, h, kKey);
  c.Fill(0, 0, w, h, Rgb32(90, 60, 30));
  c.Frame(0, 0, w, h, kGold);
  c.Label(text, w / 2, h / 2, DemoCanvas::LabelWidth(text, 2) <= w - 4 ? 2 : 1, kGold);
  return c.Pic565();
}

// A column of tabs, one cell of the given height for each label: the militia and castle pages draw
// each tab's own cell from the column (a cell's rows of the picture), so every cell carries its
// own word. The pages take a click 5 pixels below a cell's top as its tab's ("(y - window top - 5 -
// strip y) div" the cell height), so each tab is drawn from 5 pixels below its cell's top, with
// see-through above it: the tabs stand where they are taken, and the first one clear of the close
// box that the facility tab puts above the column's top corner ((20, 10), 16 x 16).
Bytes TabColumn(int w, int cellHeight, std::initializer_list<std::string_view> labels) {
  constexpr int kTabTop = 5;
  DemoCanvas c(w, cellHeight * static_cast<int>(labels.size()), kKey);
  int y = 0;
  for (std::string_view label : labels) {
    c.Fill(0, y + kTabTop, w, y + cellHeight, Rgb32(90, 60, 30));
    c.Frame(0, y + kTabTop, w, y + cellHeight, kGold);
    c.Label(label, w / 2, y + (kTabTop + cellHeight) / 2, DemoCanvas::LabelWidth(label, 2) <= w - 4 ? 2 : 1, kGold);
    y += cellHeight;
  }
  return c.Pic565();
}

// A tab of the militia's or the castle's page (576 x 154): its title on a band right of the tab
// column, left of the close box (215, 10), and each value's caption on its row, in the columns the
// page writes its values in (the caption kCaptionWidth before the value).
template <std::size_t N>
Bytes PropertyTab(std::string_view title, const int (&columns)[N], std::initializer_list<std::initializer_list<const char*>> captions) {
  using namespace prop_layout;
  // The title plate ends just right of the close box these tabs put at (215, 10), 16 x 16: the
  // box closes the plate instead of standing in the middle of a band across the page.
  DemoCanvas c = Panel(576, 154);
  c.Fill(72, 5, 238, 28, Rgb32(70, 50, 30));
  c.Fill(72, 28, 238, 29, kBronze);
  c.Fill(237, 5, 238, 28, kBronze);
  const std::string t = Utf8ToBig5(title);
  c.Label(t, 80 + DemoCanvas::LabelWidth(t, 1) / 2, 16, 1, kGold);
  std::size_t col = 0;
  for (const auto& column : captions) {
    int row = 0;
    for (const char* caption : column) {
      const std::string word = Utf8ToBig5(caption);
      c.Label(word, columns[col] + DemoCanvas::LabelWidth(word, 1) / 2, kRowTop + kRowStep * row + 7, 1, kGold);
      ++row;
    }
    ++col;
  }
  return c.Pic565();
}

// The militia page's facilities tab: each facility's name right of its label, in the order the
// tab lists them (columns 260 apart, rows 20 apart from y 19).
Bytes FacilityTab() {
  using namespace prop_layout;
  static constexpr const char* kNames[2][5] = {{"營地", "金庫", "糧倉", "宿舍", "寶庫"}, {"兵營", "物品庫", "資源庫", "材料庫", "軍備庫"}};
  DemoCanvas c = Panel(576, 154);
  for (int col = 0; col < 2; ++col)
    for (int row = 0; row < 5; ++row) {
      const std::string word = Utf8ToBig5(kNames[col][row]);
      c.Label(word, kFacilityColumnStep * col + kFacilityNameX + DemoCanvas::LabelWidth(word, 1) / 2, kFacilityRowTop + 20 * row + 7,
              1, kGold);
    }
  return c.Pic565();
}

// A plain dark panel of a size.
Bytes PlainPanel(int w, int h) { return Panel(w, h).Pic565(); }

// A strip of one colour.
Bytes Strip(int w, int h, std::uint32_t colour) { return DemoCanvas(w, h, colour).Pic565(); }

// Two 16 x 16 check box frames: empty, then ticked.
Bytes CheckBox() {
  DemoCanvas c(32, 16, kKey);
  for (int f = 0; f < 2; ++f) {
    c.Fill(16 * f + 2, 2, 16 * f + 14, 14, kSlot);
    c.Frame(16 * f + 2, 2, 16 * f + 14, 14, kGold);
    if (f == 1) c.Fill(21, 6, 27, 10, kGold);
  }
  return c.Pic565();
}

// The waiting figure of the prompt line's questions: six 32 x 32 frames of a little runner.
Bytes Runner() {
  DemoCanvas c(6 * 32, 32, kKey);
  for (int f = 0; f < 6; ++f) {
    const int x = 32 * f + 16, swing = (f % 3 - 1) * 4;
    c.Fill(x - 3, 4, x + 3, 10, kGold);             // the head
    c.Fill(x - 1, 10, x + 1, 21, kGold);            // the body
    c.Fill(x - 1 - swing, 21, x + 1 - swing, 30, kGold);  // the legs
    c.Fill(x - 1 + swing, 21, x + 1 + swing, 30, kGold);
  }
  return c.Pic565();
}

// A corner ornament of the notice box.
Bytes Ornament() {
  DemoCanvas c(17, 19, kKey);
  for (int y = 0; y < 19; ++y)
    for (int x = 0; x < 17; ++x)
      if (std::abs(2 * x - 16) + std::abs(2 * y - 18) <= 12) c.Set(x, y, kGold);
  return c.Pic565();
}

}  // namespace

void DemoTradeCaption(DemoCanvas& c, int x, int y, std::string_view caption) {
  c.Fill(x, y, x + 72, y + 18, kSlot);
  c.Frame(x, y, x + 72, y + 18, kBronze);
  c.Label(caption, x + 36, y + 9, 1, kGold);
}

Bytes GameWindowPictureArchive() {
  MrgWriter w;
  // The Tab ring: skills (技能), emotions (情感), system (系統), the command panel (國家組織), bag
  // (包袱) and property pages (屬性), each by one character, the most that stays inside a 32-pixel
  // button's rim; the names with "C" in front are the simplified-Chinese system's, in its
  // characters (the other four are written alike in both).
  constexpr std::array<const char*, 6> kRing{"技", "情", "系", "國", "包", "屬"};
  const std::uint32_t ringFace = Rgb32(70, 60, 110);
  for (std::size_t i = 0; i < kRing.size(); ++i)
    w.Add("KSbtn90" + std::to_string(i), Button(32, 32, Utf8ToBig5(kRing[i]), ringFace));
  {
    const SimplifiedLettering simplified;
    w.Add("CKSbtn903", Button(32, 32, Utf8ToBig5(kRing[3]), ringFace));
    w.Add("CKSbtn905", Button(32, 32, Utf8ToBig5(kRing[5]), ringFace));
  }
  w.Add("btn9sl", RingMark());
  // The bag window.
  w.Add("multiFunc2Form", BagBackground());
  w.Add("EguipGrids", EquipmentFrame());
  // The bag's title plate: its word on the left, and on the right the paper where the bag writes
  // how full it is in dark ink (x 137 to 201 of the window, the plate standing at x 60). The
  // background stays plain there: the system and command panels share it. The count's line is
  // written from y 10 of the window, so the plate runs down to y 27 and its paper to y 25.
  for (const std::string set : {"", "_GB"}) {
    const SimplifiedLettering simplified(!set.empty());
    DemoCanvas tag(149, 23, kKey);
    tag.Fill(0, 0, 149, 23, Rgb32(90, 60, 30));
    tag.Frame(0, 0, 149, 23, kGold);
    tag.Fill(74, 2, 147, 21, Rgb32(232, 220, 190));
    tag.Label(Utf8ToBig5("裝備"), 37, 11, 1, kGold);
    w.Add("TagEquip" + set, tag.Pic565());
  }
  DemoCanvas cell(32, 32, kKey);
  cell.Frame(0, 0, 32, 32, Rgb32(110, 90, 60));
  w.Add("wslb1", cell.Pic565());
  w.Add("BtnArrowUp", ArrowButton(13, 13, true, kScrollMargin));
  w.Add("BtnArrowDn", ArrowButton(13, 13, false, kScrollMargin));
  {
    // The thumb, as wide as the arrows' faces.
    DemoCanvas thumb(26, 22, kKey);
    for (int f = 0; f < 2; ++f) {
      thumb.Fill(13 * f, 1, 13 * f + 13 - kScrollMargin, 21, f == 0 ? kBronze : kGold);
      thumb.Frame(13 * f, 1, 13 * f + 13 - kScrollMargin, 21, Rgb32(110, 80, 45));
    }
    w.Add("scrollBtn", thumb.Pic565());
  }
  w.Add("b_16x16CloseBtn", Button(16, 16, "X", Rgb32(160, 60, 50)));
  // The help button of the militia command shortcuts' list and of the windows with a help line: a
  // dark face in its bronze rim, which stands out on the bronze heads as on the dark panels.
  w.Add("Caption", Button(16, 16, "?", Rgb32(64, 44, 26)));
  // The property pages: the personal page's three tabs with their strips, the militia page's three
  // and the castle page's two with their tab columns, the value caption and the progress bar.
  DemoPropertyPictures_Add(w);
  w.Add("MilLegion10", PropertyTab("義軍概況", prop_layout::kOverviewColumns,
                                    {{"義軍", "頭目", "營地"}, {"人數", "幹部", "功績", "旗號"}, {"駐城"}}));
  w.Add("MilLegion11", FacilityTab());
  w.Add("MilLegion12", PropertyTab("義軍財務", prop_layout::kFinanceColumns,
                                    {{"頭目", "營地"}, {"軍資", "士兵", "支出", "規模"}, {"經費", "訓練", "裝備", "民心"},
                                     {"軍馬", "收入", "軍糧", "存量"}}));
  for (int tab = 10; tab <= 12; ++tab) w.Add("MilLegionb" + std::to_string(tab), TabColumn(40, 24, {"1", "2", "3"}));
  w.Add("MilLegion113", Strip(8, 8, kKey));
  w.Add("ok_stuff_w", Strip(8, 8, kKey));  // the facilities tab's overlay, nothing to add here
  w.Add("MilCastle10", PropertyTab("城池資料", prop_layout::kCastleColumns,
                                   {{"人口", "資金", "糧食", "礦石", "木材", "藥材"}, {"商業", "農耕", "畜牧", "礦業", "防禦", "工藝"},
                                    {"救災", "治安", "繁榮"}}));
  w.Add("MilCastle11", PropertyTab("城池現況", prop_layout::kCastleColumns,
                                   {{"地點", "特色", "規模", "災害"}, {"城防", "兵力", "人心", "商旅", "糧產", "守備"},
                                    {"義軍", "勢力", "軍團", "太守"}}));
  // Its first tab on a simplified-Chinese system.
  for (const std::string name : {"MilCastleb", "G_MilCastleb"}) {
    const SimplifiedLettering simplified(name.starts_with("G_"));
    w.Add(name, TabColumn(40, 24, {Utf8ToBig5("城池"), Utf8ToBig5("現況")}));
  }
  // The captions a simplified-Chinese system lays over the militia's and castle's pages: their
  // pages here carry none, so nothing is laid over them either.
  for (const char* page : {"G_MilLegion10", "G_MilLegion11", "G_MilLegion12", "G_MilCastle10", "G_MilCastle11"})
    for (int k = 1; k <= 3; ++k) w.Add(page + std::to_string(k), Strip(8, 8, kKey));
  w.Add("CAption", Title(60, 16, ""));
  w.Add("Bar1", Strip(42, 8, Rgb32(60, 170, 70)));
  // The militia camp window: its panel, the action-point bar's frame and the nine command buttons
  // (the first one twice: the camp's rating meeting and the barracks' own).
  w.Add("MilCamp2", PlainPanel(224, 154));
  {
    DemoCanvas frame(54, 18, kKey);
    frame.Fill(0, 0, 54, 18, kSlot);
    frame.Frame(0, 0, 54, 18, kBronze);
    w.Add("BarCan", frame.Pic565());
  }
  DemoCampPictures_Add(w);
  // The bag's tabs: item numbers, weapon proficiencies, sort by kind, sort by quantity, delete;
  // and the auto-supply button.
  const std::uint32_t tab = Rgb32(80, 70, 50);
  {
    // The item-numbers tab, which the chat bar also shows as its next-channel button beside the
    // channel's name: a number sign on the tab's face, at rest and lit, which reads as "numbers" on
    // the bag and as "channel" on the chat bar.
    DemoCanvas c(32, 16, kKey);
    for (int f = 0; f < 2; ++f) {
      const int x0 = f * 16;
      c.Fill(x0 + 1, 0, x0 + 15, 16, f == 0 ? tab : kGold);
      c.Fill(x0, 1, x0 + 16, 15, f == 0 ? tab : kGold);
      c.Frame(x0 + 1, 1, x0 + 15, 15, kBronze);
      const std::uint32_t ink = f == 0 ? Rgb32(255, 250, 230) : Rgb32(60, 30, 10);
      c.Fill(x0 + 6 + f, 4 + f, x0 + 7 + f, 12 + f, ink);
      c.Fill(x0 + 9 + f, 4 + f, x0 + 10 + f, 12 + f, ink);
      c.Fill(x0 + 4 + f, 6 + f, x0 + 12 + f, 7 + f, ink);
      c.Fill(x0 + 4 + f, 9 + f, x0 + 12 + f, 10 + f, ink);
    }
    w.Add("chinals", c.Pic565());
  }
  w.Add("cb96", Button(16, 16, "W", tab));
  w.Add("cb92", SortButton(false, tab));
  w.Add("cb93", SortButton(true, tab));
  w.Add("cb91", Button(16, 16, "D", tab));
  w.Add("cb11", Button(20, 20, "A", tab));
  // The chat window: its framed panel (the see-through size draws only its bottom edge, the rumour
  // log the whole of it), the scroll rail and the three buttons (clear, size, channel window); the
  // chat bar; the channel window, the channel colour window and the bar's channel picker.
  w.Add("chatContent", PlainPanel(250, 325));
  {
    // The rail: a dark groove in a bronze edge, under the arrows' faces. The chat window draws the
    // rail's middle without the colour key, so its clear columns carry the panel's own colour.
    DemoCanvas rail(13, 231, kInside);
    rail.Fill(0, 0, 13 - kScrollMargin, 231, kSlot);
    rail.Frame(0, 0, 13 - kScrollMargin, 231, Rgb32(110, 80, 45));
    w.Add("ScrollRail", rail.Pic565());
  }
  w.Add("cb10", Button(20, 20, "C", tab));
  w.Add("cb12", Button(20, 20, "H", tab));
  DemoCanvas bar = Panel(560, 27);
  bar.Fill(86, 4, 473, 24, kSlot);
  // The talk or hot-key mode beside the field is written in grey from x 477: a white plate under
  // it, framed only above and below so that its ends keep clear of the two glyphs.
  bar.Fill(474, 4, 516, 24, Rgb32(252, 250, 244));
  bar.Fill(474, 4, 516, 5, kBronze);
  bar.Fill(474, 23, 516, 24, kBronze);
  w.Add("ChatInputField", bar.Pic565());
  // The dialogs' and small lists' panel: a paper sheet on a brown board. The map inquiry's two
  // rows come in blue and dark red (outlined darker still), which need a pale back: the sheet lies
  // under the inquiry's question and rows, the militia market's title and three plans (dark blue),
  // the channel rows, the rule editor's fields and text box (its name field box from x 84 to
  // 244) and the naming prompt's row labels (from x 15), each of which stands wholly on it; it
  // starts high enough that the titles the rule editor
  // and the memo menu write at y 15 (their text from y 17) stand on it too. The chat channels
  // window shows each channel's sample (x 248 to 268, every row from y 21 to 191) as the chat shows
  // it: the samples without a back of their own come in light colours (the darkest default, the
  // orange 65028, has a luminance of 0.60), so the board is left bare there (0.14), a strip from
  // x 246 to 270 down the whole sheet. The sheet goes on right of the strip to x 284, so that the
  // militia founding prompt's field boxes (x 120 to 280, rows from y 40 to 121) end on paper:
  // they are drawn whole over the strip.
  {
    DemoCanvas dialog = Panel(300, 210);
    const std::uint32_t board = Rgb32(124, 100, 68);
    dialog.Fill(3, 3, 297, 207, board);
    dialog.Frame(3, 3, 297, 207, kGold);
    dialog.Fill(12, 11, 284, 197, Rgb32(248, 240, 220));
    dialog.Frame(12, 11, 284, 197, kBronze);
    dialog.Fill(246, 11, 270, 197, board);
    dialog.Frame(246, 11, 270, 197, kBronze);
    w.Add("chnl047", dialog.Pic565());
  }
  // The phone-message window's list of recent numbers; the cave chooser's drop buttons.
  w.Add("chnl001", PlainPanel(116, 220));
  w.Add("btnpopdn", ArrowButton(13, 16, false));
  for (const char* name : {"bt_chanels", "bs_chanels"}) {
    DemoCanvas names(82, 177, kKey);
    // Each name on a dark tag of its own, so it reads on the bar and on the channels window alike.
    // The channels window lays the label at x 30 on its back, whose paper sheet starts at x 40:
    // the tags start 13 pixels in, so they stand on the paper with a margin.
    for (int i = 0; i < 8; ++i) {
      names.Fill(13, 4 + 22 * i, 80, 21 + 22 * i, kInside);
      names.Label(Utf8ToBig5("頻道") + std::to_string(i + 1), 46, 12 + 22 * i, 1, kGold);
    }
    w.Add(name, names.Pic565());
  }
  w.Add("tsb3", Button(16, 16, "X", Rgb32(160, 60, 50)));
  w.Add("Check1", CheckBox());
  // The porter's work log and the GM parameter box's field.
  w.Add("Tbk", PlainPanel(256, 294));
  w.Add("409-06", Strip(130, 22, kSlot));
  // The notepad and its scroll track. Its back carries its caption (123, 12) and the heads of its
  // columns (19, 34): the titles from x 40 and the dates from x 180 of the window; a simplified-
  // Chinese system draws the two caption pictures over them.
  {
    const auto caption = [](DemoCanvas& c, int x, int y) {
      c.Fill(x, y, x + 66, y + 20, Rgb32(90, 60, 30));
      c.Frame(x, y, x + 66, y + 20, kGold);
      c.Label(Utf8ToBig5("記事本"), x + 33, y + 10, 1, kGold);
    };
    const auto heads = [](DemoCanvas& c, int x, int y) {
      // Ends clear of the first row (y 58).
      c.Fill(x, y, x + 260, y + 18, Rgb32(90, 60, 30));
      c.Frame(x, y, x + 260, y + 18, kGold);
      // The delete marks' column (x 17 to 33 of the window) has its own head, fenced off: a small
      // cross, the mark of deleting.
      for (int d = -3; d <= 3; ++d) {
        c.Set(27 - 19 + x + d, y + 9 + d, kGold);
        c.Set(27 - 19 + x + d, y + 9 - d, kGold);
      }
      c.Fill(36 - 19 + x, y + 3, 37 - 19 + x, y + 15, kGold);
      c.Label(Utf8ToBig5("標題"), 40 + 30 - 19 + x, y + 9, 1, kGold);
      c.Label(Utf8ToBig5("日期"), 180 + 48 - 19 + x, y + 9, 1, kGold);
    };
    DemoCanvas back = Panel(312, 270);
    caption(back, 123, 12);
    heads(back, 19, 34);
    // The ten rows (from y 58, 20 apart, 16 high) ruled under their texts, and the mark column's
    // fence carried down, so that each row's mark stands in its own cell before the title.
    const std::uint32_t rule = Rgb32(86, 70, 50);
    for (int row = 0; row < 10; ++row) back.Fill(17, 58 + 20 * row + 17, 280, 58 + 20 * row + 18, rule);
    back.Fill(36, 54, 37, 256, rule);
    w.Add("notepad", back.Pic565());
    DemoCanvas str1(66, 20, kKey), str2(260, 18, kKey);
    caption(str1, 0, 0);
    heads(str2, 0, 0);
    w.Add("notepad_str1-c", str1.Pic565());
    w.Add("notepad_str2-c", str2.Pic565());
  }
  w.Add("cb6", Strip(10, 280, kSlot));
  w.Add("b_Chanelcolorform", PlainPanel(468, 126));
  {
    // The channel picker: its nine channels' names in their rows, the staff channel last.
    static constexpr int kRowBottoms[] = {22, 44, 66, 89, 111, 133, 155, 177, 199};
    static constexpr const char* kChannels[] = {"公用頻道", "隊伍頻道", "城池頻道", "私人頻道", "勢力頻道",
                                                "好友頻道", "結拜頻道", "輕聲頻道", "ＧＭ頻道"};
    const auto picker = [] {
      DemoCanvas c = Panel(82, 199);
      for (int row = 0; row < 9; ++row) {
        const int top = row == 0 ? 0 : kRowBottoms[row - 1];
        if (row > 0) c.Fill(4, top, 78, top + 1, kBronze);
        c.Label(Utf8ToBig5(kChannels[row]), 41, (top + kRowBottoms[row]) / 2, 1, kGold);
      }
      return c.Pic565();
    };
    w.Add("pig_talkbar", picker());
    SimplifiedLettering simplified;  // the simplified-Chinese system's, in its own characters
    w.Add("pig_talkbars", picker());
  }
  // The prompt line's questions: the band, the waiting runner and the yes and no buttons.
  // The question strip: its red and blue words (and the lottery's rows) read on light paper.
  {
    DemoCanvas strip(302, 26, Rgb32(240, 232, 210));
    strip.Frame(0, 0, 302, 26, kBronze);
    w.Add("ynsform", strip.Pic565());
  }
  w.Add("RunMan", Runner());
  w.Add("Btn_yes5", Button(25, 20, "Y", Rgb32(60, 140, 70)));
  w.Add("Btn_no5", Button(25, 20, "N", Rgb32(160, 60, 50)));
  for (const char* set : {"", "s"}) {
    w.Add(std::string("lisbt4") + set, Button(59, 21, "YES", Rgb32(60, 140, 70)));
    w.Add(std::string("lisbt3") + set, Button(59, 21, "NO", Rgb32(160, 60, 50)));
  }
  // The timed notice box: its inside, edges, corners and corner ornaments.
  w.Add("shortMsgForm", Strip(640, 400, Rgb32(28, 26, 40)));
  w.Add("edge_H_500_4", Strip(500, 4, kGold));
  // The vertical edge: the notice box and the team battle cut short pieces of it, the city
  // information draws it whole down its table, whose bottom it does not pass (see-through below).
  {
    DemoCanvas edge(4, 500, kKey);
    edge.Fill(0, 0, 4, 314, kGold);
    w.Add("edge_V_4_500", edge.Pic565());
  }
  for (int i = 1; i <= 4; ++i) {
    w.Add("s_corner" + std::to_string(i), Strip(4, 4, kGold));
    w.Add("conerDeco" + std::to_string(i), Ornament());
  }
  // The NPC shop: its frame with the two panes, the money field, the arrows, thumbs and badges,
  // and the buy and sell buttons (tsb3 above closes it). Across its head the shops, the donation
  // window and the facility upgrade write light words and an embossed title with a dark copy: a
  // mid bronze band, where both read. It reaches up to the frame, so that the close and help buttons
  // at the head's right (y 11 and 12) stand wholly on it.
  DemoCanvas shop = Panel(445, 270);
  shop.Fill(4, 6, 441, 46, Rgb32(128, 104, 70));
  shop.Fill(4, 46, 441, 47, kBronze);
  // The panes begin three pixels left of the first cells (x 38 and 232), where the donation window's
  // item counts are written at the cells' corners.
  shop.Fill(34, 50, 203, 221, kSlot);
  shop.Fill(228, 50, 397, 221, kSlot);
  w.Add("formNPCTrade", shop.Pic565());
  w.Add("Editorh", Strip(72, 22, kSlot));
  w.Add("cb54", ArrowButton(10, 10, true));
  w.Add("cb44", ArrowButton(10, 10, false));
  {
    // The lists' thumb: bronze in a gold rim, which shows on the dark lists and on the mid brown
    // ones (the stores' and the militia's lists) alike.
    DemoCanvas thumb(18, 10, kKey);
    for (int f = 0; f < 2; ++f) {
      thumb.Fill(9 * f, 0, 9 * f + 9, 10, f == 0 ? kBronze : kGold);
      thumb.Frame(9 * f, 0, 9 * f + 9, 10, f == 0 ? kGold : kBronze);
    }
    w.Add("312ball01", thumb.Pic565());
  }
  // The shops' quantity badges: the chosen quantity is written on them in white, and a quantity of 0
  // in mid grey (0x8410), so the badge is a near-black well, darker than the list around it, on
  // which the grey reads at 5 : 1.
  w.Add("inword1", Strip(28, 13, Rgb32(10, 8, 14)));
  w.Add("btnBuy", Button(56, 28, Utf8ToBig5("買入"), Rgb32(60, 140, 70)));
  w.Add("btnSale", Button(56, 28, Utf8ToBig5("賣出"), Rgb32(150, 110, 40)));
  // The player trade: its frame with both offers' boxes, the lock frame, and the lock, confirm,
  // cancel and money buttons. Its values are white and the partner's time online is written in
  // dark ink at (28, 102), between the weight plate and the partner's boxes: a mid bronze body,
  // where both read, with the captions on dark plates.
  DemoCanvas trade = Panel(373, 284);
  trade.Fill(3, 3, 370, 281, Rgb32(128, 104, 70));
  for (int i = 0; i < 8; ++i) {
    Cell(trade, 35 + 34 * (i % 4), 122 + 34 * (i / 4));
    Cell(trade, 207 + 34 * (i % 4), 123 + 34 * (i / 4));
  }
  // Each side's room left and offered weight on plates left of their figures (74 pixels in), and
  // its money left and right of the money button.
  constexpr std::pair<const char*, int> kTradeCaptions[] = {{"空位", 56}, {"重量", 79}};
  for (const auto& [caption, y] : kTradeCaptions)
    for (int x : {37, 209}) DemoTradeCaption(trade, x, y, Utf8ToBig5(caption));
  DemoTradeCaption(trade, 16, 201, Utf8ToBig5("銀兩"));
  DemoTradeCaption(trade, 286, 201, Utf8ToBig5("銀兩"));
  w.Add("Tradeform2", trade.Pic565());
  for (const auto& [name, caption] : {std::pair<const char*, const char*>{"TradePatch1", "重量"}, {"TradePatch2", "空位"}}) {
    DemoCanvas patch(72, 18, kKey);
    DemoTradeCaption(patch, 0, 0, Utf8ToBig5(caption));
    w.Add(name, patch.Pic565());
  }
  // The lock frame is drawn at y 110 over each side's cells (from y 122): its top rows are the
  // colour key, so its rim passes under the online hours written just above them (y 102 to 118).
  DemoCanvas lock(150, 82, kKey);
  lock.Frame(0, 10, 150, 82, kGold);
  w.Add("lockFrame", lock.Pic565());
  w.Add("btn_Lock", Button(56, 28, Utf8ToBig5("鎖定"), Rgb32(60, 100, 150)));
  w.Add("btn_Yes2", Button(56, 28, "OK", Rgb32(60, 140, 70)));
  w.Add("btn_NO2", Button(56, 28, "NO", Rgb32(160, 60, 50)));
  {
    // The money button of the trade windows: a button face with a coin on it, raised then lit.
    DemoCanvas cash(40, 20, kKey);
    for (int f = 0; f < 2; ++f) {
      const int x0 = 20 * f;
      const std::uint32_t face = f == 0 ? Rgb32(150, 110, 40) : kGold;
      cash.Fill(x0 + 1, 0, x0 + 19, 20, face);
      cash.Fill(x0, 1, x0 + 20, 19, face);
      cash.Frame(x0 + 1, 1, x0 + 19, 19, kBronze);
      shapes::Disc(cash, x0 + 10 + f, 10 + f, 6.5, Rgb32(60, 30, 10));
      shapes::Disc(cash, x0 + 10 + f, 10 + f, 5.5, Rgb32(240, 200, 70));
      cash.Fill(x0 + 9 + f, 9 + f, x0 + 11 + f, 11 + f, Rgb32(60, 30, 10));
    }
    w.Add("btn_Cash", cash.Pic565());
  }
  // The HUD's button panel with its five buttons, and the skills, system and emotion panels: their
  // frames, tabs and title, and a button picture for each command and emote they show.
  w.Add("shortCutsFrame", Strip(240, 27, Rgb32(28, 26, 34)));
  const std::uint32_t hudFace = Rgb32(60, 80, 110);
  // The strip's five buttons, each by the first word of its hint.
  const std::pair<const char*, const char*> kHudButtons[] = {
      {"BtnChat", "聊天"}, {"BtnCheckMail", "信件"}, {"BtnRelation", "名單"}, {"BtnRumor", "訊息"}, {"BtnStockForm", "介面"}};
  for (const auto& [name, label] : kHudButtons) w.Add(name, Button(44, 20, Utf8ToBig5(label), hudFace));
  {
    // The skills and emotion panels' grid: a slot under each of the 25 command places (36 c + 25,
    // 36 r + 46, 32 x 32), so that a panel with few commands still reads as a grid of places.
    DemoCanvas panel = Panel(238, 363);
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 5; ++c) {
        const int x = 36 * c + 25, y = 36 * r + 46;
        panel.Fill(x - 1, y - 1, x + 33, y + 33, kSlot);
        panel.Frame(x - 1, y - 1, x + 33, y + 33, kBronze);
      }
    w.Add("multiFunc1Form", panel.Pic565());
  }
  // The panels' page selectors ("_GB": a simplified-Chinese system's, in its characters).
  for (const std::string set : {"", "_GB"}) {
    const SimplifiedLettering simplified(!set.empty());
    w.Add("btnSkillSelect1" + set, Button(45, 25, Utf8ToBig5("絕招"), tab));
    w.Add("btnSysSelect1" + set, Button(45, 25, Utf8ToBig5("系統"), tab));
    w.Add("btnSysSelect2" + set, Button(45, 25, Utf8ToBig5("設定"), tab));
  }
  w.Add("btnSkillSelect2", Button(45, 25, Utf8ToBig5("特技"), tab));
  w.Add("TagEmotion", Title(85, 25, Utf8ToBig5("情感")));
  const std::uint32_t commandFace = Rgb32(90, 70, 110);
  DemoCommandPictures_AddEmotes(w);
  DemoCommandPictures_AddEmoteBubbles(w);
  DemoQuizPictures_Add(w);
  DemoCommandPictures_AddSystem(w);
  DemoCommandPictures_AddCountry(w);
  DemoCommandPictures_AddClassSkills(w);
  for (const char* name : {"okkill_a1", "okkill_a2", "okkill_a3", "okkill_a14", "okkill_c4", "okkill_c5", "synJewel",
                           "synTreasure"})
    w.Add(name, Button(32, 32, "*", commandFace));
  // The techniques the practice world's warrior drill teaches, each named by a character of its
  // name: 疾奔, 護盾, 爆擊, 擊暈.
  for (const auto& [name, word] : {std::pair{"okkill_c12", "奔"}, std::pair{"okkill_c13", "盾"},
                                   std::pair{"okkill_c14", "爆"}, std::pair{"okkill_c15", "暈"}})
    w.Add(name, Button(32, 32, Utf8ToBig5(word), commandFace));
  DemoOverhead_AddPictures(w);
  return w.SortByName().Build();
}

}  // namespace qel::test
