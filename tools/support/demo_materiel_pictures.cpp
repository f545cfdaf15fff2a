#include "support/demo_materiel_pictures.h"

#include <array>
#include <cmath>
#include <string_view>

#include "platform/text_codec.h"
#include "support/demo_canvas.h"
#include "support/demo_shapes.h"
#include "support/mrg_writer.h"

namespace qel::test {

namespace demo_materiel {
namespace {

constexpr std::uint32_t kSeeThrough = 0x0000FF;  // 31 in 5-6-5
constexpr std::uint32_t kInk = 0xF0E0B0, kBody = 0x3A2E22, kRim = 0x8C6A3A, kWell = 0x1E1812;

Bytes Panel(int w, int h, std::uint32_t fill) {
  DemoCanvas c(w, h, fill);
  c.Frame(0, 0, w, h, kRim);
  c.Frame(2, 2, w - 2, h - 2, 0x5A4630);
  return c.Pic565();
}

// A caption word on a dark plate.
Bytes Word(int w, int h, std::string_view text) {
  DemoCanvas c(w, h, 0x2A2018);
  c.Frame(0, 0, w, h, kRim);
  c.Label(text, w / 2, h / 2, 1, kInk);
  return c.Pic565();
}

// A caption word whose picture is only a little wider than the word (two 16-pixel characters in
// 36): a rim would touch the characters, so the word stands alone on the dark panels under it.
Bytes BareWord(int w, int h, std::string_view text) {
  DemoCanvas c(w, h, kSeeThrough);
  c.Label(text, w / 2, h / 2, 1, kInk);
  return c.Pic565();
}

// The amount steppers beside a material's amount, 8 x 16: a minus or a plus mark on each frame.
Bytes StepButton(bool plus) {
  constexpr int w = 8, h = 16;
  DemoCanvas c(2 * w, h, kSeeThrough);
  for (int f = 0; f < 2; ++f) {
    const int x0 = f * w;
    c.Fill(x0, 0, x0 + w, h, f == 1 ? 0x806040 : 0x6A5A40);
    c.Frame(x0, 0, x0 + w, h, kRim);
    c.Fill(x0 + 1, 7 + f, x0 + 7, 9 + f, kInk);
    if (plus) c.Fill(x0 + 3, 5 + f, x0 + 5, 11 + f, kInk);
  }
  return c.Pic565();
}

// An attribute icon: a coloured plate with its letters.
Bytes Icon(std::string_view text, std::uint32_t colour) {
  DemoCanvas c(32, 32, colour);
  c.Frame(0, 0, 32, 32, 0xE0C080);
  c.Label(text, 16, 16, 1, 0xFFFFFF);
  return c.Pic565();
}

Bytes Bar(int w, int h, std::uint32_t colour) {
  DemoCanvas c(w, h, colour);
  c.Fill(0, 0, w, 1, 0xFFFFFF);
  return c.Pic565();
}

// A button of two frames side by side: normal, pressed.
Bytes Button(int w, int h, std::string_view text, std::uint32_t colour) {
  DemoCanvas c(2 * w, h, kSeeThrough);
  for (int f = 0; f < 2; ++f) {
    c.Fill(f * w, 0, f * w + w, h, f == 1 ? 0x806040 : colour);
    c.Frame(f * w, 0, f * w + w, h, kRim);
    c.Label(text, f * w + w / 2 + f, h / 2 + f, 1, kInk);
  }
  return c.Pic565();
}

// The workpiece of each family, drawn whole on a see-through canvas.
void Workpiece(DemoCanvas& c, std::string_view family) {
  using shapes::Line;
  using shapes::Point;
  constexpr std::uint32_t kSteel = 0xC8CCD4, kWood = 0x8A5A2A, kGold = 0xD8B040, kCloth = 0xE8E0C8;
  if (family == "BLADE") {
    shapes::Polygon(c, {{30, 74}, {78, 26}, {84, 22}, {80, 28}, {34, 78}}, kSteel);
    Line(c, {24, 64}, {42, 82}, 4, kGold);
    Line(c, {16, 88}, {30, 74}, 4, kWood);
  } else if (family == "BOW") {
    for (int i = 0; i < 12; ++i) {
      const double a0 = -1.1 + 2.2 * i / 12, a1 = -1.1 + 2.2 * (i + 1) / 12;
      Line(c, {30 + 40 * std::cos(a0), 58 + 40 * std::sin(a0)}, {30 + 40 * std::cos(a1), 58 + 40 * std::sin(a1)}, 4,
           kWood);
    }
    Line(c, {48, 23}, {48, 93}, 1, kCloth);
    Line(c, {20, 58}, {86, 58}, 2, kSteel);
  } else if (family == "ARMOUR") {
    shapes::Polygon(c, {{22, 34}, {40, 26}, {60, 26}, {78, 34}, {72, 50}, {70, 88}, {30, 88}, {28, 50}}, 0x8A6A3A);
    for (int y = 46; y < 88; y += 10) Line(c, {31, static_cast<double>(y)}, {69, static_cast<double>(y)}, 2, kGold);
  } else if (family == "CART") {
    c.Fill(18, 44, 82, 66, kWood);
    Line(c, {82, 60}, {96, 50}, 3, kWood);
    for (const double x : {32.0, 68.0}) {
      shapes::Ring(c, x, 74, 8, 12, 0x5A3A1A);
      Line(c, {x - 8, 74}, {x + 8, 74}, 2, 0x5A3A1A);
    }
  } else {
    shapes::Polygon(c, {{10, 66}, {90, 66}, {78, 84}, {22, 84}}, kWood);
    Line(c, {50, 24}, {50, 66}, 3, 0x5A3A1A);
    shapes::Polygon(c, {{53, 26}, {53, 62}, {80, 62}}, kCloth);
  }
}

// A progress picture: the workpiece, finished from the left up to the stage's quarter and only
// sketched in a dim tone beyond it.
Bytes Progress(std::string_view family, std::string_view word, int stage) {
  DemoCanvas piece(100, 100, kSeeThrough);
  Workpiece(piece, family);
  DemoCanvas c(100, 100, kWell);
  c.Frame(0, 0, 100, 100, kRim);
  const int done = 25 * stage;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      if (piece.At(x, y) != kSeeThrough) c.Set(x, y, x < done ? piece.At(x, y) : 0x5A4C3C);
  c.Label(word, 50, 12, 1, kInk);
  return c.Pic565();
}

}  // namespace
}  // namespace demo_materiel

std::vector<std::pair<std::string, Bytes>> DemoMateriel_InstallFiles() {
  using namespace demo_materiel;
  MrgWriter w;
  // A page tab: the deposit windows caption their tabs in light ink, grey for an empty one and red
  // for the chosen one, all of which read on a near-black face. The stock window's tabs are 40 wide, the finished-materiel window's 36 (its left 36 columns),
  // each with a two-character caption (32 pixels) centred in it: the face runs the full width with
  // a rim along its top and foot only, so no side rim stands against the caption in either.
  w.Add("TabControlTag", [] {
    DemoCanvas c(40, 20, 0x1E1814);
    c.Fill(0, 0, 40, 1, kRim);
    c.Fill(0, 19, 40, 20, kRim);
    return c.Pic565();
  }());
  w.Add("b_60x9RedBar", Bar(60, 9, 0xC03020));
  w.Add("b_60x9BlueBar", Bar(60, 9, 0x3050C0));
  w.Add("b_116x387StoreMenu", Panel(116, 387, kWell));
  w.Add("240x330Form", Panel(240, 330, kBody));
  w.Add("b_210x126Form", Panel(210, 126, kWell));
  w.Add("b_210x128Form", Panel(210, 128, kWell));
  w.Add("b_210x68Country1", Panel(210, 68, kWell));
  w.Add("b_210x68Country2", Panel(210, 68, kWell));
  w.Add("b_210x100Country", Panel(210, 100, kWell));
  w.Add("MaterialForm", Panel(210, 60, kWell));
  // The arranged-battle strip: two number wells and the banners between them.
  w.Add("okwar1", [] {
    DemoCanvas c(272, 92, kBody);
    c.Frame(0, 0, 272, 92, kRim);
    c.Fill(50, 31, 90, 61, kWell);
    c.Fill(183, 31, 223, 61, kWell);
    c.Label("VS", 136, 46, 2, 0xE0C070);
    return c.Pic565();
  }());
  // The alliance war's challenge sheet: the rival and slot boxes on top, the message in the middle.
  w.Add("okwar3", [] {
    DemoCanvas c(440, 430, kBody);
    c.Frame(0, 0, 440, 430, kRim);
    // The letter's sheet: its memo writes in dark ink.
    c.Fill(54, 76, 382, 309, 0xE8DCBC);
    c.Frame(54, 76, 382, 309, kRim);
    // The fighters' field (the challenge's editor at 70, 333; the answer's label at 50, 333, 60
    // wide), captioned on its left in a word read alike in both scripts.
    c.Fill(66, 329, 144, 355, kWell);
    c.Label(Utf8ToBig5("兵力"), 38, 342, 1, 0xE0C070);
    c.Label(Utf8ToBig5("戰帖"), 220, 16, 1, kInk);
    return c.Pic565();
  }());
  w.Add("b_11x14ball", [] {
    DemoCanvas c(11, 14, kSeeThrough);
    c.Fill(2, 3, 9, 11, 0xE0B040);
    return c.Pic565();
  }());
  // The word pictures that caption the windows' numbers: completion and the siege value in one
  // form, the others also in the simplified system's.
  w.Add("b_W_Finish", Word(56, 24, Utf8ToBig5("完成")));
  w.Add("b_W_AttackCity", Word(56, 24, Utf8ToBig5("攻城力")));
  for (const char* gb : {"", "_GB"}) {
    const SimplifiedLettering simplified(*gb != '\0');
    w.Add(std::string("b_W_Lose") + gb, Word(56, 24, Utf8ToBig5("失敗")));
    w.Add(std::string("b_W_Number") + gb, BareWord(36, 24, Utf8ToBig5("數量")));
    w.Add(std::string("b_W_ArmyResource") + gb, BareWord(36, 24, Utf8ToBig5("軍資")));
    w.Add(std::string("b_W_RunTimes") + gb, Word(68, 24, Utf8ToBig5("點數")));
    w.Add(std::string("b_W_Attack") + gb, Word(56, 24, Utf8ToBig5("攻擊力")));
    w.Add(std::string("b_W_FitOut") + gb, Word(56, 24, Utf8ToBig5("裝備性")));
    w.Add(std::string("b_W_Defend") + gb, Word(56, 24, Utf8ToBig5("防禦力")));
    w.Add(std::string("b_W_Avoidance") + gb, Word(56, 24, Utf8ToBig5("迴避率")));
    w.Add(std::string("b_ArrowNum") + gb, Word(56, 24, Utf8ToBig5("箭數")));
  }
  w.Add("b_W_Property", Word(56, 24, Utf8ToBig5("屬性")));
  w.Add("b_W_Weight", Word(56, 24, Utf8ToBig5("重量")));
  struct IconRec {
    const char* name;
    const char* text;
    std::uint32_t colour;
  };
  // Each attribute icon carries the first word of its attribute, in a character alike in both
  // scripts: attack 攻, fitting 具, siege 城, wear 耗, defence 防, evasion 避.
  constexpr IconRec kIcons[] = {
      {"b_SwordPt", "攻", 0x903020},  {"b_SwordHandle", "具", 0x806020}, {"b_Harm", "城", 0x704080},
      {"b_Furnace", "耗", 0x505050},  {"b_Shield", "防", 0x2F5F90},      {"b_Wristlet", "具", 0x806020},
      {"b_Pliers", "避", 0x2F7F50},   {"b_Saddle", "具", 0x806020},      {"b_HorseHoof", "避", 0x2F7F50},
      {"b_HorseBag", "耗", 0x505050}, {"b_Geer", "避", 0x2F7F50},        {"b_Saw", "耗", 0x505050},
      {"b_Wheel", "具", 0x806020},    {"b_CannonBody", "攻", 0x903020},  {"b_Hull", "具", 0x806020},
  };
  for (const IconRec& i : kIcons) w.Add(i.name, Icon(Utf8ToBig5(i.text), i.colour));
  // The workpieces by family, each named by a character alike in both scripts.
  constexpr std::array<std::array<const char*, 3>, 5> kFamilies{{{"b_WeaponFabricate", "BLADE", "兵"},
                                                                 {"b_ArrowFabricate", "BOW", "弓"},
                                                                 {"b_ArmorFabricate", "ARMOUR", "甲"},
                                                                 {"b_CarFabricate", "CART", "械"},
                                                                 {"b_BoatFabricate", "BOAT", "船"}}};
  for (const auto& [family, shape, word] : kFamilies)
    for (int stage = 1; stage <= 4; ++stage)
      w.Add(family + std::to_string(stage), Progress(shape, Utf8ToBig5(word), stage));
  // The material slots' wood and stone buttons: characters alike in both scripts.
  w.Add("Wood", Button(26, 22, Utf8ToBig5("木"), 0x6A4A20));
  w.Add("Mine", Button(26, 22, Utf8ToBig5("石"), 0x505870));
  w.Add("CMine", Button(26, 22, Utf8ToBig5("石"), 0x505870));
  w.Add("826Lbtn1", StepButton(false));
  w.Add("826Rbtn1", StepButton(true));
  w.Add("827Bottom1", Bar(5, 16, 0x3A3028));
  w.Add("827RedBar1", Bar(97, 16, 0xB03020));
  w.Add("827BlueBar1", Bar(97, 16, 0x3040B0));
  w.Add("827Handle1", Bar(21, 16, 0xD0B070));
  return {{"pic/warprep02.mrg", w.SortByName().Build()}};
}

}  // namespace qel::test
