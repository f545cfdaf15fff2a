#include "ui/ui_draw.h"

#include "charset/cv_code.h"
#include "media/cache_pic_db.h"
#include "media/chinese.h"
#include "media/custom_dx_draw.h"
#include "media/direct_draw_surface.h"
#include "ui/hint_clamp.h"

namespace qel {
namespace {

// The display's back surface, or null while there is none.
TDirectDrawSurface* BackSurface() {
  if (!g_DXDraw || !g_DXDraw->Surface().Exists()) return nullptr;
  return &g_DXDraw->Surface();
}

TRect ToRect(const Twb_Rect& r) { return TRect{r.left, r.top, r.right, r.bottom}; }

}  // namespace

bool Ui_MetricsOf(int sizeClass, Ui_FontMetrics& out) {
  switch (sizeClass) {
    case 0: out = {8, 15}; return true;
    case 1: out = {10, 19}; return true;
    case 2: out = {12, 24}; return true;
    default: return false;
  }
}

std::string Ui_ShownText(const std::string& text) {
  return Locale_IsSimplifiedChinese() ? Big5_FromGB(text) : text;
}

void Ui_TextOut(int sizeClass, const Ui_TextArgs& a, const std::string& text) {
  Twb_Chinese* chinese = Chinese();
  TDirectDrawSurface* target = BackSurface();
  if (!chinese || !target || text.empty()) return;
  const int width = a.maxWidth > 0 ? a.maxWidth : kUi_LineWidth;
  switch (sizeClass) {
    case 1:
      chinese->TextOutMedium(a.x, a.y, a.style, a.textColor, a.backColor, width, a.lineStep, text, *target, a.keyed);
      break;
    case 2:
      chinese->TextOutLarge(a.x, a.y, a.style, a.textColor, a.backColor, width, a.lineStep, text, *target, a.keyed);
      break;
    default:
      chinese->TextOutSmall(a.x, a.y, a.style, a.textColor, a.backColor, width, a.lineStep, text, *target, a.keyed);
      break;
  }
}

int Ui_TextWidth(int sizeClass, const std::string& text, int style) {
  // Measured without the renderer: a label captioned before the fonts are up keeps its width.
  return Twb_Chinese::Measure(sizeClass, text, style);
}

void Ui_DrawPic(int id, int x, int y, bool keyed, std::uint16_t key) {
  Twb_CachePicDB* cache = CachePicDB();
  TDirectDrawSurface* target = BackSurface();
  if (!cache || !target || id < 0) return;
  cache->DrawPic(id, *target, x, y, keyed, key);
}

void Ui_DrawPicRect(int id, int x, int y, const Twb_Rect& source, bool keyed, std::uint16_t key) {
  Twb_CachePicDB* cache = CachePicDB();
  TDirectDrawSurface* target = BackSurface();
  if (!cache || !target || id < 0) return;
  cache->DrawPicRect(id, *target, x, y, ToRect(source), keyed, key);
}

bool Ui_IsOpaqueAt(int id, int x, int y, std::uint16_t key) {
  Twb_CachePicDB* cache = CachePicDB();
  return cache && id >= 0 && cache->IsOpaqueAt(id, x, y, key);
}

void Ui_FillRect(const Twb_Rect& rect, std::uint16_t colour) {
  if (TDirectDrawSurface* target = BackSurface()) target->FillRect(ToRect(rect), colour);
}

int Ui_FindPicId(const std::string& name) {
  Twb_CachePicDB* cache = CachePicDB();
  return cache ? cache->FindPicId(name) : -1;
}

void Ui_DrawHintFrame(int anchorX, int anchorY, const std::string& text, std::uint16_t frameColour,
                      std::uint16_t bandColour, std::uint16_t textColour) {
  int left = anchorX;
  int top = anchorY;
  Hint_ClampToScreen(left, top, 8 * static_cast<int>(text.size()) + 4, 19);
  Ui_DrawHintBoxAt(left, top, text, frameColour, bandColour, textColour);
}

void Ui_DrawHintBoxAt(int left, int top, const std::string& text, std::uint16_t frameColour,
                      std::uint16_t bandColour, std::uint16_t textColour) {
  const int n = static_cast<int>(text.size());
  Ui_FillRect(Twb_Rect{left - 3, top - 3, left + 8 * n + 3, top + 18}, frameColour);
  Ui_FillRect(Twb_Rect{left - 1, top - 1, left + 8 * n + 1, top + 16}, bandColour);
  Ui_TextArgs a;
  a.x = left;
  a.y = top;
  a.keyed = true;
  a.lineStep = 19;
  a.maxWidth = 8 * n + 4;
  a.backColor = 0;
  a.textColor = textColour;
  a.style = 2;
  Ui_TextOut(0, a, text);
}

}  // namespace qel
