#include "gallery_checks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "media/chinese.h"

namespace qel::gallery {
namespace {

double Linear(int value, int max) {
  const double c = static_cast<double>(value) / max;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(std::uint16_t c) {
  return 0.2126 * Linear((c >> 11) & 31, 31) + 0.7152 * Linear((c >> 5) & 63, 63) + 0.0722 * Linear(c & 31, 31);
}

bool Inside(const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

bool Meets(const TRect& a, const TRect& b) {
  return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

TRect Grown(const TRect& r, int by) { return TRect{r.Left - by, r.Top - by, r.Right + by, r.Bottom + by}; }

std::string Hex(unsigned value, int digits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*X", digits, value);
  return buffer;
}

// The pixels the window changed outside what it draws on.
struct Changes {
  long outside = 0;
  // How far the changes outside reach past each edge of the window's area.
  int left = 0, top = 0, right = 0, bottom = 0;
};

Changes ChangedPixels(const WindowDrawing& d) {
  Changes c;
  const Screen& a = d.before;
  const Screen& b = d.after;
  if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size()) return c;
  // Glyph cells and outlines may stand a couple of pixels over the edge.
  const TRect area = Grown(d.area, 2);
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      if (a.At(x, y) == b.At(x, y) || Inside(area, x, y)) continue;
      ++c.outside;
      c.left = std::max(c.left, d.area.Left - x);
      c.top = std::max(c.top, d.area.Top - y);
      c.right = std::max(c.right, x + 1 - d.area.Right);
      c.bottom = std::max(c.bottom, y + 1 - d.area.Bottom);
    }
  return c;
}

bool Within(const TRect& inner, const TRect& outer) {
  return inner.Left >= outer.Left && inner.Top >= outer.Top && inner.Right <= outer.Right && inner.Bottom <= outer.Bottom;
}

long Area(const TRect& r) { return static_cast<long>(std::max(0, r.Right - r.Left)) * std::max(0, r.Bottom - r.Top); }

// A button as a player sees one: a window-wide click area is none.
bool IsButton(const WindowDrawing& d, const ControlSeen& c) { return c.button && 2 * Area(c.rect) < Area(d.frame); }

bool InButton(const WindowDrawing& d, const TRect& r) {
  return std::any_of(d.controls.begin(), d.controls.end(), [&](const ControlSeen& c) { return IsButton(d, c) && Within(r, Grown(c.rect, 2)); });
}

// A mask over the window's frame, row by row: true where one of the rectangles lies.
struct FrameMask {
  TRect frame;
  int width = 0;
  std::vector<bool> on;
  explicit FrameMask(const TRect& f) : frame(f), width(std::max(0, f.Right - f.Left)) {
    on.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(std::max(0, f.Bottom - f.Top)), false);
  }
  void Add(const TRect& r) {
    for (int y = std::max(r.Top, frame.Top); y < std::min(r.Bottom, frame.Bottom); ++y)
      for (int x = std::max(r.Left, frame.Left); x < std::min(r.Right, frame.Right); ++x) on[Index(x, y)] = true;
  }
  bool At(int x, int y) const { return on[Index(x, y)]; }
  std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y - frame.Top) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x - frame.Left);
  }
};

// The window's title: a text in its title bar.
bool IsTitle(const WindowDrawing& d, const TextSeen& t) { return Area(d.titleBar) > 0 && Within(t.box, Grown(d.titleBar, 2)); }

bool Blank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// A text written over a picture of the window's own smaller than its back (a count over an
// item's icon): the picture is what it labels.
bool OverIcon(const WindowDrawing& d, const TextSeen& t) {
  const long frameArea = Area(d.frame);
  return std::any_of(d.pictures.begin(), d.pictures.end(), [&](const PictureSeen& p) {
    return p.id >= 0 && p.id != d.ownPicture && 2 * Area(p.rect) < frameArea && Meets(p.rect, t.box);
  });
}

std::string HeadHex(const std::string& text) {
  const unsigned head = text.size() >= 2 ? (static_cast<std::uint8_t>(text[0]) << 8 | static_cast<std::uint8_t>(text[1]))
                                         : static_cast<std::uint8_t>(text.empty() ? 0 : text[0]);
  return Hex(head, 4);
}

// Something of its own beyond its buttons and its title: a text, a picture that is not its back,
// or pixels drawn by other means (outside its texts, pictures and buttons).
bool HasContent(const WindowDrawing& d) {
  // What it draws on counts: a strip's icons follow its handle.
  const TRect area = Area(d.area) > 0 ? d.area : d.frame;
  for (const TextSeen& t : d.texts)
    if (Meets(t.box, area) && !InButton(d, t.box) && !IsTitle(d, t)) return true;
  const long backArea = std::max(Area(d.frame), Area(area));
  for (const PictureSeen& p : d.pictures)
    if (p.id != d.ownPicture && Meets(p.rect, area) && !InButton(d, p.rect) && 2 * Area(p.rect) < backArea) return true;
  const Screen& a = d.before;
  const Screen& b = d.after;
  if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size()) return false;
  FrameMask known(d.frame);
  for (const ControlSeen& c : d.controls)
    if (IsButton(d, c)) known.Add(c.rect);
  for (const PictureSeen& p : d.pictures) known.Add(p.rect);
  for (const TextSeen& t : d.texts) known.Add(t.box);
  long drawn = 0;
  for (int y = std::max(d.frame.Top, 0); y < std::min(d.frame.Bottom, a.height); ++y)
    for (int x = std::max(d.frame.Left, 0); x < std::min(d.frame.Right, a.width); ++x)
      if (a.At(x, y) != b.At(x, y) && !known.At(x, y)) ++drawn;
  return drawn >= 64;
}

// Whether less than a quarter of its frame outside its controls changed while it drew.
bool DrawsNoBack(const WindowDrawing& d) {
  const Screen& a = d.before;
  const Screen& b = d.after;
  if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size()) return false;
  FrameMask controls(d.frame);
  for (const ControlSeen& c : d.controls) controls.Add(c.rect);
  long free = 0, changed = 0;
  for (int y = std::max(d.frame.Top, 0); y < std::min(d.frame.Bottom, a.height); ++y)
    for (int x = std::max(d.frame.Left, 0); x < std::min(d.frame.Right, a.width); ++x) {
      if (controls.At(x, y)) continue;
      ++free;
      if (a.At(x, y) != b.At(x, y)) ++changed;
    }
  // A window its controls fill is judged by them.
  return 10 * free >= Area(d.frame) && 4 * changed < free;
}

// The share of a text's glyph pixels that a later drawing changed.
double CoveredShare(const WindowDrawing& d, const TextSeen& t) {
  if (t.drawn.pixels.empty() || d.after.pixels.empty()) return 0;
  const int left = std::max(t.box.Left, 0), top = std::max(t.box.Top, 0);
  long glyph = 0, covered = 0;
  for (int y = 0; y < t.drawn.height; ++y)
    for (int x = 0; x < t.drawn.width; ++x) {
      if (t.drawn.At(x, y) != t.textColour) continue;
      const int sx = left + x, sy = top + y;
      if (sx >= d.after.width || sy >= d.after.height) continue;
      ++glyph;
      if (d.after.At(sx, sy) != t.textColour) ++covered;
    }
  return glyph == 0 ? 0 : static_cast<double>(covered) / static_cast<double>(glyph);
}

// The colours a text draws: its own, its outline's shade and shadow, its drop shadow's.
std::vector<std::uint16_t> OwnColours(const TextSeen& t) {
  std::vector<std::uint16_t> own{t.textColour};
  if (t.style == 1) own.push_back(t.shadeColour);
  if (t.style == 1 || t.style == 2) own.push_back(Twb_Chinese::kShadowColour);
  if (t.copyShadow) own.push_back(t.copyShadowColour);
  return own;
}

// The colours a text's strokes show in: its own, and those of its shade and shadows that stand too
// close to it to be told apart (under 3 : 1). The colour under the text is never ink.
std::vector<std::uint16_t> InkColours(const TextSeen& t) {
  std::vector<std::uint16_t> ink = OwnColours(t);
  std::erase_if(ink, [&](std::uint16_t c) {
    return (t.underKnown && c == t.under) || (c != t.textColour && ContrastRatio(c, t.textColour) >= 3.0);
  });
  return ink;
}

// How much of its ink box a text's full-width glyphs fill with ink, on average (0 when none has
// ink). A box is taken at least half its glyph's cell in each direction, so that a stroke alone
// ("一") is no block. Strokes one pixel wide fill about two fifths of their box; strokes whose
// gaps have closed, three quarters.
double InkFill(const TextSeen& t) {
  const Screen& s = t.drawn;
  if (s.pixels.empty()) return 0;
  const std::vector<std::uint16_t> ink = InkColours(t);
  const int left = std::max(t.box.Left, 0), top = std::max(t.box.Top, 0);
  double sum = 0;
  int glyphs = 0;
  for (const TextSeen::Glyph& g : t.glyphs) {
    if (!g.full) continue;
    int x0 = g.box.Right, x1 = g.box.Left - 1, y0 = g.box.Bottom, y1 = g.box.Top - 1;
    long inked = 0;
    for (int y = std::max(g.box.Top, top); y < std::min(g.box.Bottom, top + s.height); ++y)
      for (int x = std::max(g.box.Left, left); x < std::min(g.box.Right, left + s.width); ++x) {
        const std::uint16_t c = s.At(x - left, y - top);
        if (std::find(ink.begin(), ink.end(), c) == ink.end()) continue;
        ++inked;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
      }
    if (inked == 0) continue;
    const int w = std::max(x1 - x0 + 1, (g.box.Right - g.box.Left + 1) / 2);
    const int h = std::max(y1 - y0 + 1, (g.box.Bottom - g.box.Top + 1) / 2);
    sum += static_cast<double>(inked) / (static_cast<double>(w) * h);
    ++glyphs;
  }
  return glyphs == 0 ? 0 : sum / glyphs;
}

// A view of a screen that reads it as it is or turned over its diagonal (u along a line, v across
// the lines), so that one walk finds vertical and horizontal lines alike.
struct View {
  const Screen& s;
  bool turned;
  int Long() const { return turned ? s.height : s.width; }
  int Across() const { return turned ? s.width : s.height; }
  bool Has(int u, int v) const { return u >= 0 && v >= 0 && u < Long() && v < Across(); }
  std::uint16_t At(int u, int v) const { return turned ? s.At(v, u) : s.At(u, v); }
};

// What the pixels at v = `line`, u in [from, to), show besides the given colours: how many are
// left, the colour most of them show and the shares it and `under` take of them.
struct LineColours {
  std::uint16_t most = 0;
  double mostShare = 0, underShare = 0;
  int counted = 0;
};
LineColours ColoursAlong(const View& view, int line, int from, int to, const std::vector<std::uint16_t>& besides,
                         std::uint16_t under) {
  std::map<std::uint16_t, int> counts;
  LineColours l;
  for (int u = from; u < to; ++u) {
    if (!view.Has(u, line)) continue;
    const std::uint16_t c = view.At(u, line);
    if (std::find(besides.begin(), besides.end(), c) != besides.end()) continue;
    ++counts[c];
    ++l.counted;
  }
  if (l.counted == 0) return l;
  const auto most = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  l.most = most->first;
  l.mostShare = static_cast<double>(most->second) / l.counted;
  l.underShare = counts.contains(under) ? static_cast<double>(counts[under]) / l.counted : 0;
  return l;
}

// A line of one colour across the pixels [from, to) of the lines v, one or two lines wide, with the
// colour under the text on both sides: mostly one colour where the text's own colours leave the
// line free (at least half of it), that colour not the one under the text, nor much of it beside.
bool LineAcross(const View& view, int from, int to, int v0, int v1, const std::vector<std::uint16_t>& own,
                std::uint16_t under) {
  const int length = to - from;
  const auto lineOf = [&](int v, std::uint16_t& colour) {
    const LineColours l = ColoursAlong(view, v, from, to, own, under);
    colour = l.most;
    return 2 * l.counted >= length && l.mostShare >= 0.9 && l.most != under;
  };
  const auto besideIt = [&](int v, std::uint16_t colour) {
    const LineColours l = ColoursAlong(view, v, from, to, own, under);
    const LineColours c = ColoursAlong(view, v, from, to, {}, colour);
    return l.counted > 0 && l.underShare >= 0.5 && c.underShare < 0.2;
  };
  for (int v = v0; v < v1; ++v) {
    std::uint16_t colour = 0, next = 0;
    if (!lineOf(v, colour)) continue;
    const int width = v + 1 < v1 && lineOf(v + 1, next) && next == colour ? 2 : 1;
    if (besideIt(v - 1, colour) && besideIt(v + width, colour)) return true;
  }
  return false;
}

// Whether a frame's or a column's line runs through a line of the text: across its glyph rows
// between its first and last columns, or along it between its top and bottom rows.
bool LineThrough(const Screen& screen, const TextSeen& t) {
  if (!t.underKnown || screen.pixels.empty()) return false;
  const std::vector<std::uint16_t> own = OwnColours(t);
  std::map<int, TRect> lines;  // by the line's top
  for (const TextSeen::Glyph& g : t.glyphs) {
    const auto [at, fresh] = lines.emplace(g.box.Top, g.box);
    if (!fresh) at->second = TRect{std::min(at->second.Left, g.box.Left), g.box.Top, std::max(at->second.Right, g.box.Right),
                                   std::max(at->second.Bottom, g.box.Bottom)};
  }
  for (const auto& [top, r] : lines) {
    if (r.Right - r.Left < 6 || r.Bottom - r.Top < 6) continue;
    if (LineAcross(View{screen, true}, r.Top, r.Bottom, r.Left + 1, r.Right - 1, own, t.under) ||
        LineAcross(View{screen, false}, r.Left, r.Right, r.Top + 1, r.Bottom - 1, own, t.under))
      return true;
  }
  return false;
}

// The line (a v) within three pixels of a side of a box where a rim runs along it: nine in ten of
// its pixels between the corners one colour, another than most of the lines two pixels further in
// and two pixels further out (a line, not the field nor what lies around it), in a run through the
// box's middle that stops within the box's breadth of its ends (a line across the page, such as a
// back's stripe, is no rim). The lines on the side come first, then those outside, then inside.
// `inward` is +1 from the box's first side, -1 from its last; -1 when there is none. `run` takes
// where the rim begins and ends.
int RimAt(const View& view, int side, int inward, int u0, int u1, int breadth, std::pair<int, int>& run) {
  for (int k : {0, -1, -2, -3, 1, 2}) {
    const int v = side + inward * k;
    const LineColours l = ColoursAlong(view, v, u0 + 3, u1 - 3, {}, 0);
    if (l.counted < (u1 - u0 - 6) / 2 || l.mostShare < 0.9) continue;
    const LineColours in = ColoursAlong(view, v + 2 * inward, u0 + 3, u1 - 3, {}, l.most);
    const LineColours out = ColoursAlong(view, v - 2 * inward, u0 + 3, u1 - 3, {}, l.most);
    if (in.underShare >= 0.5 || out.underShare >= 0.5) continue;
    int first = (u0 + u1) / 2, last = first;
    if (!view.Has(first, v) || view.At(first, v) != l.most) continue;
    while (view.Has(last + 1, v) && view.At(last + 1, v) == l.most) ++last;
    while (view.Has(first - 1, v) && view.At(first - 1, v) == l.most) --first;
    if (first < u0 - breadth || last >= u1 + breadth) continue;
    run = {first, last};
    return v;
  }
  return -1;
}

// The colour four in five pixels of the line u, from v0 to v1, show; false when none does.
bool MostlyOne(const View& view, int u, int v0, int v1, std::uint16_t& colour) {
  std::map<std::uint16_t, int> counts;
  int n = 0;
  for (int v = v0; v < v1; ++v)
    if (view.Has(u, v)) ++counts[view.At(u, v)], ++n;
  for (const auto& [c, count] : counts)
    if (n > 0 && 5 * count >= 4 * n) {
      colour = c;
      return true;
    }
  return false;
}

// A box whose rims run along both its long sides (in the view) and which ends at one end without
// a rim across: where its first rim stops, no line closes the box (a line of a colour other than
// the box's inside, with another colour two pixels further out).
bool OpenEnd(const View& view, int u0, int v0, int u1, int v1) {
  if (u1 - u0 < 12 || v1 - v0 < 8) return false;
  std::pair<int, int> run, lastRun;
  const int a = RimAt(view, v0, +1, u0, u1, v1 - v0, run);
  const int b = RimAt(view, v1 - 1, -1, u0, u1, v1 - v0, lastRun);
  if (a < 0 || b < 0 || b - a < 6) return false;
  std::map<std::uint16_t, int> inside;
  for (int v = a + 2; v < b - 1; ++v)
    for (int u = u0 + 3; u < u1 - 3; ++u)
      if (view.Has(u, v)) ++inside[view.At(u, v)];
  if (inside.empty()) return false;
  const std::uint16_t in =
      std::max_element(inside.begin(), inside.end(), [](const auto& l, const auto& r) { return l.second < r.second; })->first;
  const auto closed = [&](int end, int outward) {
    for (int u = end - 3; u <= end + 3; ++u) {
      std::uint16_t line = 0, beyond = 0;
      if (MostlyOne(view, u, a + 1, b, line) && line != in && !(MostlyOne(view, u + 2 * outward, a + 1, b, beyond) && beyond == line))
        return true;
    }
    return false;
  };
  return !closed(run.second, +1) || !closed(run.first, -1);
}

// A box is judged along its length: its long sides' rims, its ends.
bool OpenBox(const Screen& screen, const TRect& r) {
  if (screen.pixels.empty()) return false;
  if (r.Right - r.Left >= r.Bottom - r.Top) return OpenEnd(View{screen, false}, r.Left, r.Top, r.Right, r.Bottom);
  return OpenEnd(View{screen, true}, r.Top, r.Left, r.Bottom, r.Right);
}

}  // namespace

double ContrastRatio(std::uint16_t a, std::uint16_t b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool ColourUnder(const Screen& screen, const TRect& box, const std::vector<std::uint16_t>& textColours,
                 std::uint16_t& under) {
  std::map<std::uint16_t, int> counts;
  for (int y = std::max(box.Top, 0); y < std::min(box.Bottom, screen.height); ++y)
    for (int x = std::max(box.Left, 0); x < std::min(box.Right, screen.width); ++x) {
      const std::uint16_t c = screen.At(x, y);
      if (std::find(textColours.begin(), textColours.end(), c) == textColours.end()) ++counts[c];
    }
  if (counts.empty()) return false;
  under = std::max_element(counts.begin(), counts.end(), [](const auto& l, const auto& r) { return l.second < r.second; })->first;
  return true;
}

std::vector<std::string> BadPairs(const std::string& text) {
  std::vector<std::string> bad;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    if (i + 1 == text.size()) {
      bad.push_back(Hex(lead, 2));
      break;
    }
    const auto trail = static_cast<std::uint8_t>(text[i + 1]);
    const int m = Twb_Chinese::GlyphNumber(lead, trail);
    if (m >= 0 && m <= kMaxFullGlyph) {
      i += 2;
    } else {
      // The renderer draws '?' for the lead byte and goes on with the next byte.
      bad.push_back(Hex(lead << 8 | trail, 4));
      ++i;
    }
  }
  return bad;
}

std::vector<std::string> WindowProblems(const WindowDrawing& d) {
  std::vector<std::string> problems;
  std::set<std::string> said;
  const auto say = [&](const std::string& p) {
    if (said.insert(p).second) problems.push_back(p);
  };
  for (const OtherWindow& o : d.others)
    if (Meets(o.frame, d.frame)) say("overlapped-by:" + o.name);

  const Changes changes = ChangedPixels(d);
  if (!HasContent(d)) say("empty");

  const TRect area = Grown(d.area, 2);
  for (const TextSeen& t : d.texts)
    if (t.box.Left < area.Left || t.box.Top < area.Top || t.box.Right > area.Right || t.box.Bottom > area.Bottom)
      say("text-outside");
  if (changes.outside > 0)
    say("drawing-outside:" + std::to_string(changes.left) + "," + std::to_string(changes.top) + "," +
        std::to_string(changes.right) + "," + std::to_string(changes.bottom));

  for (const TextSeen& t : d.texts) {
    if (!t.underKnown) continue;
    double ratio = ContrastRatio(t.textColour, t.under);
    // An outline ring right of and below every stroke carries the text on any colour when the
    // strokes stand apart from their shade and the shade, or the dark rim beyond it, from the colour
    // under it. A shade that cannot be told from the strokes only thickens them. A drop shadow
    // (style 2, or a copy of the text drawn one pixel off under it) is one pixel: it marks the
    // strokes' lower edges, and the strokes themselves still stand on the back.
    if (t.style == 1)
      ratio = std::max(ratio, std::min(ContrastRatio(t.textColour, t.shadeColour),
                                       std::max(ContrastRatio(t.shadeColour, t.under),
                                                ContrastRatio(Twb_Chinese::kShadowColour, t.under))));
    if (ratio < 3.0) say("low-contrast:" + Hex(t.textColour, 4) + "/" + Hex(t.under, 4));
  }
  for (const TextSeen& t : d.texts)
    if (InkFill(t) > 0.6) say("dense-ink:" + HeadHex(t.text));
  for (const TextSeen& t : d.texts)
    for (const std::string& pair : BadPairs(t.text)) say("bad-glyph:" + pair);
  for (const TextSeen& t : d.texts)
    for (int glyph : t.blankGlyphs) say("blank-glyph:" + Hex(static_cast<unsigned>(glyph), 4));
  for (const TextSeen& t : d.texts) {
    // Three characters more would have fitted on its first line inside the window. A box that holds
    // one character a line but not two sets the text upright (a tab's caption): that is its layout.
    // A box narrower than one character is no layout: the renderer then breaks after every
    // character, which is the fault this finds.
    const int cell = 2 * (t.size == 2 ? 12 : t.size == 1 ? 10 : 8);
    const int advance = cell + (t.style == 1 ? 2 : 0);
    const bool upright = t.wrapWidth >= advance && t.wrapWidth < 2 * advance;
    if (t.lines >= 2 && t.widestLine <= 2 && !upright && d.frame.Right - t.box.Left >= 3 * cell) say("narrow-wrap:" + HeadHex(t.text));
  }

  if (DrawsNoBack(d)) say("no-back");
  // A back of one colour shows that colour in most of the box; a stand-in's feature, the edge of
  // a panel or a strip of another colour through the text leaves a good part to a second one.
  for (const TextSeen& t : d.texts)
    if (Meets(t.box, d.frame) && t.underKnown && t.underShare < 0.8 && !Blank(t.text) && !OverIcon(d, t))
      say("mixed-back:" + HeadHex(t.text));
  // The same text drawn again later in the same box recolours it (a line a window writes in one
  // colour and then once more in its own): the later drawing is the one that shows, nothing covers it.
  const auto recoloured = [&](std::size_t i) {
    const TextSeen& t = d.texts[i];
    return std::any_of(
        d.texts.begin() + static_cast<std::ptrdiff_t>(i) + 1, d.texts.end(), [&](const TextSeen& later) {
          return later.text == t.text && later.box.Left == t.box.Left && later.box.Top == t.box.Top &&
                 later.box.Right == t.box.Right && later.box.Bottom == t.box.Bottom;
        });
  };
  for (std::size_t i = 0; i < d.texts.size(); ++i)
    if (const TextSeen& t = d.texts[i]; Meets(t.box, d.frame) && !recoloured(i) && CoveredShare(d, t) > 0.2)
      say("text-covered:" + HeadHex(t.text));
  for (std::size_t i = 0; i < d.controls.size(); ++i)
    for (std::size_t j = i + 1; j < d.controls.size(); ++j) {
      if (d.controls[i].area || d.controls[j].area) continue;
      const TRect& a = d.controls[i].rect;
      const TRect& b = d.controls[j].rect;
      const int w = std::min(a.Right, b.Right) - std::max(a.Left, b.Left);
      const int h = std::min(a.Bottom, b.Bottom) - std::max(a.Top, b.Top);
      // A control that lies wholly inside another is a part of it (a list's scroll arrow).
      if (w >= 3 && h >= 3 && !Within(a, b) && !Within(b, a))
        say("controls-overlap:" + d.controls[i].name + "/" + d.controls[j].name);
    }
  for (const TextSeen& t : d.texts)
    if (Meets(t.box, d.frame) && LineThrough(d.after, t)) say("line-through:" + HeadHex(t.text));
  for (const ControlSeen& c : d.controls)
    if (c.field && c.rect.Bottom - c.rect.Top <= 40 && OpenBox(d.after, c.rect)) say("open-box:" + c.name);
  return problems;
}

std::vector<std::vector<std::string>> PageListProblems(const std::vector<PageSeen>& pages) {
  std::vector<std::vector<std::string>> problems(pages.size());
  std::map<std::string, std::size_t> names;
  std::map<std::size_t, std::size_t> screens, windows;
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const PageSeen& p = pages[i];
    if (!names.emplace(p.name, i).second) problems[i].push_back("name-twice");
    if (const auto [at, fresh] = screens.emplace(p.screen, i); !fresh) {
      problems[i].push_back("identical-to:" + pages[at->second].name);
    } else if (p.window != 0) {
      if (const auto [same, first] = windows.emplace(p.window, i); !first)
        problems[i].push_back("same-window-as:" + pages[same->second].name);
    }
  }
  return problems;
}

namespace {

bool WordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool Blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The class head that begins with the keyword at `at` ("class Name final : bases {"): its name and
// its list of bases, and where the head ends (after its '{'); false where no such head begins.
bool ClassHead(std::string_view source, std::size_t at, std::size_t keyword, std::string_view& name,
               std::string_view& list, std::size_t& end) {
  std::size_t i = at + keyword;
  const std::size_t blanks = i;
  while (i < source.size() && Blank(source[i])) ++i;
  if (i == blanks) return false;
  const std::size_t nameAt = i;
  while (i < source.size() && WordChar(source[i])) ++i;
  if (i == nameAt) return false;
  name = source.substr(nameAt, i - nameAt);
  while (i < source.size() && Blank(source[i])) ++i;
  if (source.substr(i).starts_with("final")) {
    std::size_t j = i + 5;
    while (j < source.size() && Blank(source[j])) ++j;
    if (j < source.size() && source[j] == ':') i = j;
  }
  if (i >= source.size() || source[i] != ':') return false;
  const std::size_t listAt = ++i;
  i = source.find_first_of("{;()", i);
  if (i == std::string_view::npos || source[i] != '{') return false;
  list = source.substr(listAt, i - listAt);
  end = i + 1;
  return true;
}

// The bases named in a list of bases ("public Base, private qel::Other"), each after its access.
std::vector<std::string> BaseNames(std::string_view list) {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < list.size();) {
    std::size_t keyword = 0;
    for (const std::string_view access : {"public", "protected", "private"})
      if (list.substr(i).starts_with(access)) keyword = access.size();
    std::size_t j = i + keyword;
    const std::size_t blanks = j;
    while (j < list.size() && Blank(list[j])) ++j;
    if (keyword == 0 || j == blanks) {
      ++i;
      continue;
    }
    std::size_t nameAt = j;
    if (list.substr(j).starts_with("qel::") && j + 5 < list.size() && WordChar(list[j + 5])) nameAt = j += 5;
    while (j < list.size() && WordChar(list[j])) ++j;
    if (j == nameAt) {
      ++i;
      continue;
    }
    names.emplace_back(list.substr(nameAt, j - nameAt));
    i = j;
  }
  return names;
}

}  // namespace

// The class heads are found by a plain scan: a regular expression over the client's sources took
// the sanitizer build's gallery many seconds.
std::set<std::string> DerivedClasses(const std::vector<std::string>& sources, const std::set<std::string>& bases) {
  std::map<std::string, std::vector<std::string>> parents;
  for (const std::string& text : sources) {
    const std::string_view source(text);
    for (std::size_t i = 0; i < source.size();) {
      std::size_t keyword = 0;
      if (i == 0 || !WordChar(source[i - 1])) {
        if (source.substr(i).starts_with("class")) keyword = 5;
        if (source.substr(i).starts_with("struct")) keyword = 6;
      }
      std::string_view name, list;
      std::size_t end = 0;
      if (keyword == 0 || !ClassHead(source, i, keyword, name, list, end)) {
        ++i;
        continue;
      }
      for (std::string& base : BaseNames(list)) parents[std::string(name)].push_back(std::move(base));
      i = end;
    }
  }
  std::set<std::string> found = bases;
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [name, of] : parents)
      if (!found.contains(name) && std::any_of(of.begin(), of.end(), [&](const std::string& p) { return found.contains(p); }))
        grew = found.insert(name).second;
  }
  return found;
}

}  // namespace qel::gallery
