/*
 * Lets the player draw a 24 x 24 banner and converts it to and from bitmap files. The drawing is
 * the Working picture, which holds a palette index for each cell; tools, samples and import change
 * Working, and ShowWorking copies its colours to the grid cells on screen. A press on a drawing
 * cell just sets Pressed, and the window's Update then paints the cell under the mouse on every
 * pass until the release. Update also draws the window and refreshes FirstSample, which the press
 * handler relies on. Window parts that are not child controls are hit-tested by position, so their
 * drawn and tested places must agree.
 */
#include "maps/ensign_editor.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "charset/cv_code.h"
#include "platform/paths.h"
#include "platform/picture_window.h"
#include "ui/ensign_palette.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/se_scroll_button.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"

namespace qel {

namespace {

// 跟執行檔同路徑下,找不到要匯入的in.bmp
constexpr const char* kNoInput = "\xB8\xF2\xB0\xF5\xA6\xE6\xC0\xC9\xA6P\xB8\xF4\xAE|\xA4U,\xA7\xE4\xA4\xA3\xA8\xEC\xADn\xB6\xD7\xA4J\xAA\xBAin.bmp";
// 格式錯誤,請另存成24位元點陣圖bmp的格式
constexpr const char* kNot24 =
    "\xAE\xE6\xA6\xA1\xBF\xF9\xBB~,\xBD\xD0\xA5t\xA6s\xA6\xA8""24\xA6\xEC\xA4\xB8\xC2I\xB0}\xB9\xCF""bmp\xAA\xBA\xAE\xE6\xA6\xA1";
// 格式錯誤,長或寬都要大於24
constexpr const char* kTooSmall = "\xAE\xE6\xA6\xA1\xBF\xF9\xBB~,\xAA\xF8\xA9\xCE\xBC""e\xB3\xA3\xADn\xA4j\xA9\xF3""24";
// 圖檔太大,長和寬都不可超過2400: our own notice for a picture the import refuses as too big (see
// Ensign_ImportBitmap).
constexpr const char* kTooLarge = "\xB9\xCF\xC0\xC9\xA4\xD3\xA4j,\xAA\xF8\xA9M\xBC""e\xB3\xA3\xA4\xA3\xA5i\xB6W\xB9L2400";
constexpr const char* kImported = "\xB1qin.bmp\xB6\xD7\xA4J\xA6\xA8\xA5\x5C";      // 從in.bmp匯入成功
constexpr const char* kExported = "\xB6\xD7\xA5X\xA6\xDCout.bmp\xA6\xA8\xA5\x5C";  // 匯出至out.bmp成功
constexpr const char* kImportHint = "\xB9\xCF\xAE\xD7\xB6\xD7\xA4J";  // 圖案匯入
constexpr const char* kExportHint = "\xB9\xCF\xAE\xD7\xB6\xD7\xA5X";  // 圖案匯出

constexpr int kWidth = 442, kHeight = 402;

// Spreads each 5-6-5 channel over 0..255, so that full strength stays full: 31 becomes 0x0000FF
// and 0xF800 becomes 0xFF0000, while a red of 16 gives 16 * 255 / 31 = 131.
std::uint32_t Rgb888(std::uint16_t c) {
  const std::uint32_t r = (c >> 11 & 31) * 255 / 31, g = (c >> 5 & 63) * 255 / 63, b = (c & 31) * 255 / 31;
  return r << 16 | g << 8 | b;
}

// Reads four bytes, lowest first; the caller must make sure that at + 3 is inside the buffer.
std::int32_t LeI32(const Bytes& b, std::size_t at) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
                                   static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24);
}

void Notice(const char* text) {
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, 0, true);
}

// A rectangle relative to the window's corner. The right and bottom edges are outside it, so x 310
// with w 26 covers 310 to 335.
struct Spot {
  int x, y, w, h;
  bool Has(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};
// Shared by the drawing in Update and the hit tests in DoLeftButtonDown, so a button moved here
// moves in both.
constexpr Spot kUploadButton{347, 286, 56, 28},
    kOkButton{347, 318, 56, 28}, kCancelButton{347, 350, 56, 28}, kCloseButton{kWidth - 32, 15, 16, 16},
    kOpeningPreview{143, 25, 24, 24}, kScrollLeft{60, 361, 10, 10}, kScrollRight{273, 361, 10, 10};

}  // namespace

// Distance is the sum of the three channel differences, 765 at most. Index 0 is not a candidate,
// so an imported cell is never transparent.
std::uint8_t Ensign_NearestIndex(std::uint32_t rgb) {
  // The channels of banner colours 1..48, worked out once.
  static const std::array<std::array<int, 3>, 49> kBannerChannels = [] {
    std::array<std::array<int, 3>, 49> c{};
    for (int i = 1; i <= 48; ++i) {
      const std::uint32_t p = Rgb888(Ensign_PaletteColor(i));
      c[static_cast<std::size_t>(i)] = {static_cast<int>(p >> 16), static_cast<int>(p >> 8 & 0xFF), static_cast<int>(p & 0xFF)};
    }
    return c;
  }();
  const int r = static_cast<int>(rgb >> 16 & 0xFF), g = static_cast<int>(rgb >> 8 & 0xFF), b = static_cast<int>(rgb & 0xFF);
  int best = 1, bestDistance = 1 << 30;
  for (int i = 1; i <= 48; ++i) {
    const auto& p = kBannerChannels[static_cast<std::size_t>(i)];
    const int d = std::abs(p[0] - r) + std::abs(p[1] - g) + std::abs(p[2] - b);
    // The strict comparison keeps the lower index when two colours are equally near.
    if (d < bestDistance) best = i, bestDistance = d;
  }
  return static_cast<std::uint8_t>(best);
}

EnsignImport Ensign_ImportBitmap(const Bytes& file, TEnsignPic& pic) {
  // The header first: the depth and the size are checked before anything is decoded. in.bmp comes
  // from outside the game, and decoding takes memory for every pixel it declares, so a file over
  // 20 MB or a side over 2,400 px (a hundred pixels a cell) is refused before it is read further.
  if (file.size() < 30 || file[0] != 'B' || file[1] != 'M') return EnsignImport::NotBitmap;
  if (file.size() > kEnsignImportMaxBytes) return EnsignImport::TooLarge;
  if ((file[28] | file[29] << 8) != 24) return EnsignImport::Not24Bit;
  const std::int32_t width = LeI32(file, 18), height = std::abs(LeI32(file, 22));
  if (width > kEnsignImportMaxSide || height > kEnsignImportMaxSide) return EnsignImport::TooLarge;
  // Whole pixels per cell; the remainder at the right and bottom is ignored. A 100 x 50 picture
  // gives blocks of 4 x 2 and uses its top-left 96 x 48. A side under 24 gives 0, and a negative
  // width also ends as TooSmall.
  const int bw = width / 24, bh = height / 24;
  if (bw <= 0 || bh <= 0) return EnsignImport::TooSmall;
  const auto image = Bmp_Decode(file);
  // The decoded size is checked again, as the loops below read pixels up to 24 * bw and 24 * bh.
  if (!image || image->width < 24 * bw || image->height < 24 * bh) return EnsignImport::NotBitmap;
  // Neighbouring cells mostly share their colour: the last colour's index is kept.
  std::uint32_t lastColour = 0xFFFFFFFF;
  // The first cell is sure to be looked up: darkest starts as 0xFFFFFF and a pixel with all three
  // channels full never replaces it, so it cannot equal the starting lastColour.
  std::uint8_t lastIndex = 0;
  for (int row = 0; row < 24; ++row)
    for (int col = 0; col < 24; ++col) {
      std::uint32_t darkest = 0xFFFFFF;
      // 765 is 3 * 255, the sum for white, so an all-white block keeps the white set above. Among
      // equally dark pixels the first one read wins.
      int least = 765;
      for (int y = row * bh; y < (row + 1) * bh; ++y)
        for (int x = col * bw; x < (col + 1) * bw; ++x) {
          const std::uint32_t p = image->At(x, y);
          const int sum = static_cast<int>((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF));
          if (sum < least) least = sum, darkest = p;
        }
      if (darkest != lastColour) lastColour = darkest, lastIndex = Ensign_NearestIndex(darkest);
      // All the refusals lie above the loops, so pic is untouched unless the result is Done.
      Ensign_SetIndex(pic, row * 24 + col, lastIndex);
    }
  return EnsignImport::Done;
}

Bytes Ensign_ExportBitmap(const TEnsignPic& pic) {
  ByteWriter w;
  // A row is 72 bytes, already a multiple of four, so the format's row padding is not needed. The
  // file is 54 header bytes plus 72 * 24 = 1728, together 1782.
  const std::uint32_t rowBytes = 24 * 3, size = 54 + rowBytes * 24;
  w.U8('B'), w.U8('M'), w.U32(size), w.U32(0), w.U32(54);
  w.U32(40), w.I32(24), w.I32(24), w.U16(1), w.U16(24), w.U32(0), w.U32(rowBytes * 24), w.I32(2835), w.I32(2835), w.U32(0),
      w.U32(0);
  for (int row = 23; row >= 0; --row)  // bottom row first
    for (int col = 0; col < 24; ++col) {
      const std::uint32_t p = Rgb888(EnsignPalette[Ensign_GetIndex(pic, row * 24 + col)]);
      // A bitmap stores its pixels as blue, green, red.
      w.U8(static_cast<std::uint8_t>(p & 0xFF)), w.U8(static_cast<std::uint8_t>(p >> 8 & 0xFF)), w.U8(static_cast<std::uint8_t>(p >> 16));
    }
  return w.Take();
}

void Ensign_FillRegion(TEnsignPic& pic, int n, std::uint8_t index) {
  if (n < 0 || n >= TEnsignPic::kCells) return;
  // The region is found by shown colour and not by index, so two indexes with the same colour
  // count as one region.
  const std::uint16_t old = EnsignPalette[Ensign_GetIndex(pic, n)], colour = EnsignPalette[index];
  std::vector<int> todo{n};
  Ensign_SetIndex(pic, n, index);
  // With equal colours just cell n takes the new index. Going on would never end, because a
  // refilled cell would still match the old colour and be pushed again.
  if (old == colour) return;
  while (!todo.empty()) {
    const int cell = todo.back();
    todo.pop_back();
    const int c = cell % 24, r = cell / 24;
    const int next[4][2] = {{c + 1, r}, {c, r + 1}, {c - 1, r}, {c, r - 1}};
    for (const auto& [nc, nr] : next) {
      // Column and row are tested separately so that the fill cannot wrap: right of cell 23 is
      // column 24, which is dropped, and not cell 24 at the start of the next row.
      if (nc < 0 || nc >= 24 || nr < 0 || nr >= 24) continue;
      const int m = nr * 24 + nc;
      if (EnsignPalette[Ensign_GetIndex(pic, m)] != old) continue;
      // Set before it is pushed, so a cell no longer matches the old colour and enters the list
      // once at most.
      Ensign_SetIndex(pic, m, index);
      todo.push_back(m);
    }
  }
}

// The tests run in order, each on the value the earlier ones left. For the 442-wide window, a left
// of 350 puts the right edge at 792, so left becomes 358 and the edge 800. Dragged far out, the
// window keeps 10 pixels in view: left goes to 10 - 442 = -432, or to 790 on the right.
void Ensign_SnapDrag(int& left, int& top, int width, int height) {
  if (left + 307 > -20 && left + 307 < 20) left = -307;
  if (left > -20 && left < 20) left = 0;
  if (left + width < 20) left = 10 - width;
  if (left > 473 && left < 513) left = 493;
  if (left + width > 780 && left + width < 820) left = 800 - width;
  if (left > 770) left = 790;
  if (top < 20) top = 0;
  if (top > 600 - height - 20) top = 600 - height;
}

void TGrid::Draw() {
  const Twb_Point p = ScreenPos();
  Ui_FillRect(Twb_Rect{p.x, p.y, p.x + Width, p.y + Height}, Colour);
}

void TGrid::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  if (MouseInside(handler)) {
    // The window claims the mouse first and updates its children afterwards, so the cell's claim
    // replaces the window's.
    handler.UnderMouse = this;
    static constexpr int kToolCursors[] = {0, 38, 36, 37};
    HoverCursor = CursorKind >= 1 && CursorKind <= 3 ? kToolCursors[CursorKind] : 0;
  }
}

void TGrid::DoLeftButtonDown(int, int, int) {
  if (OnPress) OnPress(CellNo);
}

void TGrid::DoLeftButtonUp(int, int, int) {
  if (OnRelease) OnRelease(CellNo);
}

TDrawEnsignForm::TDrawEnsignForm(bool militiaHead) : MilitiaHead(militiaHead) {
  Left = 213;
  Top = 600 - kHeight - 110;
  SetWidth(kWidth);
  SetHeight(kHeight);
  backPic_ = Ui_FindPicId("petForm");
  for (int n = 0; n < TEnsignPic::kCells; ++n) {
    auto* cell = new TGrid(this);
    // An 11-pixel step with 10-pixel cells leaves a one-pixel grid line. Cell 25 is column 1, row
    // 1, at 50, 69.
    cell->SetLeft(39 + 11 * (n % 24))->SetTop(58 + 11 * (n / 24));
    cell->SetWidth(10);
    cell->SetHeight(10);
    cell->CellNo = n;
    cell->Colour = 31;
    // The press paints nothing itself; it starts the painting that Update carries on while the
    // mouse moves from cell to cell.
    cell->OnPress = [this](std::int32_t) { Pressed = true; };
    cell->OnRelease = [this](std::int32_t) { Pressed = false; };
    cell->SetVisible(true);
    Cells[static_cast<std::size_t>(n)] = cell;
  }
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 12; ++j) {
      auto* cell = new TGrid(this);
      cell->SetLeft(343 + 18 * i)->SetTop(58 + 18 * j);
      cell->SetWidth(14);
      cell->SetHeight(14);
      // Palette cells are numbered down the columns, and their colour is one higher because index
      // 0 is the eraser's. Column 1, row 2 is cell 14 with colour 15.
      cell->CellNo = i * 12 + j;
      cell->Colour = EnsignPalette[static_cast<std::size_t>(i * 12 + j + 1)];
      cell->OnPress = [this](std::int32_t k) { PickColour(k); };
      cell->SetVisible(true);
      PaletteCells[static_cast<std::size_t>(i * 12 + j)] = cell;
    }
  // The start picture must be set before the window is built. Opening is kept apart from the
  // edits, so a click on its preview brings it back.
  Opening = Working = EnsignStartPicture;
  ShowWorking();
  // Loading stops at the first number that fails, so a gap hides the samples after it. At most
  // Sample0 to Sample30 are taken.
  for (int n = 0; n < kMaxSamples; ++n) {
    TEnsignPic sample;
    if (!Ensign_LoadFile("ensign\\Sample" + std::to_string(n) + ".Ens", sample)) break;
    Samples.push_back(sample);
  }
  SampleThumb = new TSe_ScrollButton(this);
  SampleThumb->Orientation = 0;
  SampleThumb->SetBounds(71, 362, 16, 7);
  SampleThumb->TrackLength = 202 - 71;
  SampleThumb->SetMinPos(71);
  SampleThumb->SetEnabled(true);
  SampleThumb->SetRange(8, static_cast<int>(Samples.size()));
  // The furthest left edge of the thumb: for a width of 16 it is 71 + 131 - 16 = 186.
  SampleThumb->SetMaxPos(71 + SampleThumb->TrackLength - SampleThumb->Width);
  SampleThumb->SetVisible(true);
  const auto fileButton = [this](int y, const char* picture, const char* hint, void (TDrawEnsignForm::*action)()) {
    auto* b = Ui_NewPicButton(this, 310, y, 26, 22, picture);
    b->SetHint(hint);
    b->SetShowHint(true);
    b->OnClick = [this, action] { (this->*action)(); };
    return b;
  };
  ImportButton = fileButton(227, "okinbtn", kImportHint, &TDrawEnsignForm::Import);
  ExportButton = fileButton(251, "okoutbtn", kExportHint, &TDrawEnsignForm::Export);
}

// Needed after any change to Working that can touch more than one cell, as the cells hold their
// own copy of the colour.
void TDrawEnsignForm::ShowWorking() {
  for (int n = 0; n < TEnsignPic::kCells; ++n)
    Cells[static_cast<std::size_t>(n)]->Colour = EnsignPalette[Ensign_GetIndex(Working, n)];
}

void TDrawEnsignForm::SelectTool(int tool) {
  if (tool < kEraser || tool > kPen) return;
  // Choosing the eraser while it is already the tool keeps the saved colour: a second press would
  // otherwise save the eraser's own colour 0 and the pen would come back drawing transparent.
  if (tool == kEraser && Tool != kEraser) {
    SavedColour = Colour;
    Colour = 0;
  } else if (tool != kEraser) {
    // Brings back the colour the eraser put aside: with colour 5, the eraser saves 5 and draws 0,
    // and the pen gets 5 again. Between fill and pen nothing changes, as PickColour keeps both
    // values equal.
    Colour = SavedColour;
  }
  Tool = tool;
  for (TGrid* cell : Cells) cell->CursorKind = static_cast<std::uint8_t>(tool);
  for (TGrid* cell : PaletteCells) cell->CursorKind = static_cast<std::uint8_t>(tool);
}

void TDrawEnsignForm::PickColour(int paletteCell) {
  if (paletteCell < 0 || paletteCell > 47) return;
  // Both values are set because SelectTool below copies SavedColour back into Colour. Picking a
  // colour thus ends erasing, while fill and pen stay chosen.
  Colour = SavedColour = static_cast<std::uint8_t>(paletteCell + 1);
  MarkedCell = paletteCell;
  if (Tool == kEraser) SelectTool(kPen);
}

void TDrawEnsignForm::PaintCell(int n) {
  if (n < 0 || n >= TEnsignPic::kCells) return;
  if (Tool == kFill) {
    Ensign_FillRegion(Working, n, Colour);
    ShowWorking();
  } else {
    Ensign_SetIndex(Working, n, Colour);
    Cells[static_cast<std::size_t>(n)]->Colour = EnsignPalette[Colour];
  }
}

void TDrawEnsignForm::Import() {
  if (!File_Exists("in.bmp")) return Notice(kNoInput);
  const auto file = File_Read("in.bmp");
  // The import writes to a copy, so a refused file leaves the drawing as it was. Opening is not
  // changed either, so its preview undoes an import.
  TEnsignPic pic = Working;
  // A file that is there but cannot be read is told as one that is no 24-bit bitmap.
  switch (file ? Ensign_ImportBitmap(*file, pic) : EnsignImport::NotBitmap) {
    case EnsignImport::Done:
      Working = pic;
      ShowWorking();
      PromptLine_Show(kImported, 0);
      break;
    case EnsignImport::TooSmall: Notice(kTooSmall); break;
    case EnsignImport::TooLarge: Notice(kTooLarge); break;
    default: Notice(kNot24); break;
  }
}

void TDrawEnsignForm::Export() {
  const Bytes bmp = Ensign_ExportBitmap(Working);
  if (File_WriteAtomic("out.bmp", std::string_view(reinterpret_cast<const char*>(bmp.data()), bmp.size())))
    PromptLine_Show(kExported, 0);
}

void TDrawEnsignForm::DoLeftButtonDown(int shift, int x, int y) {
  const int px = x - Left, py = y - Top;
  const auto fire = [](const std::function<void()>& f) {
    if (f) f();
  };
  // The cells and the thumb take their own presses; the rest of the window is hit-tested here, and
  // its buttons act on the press, before any drag of the window begins.
  for (int k = 0; k < 3; ++k)
    if (Spot{310, 125 + 24 * k, 26, 22}.Has(px, py)) return SelectTool(k + 1);
  if (MilitiaHead && kUploadButton.Has(px, py)) return fire(OnUpload);
  if (kOkButton.Has(px, py)) return fire(OnOk);
  if (kCancelButton.Has(px, py) || kCloseButton.Has(px, py)) return fire(OnClose);
  if (kOpeningPreview.Has(px, py)) {
    Working = Opening;
    return ShowWorking();
  }
  if (kScrollLeft.Has(px, py)) return SampleThumb->ScrollUp();
  if (kScrollRight.Has(px, py)) return SampleThumb->ScrollDown();
  for (int k = 0; k < 8; ++k)
    if (Spot{61 + 28 * k, 329, 24, 24}.Has(px, py)) {
      // FirstSample comes from the last Update: with 3 there, the slot k = 2 takes sample 5. A
      // slot past the last sample loads a blank picture.
      const std::size_t s = static_cast<std::size_t>(FirstSample + k);
      Working = s < Samples.size() ? Samples[s] : TEnsignPic{};
      return ShowWorking();
    }
  Tk_MobileForm::DoLeftButtonDown(shift, x, y);
}

void TDrawEnsignForm::DoLeftButtonUp(int shift, int x, int y) {
  Tk_MobileForm::DoLeftButtonUp(shift, x, y);
}

void TDrawEnsignForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  if (Dragging) {
    FollowMouse(handler);
    // Snapped before anything is drawn, so the whole window appears at its final place in this
    // pass.
    Ensign_SnapDrag(Left, Top, Width, Height);
  }
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  const auto picture = [&](const char* name, int x, int y) { Ui_DrawPic(Ui_FindPicId(name), Left + x, Top + y, true, 31); };
  picture("EnsignGrids", 30, 20);
  picture("EnsignSampleGrids", 57, 325);
  for (int k = 0; k < 5; ++k) picture("EnsignFrame", 35 + 47 * k, 326);
  const int rail = Ui_FindPicId("Rail_H_187");
  Ui_DrawPic(rail, Left + 57, Top + 357, true, 31);
  // A 67-pixel slice of the same picture, placed at 219, takes the rail on to 286.
  Ui_DrawPicRect(rail, Left + 219, Top + 357, Twb_Rect{120, 0, 187, 17}, true, 31);
  picture("PaletteFrame", 345, 50);
  // The marker sits one pixel up and left of its cell: cell 14 is at 361, 94 and the marker at
  // 360, 93. While erasing, the drawing colour is 0 and no palette cell stands for it.
  if (Tool != kEraser)
    picture("colorSelect", 343 + 18 * (MarkedCell / 12) - 1, 58 + 18 * (MarkedCell % 12) - 1);
  const char* tools[3] = {"eraseBtn", "FillBtn", "PenBtn"};
  // Two-state labels: the chosen tool shows its picture's second frame, beside the first.
  for (int k = 0; k < 3; ++k) {
    const int frame = Tool == k + 1 ? 1 : 0;
    Ui_DrawPicRect(Ui_FindPicId(tools[k]), Left + 310, Top + 125 + 24 * k, Twb_Rect{26 * frame, 0, 26 * frame + 26, 22},
                   true, 31);
  }
  // A button shows the first face of its picture, which holds its pressed face beside it.
  const auto button = [&](const Spot& s, const char* picture) {
    Ui_DrawPicRect(Ui_FindPicId(picture), Left + s.x, Top + s.y, Twb_Rect{0, 0, s.w, s.h}, true, 31);
  };
  if (MilitiaHead) button(kUploadButton, Locale_IsSimplifiedChinese() ? "uploadbtns" : "uploadbtn");
  button(kOkButton, "btn_Yes2");
  button(kCancelButton, "btn_NO2");
  button(kCloseButton, "tsb3");
  button(kScrollLeft, "417barlft");
  button(kScrollRight, "417barrgt");
  // Read from the thumb before the samples are drawn, so the pictures follow it in the same pass.
  FirstSample = SampleThumb->RowFromThumb();
  Ensign_DrawOnScreen(Opening, Left + 143, Top + 25);
  Ensign_DrawOnScreen(Working, Left + 174, Top + 25);
  for (int k = 0; k < 8; ++k) {
    const std::size_t s = static_cast<std::size_t>(FirstSample + k);
    if (s < Samples.size()) Ensign_DrawOnScreen(Samples[s], Left + 61 + 28 * k, Top + 329);
  }
  if (Twb_Rect{Left, Top, Left + Width, Top + Height}.Contains(handler.MouseX, handler.MouseY)) {
    handler.UnderMouse = this;
    // Over the drawing and the palette the mouse shows the tool: eraser 38, fill 36, pen 37.
    const int px = handler.MouseX - Left, py = handler.MouseY - Top;
    const bool overCells = Twb_Rect{39, 50, 303, 320}.Contains(px, py) || Twb_Rect{340, 50, 415, 272}.Contains(px, py);
    static constexpr int kToolCursors[] = {0, 38, 36, 37};
    HoverCursor = overCells && Tool >= kEraser && Tool <= kPen ? kToolCursors[Tool] : 0;
  }
  // The cells draw themselves and the one under the mouse takes it over.
  UpdateChildren(handler);
  // Painting follows the mouse while the button is held over the drawing.
  if (Pressed) {
    const auto* cell = dynamic_cast<const TGrid*>(handler.UnderMouse);
    // Palette cells are TGrid objects too, so the search in Cells is what limits painting to the
    // drawing.
    const auto at = std::find(Cells.begin(), Cells.end(), cell);
    if (cell && at != Cells.end()) {
      PaintCell(cell->CellNo);
      // A fill works once per press; otherwise it would run again on each update while the button
      // is held.
      if (Tool == kFill) Pressed = false;
    }
  }
}

}  // namespace qel
