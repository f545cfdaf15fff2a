#include "support/demo_property_pictures.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "support/demo_canvas.h"

namespace qel::test {

namespace {

constexpr std::uint32_t kPropKey = 0x0000FF;  // 31 in 5-6-5: sees through
constexpr std::uint32_t kPropInside = 0x221E28, kPropBronze = 0x966E3C, kPropGold = 0xE6C878;
constexpr std::uint32_t kPropSlot = 0x100E14, kPropDim = 0x8C7A5A;
constexpr int kPropWidth = 239, kPropHeight = 363;

struct PropLabel {
  int x, y;  // the value's top-left corner in the window; the label ends left of it
  std::string_view text;
};

DemoCanvas PropPanel() {
  DemoCanvas c(kPropWidth, kPropHeight, kPropInside);
  c.Frame(0, 0, kPropWidth, kPropHeight, kPropBronze);
  c.Frame(2, 2, kPropWidth - 2, kPropHeight - 2, kPropBronze);
  return c;
}

// A label right-aligned before its value, on the value's text line.
void LabelBefore(DemoCanvas& c, const PropLabel& l) {
  const int w = DemoCanvas::LabelWidth(l.text, 1);
  c.Label(l.text, l.x - 6 - w / 2, l.y + 7, 1, kPropGold);
}

void Heading(DemoCanvas& c, int y, std::string_view text) {
  c.Fill(8, y - 1, kPropWidth - 8, y, kPropBronze);
  c.Label(text, kPropWidth / 2, y + 7, 1, kPropGold);
}

Bytes StatePage() {
  DemoCanvas c = PropPanel();
  for (const PropLabel& l : std::initializer_list<PropLabel>{{120, 50, "LEVEL"}, {120, 70, "NAME"}, {120, 90, "BIRTHDAY"},
                                                             {120, 110, "MONEY"}, {120, 130, "HP"}, {120, 150, "MP"},
                                                             {120, 170, "CONSCIENCE"}})
    LabelBefore(c, l);
  Heading(c, 236, "WORK SKILLS");
  // The grid of the work skills, three across: a name and the level's cell beside it. The skills
  // stand in the window's own order of places.
  constexpr std::array<std::string_view, 12> kWork{"", "FARM", "FISH", "HUNT", "MINE", "LOG", "HERB", "COOK", "SMITH", "REPAIR", "JOINER", "ELIXIR"};
  for (int q = 1; q <= 11; ++q) {
    const int x = 46 + 70 * ((q - 1) % 3), y = 260 + 20 * ((q - 1) / 3);
    c.Fill(x - 2, y - 1, x + 30, y + 16, kPropSlot);
    c.Label(kWork[static_cast<std::size_t>(q)], x - 4 - DemoCanvas::LabelWidth(kWork[static_cast<std::size_t>(q)], 1) / 2, y + 7, 1, kPropDim);
  }
  return c.Pic565();
}

Bytes StandingPage() {
  DemoCanvas c = PropPanel();
  for (const PropLabel& l : std::initializer_list<PropLabel>{{80, 45, "HOME"}, {80, 65, "ACTION"}, {80, 85, "MILITIA"},
                                                             {80, 105, "NICK"}, {80, 125, "RANK"}, {80, 145, "TITLE"},
                                                             {80, 165, "FAME"}, {80, 185, "MERIT"}})
    LabelBefore(c, l);
  Heading(c, 236, "SKILLS");
  // The skill grid's cells: three on the first row, five on each of the next three, three below.
  const auto cell = [&c](int x, int y) { c.Fill(x, y - 1, x + 40, y + 16, kPropSlot); };
  for (int k = 0; k < 16; ++k) {
    if (k <= 2) cell(98 + 45 * k, 258);
    else if (k >= 13) cell(53 + 45 * (k - 13), 323);
    else cell(8 + 45 * ((k - 3) % 5), 279 + 21 * ((k - 3) / 5));
  }
  // The button that turns to the other half of the skills.
  c.Fill(185, 323, 199, 340, kPropBronze);
  c.Label(">", 192, 331, 1, kPropInside);
  return c.Pic565();
}

Bytes MarriagePage() {
  DemoCanvas c = PropPanel();
  for (const PropLabel& l : std::initializer_list<PropLabel>{{80, 60, "SPOUSE"}, {80, 180, "WEDDING"}, {80, 220, "YEARS"}})
    LabelBefore(c, l);
  Heading(c, 262, "SWEET WORDS");
  c.Fill(172, 309, 222, 332, kPropBronze);
  c.Label("EDIT", 197, 320, 1, kPropInside);
  return c.Pic565();
}

// The tab strip of a page: three tabs, the page's own raised and lit.
Bytes Tabs(int current) {
  constexpr int w = 135, h = 22, cell = w / 3;
  constexpr std::array<std::string_view, 3> kNames{"STATE", "NATION", "SPOUSE"};
  DemoCanvas c(w, h, kPropKey);
  for (int t = 0; t < 3; ++t) {
    const int x0 = t * cell, top = t == current ? 0 : 3;
    c.Fill(x0 + 1, top, x0 + cell - 1, h, t == current ? 0x5A3C1E : 0x2E2418);
    c.Frame(x0 + 1, top, x0 + cell - 1, h, t == current ? kPropGold : kPropBronze);
    c.Label(kNames[static_cast<std::size_t>(t)], x0 + cell / 2, (top + h) / 2, 1, t == current ? kPropGold : kPropDim);
  }
  return c.Pic565();
}

}  // namespace

void DemoPropertyPictures_Add(MrgWriter& archive) {
  archive.Add("Info1Form", StatePage());
  archive.Add("Info2Form", StandingPage());
  archive.Add("marryForm", MarriagePage());
  archive.Add("BtnInfoSelec1", Tabs(0));
  archive.Add("BtnInfoSelect2", Tabs(1));
  // The names a simplified-Chinese system asks for.
  archive.Add("marryForms", MarriagePage());
  archive.Add("BtnInfoSelect1_GB", Tabs(0));
  archive.Add("BtnInfoSelect2_GB", Tabs(1));
  archive.Add("marrybtn01", Tabs(2));
}

}  // namespace qel::test
