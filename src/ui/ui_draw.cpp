/*
 * Passes the windows' drawing calls on to the picture cache and the text renderer, with the
 * display's back surface as the target. Picture ids of 0 or more go to the cache, while ids of -2
 * and below stand for names that were not found and are drawn as placeholders. Ui_FindPicId hands
 * out both sorts, and the drawing and hit-test functions look for a placeholder before anything
 * else. Ui_DrawingScope records which control and window are being drawn, which gives placeholders
 * their size, and optional sinks are told of each window and picture drawn.
 */
#include "ui/ui_draw.h"

#include <algorithm>

#include "charset/cv_code.h"
#include "common/big5_text.h"
#include "media/cache_pic_db.h"
#include "media/chinese.h"
#include "media/custom_dx_draw.h"
#include "media/direct_draw_surface.h"
#include "media/missing_pictures.h"
#include "ui/hint_clamp.h"
#include "ui/pic_variants.h"

namespace qel {
namespace {

// The display's back surface, or null while there is none.
TDirectDrawSurface* BackSurface() {
  if (!g_DXDraw || !g_DXDraw->Surface().Exists()) return nullptr;
  return &g_DXDraw->Surface();
}

TRect ToRect(const Twb_Rect& r) { return TRect{r.left, r.top, r.right, r.bottom}; }

// The placeholders handed out, id -2 - index: the name asked for and the size last drawn.
struct Placeholder {
  std::string name;
  // The search key, so that names differing only in ASCII case share one placeholder.
  std::string upperName;
  int width = 32;
  int height = 32;
  // The extent the parts asked for imply (a button's state frames side by side): hit tests of
  // parts look there.
  int partRight = 0;
  int partBottom = 0;
};
std::vector<Placeholder>& Placeholders() {
  static std::vector<Placeholder> placeholders;
  return placeholders;
}
Placeholder* PlaceholderOf(int id) {
  // Ids -2, -3 and -4 give entries 0, 1 and 2; -1 means no picture and has no entry. The pointer
  // returned leads into the vector, so do not keep it across a Ui_FindPicId call, which may add an
  // entry and move the others.
  if (id >= -1) return nullptr;
  const auto index = static_cast<std::size_t>(-2LL - id);
  return index < Placeholders().size() ? &Placeholders()[index] : nullptr;
}

// These two are changed only by Ui_DrawingScope: the innermost control, and the innermost one
// without a parent.
constinit Twb_GrBasic* g_drawingControl = nullptr;
constinit Twb_GrBasic* g_drawingWindow = nullptr;
constinit Ui_WindowDrawnSink g_windowDrawnSink = nullptr;
constinit Ui_PictureDrawnSink g_pictureDrawnSink = nullptr;

void TellPicture(int id, int x, int y, int w, int h) {
  if (g_pictureDrawnSink && w > 0 && h > 0) g_pictureDrawnSink(id, Twb_Rect{x, y, x + w, y + h});
}

// The size of a placeholder drawn at (x, y): the size of the control being drawn when the
// placeholder stands at its corner, else that of the window being drawn when at the window's.
void SizePlaceholder(Placeholder& p, int x, int y) {
  // The control is tried before the window. If neither corner matches, the placeholder keeps the
  // size it had, at first 32 x 32. The size found is stored because Ui_IsOpaqueAt uses it later.
  for (const Twb_GrBasic* c : {g_drawingControl, g_drawingWindow}) {
    if (!c || c->Width <= 0 || c->Height <= 0) continue;
    const Twb_Point at = c->ScreenPos();
    if (at.x == x && at.y == y) {
      p.width = c->Width;
      p.height = c->Height;
      return;
    }
  }
}

void DrawPlaceholder(const Placeholder& p, int x, int y, int w, int h) {
  TDirectDrawSurface* target = BackSurface();
  if (!target) return;
  MissingPicture_Draw(*target, x, y, w, h);
  MissingPicture_Drawn(MissingPictureKind::kWindow, p.name);
  // Sinks get -2 for every placeholder, whatever its own id is.
  TellPicture(-2, x, y, w, h);
}

}  // namespace

Ui_DrawingScope::Ui_DrawingScope(Twb_GrBasic* control)
    : previousControl_(g_drawingControl), previousWindow_(g_drawingWindow) {
  // The old values are saved in the members first, so scopes can nest; they must end in reverse
  // order. A control with a parent leaves the drawing window as it was.
  g_drawingControl = control;
  if (control && !control->Parent) {
    g_drawingWindow = control;
    if (g_windowDrawnSink) g_windowDrawnSink(*control, true);
  }
}

Ui_DrawingScope::~Ui_DrawingScope() {
  // A window's scope made it the drawing window too; nothing of it is read, as it may be gone.
  if (g_windowDrawnSink && g_drawingControl && g_drawingControl == g_drawingWindow) g_windowDrawnSink(*g_drawingControl, false);
  // Restored only after the sink has run, so Ui_DrawingWindow still names the ending window during
  // that call.
  g_drawingControl = previousControl_;
  g_drawingWindow = previousWindow_;
}

Twb_GrBasic* Ui_DrawingWindow() { return g_drawingWindow; }

Ui_WindowDrawnSink Ui_SetWindowDrawnSink(Ui_WindowDrawnSink sink) {
  const Ui_WindowDrawnSink previous = g_windowDrawnSink;
  g_windowDrawnSink = sink;
  return previous;
}

Ui_PictureDrawnSink Ui_SetPictureDrawnSink(Ui_PictureDrawnSink sink) {
  const Ui_PictureDrawnSink previous = g_pictureDrawnSink;
  g_pictureDrawnSink = sink;
  return previous;
}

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
  // An unknown size class draws as small text here, whereas Ui_MetricsOf refuses it.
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
  // Placeholders come first because their ids are negative and the check below would drop them.
  if (Placeholder* p = PlaceholderOf(id)) {
    SizePlaceholder(*p, x, y);
    DrawPlaceholder(*p, x, y, p->width, p->height);
    return;
  }
  Twb_CachePicDB* cache = CachePicDB();
  TDirectDrawSurface* target = BackSurface();
  if (!cache || !target || id < 0) return;
  cache->DrawPic(id, *target, x, y, keyed, key);
  // The picture's size is looked up only when a sink wants it.
  if (g_pictureDrawnSink) {
    const TRect size = cache->GetPicRect(id);
    TellPicture(id, x, y, size.Right - size.Left, size.Bottom - size.Top);
  }
}

void Ui_DrawPicRect(int id, int x, int y, const Twb_Rect& source, bool keyed, std::uint16_t key) {
  if (Placeholder* p = PlaceholderOf(id)) {
    // The part asked for, at its size.
    const int w = source.right - source.left, h = source.bottom - source.top;
    if (w <= 0 || h <= 0) return;
    // Remembers the farthest edges asked for: a third button frame taken from columns 80 to 120
    // makes partRight 120, so hit tests in that frame succeed.
    p->partRight = std::max(p->partRight, source.right);
    p->partBottom = std::max(p->partBottom, source.bottom);
    DrawPlaceholder(*p, x, y, w, h);
    return;
  }
  Twb_CachePicDB* cache = CachePicDB();
  TDirectDrawSurface* target = BackSurface();
  if (!cache || !target || id < 0) return;
  cache->DrawPicRect(id, *target, x, y, ToRect(source), keyed, key);
  TellPicture(id, x, y, source.right - source.left, source.bottom - source.top);
}

namespace {

// The rows [top, bottom) of a picture as a span w wide at (x, y): their left part, lengths of their
// middle, their last endWidth columns.
void DrawSpanRows(Twb_CachePicDB& cache, int id, int x, int y, int w, int top, int bottom, int endWidth, bool keyed,
                  std::uint16_t key) {
  const int picWidth = cache.GetPicRect(id).Width();
  // A picture narrower than endWidth cannot supply the right end, so nothing is drawn.
  if (picWidth < endWidth) return;
  // Columns covered by the left part. For a picture 100 wide, w 250 and endWidth 10 this is 90;
  // the loop adds 80 and then 70 columns to reach 240, where the last 10 go. With w 60 it is 50,
  // the loop does not run and the right end follows directly.
  int at = std::min(picWidth, w) - endWidth;
  Ui_DrawPicRect(id, x, y, Twb_Rect{0, top, at, bottom}, keyed, key);
  // The test for middle > 0 is needed because a picture without middle columns would never move at
  // forward, and the loop would not end.
  for (const int middle = picWidth - 2 * endWidth; middle > 0 && at < w - endWidth;) {
    const int n = std::min(middle, w - endWidth - at);
    Ui_DrawPicRect(id, x + at, y, Twb_Rect{endWidth, top, endWidth + n, bottom}, keyed, key);
    at += n;
  }
  Ui_DrawPicRect(id, x + w - endWidth, y, Twb_Rect{picWidth - endWidth, top, picWidth, bottom}, keyed, key);
}

}  // namespace

void Ui_DrawPicSpan(int id, int x, int y, int w, int h, int endWidth, bool keyed, std::uint16_t key) {
  // A placeholder has no columns to repeat, so it is drawn as one part of the full size.
  if (PlaceholderOf(id)) {
    Ui_DrawPicRect(id, x, y, Twb_Rect{0, 0, w, h}, keyed, key);
    return;
  }
  Twb_CachePicDB* cache = CachePicDB();
  // A box no wider than its right end has no room for a left part and is not drawn.
  if (!cache || id < 0 || w <= endWidth) return;
  DrawSpanRows(*cache, id, x, y, w, 0, h, endWidth, keyed, key);
}

void Ui_DrawPicBox(int id, int x, int y, int w, int h, int endWidth, int endHeight, bool keyed, std::uint16_t key) {
  if (PlaceholderOf(id)) {
    Ui_DrawPicRect(id, x, y, Twb_Rect{0, 0, w, h}, keyed, key);
    return;
  }
  Twb_CachePicDB* cache = CachePicDB();
  if (!cache || id < 0 || w <= endWidth || h <= endHeight) return;
  const int picHeight = cache->GetPicRect(id).Height();
  if (picHeight < endHeight) return;
  // With a picture 300 high, h 200 and endHeight 20, the body is rows 0 to 180, and rows 280 to
  // 300 close the box below it. Rows are cut but never repeated, so body and foot meet only when h
  // is at most the picture's height.
  const int body = std::min(picHeight, h) - endHeight;
  DrawSpanRows(*cache, id, x, y, w, 0, body, endWidth, keyed, key);
  DrawSpanRows(*cache, id, x, y + h - endHeight, w, picHeight - endHeight, picHeight, endWidth, keyed, key);
}

bool Ui_IsOpaqueAt(int id, int x, int y, std::uint16_t key) {
  // Takes the larger of the size last drawn and the extent of the parts asked for, as the caller
  // may test a point in a later state frame.
  if (const Placeholder* p = PlaceholderOf(id))
    return x >= 0 && y >= 0 && x < std::max(p->width, p->partRight) && y < std::max(p->height, p->partBottom);
  Twb_CachePicDB* cache = CachePicDB();
  return cache && id >= 0 && cache->IsOpaqueAt(id, x, y, key);
}

void Ui_FillRect(const Twb_Rect& rect, std::uint16_t colour) {
  if (TDirectDrawSurface* target = BackSurface()) {
    target->FillRect(ToRect(rect), colour);
    TellPicture(-1, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
  }
}

int Ui_FindPicId(const std::string& name) {
  Twb_CachePicDB* cache = CachePicDB();
  if (!cache) return -1;
  const int id = cache->FindPicId(name);
  // An empty name, or one that an archive holds, keeps the cache's answer even when it is
  // negative; only names that are not held go on to a placeholder.
  if (id >= 0 || name.empty() || cache->Holds(name)) return id;
  MissingPicture_Report(MissingPictureKind::kWindow, name);
  const std::string upper = Big5_UpperAscii(name);
  std::vector<Placeholder>& all = Placeholders();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].upperName == upper) return -2 - static_cast<int>(i);
  // Entries are only ever added, so an id once handed out keeps its meaning. The first is -2, the
  // next -3.
  all.push_back(Placeholder{name, upper});
  return -2 - static_cast<int>(all.size() - 1);
}

bool Ui_HasPicture(const std::string& name) {
  Twb_CachePicDB* cache = CachePicDB();
  return cache && cache->Holds(name);
}

int Ui_FindFirstPicId(std::initializer_list<std::string> names) {
  // Testing with Ui_HasPicture avoids reporting the earlier names as missing. If none is held,
  // only the last name goes to Ui_FindPicId and gets the placeholder.
  for (const std::string& name : names)
    if (Ui_HasPicture(name)) return Ui_FindPicId(name);
  return names.size() == 0 ? -1 : Ui_FindPicId(*(names.end() - 1));
}

std::string Ui_PlaceholderName(int id) {
  const Placeholder* p = PlaceholderOf(id);
  return p ? p->name : std::string();
}

void Ui_DrawHintFrame(int anchorX, int anchorY, const std::string& text, std::uint16_t frameColour,
                      std::uint16_t bandColour, std::uint16_t textColour) {
  int left = anchorX;
  int top = anchorY;
  // Moves left and top so that the text box fits; ten bytes of text count as 84 x 19 pixels.
  Hint_ClampToScreen(left, top, 8 * static_cast<int>(text.size()) + 4, 19);
  Ui_DrawHintBoxAt(left, top, text, frameColour, bandColour, textColour);
}

void Ui_DrawHintBoxAt(int left, int top, const std::string& text, std::uint16_t frameColour,
                      std::uint16_t bandColour, std::uint16_t textColour) {
  const int n = static_cast<int>(text.size());
  // The frame is filled first and the band over it. For ten bytes at left 100 the frame spans 97
  // to 183 and the band 99 to 181, which leaves two pixels of frame colour on each side.
  Ui_FillRect(Twb_Rect{left - 3, top - 3, left + 8 * n + 3, top + 18}, frameColour);
  Ui_FillRect(Twb_Rect{left - 1, top - 1, left + 8 * n + 1, top + 16}, bandColour);
  Ui_TextArgs a;
  a.x = left;
  a.y = top;
  a.keyed = true;
  a.lineStep = 19;
  // Four pixels more than the text needs at 8 a byte, which keeps it on one line.
  a.maxWidth = 8 * n + 4;
  a.backColor = 0;
  a.textColor = textColour;
  a.style = 2;
  Ui_TextOut(0, a, text);
}

}  // namespace qel
