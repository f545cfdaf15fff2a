#pragma once
// The checks of a gallery page: what one window drew in a frame, judged as a player would see it.
// Each problem is one short line (the check, then what it found) that known_gaps.txt can list:
//   overlapped-by:<class>     another window showing over or under the page's window
//   empty                     no text and no picture of its own inside its frame
//   text-outside              a text whose glyphs leave what the window draws on
//   drawing-outside:<l>,<t>,<r>,<b> pixels the window changed outside what it draws on, with how
//                             far they reach past its left, top, right and bottom edges
//   low-contrast:<tttt>/<bbbb> a text colour on the colour under it below 3 : 1 (RGB565, hex),
//                             unless an outline ring of its own carries it: strokes that stand
//                             apart from their shade, a shade (or its dark rim) that stands apart
//                             from the colour under it; a one-pixel drop shadow carries nothing,
//                             the strokes still stand on the back
//   dense-ink:<hex>           a text whose strokes fill their boxes: its glyphs' ink (the text's
//                             colour, and its shade or shadow where it cannot be told from it)
//                             covers more than three fifths of each glyph's ink box on average
//   bad-glyph:<hex>           a byte pair the font has no character for (drawn as '?')
//   blank-glyph:<hex>         a character whose glyph the font leaves blank (its glyph number)
//   narrow-wrap:<hex>         a text wrapped at one or two characters a line in a wider window
//                             (the first two bytes of the text); a text laid out upright, in a
//                             box one character wide, is a column and no wrap
//   no-back                   a window whose body draws no back of its own: less than a quarter
//                             of its frame, outside its controls, changes (buttons on the world)
//   mixed-back:<hex>          a text whose back is not one colour within its box (a feature of
//                             the picture under it, such as a panel's edge, runs through it); a
//                             text over an icon of its own (a count) labels that icon
//   (controls-overlap below leaves out a control wholly inside another: one of its parts)
//   text-covered:<hex>        a text that something drawn after it covers in part (a label cut
//                             by a box or a control laid over it)
//   controls-overlap:<a>/<b>  two controls drawn over each other in part (their classes), text
//                             boxes, lists and scroll bars left out
//   line-through:<hex>        a straight line of one colour, one or two pixels wide, across a
//                             line of the text with the colour under it on both sides (a frame's
//                             or a column's edge through the characters)
//   open-box:<class>          a field (an editor or a combo box at most 40 pixels high) whose
//                             rims run along its long sides and that one of its ends leaves open
// and "empty" counts neither the buttons (with their captions) nor the window's title as content.
// The problems of a run's pages together (PageListProblems):
//   identical-to:<page>       a picture byte for byte the same as an earlier page's
//   same-window-as:<page>     the window drawn the same, where it stands, as on an earlier page
//   name-twice                a page name an earlier page has (its picture would be lost)
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "common/rect.h"

namespace qel::gallery {

// A screen's pixels, RGB565, row by row.
struct Screen {
  int width = 0;
  int height = 0;
  std::vector<std::uint16_t> pixels;
  std::uint16_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)];
  }
};

// A text as the window drew it: where, how, in what colour on what colour, and how it wrapped.
struct TextSeen {
  TRect box{0, 0, 0, 0};
  std::string text;
  int size = 0;
  int style = 0;
  std::uint16_t textColour = 0xFFFF;
  std::uint16_t shadeColour = 0;
  // A copy of the text drawn one pixel off just before it, in another colour, that still shows
  // beside its strokes: the text's own drop shadow (an embossed or shadowed label).
  bool copyShadow = false;
  std::uint16_t copyShadowColour = 0;
  std::uint16_t under = 0;  // the colour most of its box shows besides the text's own colours
  bool underKnown = false;
  int lines = 1;
  int widestLine = 0;        // characters
  int wrapWidth = 0;         // the width it was laid out in: its lines break past it
  std::vector<int> blankGlyphs;  // glyph numbers
  // The share of its box, besides the text's own colours, that shows the colour under it.
  double underShare = 1.0;
  // Its box just after it was drawn (empty when not known), to find what was drawn over it later;
  // it starts at the box's top left and reaches over its glyphs' boxes.
  Screen drawn;
  // Each glyph as drawn: its advance wide and its glyph height high.
  struct Glyph {
    TRect box{0, 0, 0, 0};
    bool full = false;
  };
  std::vector<Glyph> glyphs;
};

// A control of the window as shown: its class, where it stands on the screen, and whether it is a
// button (a push button, a tab, a scroll arrow or bar: no content of the window's own).
struct ControlSeen {
  std::string name;
  TRect rect{0, 0, 0, 0};
  bool button = false;
  // A text box, list or scroll bar: an area that small controls (its arrows, a close box at its
  // corner) may stand on.
  bool area = false;
  // A field the player types in or picks from (an editor, a combo box): a box frames it.
  bool field = false;
};

// A picture (id 0 or above), a missing picture's placeholder (-2) or a fill (-1) on the screen.
struct PictureSeen {
  int id = -1;
  TRect rect{0, 0, 0, 0};
};

// Another window showing while the page is drawn.
struct OtherWindow {
  std::string name;
  TRect frame{0, 0, 0, 0};
};

// What one window drew in one frame.
struct WindowDrawing {
  TRect frame{0, 0, 0, 0};  // its rectangle
  TRect area{0, 0, 0, 0};   // what it draws on: its rectangle with its shown controls
  int ownPicture = -1;      // the picture of its frame
  Screen before;            // the screen before the window drew
  Screen after;             // and after
  std::vector<TextSeen> texts;
  std::vector<PictureSeen> pictures;
  std::vector<OtherWindow> others;
  // Its controls (those inside another control left out) and the band its title bar takes (empty
  // when it has none).
  std::vector<ControlSeen> controls;
  TRect titleBar{0, 0, 0, 0};
};

// One page of a run: its name, a hash of the whole screen, and a hash of its window's pixels with
// where it stands (0 for a page of the whole screen).
struct PageSeen {
  std::string name;
  std::size_t screen = 0;
  std::size_t window = 0;
};
// The problems of each page (by index) found against the pages before it.
std::vector<std::vector<std::string>> PageListProblems(const std::vector<PageSeen>& pages);

// WCAG contrast ratio of two RGB565 colours (1 to 21).
double ContrastRatio(std::uint16_t a, std::uint16_t b);
// The colour most pixels of a box show besides the given ones; false when none is left.
bool ColourUnder(const Screen& screen, const TRect& box, const std::vector<std::uint16_t>& textColours,
                 std::uint16_t& under);
// The Big5 codes of the byte pairs of a text the font has no character for.
std::vector<std::string> BadPairs(const std::string& text);
// The problems of a page, in the order of the list above, each once.
std::vector<std::string> WindowProblems(const WindowDrawing& drawing);

// The classes that derive, directly or not, from one of the bases, read from the class heads
// ("class Name : public Base {") of C++ sources; the bases themselves are in it.
std::set<std::string> DerivedClasses(const std::vector<std::string>& sources, const std::set<std::string>& bases);

}  // namespace qel::gallery
