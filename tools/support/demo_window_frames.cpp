#include "support/demo_window_frames.h"

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "platform/text_codec.h"
#include "support/demo_canvas.h"
#include "support/demo_repair_pictures.h"
#include "support/demo_shapes.h"
#include "support/game_windows_demo.h"
#include "support/mrg_writer.h"

namespace qel::test {

namespace {

constexpr std::uint32_t FrameRgb(int r, int g, int b) { return static_cast<std::uint32_t>(r << 16 | g << 8 | b); }

// Never 0 nor 31 in 5-6-5: windows draw these pictures with either colour key.
constexpr std::uint32_t kBody = FrameRgb(38, 34, 46);
constexpr std::uint32_t kBand = FrameRgb(92, 62, 34);
constexpr std::uint32_t kRim = FrameRgb(160, 118, 64);
constexpr std::uint32_t kRimLight = FrameRgb(232, 204, 128);
constexpr std::uint32_t kWell = FrameRgb(18, 16, 24);
constexpr std::uint32_t kCaption = FrameRgb(236, 214, 150);
constexpr std::uint32_t kGreen = FrameRgb(56, 130, 66);
constexpr std::uint32_t kRed = FrameRgb(150, 58, 48);
constexpr std::uint32_t kBlue = FrameRgb(56, 90, 150);
constexpr std::uint32_t kBrown = FrameRgb(120, 88, 44);
constexpr std::uint32_t kPlum = FrameRgb(96, 66, 112);

// A window background: a body (dark unless given) inside a bronze double border, with a title band
// carrying the caption (none for windows that write their own title; no band at all without `band`).
DemoCanvas WindowPanel(int w, int h, std::string_view caption, std::uint32_t body = kBody, bool band = true) {
  DemoCanvas c(w, h, body);
  c.Frame(0, 0, w, h, kRim);
  c.Frame(1, 1, w - 1, h - 1, kRimLight);
  c.Frame(3, 3, w - 3, h - 3, kRim);
  if (band && h > 60) {
    c.Fill(4, 4, w - 4, 26, kBand);
    c.Fill(4, 26, w - 4, 27, kRim);
    if (!caption.empty()) c.Label(caption, w / 2, 15, 1, kCaption);
  }
  return c;
}

// A sunken well (a field, a label plate, a list) at (x0, y0)-(x1, y1).
void Well(DemoCanvas& c, int x0, int y0, int x1, int y1) {
  c.Fill(x0, y0, x1, y1, kWell);
  c.Frame(x0, y0, x1, y1, kRim);
}

// A 32 x 32 item cell at (x, y).
void ItemCell(DemoCanvas& c, int x, int y) {
  c.Fill(x, y, x + 32, y + 32, kWell);
  c.Frame(x, y, x + 32, y + 32, FrameRgb(112, 92, 62));
}

// A button: raised, pressed (lighter, the label one pixel down and right) and greyed, side by side.
DemoCanvas PushButtonFaces(int w, int h, std::string_view label, std::uint32_t face) {
  DemoCanvas c(3 * w, h, kWell);
  const std::uint32_t faces[3] = {face, kRimLight, FrameRgb(90, 88, 92)};
  const std::uint32_t inks[3] = {FrameRgb(255, 248, 226), FrameRgb(64, 34, 12), FrameRgb(150, 148, 152)};
  for (int f = 0; f < 3; ++f) {
    const int x0 = f * w;
    c.Fill(x0, 0, x0 + w, h, faces[f]);
    c.Frame(x0, 0, x0 + w, h, f == 1 ? kBand : kRimLight);
    if (w > 4 && h > 4) c.Frame(x0 + 1, 1, x0 + w - 1, h - 1, f == 1 ? kRimLight : kRim);
    const int scale = h >= 26 && DemoCanvas::LabelWidth(label, 2) <= w - 6 ? 2 : 1;
    c.Label(label, x0 + w / 2 + (f == 1), h / 2 + (f == 1), scale, inks[f]);
  }
  return c;
}

Bytes PushButton(int w, int h, std::string_view label, std::uint32_t face) {
  return PushButtonFaces(w, h, label, face).Pic565();
}

// A push button of three states carrying a bold arrow (head and shaft) to the left or right, in
// the push button's inks: it reads as back or forward at a glance, where a lone angle bracket of
// the small font is lost on the face.
Bytes PushArrowButton(int w, int h, bool left, std::uint32_t face) {
  DemoCanvas c(3 * w, h, kWell);
  const std::uint32_t faces[3] = {face, kRimLight, FrameRgb(90, 88, 92)};
  const std::uint32_t inks[3] = {FrameRgb(255, 248, 226), FrameRgb(64, 34, 12), FrameRgb(150, 148, 152)};
  const int head = std::max(2, (h - 6) / 2);
  for (int f = 0; f < 3; ++f) {
    const int x0 = f * w;
    c.Fill(x0, 0, x0 + w, h, faces[f]);
    c.Frame(x0, 0, x0 + w, h, f == 1 ? kBand : kRimLight);
    if (w > 4 && h > 4) c.Frame(x0 + 1, 1, x0 + w - 1, h - 1, f == 1 ? kRimLight : kRim);
    const int cx = x0 + w / 2 + (f == 1), cy = h / 2 + (f == 1);
    // The head: a triangle of `head` columns, its point `head` left or right of the middle.
    for (int i = 0; i < head; ++i) {
      const int x = left ? cx - head + i : cx + head - 1 - i;
      c.Fill(x, cy - i, x + 1, cy + i + 1, inks[f]);
    }
    // The shaft: two rows from the head's back to as far again the other way.
    const int s0 = left ? cx : cx - head, s1 = left ? cx + head : cx;
    c.Fill(s0, cy - 1, s1, cy + 1, inks[f]);
  }
  return c.Pic565();
}

// A button drawn whole, not cut into states: its raised face alone.
Bytes FaceButton(int w, int h, std::string_view label, std::uint32_t face) {
  DemoCanvas c(w, h, face);
  c.Frame(0, 0, w, h, kRimLight);
  if (w > 4 && h > 4) c.Frame(1, 1, w - 1, h - 1, kRim);
  c.Label(label, w / 2, h / 2, 1, FrameRgb(255, 248, 226));
  return c.Pic565();
}

// A triangle pointing up or down in a button of three frames.
Bytes ArrowPush(int w, int h, bool up) {
  DemoCanvas c(3 * w, h, kWell);
  const std::uint32_t faces[3] = {kBrown, kRimLight, FrameRgb(90, 88, 92)};
  for (int f = 0; f < 3; ++f) {
    const int x0 = f * w, cx = x0 + w / 2, cy = h / 2 + (f == 1);
    c.Fill(x0, 0, x0 + w, h, faces[f]);
    c.Frame(x0, 0, x0 + w, h, kRim);
    for (int r = 0; r < 5; ++r) {
      const int y = up ? cy - 2 + r : cy + 2 - r;
      c.Fill(cx - r, y, cx + r + 1, y + 1, f == 1 ? kBand : FrameRgb(255, 240, 200));
    }
  }
  return c.Pic565();
}

// A plate for a caption or a value: a well of a size, with a label on its left.
Bytes Plate(int w, int h, std::string_view label) {
  DemoCanvas c(w, h, kWell);
  Well(c, 0, 0, w, h);
  if (!label.empty()) c.Label(label, 4 + DemoCanvas::LabelWidth(label, 1) / 2, h / 2, 1, kCaption);
  return c.Pic565();
}

// The 42 x 42 frame around an item cell.
Bytes CellFrame(std::uint32_t colour) {
  DemoCanvas c(42, 42, kBody);
  c.Frame(0, 0, 42, 42, colour);
  c.Frame(2, 2, 40, 40, kRim);
  return c.Pic565();
}

// A single 32 x 32 item cell.
Bytes CellPicture() {
  DemoCanvas c(32, 32, kWell);
  ItemCell(c, 0, 0);
  return c.Pic565();
}

// A grid of item cells, columns x rows, 34 pixels apart, with a 3-pixel rim.
Bytes CellGrid(int columns, int rows) {
  DemoCanvas c(6 + 34 * columns, 6 + 34 * rows, kBody);
  c.Frame(0, 0, c.Width(), c.Height(), kRim);
  for (int r = 0; r < rows; ++r)
    for (int col = 0; col < columns; ++col) ItemCell(c, 3 + 34 * col, 3 + 34 * r);
  return c.Pic565();
}

// A vertical scroll rail.
Bytes Rail(int w, int h) {
  DemoCanvas c(w, h, kWell);
  c.Frame(0, 0, w, h, kRim);
  c.Fill(w / 2, 2, w / 2 + 1, h - 2, kBrown);
  return c.Pic565();
}

// A gauge of a colour (empty: the well with a rim).
Bytes Gauge(int w, int h, std::uint32_t colour) {
  DemoCanvas c(w, h, colour);
  if (colour == kWell) c.Frame(0, 0, w, h, kRim);
  return c.Pic565();
}

// A round badge with a digit (the auto-supply's HP, MP and SP thresholds).
Bytes Badge(std::uint32_t colour, std::string_view digit, int h = 16) {
  DemoCanvas c(16, h, kWell);
  c.Fill(1, 1, 15, h - 1, colour);
  c.Frame(0, 0, 16, h, kRimLight);
  c.Label(digit, 8, h / 2, 1, FrameRgb(255, 255, 240));
  return c.Pic565();
}

// ---- The general's window ----

// The general's values: seven rows of a caption and its well in two columns. The window draws the
// picture whole at x 147 and its first 71 columns again at x 129 (its columns 53 to 70 twice), and
// writes the values at x 182 and 315: the first wells run from column 43 to 109 (x 172 to 256, room
// for four characters after the value's start), the second ones from column 162 (x 309), ten and six
// pixels before their values, and the captions stand centred between. Its first three columns are
// clear, so the panel begins at x 132, after the days left that the window writes in red up to
// x 130. HP, MP and SP are the game's own words for the three.
Bytes GeneralValueCaptions() {
  constexpr std::array<const char*, 7> kFirst{"等級", "HP", "MP", "SP", "兵種", "類型", "官職"};
  constexpr std::array<const char*, 7> kSecond{"武力", "智力", "統率", "政治", "志向", "功績", ""};
  DemoCanvas c(236, 144, kBody);
  c.Fill(0, 0, 3, 144, FrameRgb(0, 0, 255));
  for (int i = 0; i < 7; ++i) {
    const int y = 4 + 20 * i;
    c.Label(Utf8ToBig5(kFirst[static_cast<std::size_t>(i)]), 23, y + 7, 1, kCaption);
    Well(c, 43, y, 109, y + 16);
    if (*kSecond[static_cast<std::size_t>(i)] != '\0') c.Label(Utf8ToBig5(kSecond[static_cast<std::size_t>(i)]), 133, y + 7, 1, kCaption);
    Well(c, 162, y, 232, y + 16);
  }
  return c.Pic565();
}

// The box of the stratagems or the proficiencies: a well under a caption row.
Bytes GeneralBox() {
  DemoCanvas c(148, 92, kBody);
  Well(c, 0, 0, 148, 92);
  c.Fill(1, 1, 147, 22, kBand);
  return c.Pic565();
}

// The proficiency badges: four 43 x 16 frames side by side (levels 2, 3, 1, 4 in frame order).
Bytes ProficiencyBadges() {
  const std::uint32_t colours[4] = {FrameRgb(60, 110, 160), FrameRgb(150, 90, 170), FrameRgb(70, 120, 70), FrameRgb(180, 130, 40)};
  DemoCanvas c(4 * 43, 16, kWell);
  for (int f = 0; f < 4; ++f) {
    c.Fill(43 * f, 0, 43 * f + 43, 16, colours[f]);
    c.Frame(43 * f, 0, 43 * f + 43, 16, kRimLight);
  }
  return c.Pic565();
}

// The talent list's board: two stacked halves read as (0, 0)-(320, 100) and (0, 90)-(320, 178).
Bytes TalentBoard() {
  DemoCanvas c(320, 178, kBody);
  c.Frame(0, 0, 320, 178, kRim);
  c.Frame(2, 2, 318, 176, kRimLight);
  for (int i = 0; i < 5; ++i) c.Frame(8, 4 + 24 * i, 312, 24 + 24 * i, FrameRgb(70, 60, 80));
  return c.Pic565();
}

// ---- The auction ----

// The auction's full-width background: four listing columns 169 pixels apart, each with the item
// cell, the value plates and the list of further items.
// The auction's left column, beside the first listing (x 100): its title plate at (23, 46) and the
// captions of a listing's price, seller and turn rows at (23, 105), level with the rows. A
// simplified-Chinese system lays its own copies of both over them ("AuctionFormtito",
// "AuctionPatch"), so each is drawn alone too, at (0, 0) of a picture of its own size.
// The rows' labels are 30 high, 25 apart, and centre their line in that height (y + 7 to y + 22):
// each row's plate runs from 3 below the label's top, 24 high, so that its text sits in the middle.
constexpr int kAuctionCaptionW = 72;
constexpr int kAuctionRowInset = 3;
constexpr int kAuctionRowH = 24;
void AuctionTitle(DemoCanvas& c, int x, int y) {
  Well(c, x, y, x + kAuctionCaptionW, y + 20);
  c.Label(Utf8ToBig5("拍賣場"), x + kAuctionCaptionW / 2, y + 10, 1, kCaption);
}
void AuctionRowCaptions(DemoCanvas& c, int x, int y) {
  constexpr std::array<const char*, 3> kRows{"價格", "賣家", "輪次"};
  for (std::size_t row = 0; row < kRows.size(); ++row) {
    const int top = y + kAuctionRowInset + 25 * static_cast<int>(row);
    Well(c, x, top, x + kAuctionCaptionW, top + kAuctionRowH);
    c.Label(Utf8ToBig5(kRows[row]), x + kAuctionCaptionW / 2, top + kAuctionRowH / 2, 1, kCaption);
  }
}

Bytes AuctionBackground() {
  // Its band carries no word: the title plate names the window (拍賣場), in either script.
  DemoCanvas c = WindowPanel(800, 510, "", kBody, true);
  AuctionTitle(c, 23, 46);
  AuctionRowCaptions(c, 23, 105);
  for (int i = 0; i < 4; ++i) {
    const int a = 169 * i;
    c.Frame(a + 100, 34, a + 268, 480, kRim);
    ItemCell(c, a + 107, 43);
    for (int row = 0; row < 3; ++row) {
      const int top = 105 + kAuctionRowInset + 25 * row;
      Well(c, a + 110, top, a + 260, top + kAuctionRowH);
    }
    // The raise and bid fields beside their buttons (the editors draw only their caret).
    Well(c, a + 168, 191, a + 262, 213);
    Well(c, a + 168, 217, a + 262, 239);
    Well(c, a + 108, 243, a + 262, 430);
  }
  return c.Pic565();
}

// The item picker of the auction: the title plate, the 4 x 4 grid and the two editor rows. The
// picker draws its listing's sale plate (87 x 28 at 47, 17) before this back, so the back leaves
// that place see-through for the plate to show in the title band.
Bytes AuctionPicker() {
  DemoCanvas c = WindowPanel(182, 289, "");
  c.Fill(47, 17, 47 + 87, 17 + 28, FrameRgb(0, 0, 255));  // key 31
  for (int r = 0; r < 4; ++r)
    for (int col = 0; col < 4; ++col) ItemCell(c, 20 + 34 * col, 58 + 34 * r);
  return c.Pic565();
}

// ---- The money house and the post ----

// A storage window (the bank's deposit and the post's goods): the greeting row, and five columns
// of cells from y = 160 (deposit) or y = 53 (the store's list, with a rail). The deposit's plate
// carries the bank's greeting in dark ink, the post's fee and the militia store's count (down to
// y 151) in white: a mid brown, where both read.
// Without a caption it has no title band either: the windows that share it name themselves in
// the plate (an empty band reads as a window without its title).
Bytes StorageBackground(std::string_view caption, int firstRow, int rows) {
  DemoCanvas c = WindowPanel(248, 436, caption, kBody, !caption.empty());
  if (firstRow > 100) {
    // The plate under the greetings and captions, which the windows write from (30, 45), 192 wide
    // and wrapped, or centred across (24, 60), 200 wide: a margin of ten pixels round them.
    c.Fill(16, 34, 232, 153, FrameRgb(140, 112, 74));
    c.Frame(16, 34, 232, 153, kRim);
  } else {
    Well(c, 26, 42, 222, 46);
  }
  // Each cell's frame lies in the gap around its 32-pixel slot: the slot writes a stack's count
  // from its own left edge, which a frame on the slot's border would cross.
  for (int r = 0; r < rows; ++r)
    for (int col = 0; col < 5; ++col) {
      const int x = 39 + 34 * col, y = firstRow - 1 + 34 * r;
      c.Fill(x, y, x + 34, y + 34, kWell);
      c.Frame(x, y, x + 34, y + 34, FrameRgb(112, 92, 62));
    }
  return c.Pic565();
}

// The mailbox (and the letter sheet over it): the headings and the list of letters on a sheet of
// paper, where their dark writing reads, the read marks (to x 306) and the rails on the right
// included, the four buttons below. Both write their first row at y 31 or 32, so the title band
// is a slim one and the paper begins at y 23, a margin above those rows; the paper keeps the same
// 4-pixel edge of frame on both sides, so no dark column runs down beside it.
// The letter sheet stands its OK and close buttons at y 219, 22 high, down to row 240: the inner rim
// runs one row lower there (241, against the light rim), so the buttons stand on the body.
Bytes MailBackground() {
  DemoCanvas c = WindowPanel(332, 244, "", kBody, false);
  c.Fill(4, 240, 328, 241, kBody);
  c.Frame(3, 3, 329, 242, kRim);
  c.Fill(4, 4, 328, 21, kBand);
  c.Fill(4, 21, 328, 22, kRim);
  c.Label(Utf8ToBig5("信件"), 166, 13, 1, kCaption);
  c.Fill(8, 23, 324, 188, FrameRgb(236, 226, 198));
  c.Frame(8, 23, 324, 188, kRim);
  // The dark blue date line under the sheet.
  c.Fill(86, 192, 246, 214, FrameRgb(236, 226, 198));
  c.Frame(86, 192, 246, 214, kRim);
  return c.Pic565();
}

// See-through in both colour keys the windows draw with is not possible at once; the HUD's frames
// are drawn with key 31 (pure blue), which their hollow insides take.
constexpr std::uint32_t kKey31 = FrameRgb(0, 0, 255);

// The post station's send-mode header, drawn at (36, 51): the captions of its two figures, the
// money left after the fees (written from x 113, y 53) and the fees (from x 113, y 85), each on a
// dark plate that reaches under its figure. Below them, over the grid of the goods to send, the
// header names what the window does (only the post draws this picture, and only when sending).
Bytes PostHeader() {
  DemoCanvas c(176, 86, kKey31);
  const std::pair<int, const char*> rows[] = {{0, "餘額"}, {32, "運費"}};
  for (const auto& [top, caption] : rows) {
    Well(c, 0, top, 176, top + 24);
    const std::string label = Utf8ToBig5(caption);
    c.Label(label, 6 + DemoCanvas::LabelWidth(label, 1) / 2, top + 12, 1, kCaption);
  }
  c.Fill(20, 62, 156, 86, kBand);
  c.Frame(20, 62, 156, 86, kRim);
  c.Label(Utf8ToBig5("寄送物品"), 88, 74, 1, kCaption);
  return c.Pic565();
}

// A hollow frame of w x h: a bronze double line around a see-through inside.
Bytes HollowFrame(int w, int h) {
  DemoCanvas c(w, h, kKey31);
  c.Frame(0, 0, w, h, kRim);
  c.Frame(1, 1, w - 1, h - 1, kRimLight);
  return c.Pic565();
}

// A speech bubble: a pale rounded box with a dark rim, its corners see-through.
Bytes Bubble(int w, int h) {
  DemoCanvas c(w, h, FrameRgb(250, 246, 226));
  c.Frame(0, 0, w, h, FrameRgb(70, 60, 48));
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{w - 1, 0}, std::pair{0, h - 1}, std::pair{w - 1, h - 1}})
    c.Set(x, y, kKey31);
  return c.Pic565();
}

// ---- The second lucky bar ----

// Its board: five lamps along the top, the drum's window in the middle with a paper plate under it
// for the prize's name (written in blue, 31, at (112, 219), 150 wide), the page row and three rows
// of eight prize cells at the foot. The voucher board has another caption.
Bytes LuckyBoard(std::string_view caption) {
  DemoCanvas c = WindowPanel(332, 460, caption);
  for (int i = 0; i < 5; ++i) Well(c, 58 + 44 * i, 42, 58 + 44 * i + 40, 82);
  Well(c, 115, 112, 219, 216);
  c.Fill(110, 216, 262, 236, FrameRgb(236, 226, 200));
  c.Frame(110, 216, 262, 236, kRim);
  Well(c, 18, 308, 292, 337);
  for (int n = 0; n < 24; ++n) ItemCell(c, 23 + 36 * (n % 8), 338 + 36 * (n / 8));
  return c.Pic565();
}

// A lamp of the top row: a disc of its colour on the board's dark, lit ones with a bright middle.
Bytes LuckyLamp(std::uint32_t colour, bool lit) {
  DemoCanvas c(36, 36, kKey31);
  for (int y = 0; y < 36; ++y)
    for (int x = 0; x < 36; ++x) {
      const int dx = x - 18, dy = y - 18, d = dx * dx + dy * dy;
      if (d <= 16 * 16) c.Set(x, y, d <= 15 * 15 ? colour : kRim);
      if (lit && d <= 6 * 6) c.Set(x, y, FrameRgb(255, 250, 220));
    }
  return c.Pic565();
}

// A spark around the drum: four points of a star, turned by its phase.
Bytes LuckySpark(int phase) {
  DemoCanvas c(48, 48, kKey31);
  const std::uint32_t gold = FrameRgb(255, 220, 90);
  for (int r = 4; r < 22; ++r) {
    const int a = (r + phase * 3) % 22;
    c.Set(24 + a, 24, gold), c.Set(24 - a, 24, gold), c.Set(24, 24 + a, gold), c.Set(24, 24 - a, gold);
  }
  c.Fill(20, 20, 28, 28, gold);
  return c.Pic565();
}

// The interior work's tool strips: frames of 32 x 32 side by side, each a tool swung a little
// further (a hoe, a gourd of goods, a hand with feed or tools, a flame growing).
Bytes ToolStrip(int frames, std::uint32_t handle, std::uint32_t head, bool flame) {
  DemoCanvas c(32 * frames, 32, kKey31);
  for (int f = 0; f < frames; ++f) {
    const int x0 = 32 * f;
    if (flame) {
      const int h = 10 + 18 * f / std::max(1, frames - 1);
      for (int y = 0; y < h; ++y) {
        const int half = (h - y) * 8 / h + 1;
        c.Fill(x0 + 16 - half, 31 - y, x0 + 16 + half, 32 - y, y < h / 2 ? head : handle);
      }
      continue;
    }
    const int lift = 4 * f;
    for (int k = 0; k < 20; ++k) c.Fill(x0 + 6 + k, 26 - k + lift / 2, x0 + 8 + k, 28 - k + lift / 2, handle);
    c.Fill(x0 + 20, 2 + lift, x0 + 30, 10 + lift, head);
  }
  return c.Pic565();
}

// ---- The lottery wheel ----

// The wheel's board: the ring of 24 cells round a square, the prize window in its middle, the
// lamp columns at both sides, the help well at the right and the close button's corner.
Bytes MaryBoard(std::string_view caption) {
  DemoCanvas c = WindowPanel(764, 559, caption);
  for (int i = 0; i < 7; ++i) ItemCell(c, 141 + 40 * i, 109);
  for (int i = 0; i < 6; ++i) ItemCell(c, 381, 149 + 40 * i), ItemCell(c, 341 - 40 * i, 349);
  for (int i = 0; i < 5; ++i) ItemCell(c, 141, 309 - 40 * i);
  // The name of the prize under the light, written in blue (0x001F) at (223, 162): on paper.
  c.Fill(221, 159, 377, 181, FrameRgb(236, 226, 198));
  c.Frame(221, 159, 377, 181, kRim);
  // The heading plate, whose right end holds the close box (465, 70, 16 x 16); the blinking
  // overlay lights the wheel's name on it.
  c.Fill(130, 60, 489, 95, kBand);
  c.Frame(130, 60, 489, 95, kRimLight);
  c.Label(Utf8ToBig5("玄陵樂透轉"), 300, 77, 1, kCaption);
  // The lamps' sockets: round, dark, under the 22 x 22 lamps at (460, 114 + 40 i) and (71, 314 +
  // 40 j), so that a lamp out is an unlit bulb, not an empty cell.
  const auto socket = [&c](int x, int y) {
    shapes::Disc(c, x + 10.5, y + 10.5, 12.5, kRim);
    shapes::Disc(c, x + 10.5, y + 10.5, 11, kWell);
  };
  for (int i = 0; i < 10; ++i) socket(460, 114 + 40 * i);
  for (int j = 0; j < 5; ++j) socket(71, 314 + 40 * j);
  // The notes, written in the banner palette's dark blue: on paper.
  c.Fill(512, 226, 732, 484, FrameRgb(236, 226, 198));
  c.Frame(512, 226, 732, 484, kRim);
  Well(c, 366, 470, 420, 516);
  return c.Pic565();
}

// A strip of `frames` frames of w x h side by side, each filled by `paint`(canvas, x0).
template <typename Paint>
Bytes Strip(int frames, int w, int h, Paint paint) {
  DemoCanvas c(frames * w, h, kKey31);
  for (int f = 0; f < frames; ++f) paint(c, f * w, f);
  return c.Pic565();
}

}  // namespace

Bytes WindowFramePictureArchive() {
  MrgWriter w;
  // The HUD: the shortcut bars' background, the frame of the shown row and the second bar's mark,
  // the team panel, the quick-item strip, the speech bubble; the modal menu, the platoon list and
  // the send-jump form's coordinate box.
  {
    DemoCanvas bar = WindowPanel(238, 90, "");
    Well(bar, 24, 10, 198, 80);
    w.Add("ItemCmdShortCutForm", bar.Pic565());
  }
  w.Add("FrameItemCmdShortCut", HollowFrame(174, 36));
  w.Add("ItemCmdShortCutFormok", HollowFrame(174, 70));
  {
    DemoCanvas team = WindowPanel(238, 90, "");
    w.Add("InfoAndTeamForm", team.Pic565());
  }
  {
    DemoCanvas strip = WindowPanel(230, 44, "");
    // (the rows of the strip come from 6 to 42; the pictures are as tall as the strip)
    Well(strip, 150, 6, 185, 42);
    w.Add("MagicScroll_H", strip.Pic565());
    w.Add("MagicScroll_V", WindowPanel(44, 230, "").Pic565());
  }
  w.Add("Tkpp4", Bubble(172, 82));
  // The interior work: the tools over the worker, the progress bar's frame and fill, the
  // traveller's list of wanted goods.
  w.Add("b_farmwork", ToolStrip(4, FrameRgb(130, 90, 50), FrameRgb(170, 170, 180), false));
  w.Add("gillspic", ToolStrip(3, FrameRgb(200, 170, 60), FrameRgb(230, 200, 90), false));
  w.Add("hand01", ToolStrip(3, FrameRgb(230, 190, 150), FrameRgb(200, 160, 120), false));
  w.Add("fire01", ToolStrip(7, FrameRgb(240, 200, 60), FrameRgb(230, 80, 30), true));
  {
    DemoCanvas bar(16, 45, kWell);
    bar.Frame(0, 0, 16, 45, kRim);
    bar.Frame(1, 1, 15, 44, kRimLight);
    w.Add("b_List04-BG", bar.Pic565());
    DemoCanvas fill(10, 39, FrameRgb(80, 200, 90));
    for (int y = 0; y < 39; y += 3) fill.Fill(0, y, 10, y + 1, FrameRgb(50, 150, 60));
    w.Add("b_List04-C", fill.Pic565());
  }
  // The small menus (a player's actions, the traveller's goods, the contact lists' menu) write their
  // entries in white over a dark copy one pixel down, and their greyed entries in black: a mid
  // brown body without a title band, where all three read. They write their rows from x 3: a rim of
  // two columns, without the panels' inner line, leaves the rows a column of body before them.
  {
    DemoCanvas menu(85, 120, FrameRgb(128, 98, 62));
    menu.Frame(0, 0, 85, 120, kRim);
    menu.Frame(1, 1, 84, 119, kRimLight);
    w.Add("liscf1", menu.Pic565());
  }
  w.Add("SmallForm300x210", WindowPanel(300, 210, "").Pic565());
  w.Add("platoonForm2", WindowPanel(200, 400, "").Pic565());
  w.Add("dispatch_troops05", Plate(240, 20, ""));
  // The general: the own background, the tabs, the two close buttons, the captions, the boxes and
  // their titles, the talents' caption, the order and feeding plates, the talent board and the
  // proficiency badges.
  // (the background is the auto-supply window's too: a plain panel without a caption)
  // The auto-supply window, its instructions and the castle activities write their labels on it in
  // dark blue (21), blue (31) and dark ink (0x0841): paper in the window's frame. The battlefield
  // intelligence writes its two lines under its title in dark ink with the values between the
  // labels in orange over a dark shadow, which reads on the paper too: plain paper under both
  // lines, so the labels of a line never run from one field onto another. No title band: those
  // that have a title lay their own plate at the top (from y 20), the appearance window and the
  // general's own page have none, and an empty band would stand there as a title left out.
  {
    DemoCanvas paper = WindowPanel(400, 368, "", kBody, false);
    paper.Fill(4, 4, 396, 364, FrameRgb(236, 226, 198));
    paper.Frame(8, 8, 392, 360, kRim);
    w.Add("domesticAffairsForm", paper.Pic565());
  }
  // The general's page: its four tabs (orders, feeding, treasure, talents), its values, the boxes of
  // its stratagems and proficiencies with their captions, and the last row of the values' second
  // column, laid over it at (264, 162): its caption and its well, as high as the other rows' and
  // beginning where theirs do (the value is written at x 315). A simplified-Chinese system takes
  // its "G_" pictures, in its own characters.
  for (const char* prefix : {"", "G_"}) {
    const SimplifiedLettering simplified(*prefix != '\0');
    const std::string g(prefix);
    w.Add(g + "GeneralBattle", PushButton(80, 30, Utf8ToBig5("指令"), kBrown));
    w.Add(g + "GeneralItem", PushButton(80, 30, Utf8ToBig5("補給"), kBrown));
    w.Add(g + "GeneralTreasure", PushButton(80, 30, Utf8ToBig5("寶物"), kBrown));
    w.Add(g + "GeneralTech", PushButton(80, 30, Utf8ToBig5("特技"), kBrown));
    w.Add(g + "GeneralForm01", GeneralValueCaptions());
    w.Add(g + "GeneralForm03", Plate(100, 20, Utf8ToBig5("計謀")));
    w.Add(g + "GeneralForm04", Plate(100, 20, Utf8ToBig5("專長")));
    DemoCanvas talents(116, 16, kBody);
    talents.Label(Utf8ToBig5("特技"), 16, 7, 1, kCaption);
    Well(talents, 45, 0, 115, 16);
    w.Add(g + "GeneralTalent", talents.Pic565());
  }
  w.Add("GeneralForm05", GeneralBox());
  w.Add("GeneralCmd", Plate(88, 22, ""));
  w.Add("GeneralTag", TalentBoard());
  w.Add("prof_Col_Label", ProficiencyBadges());
  // The refining and gem windows (two variants side by side), their cell frames and cells, the
  // count field.
  {
    DemoCanvas merge(440, 190, kBody);
    for (int half = 0; half < 2; ++half) {
      // The windows write their instructions in blue across the top (some lay their dark title
      // strip over it) and the package and draw windows their choice's line in blue under the item
      // cell (y 125): paper there. The upper paper's rim is row 45: below the refining windows'
      // second line (ink down to y 43), above the field in which the commissioned refining names
      // the other player (from y 46), so the field stands below the paper, not across its edge.
      // The gem windows write their counts in orange beside their
      // cells (down to y 127) on the dark body, and put OK / NO at y 135 to 165: the lower paper
      // runs from just above the choice's line to the inner rim, so the buttons lie wholly on it
      // and the cells end at its top edge.
      DemoCanvas panel = WindowPanel(220, 190, "");
      panel.Fill(6, 6, 214, 46, FrameRgb(236, 226, 198));
      panel.Frame(6, 6, 214, 46, kRim);
      panel.Fill(6, 124, 214, 184, FrameRgb(236, 226, 198));
      panel.Frame(6, 124, 214, 184, kRim);
      for (int y = 0; y < 190; ++y)
        for (int x = 0; x < 220; ++x) merge.Set(220 * half + x, y, panel.At(x, y));
    }
    w.Add("WeaponMergeForm", merge.Pic565());
  }
  w.Add("frame1", CellFrame(kRimLight));
  w.Add("frame3", CellFrame(kRimLight));
  w.Add("assembleGrid1", CellPicture());
  w.Add("assembleGrid2", CellPicture());
  // The field box, 136 x 22. The windows take it whole, cut to 20 or 21 rows from the top, or
  // from row 1 (the combo boxes), so its rim is two rows deep at the top and runs from row 19 to
  // the foot: every cut stays closed above and below. Windows that frame a narrower or a wider
  // value close the frame with the box's last columns (130 to 136), so its right rim ends there.
  {
    DemoCanvas field(136, 22, kWell);
    field.Fill(0, 0, 136, 2, kRim);
    field.Fill(0, 19, 136, 22, kRim);
    field.Fill(0, 0, 2, 22, kRim);
    field.Fill(134, 0, 136, 22, kRim);
    w.Add("EditField", field.Pic565());
  }
  // The auto-supply window and its help: the title strip (read in two parts), buttons, the
  // threshold badges.
  {
    DemoCanvas title(240, 27, kBand);
    title.Frame(0, 0, 240, 27, kRimLight);
    w.Add("shortCutsFrame__2", title.Pic565());
  }
  w.Add("BtnSave", PushButton(56, 30, Utf8ToBig5("儲存"), kGreen));
  {
    const SimplifiedLettering simplified;  // a simplified-Chinese system's, in its own characters
    w.Add("BtnSave_GB", PushButton(56, 30, Utf8ToBig5("儲存"), kGreen));
  }
  w.Add("btnCancel", PushButton(56, 30, Utf8ToBig5("取消"), kRed));
  w.Add("cwd007", PushButton(16, 16, "?", kBlue));
  w.Add("btnDecoUp__1", ArrowPush(21, 25, true));
  w.Add("btnDecoDn__1", ArrowPush(21, 25, false));
  const std::pair<const char*, std::uint32_t> kBadges[] = {
      {"okcr_", FrameRgb(190, 50, 50)}, {"okcb_", FrameRgb(60, 90, 200)}, {"okcg_", FrameRgb(60, 160, 70)}};
  // The state strip writes the time left from 15 pixels below its top (a 16-pixel line) over the
  // lower part of each cell: its seals and value overlays end above that line, and the cell's
  // frame and the handle reach below it.
  constexpr int kSealH = 13, kStripH = 32;
  for (const auto& [stem, colour] : kBadges)
    for (int n = 1; n <= 10; ++n) w.Add(stem + std::to_string(n), Badge(colour, std::to_string(n % 10), kSealH));
  // The state strips: the handle (a grip of ridges), the frame of an icon, the own character's
  // state icons and the war steed's group icons, each a coloured seal with its number.
  {
    DemoCanvas handle(12, kStripH, kWell);
    Well(handle, 0, 0, 12, kStripH);
    for (int y = 6; y + 2 <= kStripH - 5; y += 4) {
      handle.Fill(3, y, 9, y + 1, kRimLight);
      handle.Fill(3, y + 1, 9, y + 2, kRim);
    }
    w.Add("okkill_a20", handle.Pic565());
  }
  {
    DemoCanvas frame(30, kStripH, kKey31);
    frame.Frame(0, 0, 30, kStripH, kRimLight);
    frame.Frame(1, 1, 29, kStripH - 1, kWell);
    w.Add("okkill_a31", frame.Pic565());
  }
  for (int e = 1; e <= 14; ++e)
    w.Add("okkill_d6" + std::to_string(e), Badge(FrameRgb(70 + 12 * e, 120, 200 - 9 * e), std::to_string(e % 10), kSealH));
  // The strip's further effects (15 to 18 and 21), seals of their own colours.
  {
    const std::pair<const char*, int> more[] = {{"Cwd2022", 15}, {"Cwd2023", 16}, {"Cwd2011", 17}, {"Cwd2013", 18}, {"cwd017", 21}};
    for (const auto& [name, e] : more)
      w.Add(name, Badge(FrameRgb(200 - 6 * e, 90 + 4 * e, 70), std::to_string(e % 10), kSealH));
  }
  for (int g = 1; g <= 8; ++g) {
    DemoCanvas group(30, kStripH, kKey31);
    group.Fill(3, 3, 27, kStripH - 3, FrameRgb(160, 90 + 15 * g, 60));
    group.Frame(2, 2, 28, kStripH - 2, kRimLight);
    group.Label(std::to_string(g), 15, kStripH / 2, 1, FrameRgb(255, 255, 240));
    w.Add("okkill_a2" + std::to_string(g), group.Pic565());
  }
  // The further work menu's buttons and the supply order's gauge and plate.
  // (their words in the one font, so that the three read alike)
  w.Add("b_synthesize", PushButton(56, 28, Utf8ToBig5("合成"), kPlum));
  w.Add("bt_study", PushButton(56, 28, Utf8ToBig5("研習"), kPlum));
  w.Add("bs_study", PushButton(56, 28, Utf8ToBig5("研習"), kPlum));
  w.Add("bt_supply", PushButton(56, 28, Utf8ToBig5("補給"), kPlum));
  w.Add("bs_supply", PushButton(56, 28, Utf8ToBig5("補給"), kPlum));
  w.Add("b_cityenergybar_empty", Gauge(122, 18, kWell));
  w.Add("b_cityenergybar_full", Gauge(100, 8, FrameRgb(220, 180, 60)));
  w.Add("B_184x22label", Plate(184, 22, ""));
  // The mailbox: background, the four buttons, the rail.
  w.Add("MailForm", MailBackground());
  // New letter, reply, delete, keep, in the order of their tags; the new-letter button's
  // simplified-Chinese lettering beside them.
  constexpr std::array<const char*, 4> kMailButtons{"寫", "回", "刪", "存"};
  for (std::size_t n = 0; n < kMailButtons.size(); ++n)
    w.Add("Mail" + std::to_string(n), PushButton(32, 20, Utf8ToBig5(kMailButtons[n]), kBlue));
  {
    const SimplifiedLettering simplified;
    w.Add("G_Mail0", PushButton(32, 20, Utf8ToBig5(kMailButtons[0]), kBlue));
  }
  w.Add("lisl", Rail(10, 116));
  // The money house and post counters: the deposit and the goods list, the post's header, the
  // counter's buttons.
  // (shared by the bank's and the militia's stores, the post station and the crafting panel: no
  // window's caption)
  w.Add("Bk1", StorageBackground("", 160, 6));
  // The lists over it (the tax law, the taking page, the militia's resources, the coach lists) write
  // their own rows: white rows on a mid brown, where the tax law's embossed words (a light copy
  // under the dark one) read too.
  // The back carries the heading of a stored list in a light band over the list (y 28 to 50): the
  // name on the left, the amount right of a rule at x 153 (the bank's and the cabinet's counts stand
  // from x 155). The militia's resources lay the band's slice (151, 29)-(160, 51) at 127, which
  // moves the rule before their amounts, and its plain slice (143, 29)-(152, 51) over the old rule:
  // both slices are plain band but for the rule, and the words keep clear of 127 to 160. The lists
  // that write a title of their own (the tax law, the coach lists) copy the slice (37, 29)-(40, 50)
  // across the band from 37 to 217, wiping the words; the band's right rim stands at 217, past them.
  const auto storedList = [] {
    DemoCanvas list = WindowPanel(248, 436, "", kBody, false);
    list.Fill(4, 4, 244, 432, FrameRgb(140, 112, 74));
    list.Fill(26, 50, 222, 392, FrameRgb(132, 104, 68));
    list.Frame(26, 50, 222, 392, FrameRgb(72, 52, 30));  // dark, so the list's edge shows on the brown
    list.Fill(32, 28, 218, 50, FrameRgb(214, 190, 140));
    list.Frame(32, 28, 218, 50, kRim);
    list.Fill(153, 29, 155, 49, FrameRgb(96, 66, 34));
    list.Label(Utf8ToBig5("名稱"), 80, 39, 1, FrameRgb(64, 34, 12));
    list.Label(Utf8ToBig5("數量"), 182, 39, 1, FrameRgb(64, 34, 12));
    return list;
  };
  w.Add("Bk2", storedList().Pic565());
  // The simplified system's patch over that heading (both lists draw it at 32, 28): the same band
  // in its own characters.
  {
    const SimplifiedLettering simplified;
    const DemoCanvas list = storedList();
    DemoCanvas patch(184, 22, kBody);
    for (int y = 0; y < 22; ++y)
      for (int x = 0; x < 184; ++x) patch.Set(x, y, list.At(32 + x, 28 + y));
    w.Add("G_Bk3", patch.Pic565());
  }
  // The facility upgrade's two heading plates; the money donation's small window.
  {
    // The facility upgrade embosses its column titles on these: light words over a dark copy, both
    // of which read on a mid bronze.
    DemoCanvas tag(80, 22, FrameRgb(128, 104, 70));
    tag.Frame(0, 0, 80, 22, kRim);
    tag.Frame(1, 1, 79, 21, kRimLight);
    w.Add("TagBlank1", tag.Pic565());
  }
  w.Add("SmallForm2", WindowPanel(220, 190, "").Pic565());
  // The tax law's scroll thumb.
  w.Add("mnu1000", Plate(9, 10, ""));
  // The city laws' scroll thumb.
  w.Add("ScrollBtn", Plate(13, 13, ""));
  w.Add("EXp", PostHeader());
  {
    const SimplifiedLettering simplified;
    w.Add("G_EXp", PostHeader());
  }
  // The money house's and the post's buttons (their words in UTF-8 here); those of a
  // simplified-Chinese system ("G_" in front, "gb" behind) in its own characters. Both systems
  // take the money buttons and the item store's: words written alike in both sets.
  const std::pair<const char*, const char*> kCounter[] = {
      {"SaveMoney", "存款"}, {"DMoney", "提款"}, {"SaveItem", "存物品"}, {"DItem", "領物品"}, {"G_DItem", "領物品"},
      {"Expr", "寄送"}, {"G_Expr", "寄送"}, {"okmcase_a4", "帳戶"}, {"okmcase_a4gb", "帳戶"},
      {"okmcase_a6", "材料"}, {"okmcase_a6gb", "材料"}, {"okmcase_a7", "物品"}, {"okmcase_a7gb", "物品"}};
  for (const auto& [name, label] : kCounter) {
    const std::string_view n(name);
    const SimplifiedLettering simplified(n.starts_with("G_") || n.ends_with("gb"));
    w.Add(name, PushButton(std::string_view(name).find("Money") != std::string_view::npos ? 38 : 69, 22, Utf8ToBig5(label), kBrown));
  }
  // The auction: the background, the buttons of each listing, the picker and its parts.
  w.Add("AuctionForm", AuctionBackground());
  {
    const SimplifiedLettering simplified;
    DemoCanvas patch(kAuctionCaptionW, kAuctionRowInset + 50 + kAuctionRowH, kBody);
    AuctionRowCaptions(patch, 0, 0);
    w.Add("AuctionPatch", patch.Pic565());
    DemoCanvas title(kAuctionCaptionW, 20, kBody);
    AuctionTitle(title, 0, 0);
    w.Add("AuctionFormtito", title.Pic565());
  }
  for (const char* set : {"", "_GB"}) {
    const SimplifiedLettering simplified(*set != '\0');
    w.Add(std::string("BtnAdd") + set, PushButton(56, 28, Utf8ToBig5("加價"), kGreen));
    w.Add(std::string("BtnPrice") + set, PushButton(56, 28, Utf8ToBig5("出價"), kBlue));
    for (int i = 1; i <= 4; ++i)
      w.Add("btnSale" + std::to_string(i) + set, PushButton(87, 28, Utf8ToBig5("拍賣") + std::to_string(i), kBrown));
    w.Add(std::string("price") + set, Plate(44, 20, Utf8ToBig5("價格")));
    w.Add(std::string("Quantity") + set, Plate(44, 20, Utf8ToBig5("數量")));
  }
  w.Add("form182_289", AuctionPicker());
  w.Add("ItemGrids", CellGrid(4, 4));
  w.Add("rail_V_120", Rail(10, 120));
  // The smithy's repair orders and the order form with its level field.
  {
    // Each order row writes its craft, level and level limit in dark ink (0x0841) from x 343 to
    // about 420, at the row's y 92 r - 19 and 92 r + 1: a paper plate under them in every row.
    // The fee offered is written from x 270 at y 92 r + 1: its caption plate before it, where the
    // simplified system's plate ("precontract02-c") lies.
    // Each order is a block from its select button (y 92 r - 66) to its fee (y 92 r + 18): a rule
    // between the blocks, and a title band that ends above the first select button (y 26).
    DemoCanvas repair = WindowPanel(464, 418, "", kBody, false);
    repair.Fill(4, 4, 460, 22, kBand);
    repair.Fill(4, 22, 460, 23, kRim);
    repair.Label(Utf8ToBig5("修理委託"), 232, 13, 1, kCaption);
    for (int r = 1; r <= 3; ++r) repair.Fill(12, 92 * r + 22, 416, 92 * r + 23, kRim);
    for (int r = 1; r <= 4; ++r) {
      repair.Fill(338, 92 * r - 23, 424, 92 * r + 19, FrameRgb(236, 226, 200));
      repair.Frame(338, 92 * r - 23, 424, 92 * r + 19, kRim);
      Well(repair, 196, 92 * r - 2, 266, 92 * r + 18);
      const std::string fee = Utf8ToBig5("酬勞");
      repair.Label(fee, 200 + DemoCanvas::LabelWidth(fee, 1) / 2, 92 * r + 8, 1, kCaption);
    }
    w.Add("FormRepair", repair.Pic565());
  }
  w.Add("btnth01", PushButton(37, 28, Utf8ToBig5("選"), kBrown));
  DemoRepairPictures_Add(w);
  {
    const SimplifiedLettering simplified;  // a simplified-Chinese system's
    w.Add("precontract02-c", Plate(70, 20, Utf8ToBig5("酬勞")));
  }
  // The kitchen's and the workshop's work windows: the list with its frames and name plates, and
  // the master's synthesis window.
  w.Add("FormAssemble", WindowPanel(248, 436, Utf8ToBig5("工作")).Pic565());
  {
    DemoCanvas frame(34, 34, kBody);
    frame.Frame(0, 0, 34, 34, kRimLight);
    w.Add("frame2", frame.Pic565());
  }
  w.Add("NB_184x22label", Plate(184, 22, ""));
  {
    // The synthesis windows write their own title (shadowed, light) at y 26 on a dark strip, and the
    // chosen kind under it in dark red: a paper slip.
    DemoCanvas synthesis = WindowPanel(308, 348, "", kBody, false);
    synthesis.Fill(4, 22, 304, 42, kBand);
    synthesis.Fill(4, 42, 304, 43, kRim);
    synthesis.Fill(110, 43, 234, 63, FrameRgb(236, 226, 198));
    synthesis.Frame(110, 43, 234, 63, kRim);
    // The five material slots (35 x 35), four at the corners of a square and one in its middle.
    for (const auto& [x, y] : {std::pair{79, 78}, std::pair{200, 78}, std::pair{79, 208}, std::pair{200, 208}, std::pair{140, 143}}) {
      synthesis.Fill(x - 2, y - 2, x + 37, y + 37, kWell);
      synthesis.Frame(x - 2, y - 2, x + 37, y + 37, kRimLight);
      synthesis.Frame(x - 1, y - 1, x + 36, y + 36, kRim);
    }
    w.Add("MasSynForm", synthesis.Pic565());
  }
  // A letter's sheet header, the store transfer's background and its column heads.
  {
    // The sheet's first row, from two pixels over the heading word and the receiver (y 31) to the
    // group buttons a pixel under the receiver's line: a rule or band of its own would touch the
    // row's words or end on the buttons, so the paper shows through all of it.
    DemoCanvas header(284, 20, kKey31);
    w.Add("MailHeader", header.Pic565());
  }
  {
    // The store transfer: its two lists in wells (rows from x 61 and 325, y 85, their counts at
    // x 183 and 447, their arrows at x 232 and 496, y 86 to 411), each headed by the words over
    // its names (87, 62) and its counts (197, 62), which a simplified-Chinese system draws over
    // them; the move arrow stands between the wells (260, 220). The words are Chinese, and the
    // title's are the same in both sets of characters (a simplified-Chinese system draws only the
    // heads anew, its patches covering these words whole); the counts' head reaches four pixels
    // left of its patch, so that its two characters stand clear of the head's left end.
    DemoCanvas transfer = WindowPanel(568, 460, Utf8ToBig5("物品存取"));
    for (int x : {52, 316}) {
      Well(transfer, x, 58, x + 196, 416);
      transfer.Fill(x + 35, 62, x + 35 + 80, 80, kBand);
      transfer.Label(Utf8ToBig5("物品"), x + 75, 71, 1, kCaption);
      transfer.Fill(x + 141, 62, x + 145 + 34, 80, kBand);
      transfer.Label(Utf8ToBig5("數量"), x + 162, 71, 1, kCaption);
    }
    w.Add("stuff_ch_ok1", transfer.Pic565());
    {
      const SimplifiedLettering simplified;
      DemoCanvas names(80, 18, kBand), counts(34, 18, kBand);
      names.Label(Utf8ToBig5("物品"), 40, 9, 1, kCaption);
      counts.Label(Utf8ToBig5("數量"), 17, 9, 1, kCaption);
      w.Add("stuff_ch_ok2", names.Pic565());
      w.Add("stuff_ch_ok3", counts.Pic565());
    }
  }
  // The point shop's back and buy buttons and its count field; the wedding's notice card; the
  // pet trade's background and patches.
  w.Add("btnjui_b", PushButton(64, 30, Utf8ToBig5("返回"), kBrown));
  w.Add("btnjui_b2", PushButton(56, 30, Utf8ToBig5("購買"), kGreen));
  {
    // The stock under each offer is written in pure blue on this field: a pale one, where it reads.
    DemoCanvas field(36, 13, FrameRgb(240, 232, 208));
    field.Frame(0, 0, 36, 13, kRim);
    w.Add("fieldteamup4", field.Pic565());
  }
  {
    // The wedding card writes its invitation in dark red and the sweet words' note its labels in
    // blue and its text in dark ink: a pale pink card under the title band, whose word (婚宴) reads
    // alike in both scripts. The band reaches down
    // to y 30, so that the card's close button (23 x 23 at 207, 7) stands wholly in it, and the
    // card's rim closes it there: the first line, written at y 34, keeps three pixels of card
    // above it.
    DemoCanvas card = WindowPanel(238, 182, Utf8ToBig5("婚宴"), FrameRgb(246, 226, 230));
    card.Fill(4, 26, 234, 30, kBand);
    card.Fill(4, 30, 234, 31, kRim);
    card.Frame(8, 30, 230, 174, FrameRgb(200, 90, 120));
    w.Add("marry04", card.Pic565());
  }
  {
    // The animal's record is written in dark ink on a light parchment beside the figure. The pony
    // and the steed trade share it; both write the owner's name in white at (109, 22), under the
    // caption's line: a title band deep enough to hold it.
    DemoCanvas trade = WindowPanel(442, 402, Utf8ToBig5("交易"));
    trade.Fill(4, 26, 438, 40, kBand);
    trade.Fill(4, 40, 438, 41, kRim);
    // The parchment holds the record list (236, 49, 153 x 150) and its bar beside it: the arrows
    // (393, 52 and 393, 212, 10 x 10) and the thumb's track between them.
    trade.Fill(232, 45, 407, 226, FrameRgb(226, 214, 180));
    trade.Frame(231, 44, 408, 227, FrameRgb(150, 120, 70));
    trade.Fill(394, 62, 403, 212, FrameRgb(200, 184, 146));
    // The cells of the buyer's offer (186 + 34 c, 266 + 34 r, 32 x 32).
    for (int i = 0; i < 8; ++i) ItemCell(trade, 186 + 34 * (i % 4), 266 + 34 * (i / 4));
    // The captions of the room left and the offered weight, left of their figures.
    DemoTradeCaption(trade, 64, 209, Utf8ToBig5("空位"));
    DemoTradeCaption(trade, 44, 346, Utf8ToBig5("重量"));
    w.Add("petTradeForm", trade.Pic565());
  }
  // The drop-down list's field, arrows, thumb and row strip.
  w.Add("Btn_U", ArrowPush(20, 20, true));
  w.Add("Btn_d", ArrowPush(20, 20, false));
  w.Add("b_Scr", PushButton(14, 14, "", kBrown));
  w.Add("b_ScrBar", Rail(18, 20));
  // The contacts window: background, the first two page tabs, the group labels, the status button and
  // the six status marks.
  {
    // The contact window writes its names in dark ink (0x0841) from x 95 to 263 in rows 34 to 188:
    // a paper well under them, left of the scroll arrows.
    DemoCanvas contacts = WindowPanel(332, 244, Utf8ToBig5("名單"));
    contacts.Fill(90, 30, 294, 190, FrameRgb(236, 226, 200));
    contacts.Frame(90, 30, 294, 190, kRim);
    w.Add("comcaf", contacts.Pic565());
  }
  // (the third and fourth tabs share the prompt line's yes and no buttons of the game windows)
  constexpr std::array<const char*, 2> kContactTabs{"全部", "線上"};
  for (std::size_t i = 0; i < kContactTabs.size(); ++i)
    for (const char* set : {"", "s"}) {
      const SimplifiedLettering simplified(*set != '\0');
      w.Add("lisbt" + std::to_string(i + 1) + set, PushButton(59, 21, Utf8ToBig5(kContactTabs[i]), kBlue));
    }
  // The contact lists' group labels, which the letter sheets and the wedding invitation also take as
  // their group toggles: friends, blacklist, sworn brothers, militia comrades, faction members (the
  // simplified-Chinese system's "s" forms in its own characters).
  constexpr std::array<const char*, 7> kGroupNames{"好友", "黑單", "兄弟", "義軍", "勢力", "", ""};
  for (int n = 0; n <= 6; ++n)
    for (const char* set : {"", "s"}) {
      const SimplifiedLettering simplified(*set != '\0');
      const std::string caption = *kGroupNames[static_cast<std::size_t>(n)] ? Utf8ToBig5(kGroupNames[static_cast<std::size_t>(n)])
                                                                             : Utf8ToBig5("分組") + std::to_string(n);
      w.Add("NaneC" + std::to_string(n) + set, PushButton(49, 21, caption, kPlum));
    }
  const std::uint32_t statusColours[6] = {FrameRgb(60, 200, 80), FrameRgb(150, 150, 150), FrameRgb(220, 180, 40),
                                          FrameRgb(200, 70, 60), FrameRgb(80, 140, 220), FrameRgb(170, 90, 200)};
  {
    // The status button under the group labels (40 x 22, each of its three faces as large): a plum
    // face like theirs carrying three of the status badges' colours, the own status it opens.
    DemoCanvas status = PushButtonFaces(40, 22, "", kPlum);
    for (int f = 0; f < 3; ++f)
      for (int i = 0; i < 3; ++i) {
        const int x = 40 * f + 9 + 8 * i + (f == 1);
        const int y = 8 + (f == 1);
        status.Fill(x, y, x + 6, y + 6, statusColours[i]);
        status.Frame(x, y, x + 6, y + 6, kRim);
      }
    w.Add("m_nownind", status.Pic565());
  }
  for (int i = 0; i < 6; ++i) w.Add("icqImg" + std::to_string(i + 1), Badge(statusColours[i], std::to_string(i + 1)));
  // The shop picker: background, its blinking title, the category buttons and the search button.
  for (const char* set : {"", "s"}) {
    const SimplifiedLettering simplified(*set != '\0');
    // The picker writes the prize points at its foot in blue, eight places from x 198 (64 wide): a
    // paper slip there, named on its left. Its search editor (158, 180, 128 x 16) writes white on
    // the renderer's black and has no picture of its own: a dark field under it, which ends where
    // the search button (272, 177) stands at its right end.
    DemoCanvas picker = WindowPanel(318, 252, Utf8ToBig5("商店"));
    picker.Fill(192, 209, 270, 233, FrameRgb(236, 226, 198));
    picker.Frame(192, 209, 270, 233, kRim);
    picker.Label(Utf8ToBig5("點數"), 170, 221, 1, kCaption);
    picker.Fill(154, 177, 273, 198, FrameRgb(16, 14, 20));
    picker.Frame(154, 177, 273, 198, kRim);
    w.Add(std::string("formjui1") + set, picker.Pic565());
    w.Add(std::string("formjui1bbb") + set, Plate(226, 24, Utf8ToBig5("請選擇您需求的種類")));
  }
  // The category buttons (the "s" forms in the simplified-Chinese system's characters); the
  // categories without a picture of their own share a blank one.
  const std::pair<const char*, const char*> kShops[] = {
      {"btnjui_0", "-"},     {"btnjui_3", "道具"}, {"btnjui_3s", "道具"}, {"btnjui_4", "武器"}, {"btnjui_4s", "武器"},
      {"btnjui_5", "食品"}, {"btnjui_5s", "食品"}, {"btnjui_7s", "寵物"}, {"btnjui_8", "寶石"}, {"btnjui_8s", "寶石"}};
  for (const auto& [name, label] : kShops) {
    const std::string_view picture = name;
    const SimplifiedLettering simplified(picture.back() == 's');
    w.Add(name, PushButton(64, 30, *label == '-' ? std::string(label) : Utf8ToBig5(label), kBrown));
  }
  w.Add("btnjui_b1", PushButton(25, 20, Utf8ToBig5("搜"), kGreen));
  // The item note's board and plate; the charge board (its exit is the login's); the team
  // battle's score strips and gauge; the NPC shop's simplified-Chinese buttons.
  // (the hints write their first line, the item's name, from y 10 to 16, in light colours on the
  // dark body: no title band there, whose lower edge would run through the name)
  // The equipment summary pops up flush with the bag's right edge and draws its back from one
  // pixel in, 151 wide, for a window 150 wide: the panel leaves its last two columns clear, so
  // that its right rim stays on the screen there (and on the stored-item note, drawn 6 in).
  {
    DemoCanvas note(264, 160, kKey31);
    const DemoCanvas panel = WindowPanel(262, 160, "", kBody, false);
    for (int y = 0; y < 160; ++y)
      for (int x = 0; x < 262; ++x) note.Set(x, y, panel.At(x, y));
    w.Add("ItRef1", note.Pic565());
  }
  // The title plate of the militia's and the city's large windows (and the item note's prize
  // line): the windows write their title on it in dark ink (0x0841) and the prize in green, both
  // of which read on its mid bronze.
  {
    DemoCanvas plate(264, 40, FrameRgb(124, 102, 70));
    plate.Frame(0, 0, 264, 40, kRim);
    plate.Frame(1, 1, 263, 39, kRimLight);
    for (int side = 0; side < 2; ++side)
      for (int i = 0; i < 6; ++i) plate.Fill(side ? 248 - 3 * i : 12 + 3 * i, 18 - i, side ? 250 - 3 * i : 14 + 3 * i, 22 + i, kRimLight);
    w.Add("MilName", plate.Pic565());
  }
  // Shared by the city information, the militia's large windows, the stock, the war preparation's
  // windows and the war report, which draw their own titles and write their tables and captions
  // straight on it in dark ink (0x0841), blue (0x001F), red and purple: plain paper in the window's
  // bronze frame with no feature of its own, since the windows draw it whole, in strips or in parts
  // at other places (the line-up's light side line and counts stand on fields of their own tags,
  // "Tag19" and "Tag13").
  {
    DemoCanvas paper = WindowPanel(662, 462, "");
    paper.Fill(4, 4, 658, 458, FrameRgb(236, 226, 198));
    paper.Frame(8, 8, 654, 454, kRim);
    w.Add("b_662x462Form", paper.Pic565());
  }
  // The grade management: the table behind its rows, the page arrows and the cancel button.
  w.Add("Mil_SelectBk", Plate(550, 250, ""));
  // The members window: the table behind the grid, the header band's strip, separators and end,
  // and the list's arrows.
  w.Add("Mil_MembersBk", Plate(588, 294, ""));
  // The heading band's tile (laid side by side, up to 10 wide) under the dark heading words, and
  // its left and right ends, which also part the columns.
  {
    DemoCanvas band(10, 20, FrameRgb(214, 190, 140));
    band.Fill(0, 0, 10, 1, kRim);
    band.Fill(0, 19, 10, 20, kRim);
    w.Add("Ext_M", band.Pic565());
  }
  w.Add("Ext_L", Gauge(3, 20, FrameRgb(96, 66, 34)));
  w.Add("Ext_R", Gauge(4, 20, FrameRgb(96, 66, 34)));
  w.Add("btn_u", ArrowPush(20, 20, true));
  w.Add("btn_d", ArrowPush(20, 20, false));
  // The alliance-war schedule's board (and its simplified-Chinese one) and the scroll thumb.
  // The alliance-war schedule writes its own title and its blue and red rows: paper in the frame.
  {
    DemoCanvas paper = WindowPanel(580, 430, "");
    paper.Fill(4, 4, 576, 426, FrameRgb(236, 226, 198));
    paper.Frame(8, 8, 572, 422, kRim);
    w.Add("okwar2", paper.Pic565());
    w.Add("okwar2s", paper.Pic565());
  }
  w.Add("b_scr", Plate(14, 14, ""));
  // The militia information and its boards: the four tabs and the offices' headings, with the
  // simplified-Chinese ones; the check box of the option windows (clear, then ticked).
  constexpr std::array<const char*, 4> kMilitiaTabs{"情報", "規章", "注意事項", "獎懲公告"};
  constexpr std::array<const char*, 5> kOfficeHeads{"頭目", "參軍", "司馬", "軍機", "司農"};
  for (const char* prefix : {"", "G_"}) {
    const SimplifiedLettering simplified(*prefix != '\0');
    for (std::size_t i = 0; i < kMilitiaTabs.size(); ++i)
      w.Add(std::string(prefix) + "mil_btn0" + std::to_string(i + 1), PushButton(87, 28, Utf8ToBig5(kMilitiaTabs[i]), kBrown));
    for (std::size_t i = 0; i < kOfficeHeads.size(); ++i)
      w.Add(std::string(prefix) + "Mil_title0" + std::to_string(i + 1), Plate(88, 24, Utf8ToBig5(kOfficeHeads[i])));
  }
  {
    DemoCanvas c(32, 16, kWell);
    for (int f = 0; f < 2; ++f) {
      c.Fill(16 * f + 1, 1, 16 * f + 15, 15, FrameRgb(240, 232, 210));
      c.Frame(16 * f + 1, 1, 16 * f + 15, 15, kRim);
    }
    for (int k = 0; k < 4; ++k) c.Fill(20 + k, 7 + k, 22 + k, 9 + k, kBand);
    for (int k = 0; k < 6; ++k) c.Fill(24 + k, 10 - k, 26 + k, 12 - k, kBand);
    w.Add("check1", c.Pic565());
  }
  // The rating meeting: the tables of its two lists, the phase buttons and the move arrows.
  // (the table's head carries the dark column titles on a light heading band)
  {
    DemoCanvas table(256, 290, kWell);
    Well(table, 0, 0, 256, 290);
    table.Fill(2, 3, 254, 26, FrameRgb(214, 190, 140));
    table.Fill(2, 26, 254, 27, kRim);
    w.Add("Mil_RatingBk", table.Pic565());
  }
  // (both systems take the two phase buttons: words written alike in both sets)
  w.Add("MilRating1", PushButton(56, 28, Utf8ToBig5("工作"), kBrown));
  w.Add("MilRating2", PushButton(56, 28, Utf8ToBig5("官品"), kBrown));
  w.Add("BtnArrowLeft", PushArrowButton(30, 19, true, kBrown));
  w.Add("BtnArrowRight", PushArrowButton(30, 19, false, kBrown));
  w.Add("BtnDecoUp", PushButton(21, 25, "^", kBrown));
  w.Add("BtnDecoDn", PushButton(21, 25, "v", kBrown));
  w.Add("btn_no2", PushButton(56, 30, "NO", FrameRgb(150, 60, 50)));
  {
    // The team scoreboard's strips, which carry the counts the window writes: the own side's in blue
    // on a pale strip, the kills in red on a dark one (their scores lie on the plates below).
    DemoCanvas strip(149, 46, FrameRgb(236, 226, 198));
    strip.Frame(0, 0, 149, 46, kRim);
    w.Add("gameplay1", strip.Pic565());
  }
  w.Add("gameplay2", Plate(149, 46, ""));
  {
    // The plate every event panel and the team scoreboard lay 5 pixels above each line of their
    // small text (x + 10, y + 5): pale, so their near-black, blue and red texts all read on it.
    DemoCanvas plate(104, 22, FrameRgb(236, 226, 198));
    plate.Frame(0, 0, 104, 22, FrameRgb(200, 170, 60));
    w.Add("gameplay4", plate.Pic565());
  }
  {
    const SimplifiedLettering simplified;  // a simplified-Chinese system's
    w.Add("bBtn-c", PushButton(56, 28, Utf8ToBig5("買入"), FrameRgb(60, 140, 70)));
    w.Add("sBtn-c", PushButton(56, 28, Utf8ToBig5("賣出"), FrameRgb(150, 110, 40)));
  }
  // The menu in front of the item shop (its own caption, a word read alike in both scripts); the
  // blank button that the bookmark, lottery and grading windows caption themselves in dark or grey
  // ink: a pale face without a word of its own.
  w.Add("formjui2", WindowPanel(263, 235, Utf8ToBig5("商店")).Pic565());
  w.Add("BtnBlank98x22", PushButton(49, 22, "", FrameRgb(248, 244, 232)));
  // The ensign editor's tools (the chosen one is lit around the picture) and its file buttons.
  // The ensign editor's tools: two faces side by side, the second lit for the chosen tool.
  // Their words are characters alike in both scripts: erase, fill, draw; in, out.
  for (const auto& [name, label, face] : {std::tuple{"eraseBtn", "擦", kPlum}, std::tuple{"FillBtn", "填", kBlue},
                                          std::tuple{"PenBtn", "描", kGreen}}) {
    DemoCanvas tool(52, 22, face);
    for (int f = 0; f < 2; ++f) {
      if (f == 1) tool.Fill(26, 0, 52, 22, shapes::Shade(face, 60));
      tool.Frame(26 * f, 0, 26 * f + 26, 22, f == 1 ? FrameRgb(255, 224, 96) : kRimLight);
      tool.Frame(26 * f + 1, 1, 26 * f + 25, 21, kRim);
      tool.Label(Utf8ToBig5(label), 26 * f + 13, 11, 1, FrameRgb(255, 248, 226));
    }
    w.Add(name, tool.Pic565());
  }
  w.Add("okinbtn", FaceButton(26, 22, Utf8ToBig5("入"), kBrown));
  w.Add("okoutbtn", FaceButton(26, 22, Utf8ToBig5("出"), kBrown));
  w.Add("uploadbtn", FaceButton(56, 28, Utf8ToBig5("上傳"), kRed));
  {
    const SimplifiedLettering simplified;  // a simplified-Chinese system's
    w.Add("uploadbtns", FaceButton(56, 28, Utf8ToBig5("上傳"), kRed));
  }
  // Its frames around the drawing, the sample strip and the palette, and the colour marker that
  // rings the chosen palette cell.
  {
    // The drawing board, drawn at (30, 20): solid, from the window's top band down to the foot of
    // the drawing (the window's back, shared with other windows, has a band across its top that
    // the board's upper edge would otherwise cut through); the two previews (143 and 174, 25, 24 x
    // 24) sit in dark wells on its top, the 24 x 24 cells (from 39, 58, 11 apart) on a dark ground
    // below, whose rim is the board's right and lower edge.
    DemoCanvas board(274, 302, FrameRgb(248, 244, 232));
    board.Frame(0, 0, 274, 302, kRim);
    board.Frame(1, 1, 273, 301, kRimLight);
    for (const int x : {113, 144}) Well(board, x - 2, 3, x + 26, 31);
    Well(board, 7, 36, 274, 302);
    w.Add("EnsignGrids", board.Pic565());
  }
  {
    // The sample strip (57, 325) holds the eight 24 x 24 sample slots (61 + 28k, 329), each in a
    // well of its own.
    DemoCanvas strip(232, 32, FrameRgb(248, 244, 232));
    strip.Frame(0, 0, 232, 32, kRim);
    for (int k = 0; k < 8; ++k) Well(strip, 3 + 28 * k, 3, 29 + 28 * k, 29);
    w.Add("EnsignSampleGrids", strip.Pic565());
  }
  // The five frames drawn over the strip (35 + 47k, 326) fall across the slots, 47 apart where
  // the slots lie 28 apart: the stand-in sees through, so that the slots stay whole.
  w.Add("EnsignFrame", DemoCanvas(26, 28, kKey31).Pic565());
  w.Add("PaletteFrame", HollowFrame(72, 218));
  {
    DemoCanvas marker(16, 16, FrameRgb(255, 255, 255));
    w.Add("colorSelect", marker.Pic565());
  }
  // The lucky bar's start, stop and cancel buttons.
  w.Add("ok201", PushButton(103, 42, Utf8ToBig5("開始"), kGreen));
  w.Add("btn_Stop", PushButton(103, 42, Utf8ToBig5("停止"), kRed));
  w.Add("no201", PushButton(103, 42, Utf8ToBig5("離開"), kBrown));
  // The second lucky bar: its boards, its spin and stop buttons, the five page buttons with their
  // chosen faces, the prize cell's highlight, the blinking title, the sparks, the lamps and the
  // auto-stop countdown; a simplified-Chinese system takes the "s" forms.
  w.Add("okkill_d81", LuckyBoard(Utf8ToBig5("玄陵大福神")));
  w.Add("okkill_d81_new", LuckyBoard(Utf8ToBig5("福神兌換")));
  w.Add("okkill_d82", PushButton(50, 34, Utf8ToBig5("轉動"), kGreen));
  w.Add("okkill_d83", PushButton(50, 34, Utf8ToBig5("停止"), kRed));
  {
    const SimplifiedLettering simplified;  // a simplified-Chinese system's
    w.Add("okkill_d81s", LuckyBoard(Utf8ToBig5("玄陵大福神")));
    w.Add("okkill_d82s", PushButton(50, 34, Utf8ToBig5("轉動"), kGreen));
  }
  for (int k = 1; k <= 5; ++k) {
    const std::string page = Utf8ToBig5("第") + std::to_string(k) + Utf8ToBig5("頁"), name = "okkill_d7" + std::to_string(k);
    w.Add(name + "a", PushButton(53, 25, page, kBrown));
    w.Add(name, FaceButton(53, 25, page, kGreen));
    const SimplifiedLettering simplified;
    w.Add(name + "sa", PushButton(53, 25, page, kBrown));
    w.Add(name + "s", FaceButton(53, 25, page, kGreen));
  }
  w.Add("okkill_d94", HollowFrame(38, 38));
  {
    DemoCanvas title(96, 22, kBand);
    title.Frame(0, 0, 96, 22, kRimLight);
    title.Label(Utf8ToBig5("大福神"), 48, 11, 1, FrameRgb(255, 230, 120));
    w.Add("okkill_d101", title.Pic565());
  }
  for (int phase = 0; phase < 4; ++phase) w.Add("okkill_d10" + std::to_string(2 + phase), LuckySpark(phase));
  // The lamps by their index in the draw: 84 dark, 87 red, 88 green, 85 blue, 89 gold, 86 white.
  w.Add("okkill_d84", LuckyLamp(FrameRgb(60, 56, 64), false));
  w.Add("okkill_d87", LuckyLamp(FrameRgb(200, 60, 50), true));
  w.Add("okkill_d88", LuckyLamp(FrameRgb(60, 170, 70), true));
  w.Add("okkill_d85", LuckyLamp(FrameRgb(60, 100, 210), true));
  w.Add("okkill_d89", LuckyLamp(FrameRgb(230, 190, 60), true));
  w.Add("okkill_d86", LuckyLamp(FrameRgb(235, 235, 235), true));
  for (int n = 0; n <= 9; ++n) w.Add("ok_ra5_" + std::to_string(n), Badge(kRed, std::to_string(n)));
  // The lottery wheel: its boards, the blinking overlay, the prize frame, the lamps (unlit and five
  // colours), the result blink, the running light, the rare cells' glow, the double sign and the
  // four latching buttons; a simplified-Chinese system takes the "s" forms.
  w.Add("maryform", MaryBoard(Utf8ToBig5("換獎系統")));
  {
    const SimplifiedLettering simplified;
    w.Add("maryforms", MaryBoard(Utf8ToBig5("換獎系統")));
  }
  for (const char* overlay : {"fascia", "fascias"}) {
    const SimplifiedLettering simplified(overlay[6] == 's');
    DemoCanvas c(764, 559, kKey31);
    c.Label(Utf8ToBig5("玄陵樂透轉"), 300, 77, 1, FrameRgb(255, 220, 90));
    w.Add(overlay, c.Pic565());
  }
  w.Add("mary_objgrid", HollowFrame(104, 104));
  static constexpr std::uint32_t kLampColours[6] = {FrameRgb(60, 56, 64), FrameRgb(200, 60, 50), FrameRgb(60, 170, 70),
                                                    FrameRgb(60, 100, 210), FrameRgb(230, 190, 60), FrameRgb(235, 235, 235)};
  w.Add("mary_light", Strip(6, 22, 22, [](DemoCanvas& c, int x0, int f) {
          shapes::Disc(c, x0 + 10.5, 10.5, 9, kRim);
          shapes::Disc(c, x0 + 10.5, 10.5, 7.5, kLampColours[f]);
          shapes::Disc(c, x0 + 8, 8, 1.5, f == 0 ? FrameRgb(120, 116, 124) : FrameRgb(255, 250, 235));
        }));
  w.Add("mary_blink", Strip(5, 190, 190, [](DemoCanvas& c, int x0, int f) {
          c.Frame(x0 + 8 * f, 8 * f, x0 + 190 - 8 * f, 190 - 8 * f, FrameRgb(255, 230 - 30 * f, 80));
        }));
  w.Add("mary_grid", Strip(3, 32, 32, [](DemoCanvas& c, int x0, int) {
          c.Frame(x0, 0, x0 + 32, 32, FrameRgb(255, 240, 120));
          c.Frame(x0 + 1, 1, x0 + 31, 31, FrameRgb(255, 200, 60));
        }));
  for (int g = 1; g <= 3; ++g) {
    DemoCanvas c(32, 32, kKey31);
    for (int k = 0; k < g; ++k) c.Frame(k * 2, k * 2, 32 - k * 2, 32 - k * 2, FrameRgb(120 + 40 * g, 80, 200));
    w.Add("mary_grid" + std::to_string(g), c.Pic565());
  }
  w.Add("Two_obj", Strip(2, 126, 64, [](DemoCanvas& c, int x0, int f) {
          c.Fill(x0 + 4, 4, x0 + 122, 60, f == 0 ? kRed : FrameRgb(230, 190, 60));
          c.Label(Utf8ToBig5("雙倍"), x0 + 63, 32, 2, FrameRgb(255, 248, 226));
        }));
  for (const char* suffix : {"", "s"}) {
    const std::string s = suffix;
    const SimplifiedLettering simplified(!s.empty());
    w.Add("btn_start" + s, PushButton(80, 36, Utf8ToBig5("開始"), kGreen));
    w.Add("btn_change" + s, PushButton(80, 36, Utf8ToBig5("換獎"), kBrown));
    w.Add("btn_right_go" + s, PushButton(55, 24, Utf8ToBig5("右轉"), kBlue));
    w.Add("btn_left_go" + s, PushButton(55, 24, Utf8ToBig5("左轉"), kBlue));
  }
  return w.SortByName().Build();
}

}  // namespace qel::test
