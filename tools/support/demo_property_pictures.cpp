#include "support/demo_property_pictures.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text_codec.h"
#include "support/demo_canvas.h"

namespace qel::test {

namespace {

constexpr std::uint32_t kPropKey = 0x0000FF;  // 31 in 5-6-5: sees through
constexpr std::uint32_t kPropInside = 0x221E28, kPropBronze = 0x966E3C, kPropGold = 0xE6C878;
constexpr std::uint32_t kPropSlot = 0x100E14, kPropDim = 0x8C7A5A;
constexpr int kPropWidth = 239, kPropHeight = 363;

struct PropLabel {
  int x, y;  // the value's top-left corner in the window; the label ends left of it
  std::string_view text;  // UTF-8 here, Big5 in the picture
};

DemoCanvas PropPanel() {
  DemoCanvas c(kPropWidth, kPropHeight, kPropInside);
  c.Frame(0, 0, kPropWidth, kPropHeight, kPropBronze);
  c.Frame(2, 2, kPropWidth - 2, kPropHeight - 2, kPropBronze);
  return c;
}

// A label right-aligned before its value, on the value's text line.
void LabelBefore(DemoCanvas& c, const PropLabel& l) {
  const std::string text = Utf8ToBig5(l.text);
  const int w = DemoCanvas::LabelWidth(text, 1);
  c.Label(text, l.x - 6 - w / 2, l.y + 7, 1, kPropGold);
}

void Heading(DemoCanvas& c, int y, std::string_view utf8) {
  c.Fill(8, y - 1, kPropWidth - 8, y, kPropBronze);
  c.Label(Utf8ToBig5(utf8), kPropWidth / 2, y + 7, 1, kPropGold);
}

Bytes StatePage() {
  DemoCanvas c = PropPanel();
  for (const PropLabel& l : std::initializer_list<PropLabel>{{150, 45, "等級"}, {150, 63, "職業"}, {150, 81, "稱號"},
                                                             {150, 99, "生日"}, {150, 117, "金錢"}, {150, 135, "生命"},
                                                             {150, 153, "內力"}, {150, 171, "良心"}})
    LabelBefore(c, l);
  // The worn weapon's slot under the portrait.
  c.Fill(18, 130, 54, 166, kPropSlot);
  c.Frame(18, 130, 54, 166, kPropBronze);
  // The attributes, three a line: a caption, then the value.
  constexpr std::array<std::string_view, 6> kAttributes{"武力", "智力", "敏捷", "精神", "政治", "魅力"};
  for (int a = 0; a < 6; ++a) {
    const int x = 10 + 76 * (a % 3), y = 196 + 20 * (a / 3);
    const std::string name = Utf8ToBig5(kAttributes[static_cast<std::size_t>(a)]);
    c.Label(name, x + DemoCanvas::LabelWidth(name, 1) / 2, y + 7, 1, kPropGold);
  }
  Heading(c, 236, "生活技能");
  // The grid of the work skills, three across: a name and the level's cell beside it. The skills
  // stand in the window's own order of places.
  // A level has up to three digits (24 pixels), written four pixels into its cell; the names are of
  // two characters, three pixels before their cell and five after the cell of the column before.
  constexpr std::array<std::string_view, 12> kWork{"", "農耕", "捕魚", "打獵", "挖礦", "伐木", "採藥", "廚藝", "冶鐵", "修繕", "木匠", "煉丹"};
  for (int q = 1; q <= 11; ++q) {
    const int x = 46 + 70 * ((q - 1) % 3), y = 260 + 20 * ((q - 1) / 3);
    c.Fill(x - 4, y - 1, x + 26, y + 16, kPropSlot);
    const std::string name = Utf8ToBig5(kWork[static_cast<std::size_t>(q)]);
    c.Label(name, x - 7 - DemoCanvas::LabelWidth(name, 1) / 2, y + 7, 1, kPropGold);
  }
  return c.Pic565();
}

// The love words' edit button over the marriage page's place for it.
Bytes PropLoveWordsButton() {
  DemoCanvas c(50, 23, kPropBronze);
  c.Frame(0, 0, 50, 23, kPropGold);
  c.Label(Utf8ToBig5("編輯"), 25, 11, 1, kPropInside);
  return c.Pic565();
}

// The frame of the personal page's portraits, 74 x 82, seen through inside.
Bytes PropPortraitSquare() {
  DemoCanvas c(74, 82, kPropKey);
  c.Frame(0, 0, 74, 82, kPropBronze);
  c.Frame(1, 1, 73, 81, kPropGold);
  c.Frame(2, 2, 72, 80, kPropBronze);
  return c.Pic565();
}

// The worn weapon's kind: a blade (or a bow) on a keyed ground, its kind's letters under it.
Bytes PropWeaponKind(int kind) {
  DemoCanvas c(32, 32, kPropKey);
  const std::uint32_t steel = 0xC8D2DC, grip = 0x8C5A2D;
  if (kind <= 3) {
    // Kind 1 a sword, 2 a spear (a long shaft), 3 a staff with a knob.
    const int length = kind == 2 ? 24 : 18;
    for (int i = 0; i < length; ++i) c.Fill(6 + i, 24 - i, 8 + i, 26 - i, kind == 3 ? grip : steel);
    if (kind == 1) c.Fill(5, 19, 12, 21, grip);
    if (kind == 3) c.Fill(22, 4, 28, 10, kPropGold);
  } else {
    // Kind 4 a bow, 5 (4c) a crossbow: an arc and its string.
    for (int y = 4; y < 26; ++y) {
      const int dx = (y - 15) * (y - 15) / 12;
      c.Fill(10 + dx, y, 13 + dx, y + 1, grip);
    }
    c.Fill(10, 4, 11, 26, steel);
    if (kind == 5) c.Fill(4, 14, 28, 16, grip);
  }
  c.Label(kind == 5 ? "4C" : std::string(1, static_cast<char>('0' + kind)), 26, 26, 1, kPropGold);
  return c.Pic565();
}

// A caption of the simplified-Chinese pages, laid over the picture's own (70 pixels wide, reaching a
// pixel past where the picture's caption ends).
// A line's caption ends where the picture's own ends (6 pixels before the value, the patch ending
// 5 before it); a heading's stands in the middle.
Bytes PropPatch(std::string_view utf8, bool heading = false) {
  DemoCanvas c(70, 14, kPropInside);
  const std::string text = Utf8ToBig5(utf8);
  c.Label(text, heading ? c.Width() / 2 : c.Width() - 1 - DemoCanvas::LabelWidth(text, 1) / 2, 7, 1, kPropGold);
  return c.Pic565();
}

Bytes StandingPage() {
  DemoCanvas c = PropPanel();
  for (const PropLabel& l : std::initializer_list<PropLabel>{
           {80, 45, "居城"}, {170, 45, "軍營"}, {80, 63, "行動力"}, {170, 63, "團"}, {80, 81, "義勇軍"}, {80, 99, "外號"},
           {80, 117, "身分"}, {170, 117, "階級"}, {80, 135, "頭銜"}, {80, 153, "名聲"}, {170, 153, "功績"},
           {80, 171, "戰功"}, {80, 189, "提案"}, {170, 189, "工作"}})
    LabelBefore(c, l);
  Heading(c, 236, "技能");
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
  for (const PropLabel& l : std::initializer_list<PropLabel>{{80, 60, "配偶"}, {80, 80, "等級"}, {80, 100, "職業"},
                                                             {80, 120, "稱號"}, {80, 140, "良心"}, {80, 180, "婚期"},
                                                             {80, 200, "媒人"}, {80, 220, "婚齡"}})
    LabelBefore(c, l);
  Heading(c, 262, "甜言蜜語");
  c.Fill(172, 309, 222, 332, kPropBronze);
  c.Label(Utf8ToBig5("編輯"), 197, 320, 1, kPropInside);
  return c.Pic565();
}

// The tab strip of a page: three tabs, the page's own raised and lit.
Bytes Tabs(int current) {
  constexpr int w = 135, h = 22, cell = w / 3;
  constexpr std::array<std::string_view, 3> kNames{"狀態", "國家", "婚姻"};
  DemoCanvas c(w, h, kPropKey);
  for (int t = 0; t < 3; ++t) {
    const int x0 = t * cell, top = t == current ? 0 : 3;
    c.Fill(x0 + 1, top, x0 + cell - 1, h, t == current ? 0x5A3C1E : 0x2E2418);
    c.Frame(x0 + 1, top, x0 + cell - 1, h, t == current ? kPropGold : kPropBronze);
    c.Label(Utf8ToBig5(kNames[static_cast<std::size_t>(t)]), x0 + cell / 2, (top + h) / 2, 1, t == current ? kPropGold : kPropDim);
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
  archive.Add("marrybtn01", Tabs(2));
  archive.Add("Square_74_82", PropPortraitSquare());
  archive.Add("marrybtn02", PropLoveWordsButton());
  const std::array<std::string_view, 6> weaponPictures{"", "Fork1", "Fork2", "Fork3", "Fork4", "Fork4c"};
  for (int k = 1; k <= 5; ++k) archive.Add(std::string(weaponPictures[static_cast<std::size_t>(k)]), PropWeaponKind(k));
  // The names only a simplified-Chinese system asks for, in its characters.
  const SimplifiedLettering simplified;
  archive.Add("marryForms", MarriagePage());
  archive.Add("BtnInfoSelect1_GB", Tabs(0));
  archive.Add("BtnInfoSelect2_GB", Tabs(1));
  const std::array<std::string_view, 9> statusCaptions{"等級", "職業", "稱號", "生日", "金錢", "生命", "內力", "良心", "生活技能"};
  for (std::size_t k = 0; k < statusCaptions.size(); ++k)
    archive.Add("Info1Patch0" + std::to_string(k + 1), PropPatch(statusCaptions[k], k + 1 == statusCaptions.size()));
  const std::array<std::string_view, 5> standingCaptions{"居城", "義勇軍", "身分", "頭銜", "技能"};
  for (std::size_t k = 0; k < standingCaptions.size(); ++k)
    archive.Add("Info2Patch0" + std::to_string(k + 1), PropPatch(standingCaptions[k], k + 1 == standingCaptions.size()));
  archive.Add("conscience", PropPatch("良心"));
}

}  // namespace qel::test
