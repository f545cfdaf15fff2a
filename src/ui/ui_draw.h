#pragma once
// The drawing services the window framework uses: pictures of the window picture cache by id,
// Big5 text of the text renderer and filled rectangles, all on the display's back surface. While
// the cache, the renderer or the back surface does not exist nothing is drawn (and no picture
// pixel counts as opaque).
#include <cstdint>
#include <string>

#include "ui/gr_basic.h"

namespace qel {

// Character width and line height of size class 0, 1, 2 (8 x 15, 10 x 19, 12 x 24).
struct Ui_FontMetrics {
  int charWidth = 8;
  int lineHeight = 15;
};
// The metrics of a size class; false (and out unchanged) for any other value.
bool Ui_MetricsOf(int sizeClass, Ui_FontMetrics& out);

// The wrap width of a text whose window names none: one line as wide as the screen.
inline constexpr int kUi_LineWidth = 800;

struct Ui_TextArgs {
  int x = 0;
  int y = 0;
  bool keyed = false;
  int lineStep = 15;
  // Pixels from x at which a line wraps. The renderer puts every character on a line of its own
  // below one character's advance; no window asks for that with 0, so 0 or less is kUi_LineWidth.
  int maxWidth = kUi_LineWidth;
  std::uint16_t backColor = 0;
  std::uint16_t textColor = 0xFFFF;
  int style = 0;
};

// Text in size class 0 (small), 1 (medium) or 2 (large).
void Ui_TextOut(int sizeClass, const Ui_TextArgs& args, const std::string& text);
// Width in pixels of a text in a size class and style (also while there is no renderer).
int Ui_TextWidth(int sizeClass, const std::string& text, int style);

void Ui_DrawPic(int id, int x, int y, bool keyed, std::uint16_t key);
void Ui_DrawPicRect(int id, int x, int y, const Twb_Rect& source, bool keyed, std::uint16_t key);
// Draws a picture as a box w wide, cut to h rows: its left part, lengths of its middle where the
// box is wider than the picture, and its own last endWidth columns as the box's right end, so the
// box is closed on the right whatever the picture's width.
void Ui_DrawPicSpan(int id, int x, int y, int w, int h, int endWidth, bool keyed, std::uint16_t key);
// The same as a box w x h that also closes at its foot: the picture's top rows (down to h - endHeight)
// as a span, and its own last endHeight rows as the box's last rows.
void Ui_DrawPicBox(int id, int x, int y, int w, int h, int endWidth, int endHeight, bool keyed, std::uint16_t key);
// True when the picture's pixel at (x, y) lies inside it and differs from the key colour.
bool Ui_IsOpaqueAt(int id, int x, int y, std::uint16_t key);
// Fills a rectangle of the back surface (right and bottom exclusive), clipped to the screen.
void Ui_FillRect(const Twb_Rect& rect, std::uint16_t colour);
// A one-line hint box: the text's box (8 pixels a byte + 4) anchored at (anchorX, anchorY) and
// kept on the screen, a 3-pixel frame and a 1-pixel inner band in the two colours, the text in
// small shadowed text (style 2), line step 19.
void Ui_DrawHintFrame(int anchorX, int anchorY, const std::string& text, std::uint16_t frameColour,
                      std::uint16_t bandColour, std::uint16_t textColour);
// The same box with its top-left corner at (left, top) as given, not kept on the screen.
void Ui_DrawHintBoxAt(int left, int top, const std::string& text, std::uint16_t frameColour,
                      std::uint16_t bandColour, std::uint16_t textColour);
// Picture id of a name. A name that no archive of the install holds is told once on standard
// error (media/missing_pictures.h) and gets a placeholder id below -1, which the services here draw
// as the missing-picture placeholder and hit-test as opaque; -1 while there is no picture cache or
// the display cannot draw.
int Ui_FindPicId(const std::string& name);
// True when an archive holds a picture of the name: for a window that takes one of two pictures.
bool Ui_HasPicture(const std::string& name);
// The name behind a placeholder id; empty for every other id.
std::string Ui_PlaceholderName(int id);

// The control whose Update runs while the scope lives: the window manager's pass sets it for each
// window, a window's children step for each child. A placeholder drawn at the control's top-left
// corner takes the control's size (a window's frame, a button); others are 32 x 32.
class Ui_DrawingScope {
 public:
  explicit Ui_DrawingScope(Twb_GrBasic* control);
  ~Ui_DrawingScope();
  Ui_DrawingScope(const Ui_DrawingScope&) = delete;
  Ui_DrawingScope& operator=(const Ui_DrawingScope&) = delete;

 private:
  Twb_GrBasic* previousControl_;
  Twb_GrBasic* previousWindow_;
};
// Told when a window (a control without parent) begins and ends its Update in the window pass,
// and of every picture or fill the services here draw (the id, -1 for a fill, and the rectangle on
// the back surface, right and bottom exclusive). A host that checks what each window draws
// installs them (the window gallery); none is installed by default. Each returns the sink it
// replaces.
using Ui_WindowDrawnSink = void (*)(Twb_GrBasic& window, bool begun);
Ui_WindowDrawnSink Ui_SetWindowDrawnSink(Ui_WindowDrawnSink sink);
using Ui_PictureDrawnSink = void (*)(int id, const Twb_Rect& rect);
Ui_PictureDrawnSink Ui_SetPictureDrawnSink(Ui_PictureDrawnSink sink);
// The window (a control without parent) whose Update runs, null outside the window pass.
Twb_GrBasic* Ui_DrawingWindow();
// The text as it is shown: converted from GB2312 to Big5 on a simplified-Chinese system.
std::string Ui_ShownText(const std::string& text);

}  // namespace qel
