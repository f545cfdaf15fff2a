#include "gallery_checks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <regex>
#include <set>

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

// The pixels the window changed, inside and outside what it draws on; inside its frame, those no
// picture or fill it drew covers (drawn by other means, such as a picture composed in memory).
struct Changes {
  long outside = 0;
  long uncovered = 0;
  // How far the changes outside reach past each edge of the window's area.
  int left = 0, top = 0, right = 0, bottom = 0;
};

Changes ChangedPixels(const WindowDrawing& d) {
  Changes c;
  const Screen& a = d.before;
  const Screen& b = d.after;
  if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size()) return c;
  // What the pictures and fills cover, inside the frame.
  const int fw = std::max(0, d.frame.Right - d.frame.Left), fh = std::max(0, d.frame.Bottom - d.frame.Top);
  std::vector<bool> covered(static_cast<std::size_t>(fw) * static_cast<std::size_t>(fh), false);
  for (const PictureSeen& p : d.pictures)
    for (int y = std::max(p.rect.Top, d.frame.Top); y < std::min(p.rect.Bottom, d.frame.Bottom); ++y)
      for (int x = std::max(p.rect.Left, d.frame.Left); x < std::min(p.rect.Right, d.frame.Right); ++x)
        covered[static_cast<std::size_t>(y - d.frame.Top) * static_cast<std::size_t>(fw) + static_cast<std::size_t>(x - d.frame.Left)] = true;
  // Glyph cells and outlines may stand a couple of pixels over the edge.
  const TRect area = Grown(d.area, 2);
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      if (a.At(x, y) == b.At(x, y)) continue;
      if (!Inside(area, x, y)) {
        ++c.outside;
        c.left = std::max(c.left, d.area.Left - x);
        c.top = std::max(c.top, d.area.Top - y);
        c.right = std::max(c.right, x + 1 - d.area.Right);
        c.bottom = std::max(c.bottom, y + 1 - d.area.Bottom);
      } else if (Inside(d.frame, x, y) &&
                 !covered[static_cast<std::size_t>(y - d.frame.Top) * static_cast<std::size_t>(fw) + static_cast<std::size_t>(x - d.frame.Left)]) {
        ++c.uncovered;
      }
    }
  return c;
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
  const bool anyText = std::any_of(d.texts.begin(), d.texts.end(), [&](const TextSeen& t) { return Meets(t.box, d.frame); });
  const bool anyPicture = std::any_of(d.pictures.begin(), d.pictures.end(), [&](const PictureSeen& p) {
    return p.id != d.ownPicture && Meets(p.rect, d.frame);
  });
  if (!anyText && !anyPicture && changes.uncovered == 0) say("empty");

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
    // An outline around every stroke carries the text on any colour when it stands apart from it:
    // the strokes from their shade ring, or the dark rim beyond that ring (the shadow colour) from
    // the colour under it.
    if (t.style == 1)
      ratio = std::max({ratio, ContrastRatio(t.textColour, t.shadeColour), ContrastRatio(Twb_Chinese::kShadowColour, t.under)});
    // A drop shadow (style 2, or a copy of the text drawn one pixel off under it) carries the text
    // where the shadow stands apart from the colour under it and the strokes from the shadow: the
    // player reads the shadow's shape with the strokes on it.
    const auto shadowed = [&](std::uint16_t shadow) {
      return std::min(ContrastRatio(t.textColour, shadow), ContrastRatio(shadow, t.under));
    };
    if (t.style == 2) ratio = std::max(ratio, shadowed(Twb_Chinese::kShadowColour));
    if (t.copyShadow) ratio = std::max(ratio, shadowed(t.copyShadowColour));
    if (ratio < 3.0) say("low-contrast:" + Hex(t.textColour, 4) + "/" + Hex(t.under, 4));
  }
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
    if (t.lines >= 2 && t.widestLine <= 2 && !upright && d.frame.Right - t.box.Left >= 3 * cell) {
      const unsigned head = t.text.size() >= 2 ? (static_cast<std::uint8_t>(t.text[0]) << 8 | static_cast<std::uint8_t>(t.text[1]))
                                               : static_cast<std::uint8_t>(t.text.empty() ? 0 : t.text[0]);
      say("narrow-wrap:" + Hex(head, 4));
    }
  }
  return problems;
}

std::set<std::string> DerivedClasses(const std::vector<std::string>& sources, const std::set<std::string>& bases) {
  static const std::regex head(R"(\b(?:class|struct)\s+(\w+)\s*(?:final\s*)?:([^{;()]*)\{)");
  static const std::regex base(R"((?:public|protected|private)\s+(?:qel::)?(\w+))");
  std::map<std::string, std::vector<std::string>> parents;
  for (const std::string& source : sources)
    for (auto m = std::sregex_iterator(source.begin(), source.end(), head); m != std::sregex_iterator(); ++m) {
      const std::string list = (*m)[2];
      for (auto b = std::sregex_iterator(list.begin(), list.end(), base); b != std::sregex_iterator(); ++b)
        parents[(*m)[1]].push_back((*b)[1]);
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
