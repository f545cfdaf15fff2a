#pragma once
// Small picture services: rescaling one memory picture into another of a different size (the
// item icon cache makes its 24 x 24 icons from the 32 x 32 ones), drawing a memory picture keyed
// onto a display surface, outlining a rectangle on a surface, and splitting a 5-6-5 colour.
#include <cstdint>

#include "common/rect.h"

namespace qel {

class TDirectDrawSurface;
class Twb_MemSur;

class Tcs_PictureProcessUnit {
 public:
  // display555: the surfaces hold 5-5-5 pixels.
  explicit Tcs_PictureProcessUnit(bool display555 = false) : display555_(display555) {}

  // Fills the whole target from the whole source; both are sized beforehand. Mode 0 samples,
  // mode 1 averages 2 x 2 neighbours leaving out the source's key colour. Reads stay inside the
  // source (neighbours past the edge repeat the edge). Nothing for empty pictures or other modes.
  void Rescale(const Twb_MemSur& source, Twb_MemSur& target, int mode) const;
  // Copies the picture keyed with its key colour at (x, y), clipped to the surface.
  void DrawPicToSurface(int x, int y, const Twb_MemSur& pic, TDirectDrawSurface& surface) const;
  // The rectangle's outline with the surface's drawing context; pen colour is a Windows colour
  // value (red in the lowest byte).
  void OutlineRect(const TRect& rect, TDirectDrawSurface& surface, std::uint32_t penColour) const;
  // red = colour >> 11, green = (colour >> 5) and 63, blue = colour and 31.
  static void SplitColour(std::uint16_t colour, int& red, int& blue, int& green);

 private:
  bool display555_;
};

// The one instance, made by the game manager at start; null until then.
extern Tcs_PictureProcessUnit* g_PictureProcessUnit;

}  // namespace qel
