#pragma once
// The banner editor: a 24 x 24 drawing of the 48 banner colours painted with the pen, the eraser
// or the fill, the opening picture and the samples ("ensign\Sample<n>.Ens") to start from, import
// from "in.bmp" and export to "out.bmp" in the program's folder. The banner cache opens it, keeps
// its drawing as "ensign\sample0.ens" and uploads it as the militia's banner.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/byte_io.h"
#include "ui/button.h"
#include "ui/ensign_pic.h"
#include "ui/mobile_form.h"

namespace qel {

enum class EnsignImport { Done, NotBitmap, Not24Bit, TooSmall, TooLarge };
// The largest in.bmp taken: 2,400 pixels a side (a hundred pixels a cell) and 20 MB.
inline constexpr int kEnsignImportMaxSide = 2400;
inline constexpr std::size_t kEnsignImportMaxBytes = 20u << 20;

// A 24-bit bitmap into the picture: each of the 24 x 24 blocks (width div 24 by height div 24
// pixels of the top-left corner) becomes the palette colour nearest its darkest pixel.
EnsignImport Ensign_ImportBitmap(const Bytes& file, TEnsignPic& pic);
// The picture as a 24 x 24 bitmap of 24 bits a pixel (transparent cells pure blue).
Bytes Ensign_ExportBitmap(const TEnsignPic& pic);
// The palette index 1..48 nearest a colour (0xRRGGBB); the first wins a tie.
std::uint8_t Ensign_NearestIndex(std::uint32_t rgb);
// Fills the region of cell n (cells of the same shown colour, four ways) with an index.
void Ensign_FillRegion(TEnsignPic& pic, int n, std::uint8_t index);

// Where a dragged window of the size comes to rest: its left and top snap to the screen's edges
// and to the middle column; the point is changed in place.
void Ensign_SnapDrag(int& left, int& top, int width, int height);

class TSe_ScrollButton;

// One square cell of the editor, a drawing cell or a palette cell: a filled rectangle that tells
// its owner when it is pressed and released, and shows the current tool's cursor.
class TGrid : public Twb_GrBasic {
 public:
  explicit TGrid(Twb_GrBasic* parent = nullptr) : Twb_GrBasic(parent) {}
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoLeftButtonUp(int shift, int x, int y) override;

  std::uint16_t Colour = 0;
  // Drawing cell r x 24 + c, or palette cell 0..47.
  std::int32_t CellNo = 0;
  std::function<void(std::int32_t)> OnPress, OnRelease;
  // The tool whose cursor it shows: 1 eraser (38), 2 fill (36), 3 pen (37).
  std::uint8_t CursorKind = 3;
};

class TDrawEnsignForm : public Tk_MobileForm {
 public:
  static constexpr int kEraser = 1, kFill = 2, kPen = 3;
  static constexpr int kMaxSamples = 31;

  // ReadError when a sample file is shorter than a banner.
  explicit TDrawEnsignForm(bool militiaHead);

  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoLeftButtonUp(int shift, int x, int y) override;

  void SelectTool(int tool);
  void PickColour(int paletteCell);  // 0..47
  void PaintCell(int n);
  // The cells show the working copy (display only; the copy is already where it belongs).
  void ShowWorking();
  // "in.bmp" / "out.bmp" of the program's folder, with their notices.
  void Import();
  void Export();

  TEnsignPic Opening, Working;
  std::vector<TEnsignPic> Samples;
  int FirstSample = 0;
  std::uint8_t Colour = 1, SavedColour = 1;
  int Tool = kPen;
  bool Pressed = false;
  bool MilitiaHead = false;
  // The palette cell the colour marker sits on.
  int MarkedCell = 0;
  std::function<void()> OnClose, OnOk, OnUpload;
  // The 576 drawing cells and the 48 palette cells (children of the window).
  std::array<TGrid*, TEnsignPic::kCells> Cells{};
  std::array<TGrid*, 48> PaletteCells{};
  // The samples' thumb: page 8 of the samples; its place gives the first visible sample.
  TSe_ScrollButton* SampleThumb = nullptr;
  // The import and export buttons, with their hints.
  Twb_Button* ImportButton = nullptr;
  Twb_Button* ExportButton = nullptr;

 private:
  int backPic_ = -1;
};

// The start picture kept between openings; the open editor or null.
inline TEnsignPic EnsignStartPicture{};
inline TDrawEnsignForm* g_DrawEnsignForm = nullptr;

}  // namespace qel
