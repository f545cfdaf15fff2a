#pragma once
// The quick map of the war maps and its overview drawing: a 200 x 143 movable window whose terrain
// area (13, 4)-(187, 139) shows the map reduced to 174 x 135 pixels through a checkerboard of
// see-through pixels, with the screen's view as a white frame. A right press on the terrain moves
// the view; a right press left of it or right of it folds the window to a 22-pixel strip, and one
// on the strip unfolds it. The overview map of the other maps (zoom_map.h) builds on it.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "ui/mobile_form.h"

namespace qel {

// A picture in 5-6-5 pixels of its own, drawn onto the screen by the overview windows.
struct TOverviewPic {
  int Width = 0, Height = 0;
  std::vector<std::uint16_t> Pixels;
  void Resize(int w, int h, std::uint16_t fill = 0);
  std::uint16_t& At(int x, int y) { return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)]; }
  std::uint16_t At(int x, int y) const { return Pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)]; }
  void Set(int x, int y, std::uint16_t c) {
    if (x >= 0 && y >= 0 && x < Width && y < Height) At(x, y) = c;
  }
  void FillRect(int x0, int y0, int x1, int y1, std::uint16_t c);
  void FillTriangle(const std::array<std::array<int, 2>, 3>& p, std::uint16_t c);
  // This whole picture stretched (nearest pixel) over the whole of another.
  void StretchOnto(TOverviewPic& target) const;
};

// The terrain of a walk grid, one pixel a cell: grid values 1..5 in their colours, 6..19 in the
// common one, the rest ground; then blurred by the mean of the (2r + 1)^2 square around each pixel.
// Values outside are taken from the grid's rows of 1,200 cells.
TOverviewPic Overview_TerrainOfGrid(std::span<const std::uint8_t> grid, int cols, int rows,
                                    const std::array<std::uint32_t, 7>& colours, int radius);

// Screen drawing of the overview windows, clipped to the screen.
void Overview_FillTriangle(const std::array<std::array<int, 2>, 3>& p, std::uint16_t fill, std::uint16_t outline);
void Overview_FillRect(int x0, int y0, int x1, int y1, std::uint16_t fill, std::uint16_t outline);
// The picture's part (sx, sy, sw, sh) at (x, y), a checkerboard of it left out: the pixels whose
// column + row within the part has the parity given (1 odd: the overview's mask; 0 even: the
// quick map's own).
void Overview_PutMasked(const TOverviewPic& pic, int sx, int sy, int sw, int sh, int x, int y, int seeThroughParity);

class TZo_QMap : public Tk_MobileForm {
 public:
  static constexpr int kInnerLeft = 13, kInnerTop = 4, kInnerWidth = 174, kInnerHeight = 135;
  static constexpr std::uint16_t kWhite = 0xFFFF, kYellow = 0xFFE0, kRed = 0xF800, kBlue = 0x001F,
                                 kGreen = 0x67E0, kOrange = 0xD4A0, kDarkGrey = 0x3186, kLightBlue = 0x94BF;

  TZo_QMap();
  ~TZo_QMap() override;

  void Update(Twb_MenuHandler& handler) override;
  void Draw() override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoLeftButtonUp(int shift, int x, int y) override;
  void DoRightButtonDown(int shift, int x, int y) override;
  void DoRightButtonUp(int shift, int x, int y) override;
  void DoMouseMove(int shift, int x, int y) override;

  // The terrain of a map from its walk grid (war maps); maps of 1,200 or more cells across or down
  // keep the previous picture.
  virtual void BuildFromGrid(std::uint32_t width, std::uint32_t height, std::span<const std::uint8_t> grid);
  void SetShowUnits(bool on) { ShowUnits = on; }
  // After the display's pictures were made anew: the frame picture is looked up again.
  void RebuildPictures();
  virtual void Expand(int x);
  void Collapse(int newLeft);

  double HScale = 0, VScale = 0;
  std::uint16_t ViewWidth = 0, ViewHeight = 0, ViewX = 0, ViewY = 0;
  TOverviewPic Terrain;  // one pixel a map cell
  TOverviewPic Reduced;  // 174 x 135
  bool ViewDragging = false;
  bool Folded = false;
  bool ShowUnits = false;
  bool UnitBlink = false, CrossBlink = false;
  std::uint32_t UnitBlinkTime = 0, CrossBlinkTime = 0;
  // Where a map pixel's war unit is drawn: the window's terrain origin plus the scaled cell.
  std::array<int, 2> UnitPoint(std::int32_t px, std::int32_t py) const;

 protected:
  void DrawFrame();
  // The other war units (when shown) in their sides' colours, highlighted ones blinking and
  // larger, then the commander's own units in yellow.
  void DrawUnits();
  // The sides' target crosses, blinking; a commander of side 0 sees both.
  void DrawTargetMarks();
  // Flips a blink phase once 500 ms have passed since its stamp; the phase.
  static bool BlinkStep(bool& phase, std::uint32_t& stamp);
  // Moves the screen's view to the terrain point (dx, dy) of the window.
  void MoveView(int dx, int dy);
  int framePic_ = -1;
};

// Made when the game stage begins; null before.
inline TZo_QMap* g_QMap = nullptr;
// A quick map its host made for the whole run, or null: a game stage shows this one instead of
// making its own and lets go of it at its end without freeing it (a host that runs many sessions
// in one process keeps the window and its pictures' memory).
inline TZo_QMap* g_RunQMap = nullptr;
// Takes a quick or overview map that stays made out of the window manager, as freeing it would.
void QMap_LetGo(TZo_QMap& map);

// The war maps: city 48 or 54, and maps 4652 and 4653.
inline bool Map_IsWarMap(int map) { return map / 100 == 48 || map / 100 == 54 || map == 4652 || map == 4653; }

}  // namespace qel
