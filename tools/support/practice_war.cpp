#include "support/practice_war.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/text_codec.h"
#include "support/demo_canvas.h"
#include "support/demo_map.h"
#include "support/mrg_writer.h"

namespace qel::test {
namespace {

constexpr std::int32_t kWarCode = 101;
constexpr std::int32_t kEnterMapCode = 14;
constexpr char kAllyName[] = "\xA4\xCD\xADx";   // 友軍
constexpr char kEnemyName[] = "\xBC\xC4\xADx";  // 敵軍
constexpr char kFieldCampName[] = "\xC0\xE7\xB9\xEB";  // 營寨
// The war texts the referee's answers name (lines of the first table).
constexpr std::uint8_t kTextAttack = 5, kTextFire = 60, kTextHalt = 53, kTextMuster = 139;
constexpr int kNear = 80;  // an attack or a fire reaches the enemy units this close
// The enemy city: five pieces of wall of 96 x 112 stacked from kCityTop, the middle one the gate,
// the palace behind them.
constexpr int kCityLeft = 1440, kCityTop = 300, kCityStep = 112;
constexpr int kGateTop = kCityTop + 2 * kCityStep;
constexpr int kPalaceLeft = 1620, kPalaceTop = 500;
// The structure types of the gate, the wall and the palace; what an attack takes of the gate
// and the city's defenders.
constexpr std::uint8_t kGateType = 6, kWallType = 11, kPalaceType = 10;
constexpr std::uint32_t kGateBlow = 1000, kDefenders = 800;
constexpr std::uint8_t kTextGateBroken = 151;
constexpr char kEnemyStrategist[] = "\xBC\xC4\xADx\xADx\xAEv";  // 敵軍軍師
// The generals of the enemy's four units, one taken prisoner as each unit falls.
constexpr std::array<const char*, 4> kEnemyGenerals = {"\xBC\xC4\xB1N\xA5\xD2",       // 敵將甲
                                                       "\xBC\xC4\xB1N\xA4" "A",        // 敵將乙
                                                       "\xBC\xC4\xB1N\xA4\xFE",       // 敵將丙
                                                       "\xBC\xC4\xB1N\xA4" "B"};       // 敵將丁

// The effect kind a camouflaged unit is drawn with.
constexpr std::uint8_t kCamouflageLook = 1;
// The drawing mode of a camouflaged unit.
constexpr std::uint8_t kCamouflagedDrawing = 11;

// The armies as the battle starts: the own one in the west, the ally beside it, the enemy east.
constexpr std::array<PracticeWar::Unit, 4> kOwnStart = {{{1, 3000, 400, 500},
                                                         {2, 4000, 400, 600},
                                                         {3, 5500, 480, 550},
                                                         {4, 2000, 320, 550}}};
// The supply officer's army: wagons lead, heavy infantry, archers and a second wagon train, with the
// men of the army above.
constexpr std::array<PracticeWar::Unit, 4> kSupplyStart = {{{10, 3000, 400, 500},
                                                            {12, 4000, 400, 600},
                                                            {3, 5500, 480, 550},
                                                            {10, 2000, 320, 550}}};
constexpr std::array<PracticeWar::Unit, 4> kAllyStart = {{{2, 3000, 300, 800},
                                                          {2, 3000, 380, 860},
                                                          {3, 3000, 300, 920},
                                                          {1, 3000, 380, 980}}};
// The enemy's four units stand together east of its stakes, level with the own army and in one
// screen's view: none of them out of sight under the platoon windows along the screen's foot.
constexpr std::array<PracticeWar::Unit, 4> kEnemyStart = {{{1, 3000, 1200, 420},
                                                           {2, 3000, 1200, 540},
                                                           {3, 3000, 1300, 480},
                                                           {4, 3000, 1100, 480}}};

WorldMessage War(ByteWriter& w) { return WorldMessage{kWarCode, w.TakeString()}; }

void WarStr8(ByteWriter& w, const std::string& text) {
  w.U8(static_cast<std::uint8_t>(text.size()));
  w.Append(text);
}

std::uint16_t WarU16(std::int32_t v) { return static_cast<std::uint16_t>(std::clamp(v, 0, 65535)); }

constexpr std::uint32_t kSeeThrough = 0x0000FF;  // 31 in 5-6-5

// A marker strip of 70 x 45 cells: a flat ring on the ground, the second cell brighter.
Bytes MarkerStrip(std::uint32_t colour, std::uint32_t bright, int cells) {
  DemoCanvas c(70 * cells, 45, kSeeThrough);
  for (int k = 0; k < cells; ++k)
    for (int y = 0; y < 45; ++y)
      for (int x = 0; x < 70; ++x) {
        const double d = std::hypot((x - 35) / 30.0, (y - 22) / 14.0);
        if (d > 0.78 && d < 1.0) c.Set(k * 70 + x, y, k == 0 ? colour : bright);
      }
  return c.Pic565();
}

// A badge strip of four 70 x 50 cells: a pennant in the family's colour with the kind's letter,
// waving from cell to cell.
Bytes BadgeStrip(int family, int kind) {
  static const std::uint32_t kColours[4] = {0xD03030, 0xE08030, 0x3070D0, 0x3040A0};
  static const char* const kLetters[7] = {"L", "S", "G", "O", "P", "A", "C"};
  DemoCanvas c(280, 50, kSeeThrough);
  for (int k = 0; k < 4; ++k) {
    const int x0 = k * 70 + 28;
    c.Fill(x0, 6, x0 + 2, 48, 0x604020);
    for (int y = 0; y < 18; ++y) {
      const int wave = (k + y / 6) % 2;
      c.Fill(x0 + 3, 6 + y, x0 + 30 - y / 2 + wave, 7 + y, kColours[family - 1]);
    }
    c.Label(kLetters[kind], x0 + 13, 14, 1, 0xFFFFFF);
  }
  return c.Pic565();
}

// A button picture of two w x h frames side by side (raised, then pressed) with a label.
Bytes TwoFrameButton(int w, int h, const std::string& label, std::uint32_t face) {
  DemoCanvas c(2 * w, h, kSeeThrough);
  for (int f = 0; f < 2; ++f) {
    const int x0 = f * w;
    c.Fill(x0 + 1, 1, x0 + w - 1, h - 1, f == 0 ? face : 0xE0C878);
    c.Frame(x0 + 1, 1, x0 + w - 1, h - 1, 0x966E3C);
    if (!label.empty()) c.Label(label, x0 + w / 2 + f, h / 2 + f, 1, f == 0 ? 0xFFFAE6 : 0x3C1E0A);
  }
  return c.Pic565();
}

// A plain window of w x h with a bronze border and a title.
Bytes ChoiceWindow(int w, int h, const std::string& title) {
  DemoCanvas c(w, h, 0x221E28);
  c.Frame(0, 0, w, h, 0x966E3C);
  c.Frame(2, 2, w - 2, h - 2, 0x966E3C);
  c.Label(title, w / 2, 20, 1, 0xE6C878);
  return c.Pic565();
}

// The war command window's bar, plate and buttons, and the strategist's three weather windows.
void AddCommandWindowPictures(MrgWriter& w) {
  // A two-pixel bronze rim: the bar stands against the screen's right edge, where a one-pixel
  // rim would read as cut off.
  DemoCanvas frame(70, 32, 0x2C2630);
  frame.Frame(0, 0, 70, 32, 0x966E3C);
  frame.Frame(1, 1, 69, 31, 0x966E3C);
  // The bar draws its tiles over the unit plate, so the slot where the plate (and on the other
  // tiles a category button) sits is see-through.
  frame.Fill(10, 5, 60, 27, kSeeThrough);
  w.Add("BattleCmdFrame", frame.Pic565());
  // The command plates and the intelligence window's page buttons are captioned in grey: pale.
  w.Add("SubCmdbtn", TwoFrameButton(54, 26, "", 0xF8F4E8));
  DemoCanvas digits(112, 15, kSeeThrough);
  // Large, dark and outlined in light, so a digit reads both on the pale command plate and on a
  // platoon window's title bar.
  for (int d = 0; d < 4; ++d) {
    for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
      digits.Label(std::to_string(d + 1), d * 28 + 14 + dx, 8 + dy, 2, 0xFFF0A0);
    digits.Label(std::to_string(d + 1), d * 28 + 14, 8, 2, 0x3C1E0A);
  }
  w.Add("paltoonNO", digits.Pic565());
  // The categories: moves, the unit's commands, stratagems, vanguard and halt (the "_GB" forms in
  // the simplified-Chinese system's characters; the halt's word is written alike in both).
  static const char* const kCategories[5] = {"移動", "部隊", "計策", "先鋒", "停止"};
  for (int i = 0; i < 5; ++i) {
    const std::string name = "BattleCmdbtn" + std::to_string(i + 1);
    w.Add(name, TwoFrameButton(52, 24, Utf8ToBig5(kCategories[i]), 0x5A4678));
    const SimplifiedLettering simplified;
    if (i < 4) w.Add(name + "_GB", TwoFrameButton(52, 24, Utf8ToBig5(kCategories[i]), 0x5A4678));
  }
  w.Add("WarWindSpeed", ChoiceWindow(102, 217, Utf8ToBig5("風速")));
  w.Add("WarWindDirection", ChoiceWindow(218, 155, Utf8ToBig5("風向")));
  w.Add("WarChangeWeather", ChoiceWindow(102, 217, Utf8ToBig5("天氣")));
  // The captions a simplified-Chinese system lays over each window's title (at the window's title
  // x, y 12): plates on the window's own ground that carry the title again.
  const auto titlePlate = [](int width, const std::string& title) {
    DemoCanvas c(width, 16, 0x221E28);
    c.Label(title, width / 2, 8, 1, 0xE6C878);
    return c.Pic565();
  };
  {
    const SimplifiedLettering simplified;
    w.Add("WindSpeedB", titlePlate(102 - 2 * 25, Utf8ToBig5("風速")));
    w.Add("WindDirectionB", titlePlate(218 - 2 * 82, Utf8ToBig5("風向")));
    w.Add("ChangeWeatherB", titlePlate(102 - 2 * 25, Utf8ToBig5("天氣")));
  }
  // The directions as they lie on the screen, and the weathers by their names in the war's report;
  // the "B" forms in the simplified-Chinese system's characters.
  static const char* const kArrows[9] = {"西北", "北", "東北", "西", "", "東", "西南", "南", "東南"};
  static const char* const kSkies[4] = {"晴天", "多雲", "小雨", "大雨"};
  for (int i = 0; i < 9; ++i) {
    const std::string speed = i < 5 ? std::to_string(i) : std::string();
    for (const char* b : {"", "B"}) {
      const SimplifiedLettering simplified(*b != '\0');
      if (i < 5) w.Add("warbtn1_" + std::to_string(i) + b, TwoFrameButton(52, 24, speed, 0x3C6450));
      w.Add("warbtn2_" + std::to_string(i) + b, TwoFrameButton(52, 24, Utf8ToBig5(kArrows[i]), 0x3C6450));
      if (i < 4) w.Add("warbtn3_" + std::to_string(i) + b, TwoFrameButton(52, 24, Utf8ToBig5(kSkies[i]), 0x3C6450));
    }
  }
}

// The platoon window: its body (the short window shows its first 70 rows over the bottom cap),
// the labels of its lines and the grid under the materiel slots.
void AddPlatoonPictures(MrgWriter& w) {
  DemoCanvas body(200, 143, 0x2C2630);
  body.Frame(0, 0, 200, 143, 0x966E3C);
  body.Frame(2, 2, 198, 141, 0x5A4678);
  body.Fill(14, 8, 186, 28, 0x8C704A);  // the title band: the title is embossed, light under dark
  // The grips of its edges, which are all the folded window shows: a row of ridges each.
  for (int x0 : {2, 191}) {
    body.Fill(x0, 2, x0 + 7, 141, 0x5A4678);
    for (int y = 12; y < 132; y += 6) body.Fill(x0 + 2, y, x0 + 5, y + 2, 0xE6C878);
  }
  w.Add("platoonForm2", body.Pic565());
  DemoCanvas bottom(200, 11, 0x2C2630);
  bottom.Fill(0, 9, 200, 11, 0x966E3C);
  bottom.Fill(0, 0, 2, 11, 0x966E3C);
  bottom.Fill(198, 0, 200, 11, 0x966E3C);
  w.Add("platoonFormBtm2", bottom.Pic565());
  // The lines' labels: state, men, morale, strength, terrain (written alike in both scripts, so
  // both systems share it) and gear; the "_GB" forms in the simplified-Chinese system's characters.
  static const char* const kLabels[6] = {"狀態", "兵力", "士氣", "戰力", "地形", "裝備"};
  for (int i = 0; i < 6; ++i) {
    const std::string name = "pltnImg" + std::to_string(i + 1);
    for (const bool simplifiedSet : {false, true}) {
      if (simplifiedSet && i == 4) continue;
      const SimplifiedLettering simplified(simplifiedSet);
      DemoCanvas label(36, 16, kSeeThrough);
      label.Label(Utf8ToBig5(kLabels[i]), 18, 8, 1, 0xE6C878);
      w.Add(simplifiedSet ? name + "_GB" : name, label.Pic565());
    }
  }
  DemoCanvas grid(72, 40, kSeeThrough);
  for (int i = 0; i < 2; ++i) grid.Frame(i * 36, 2, i * 36 + 34, 38, 0x6E5A46);
  w.Add("PlatoonAddGrid", grid.Pic565());
}

// The war map's window pictures: the unit markers, the two marks' rings, the badges and the camp.
Bytes WarPictures() {
  MrgWriter w;
  w.Add("cwp012", MarkerStrip(0xF0D040, 0xFFF8A0, 2));
  w.Add("chen05", MarkerStrip(0x40C060, 0x80F0A0, 1));
  w.Add("chen02", MarkerStrip(0xE0E0E0, 0xFFFFFF, 2));
  w.Add("chen03", MarkerStrip(0xE04040, 0xFF8080, 2));
  w.Add("chen01", MarkerStrip(0xC0C040, 0xF0F080, 2));
  w.Add("chen01-1", MarkerStrip(0xC0C040, 0xF0F080, 2));
  w.Add("chen04", MarkerStrip(0x40A0E0, 0x80D0FF, 2));
  w.Add("agazesp", MarkerStrip(0xA040E0, 0xD090FF, 2));
  for (int family = 1; family <= 4; ++family)
    for (int kind = 0; kind <= 6; ++kind)
      w.Add("cw0" + std::to_string(family) + std::to_string(kind), BadgeStrip(family, kind));
  DemoCanvas camp(90, 60, kSeeThrough);
  for (int y = 0; y < 40; ++y) camp.Fill(45 - y, 10 + y, 45 + y, 11 + y, 0xB09060);
  camp.Fill(40, 30, 50, 50, 0x403020);
  w.Add("encamp100", camp.Pic565());
  AddCommandWindowPictures(w);
  // The portrait frame of the prisoner window, a talk balloon's face and the troop editor's NPC
  // general: a bronze rim around a dark inner field for a 72 x 80 face at (7, 8). 88 x 100, so
  // that it ends where the balloon begins (88 to its left) and above the troop editor's lower
  // strip (107 below it).
  DemoCanvas frame(88, 100, kSeeThrough);
  frame.Fill(0, 0, 88, 100, 0x966E3C);
  frame.Fill(4, 4, 84, 96, 0xE6C878);
  frame.Fill(7, 8, 81, 92, 0x2A2420);
  w.Add("babo04", frame.Pic565());
  // The end-of-battle report's title plate, its value fields and the small banners over the two
  // force columns.
  DemoCanvas plate(220, 29, kSeeThrough);
  plate.Fill(0, 0, 220, 29, 0x8C704A);  // mid brown: the title is embossed, light under dark
  plate.Frame(0, 0, 220, 29, 0xE6C878);
  w.Add("b_220x29Form", plate.Pic565());
  DemoCanvas field(136, 22, 0x1E1A22);
  field.Frame(0, 0, 136, 22, 0x6E5A46);
  w.Add("EditField136x22", field.Pic565());
  DemoCanvas deco(14, 15, kSeeThrough);
  for (int y = 0; y < 15; ++y) {
    deco.Fill(0, y, 7 - y / 2, y + 1, 0xC83C32);
    deco.Fill(8 + y / 2, y, 14, y + 1, 0x3264C8);
  }
  w.Add("DeclareWarDecoImg", deco.Pic565());
  DemoCanvas scroll(163, 29, kSeeThrough);
  scroll.Fill(6, 2, 157, 27, 0x96693C);  // mid brown: white and dark ink read on it
  scroll.Fill(0, 0, 6, 29, 0x7A5030);
  scroll.Fill(157, 0, 163, 29, 0x7A5030);
  w.Add("Scroll_163x29", scroll.Pic565());
  AddPlatoonPictures(w);
  return w.SortByName().Build();
}

}  // namespace

std::vector<std::pair<std::string, Bytes>> PracticeWar_InstallFiles() {
  char entry[16];
  std::snprintf(entry, sizeof entry, "%.5d", static_cast<int>(PracticeWar::kWarMap));
  // The battlefield: the demo ground with a few groves and rocks between the armies, and east of
  // the enemy its city: a wall with a gate in the middle and the palace behind it.
  std::vector<std::pair<std::string, std::pair<int, int>>> objects = {{"tree.bmp", {760, 300}},
                                                                     {"tree.bmp", {820, 900}},
                                                                     {"rock.bmp", {700, 700}},
                                                                     {"rock.bmp", {200, 1200}}};
  for (int y = kCityTop; y < kCityTop + 5 * kCityStep; y += kCityStep)
    objects.push_back({y == kGateTop ? "xc020.bmp" : "xc006.bmp", {kCityLeft, y}});
  objects.push_back({"xb001.bmp", {kPalaceLeft, kPalaceTop}});
  const Bytes field = DemoMap_EntryWith(objects);
  return {{"Map/war.mrg", MrgWriter().Add(entry, field).Build()}, {"pic/war01.mrg", WarPictures()}};
}

WorldMessage PracticeWar::EnterWarMap(std::uint8_t firstCity, std::uint8_t secondCity) {
  ByteWriter w;
  w.U8(2);
  w.U16(kWarMap);
  w.U8(1);  // phase: the battle outside the city
  w.U8(firstCity);
  w.U8(secondCity);
  w.U8(1);  // battle kind
  return WorldMessage{kEnterMapCode, w.TakeString()};
}

WorldMessage PracticeWar::Weather(std::uint8_t sky, std::uint8_t direction, std::uint8_t strength) {
  ByteWriter w;
  w.U8(5), w.U8(4), w.U8(1), w.U8(sky), w.U8(direction), w.U8(strength);
  return War(w);
}

WorldMessage PracticeWar::OwnArmy(std::uint8_t kind, const std::string& name, const std::array<Unit, 4>& units,
                                  std::uint8_t post, std::uint8_t points) {
  ByteWriter w;
  w.U8(5), w.U8(1), w.U8(3);
  w.U8(kind);
  WarStr8(w, name);
  w.U8(post);    // 2 general, 3 strategist
  w.U8(points);  // stratagem points
  w.U8(1);       // the lead unit
  w.U16(0);      // general id
  w.U16(0x3F);   // grants: the six stratagems
  w.U8(4);
  for (std::size_t i = 0; i < 4; ++i) {
    const Unit& u = units[i];
    w.U8(static_cast<std::uint8_t>(i + 1));
    w.U8(u.troopKind);
    w.U16(u.men);
    w.U16(0);
    w.U8(8);                   // speed
    w.U8(50), w.U8(50), w.U8(80);  // stats and morale
    w.U8(0);                   // action: standing
    w.U16(0);                  // status flags
    w.U8(0);                   // tactic
    w.U16(WarU16(u.x)), w.U16(WarU16(u.y));
    w.U8(2);                   // facing east
    w.U32(1000), w.U32(0);     // arrows, extra
    w.U8(0), w.U8(0), w.U16(0);  // drawing mode, effect kind, fire
    w.U8(0);                   // no slots
  }
  return War(w);
}

WorldMessage PracticeWar::Day(std::uint8_t day, std::uint8_t night) {
  ByteWriter w;
  w.U8(5), w.U8(3), w.U8(1), w.U8(day), w.U8(night);
  return War(w);
}

WorldMessage PracticeWar::FieldCamp() {
  return Army(kFieldCampKind, kFieldCampId, kFieldCampName, {{{10, kFieldCampMen, kFieldCampX, kFieldCampY}}}, 1);
}

WorldMessage PracticeWar::Army(std::uint8_t kind, std::uint32_t id, const std::string& name,
                               const std::array<Unit, 4>& units, std::uint8_t count) {
  ByteWriter w;
  w.U8(5), w.U8(1), w.U8(1);
  w.U8(kind);
  w.U32(id);
  WarStr8(w, name);
  w.U8(4);   // post: officer
  w.U8(1);   // lead unit
  w.U16(0);  // general id
  w.U8(count);
  for (std::size_t i = 0; i < count && i < 4; ++i) {
    const Unit& u = units[i];
    w.U8(static_cast<std::uint8_t>(i + 1));
    w.U8(u.troopKind);
    w.U16(u.men);
    w.U16(0);
    w.U8(8);
    w.U8(0);   // standing
    w.U16(0);
    w.U8(0);
    w.U16(WarU16(u.x)), w.U16(WarU16(u.y));
    w.U16(WarU16(u.x)), w.U16(WarU16(u.y));
    w.U8(kind / 10 == 1 ? 2 : 6);  // facing the other camp
    w.U8(0), w.U8(0), w.U16(0);
  }
  return War(w);
}

WorldMessage PracticeWar::Attribute(std::uint8_t kind, std::uint32_t id, std::uint8_t unit, std::uint8_t code,
                                    std::uint32_t value, int width) {
  ByteWriter w;
  w.U8(5), w.U8(1), w.U8(4);
  w.U8(kind);
  w.U32(id);
  w.U8(unit);
  w.U8(code);
  if (width == 1) w.U8(static_cast<std::uint8_t>(value));
  if (width == 2) w.U16(static_cast<std::uint16_t>(value));
  if (width == 4) w.U32(value);
  return War(w);
}

WorldMessage PracticeWar::Move(std::uint8_t kind, std::uint32_t id, std::uint8_t unit, std::uint16_t x,
                               std::uint16_t y) {
  ByteWriter w;
  w.U8(4), w.U8(1), w.U8(1);
  w.U8(kind);
  w.U32(id);
  w.U8(unit);
  w.U16(x), w.U16(y);
  return War(w);
}

WorldMessage PracticeWar::Structures(std::uint32_t gateStrength) {
  ByteWriter w;
  w.U8(4), w.U8(7), w.U8(1), w.U8(3);
  const std::uint8_t gateState = gateStrength == 0 ? 3 : 1;
  const std::array<std::array<std::uint32_t, 4>, 3> entries = {{{kGateType, gateStrength, kDefenders, gateState},
                                                                {kWallType, 9000, kDefenders, 1},
                                                                {kPalaceType, 20000, kDefenders, 1}}};
  for (const auto& e : entries) {
    w.U8(static_cast<std::uint8_t>(e[0]));
    w.U32(e[1]);
    w.U32(e[2]);
    w.U8(static_cast<std::uint8_t>(e[3]));
  }
  return War(w);
}

WorldMessage PracticeWar::Prisoners(std::uint8_t mode, const std::vector<std::uint8_t>& units) {
  ByteWriter w;
  w.U8(4), w.U8(6), w.U8(mode);
  for (std::uint8_t unit : units) {
    if (unit < 1 || unit > 4) continue;
    w.U8(kEnemyKind);
    w.U32(kGeneralId + unit);
    WarStr8(w, kEnemyGenerals[unit - 1u]);
    // The portrait's layers: the face type of the unit's number, each part one of the three the
    // install draws (0..2), the clothes of the unit's number.
    const std::uint8_t part = static_cast<std::uint8_t>((unit - 1) % 3);
    w.U8(1), w.U8(static_cast<std::uint8_t>(unit - 1));
    for (int i = 2; i < 7; ++i) w.U8(part);
    w.U8(unit);
    w.U8(unit == 1 ? 2 : 4);  // the first a general, the others officers
    w.U8(static_cast<std::uint8_t>(20 + 5 * unit));
    w.U8(0);
  }
  return War(w);
}

std::uint32_t PracticeWar::OwnLost(const Battle& b) {
  std::uint32_t lost = 0;
  for (std::size_t i = 0; i < 4; ++i) lost += static_cast<std::uint32_t>(kOwnStart[i].men - std::min(kOwnStart[i].men, b.own[i].men));
  return lost;
}

std::uint32_t PracticeWar::EnemyLost(const Battle& b) {
  std::uint32_t lost = 0;
  for (std::size_t i = 0; i < 4; ++i)
    lost += static_cast<std::uint32_t>(kEnemyStart[i].men - std::min(kEnemyStart[i].men, b.enemy[i].men));
  return lost;
}

WorldMessage PracticeWar::Intelligence(const std::string& player, std::uint32_t ownLost, std::uint32_t enemyLost,
                                       std::uint8_t city) {
  ByteWriter w;
  w.U8(4), w.U8(4), w.U8(1);
  w.U8(1), w.U8(city), w.U8(1);  // a city's battle: the attacked city, in the field
  std::uint32_t ownStart = 0, enemyStart = 0;
  for (const Unit& u : kOwnStart) ownStart += u.men;
  for (const Unit& u : kEnemyStart) enemyStart += u.men;
  const auto side = [&](const std::string& force, std::uint32_t troops, const std::string& commander,
                        const std::string& strategist, std::uint32_t lost) {
    WarStr8(w, force);
    w.U8(4);
    w.U32(troops), w.U32(20000), w.U32(5000), w.U32(300);
    WarStr8(w, commander), WarStr8(w, strategist);
    w.U8(0), w.U32(lost);
  };
  side(player, ownStart - ownLost, player, kAllyName, ownLost);
  w.U8(1);
  side(kEnemyName, enemyStart - enemyLost, kEnemyGenerals[0], kEnemyStrategist, enemyLost);
  w.U8(0), w.U16(0), w.U32(enemyLost);
  return War(w);
}

WorldMessage PracticeWar::Report(const std::string& player, std::uint32_t ownLost, std::uint8_t city) {
  ByteWriter w;
  w.U8(4), w.U8(4), w.U8(2);
  w.U8(13);  // the defenders annihilated, the attackers won
  w.U8(1);   // a city's battle
  w.U8(city);  // the attacked city
  std::uint32_t ownStart = 0, enemyStart = 0;
  for (const Unit& u : kOwnStart) ownStart += u.men;
  for (const Unit& u : kEnemyStart) enemyStart += u.men;
  const auto block = [&](const std::string& force, const std::string& commander, const std::string& strategist,
                         std::uint8_t lost, std::uint32_t soldiers, std::uint32_t soldiersLost, std::uint32_t rations,
                         const std::string& best, std::uint8_t generalsKilled, std::uint16_t unitsKilled,
                         std::uint32_t soldiersKilled) {
    WarStr8(w, force), WarStr8(w, commander), WarStr8(w, strategist);
    w.U8(4), w.U8(lost), w.U8(0);
    w.U32(soldiers), w.U32(soldiersLost), w.U32(rations);
    WarStr8(w, best);
    w.U8(generalsKilled), w.U16(unitsKilled), w.U32(soldiersKilled);
  };
  block(player, player, kAllyName, 0, ownStart, ownLost, 5000, player, 4, 4, enemyStart);
  block(kEnemyName, kEnemyGenerals[0], kEnemyStrategist, 4, enemyStart, enemyStart, 800, kEnemyGenerals[1], 0, 0,
        ownLost);
  w.U8(4), w.U16(4), w.U32(enemyStart);  // the player's own kills
  return War(w);
}

bool PracticeWar::AtGate(std::int32_t x, std::int32_t y) {
  return x >= kCityLeft && x < kCityLeft + 96 && y >= kGateTop && y < kGateTop + kCityStep;
}

WorldMessage PracticeWar::UnitLine(std::uint8_t unit, std::uint8_t text) {
  ByteWriter w;
  w.U8(4), w.U8(1), w.U8(5);
  w.U8(unit);
  w.U8(text);
  return War(w);
}

const std::array<PracticeWar::Unit, 4>* PracticeWar::OwnUnits(int client) const {
  const auto it = battles_.find(client);
  return it == battles_.end() ? nullptr : &it->second.own;
}

const std::array<PracticeWar::Unit, 4>* PracticeWar::EnemyUnits(int client) const {
  const auto it = battles_.find(client);
  return it == battles_.end() ? nullptr : &it->second.enemy;
}

std::string PracticeWar::Receive(int client, std::uint32_t number, const std::string& name,
                                 const std::string& message, Cities declared) {
  if (const auto chat = World_ReadChat(message);
      chat && (chat->text == kWarWord || chat->text == kStrategistWord || chat->text == kSupplyWord)) {
    if (InBattle(client)) return "already in the practice battle";
    return Start(client, number, name,
                 chat->text == kStrategistWord ? Post::Strategist : chat->text == kSupplyWord ? Post::Supply : Post::General,
                 declared);
  }
  if (message.size() < 3 || static_cast<std::uint8_t>(message[0]) != kWarCode) return {};
  const auto it = battles_.find(client);
  if (it == battles_.end()) return {};
  Battle& b = it->second;
  if (message[1] == 3 && message[2] == 7) {
    // The war query (Alt+F12): the battlefield intelligence.
    Send(client, Intelligence(b.name, OwnLost(b), EnemyLost(b), b.secondCity));
    return "war: the battlefield intelligence";
  }
  if (message[1] != 4) return {};
  switch (message[2]) {
    case 1: return March(client, b, message);
    case 2: return Skill(client, b, message);
    case 3: return Stratagem(client, b, message);
    case 4: {
      Send(client, UnitLine(1, kTextMuster));
      // The allied strategist orders the fire stratagem (101/4/3/10, selector 2).
      ByteWriter order;
      order.U8(4), order.U8(3), order.U8(10), order.U8(2), order.U8(kAllyKind), order.U32(kAllyId), order.U8(1);
      Send(client, War(order));
      return "war: the vanguard rides out; the allied strategist orders fire";
    }
    case 5: {
      const std::uint8_t unit = message.size() > 3 ? static_cast<std::uint8_t>(message[3]) : 0;
      if (unit < 1 || unit > 4) return "war: a halt for no unit";
      Send(client, Attribute(kOwnKind, b.number, unit, 8, 0, 1));
      ByteWriter w;
      w.U8(4), w.U8(5), w.U8(unit), w.U8(1), w.U8(kTextHalt);
      Send(client, War(w));
      return "war: unit " + std::to_string(unit) + " halts";
    }
    case 6: return Prisoner(b, message);
    case 7:
      End(client);
      return "war: the player left the battle";
    default: return "war: an order the referee does not answer";
  }
}

std::string PracticeWar::Start(int client, std::uint32_t number, const std::string& name, Post post, Cities declared) {
  const bool strategist = post == Post::Strategist;
  Battle& b = battles_[client];
  b.number = number;
  b.name = name;
  // A declared war is fought at the attacked city, the second of the pair; a declaration on the
  // city where the chief stands names it twice, and the attackers then come from the practice
  // pair's other city.
  const auto valid = [](std::uint8_t city) { return city >= 1 && city <= 43; };
  if (valid(declared.second)) {
    b.secondCity = declared.second;
    if (valid(declared.first) && declared.first != declared.second) b.firstCity = declared.first;
    else b.firstCity = declared.second == kFirstCity ? kSecondCity : kFirstCity;
  } else {
    b.firstCity = kFirstCity;
    b.secondCity = kSecondCity;
  }
  b.own = post == Post::Supply ? kSupplyStart : kOwnStart;
  b.enemy = kEnemyStart;
  setMap_(client, kWarMap);
  Send(client, EnterWarMap(b.firstCity, b.secondCity));
  Send(client, Day(b.day, b.night));
  Send(client, Weather(b.sky, b.windDirection, b.windStrength));
  if (strategist) {
    // The strategist has learned wind speed, wind direction and weather change (specialties 27 to
    // 29, each an attribute change of the own character).
    for (std::uint8_t n = 27; n <= 29; ++n) {
      ByteWriter learned;
      learned.U8(4), learned.U8(54), learned.U8(n), learned.U8(1), learned.U8(1);
      Send(client, WorldMessage{world_code::kOwnStatus, learned.TakeString()});
    }
  }
  Send(client, OwnArmy(kOwnKind, name, b.own, post == Post::Supply ? 5 : strategist ? 3 : 2, strategist ? 40 : 10));
  Send(client, Army(kAllyKind, kAllyId, kAllyName, kAllyStart));
  Send(client, Army(kEnemyKind, kEnemyId, kEnemyName, b.enemy));
  Send(client, FieldCamp());
  Send(client, Structures(b.gate));
  // The enemy has laid stakes and a ring of marks before its lines.
  Send(client, TacticBlock(1, 2, 1000, 520));
  Send(client, TacticBlock(2, 12, 1000, 660));
  {
    // The own camp's rally mark by the allied army, low enough that its flag stays below the
    // commander's help line (written at screen y 470) while the first unit is in view.
    ByteWriter marks;
    marks.U8(5), marks.U8(5), marks.U8(1), marks.U8(5), marks.U8(1), marks.U16(390), marks.U16(720);
    Send(client, War(marks));
  }
  return "war: the practice battle begins";
}

std::string PracticeWar::March(int client, Battle& b, const std::string& message) {
  if (message.size() < 9) return "war: a short march";
  const std::uint8_t mode = static_cast<std::uint8_t>(message[3]);
  const std::uint8_t unit = static_cast<std::uint8_t>(message[4]);
  const std::uint16_t x = static_cast<std::uint16_t>(static_cast<std::uint8_t>(message[5]) |
                                                     static_cast<std::uint8_t>(message[6]) << 8);
  const std::uint16_t y = static_cast<std::uint16_t>(static_cast<std::uint8_t>(message[7]) |
                                                     static_cast<std::uint8_t>(message[8]) << 8);
  if (unit < 1 || unit > 4 || b.own[unit - 1].men == 0) return "war: a march of no unit";
  // Every third march the battle's clock turns: day to night, night to the next day.
  if (++b.marches % kMarchesPerHalfDay == 0) {
    if (b.night != 0) ++b.day;
    b.night = b.night != 0 ? 0 : 1;
    Send(client, Day(b.day, b.night));
  }
  const std::int32_t fromX = b.own[unit - 1].x, fromY = b.own[unit - 1].y;
  // The unit walks: a moving action state, then the move to the point.
  Send(client, Attribute(kOwnKind, b.number, unit, 8, 1, 1));
  Send(client, Move(kOwnKind, b.number, unit, x, y));
  b.own[unit - 1].x = x;
  b.own[unit - 1].y = y;
  std::string line = "war: unit " + std::to_string(unit) + " marches to " + std::to_string(x) + "," + std::to_string(y);
  if (mode != 3) return line;
  if (AtGate(x, y) && b.gate > 0) {
    // The gate takes the blow; at no strength left it breaks.
    b.gate = b.gate > kGateBlow ? b.gate - kGateBlow : 0;
    Send(client, Structures(b.gate));
    Send(client, UnitLine(unit, b.gate == 0 ? kTextGateBroken : kTextAttack));
    return line + (b.gate == 0 ? ", breaks the gate" : ", strikes the gate");
  }
  for (std::size_t i = 0; i < 4; ++i) {
    Unit& e = b.enemy[i];
    if (e.men == 0 || std::abs(e.x - x) > kNear || std::abs(e.y - y) > kNear) continue;
    Send(client, UnitLine(unit, kTextAttack));
    // The unit's archers loose a volley at the enemy, who answers with a fire arrow.
    Send(client, Missile(++b.lastMissile, fromX, fromY, e.x, e.y, 9));
    Send(client, Missile(++b.lastMissile, e.x, e.y, fromX, fromY, 2));
    line += ", attacks enemy unit " + std::to_string(i + 1);
    if (Hurt(client, b, i, kHit)) {
      Send(client, Report(b.name, OwnLost(b), b.secondCity));
      return line + ": the enemy is beaten";
    }
    return line;
  }
  return line;
}

std::string PracticeWar::Stratagem(int client, Battle& b, const std::string& message) {
  // The weather changes: 101, 4, 3, 10 (strength), 11 (direction) or 12 (sky), unit, value.
  if (message.size() >= 6 && message[3] >= 10 && message[3] <= 12) {
    const std::uint8_t value = static_cast<std::uint8_t>(message[5]);
    if (message[3] == 10) b.windStrength = std::min<std::uint8_t>(value, 4);
    if (message[3] == 11) b.windDirection = value & 7;
    if (message[3] == 12) b.sky = std::clamp<std::uint8_t>(value, 1, 4);
    Send(client, Weather(b.sky, b.windDirection, b.windStrength));
    return "war: the weather is now sky " + std::to_string(b.sky) + ", wind " + std::to_string(b.windDirection) +
           " strength " + std::to_string(b.windStrength);
  }
  // 101, 4, 3, k, unit, x, y
  if (message.size() < 9 || message[3] != 1) return "war: a stratagem the referee does not answer";
  const std::uint8_t unit = static_cast<std::uint8_t>(message[4]);
  const std::int32_t x = static_cast<std::uint8_t>(message[5]) | static_cast<std::uint8_t>(message[6]) << 8;
  const std::int32_t y = static_cast<std::uint8_t>(message[7]) | static_cast<std::uint8_t>(message[8]) << 8;
  Send(client, UnitLine(unit, kTextFire));
  // A fire pot flies from the unit to the point and bursts; the ground burns where it fell.
  if (unit >= 1 && unit <= 4) Send(client, FirePot(++b.lastEffectMissile, b.own[unit - 1].x, b.own[unit - 1].y, x, y));
  Send(client, Fires(b, x, y));
  Send(client, TacticBlock(static_cast<std::uint16_t>(100 + b.lastFire), 6, x, y + 40));
  int burnt = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const Unit& e = b.enemy[i];
    if (e.men == 0 || std::abs(e.x - x) > kNear || std::abs(e.y - y) > kNear) continue;
    ++burnt;
    if (Hurt(client, b, i, kHit / 2)) {
      Send(client, Report(b.name, OwnLost(b), b.secondCity));
      return "war: the fire beats the enemy";
    }
  }
  return "war: fire at " + std::to_string(x) + "," + std::to_string(y) + " burns " + std::to_string(burnt) + " units";
}

std::string PracticeWar::Skill(int client, Battle& b, const std::string& message) {
  // 101, 4, 2, skill code, unit (the muster adds x and y).
  const std::uint8_t code = message.size() > 3 ? static_cast<std::uint8_t>(message[3]) : 0;
  const std::uint8_t unit = message.size() > 4 ? static_cast<std::uint8_t>(message[4]) : 0;
  const std::string skill = "war: unit skill " + std::to_string(code);
  if (unit < 1 || unit > 4 || b.own[unit - 1].men == 0) return skill + " of no unit";
  Unit& u = b.own[unit - 1];
  const std::string of = " of unit " + std::to_string(unit);
  ByteWriter w;
  w.U8(4), w.U8(2);
  switch (code) {
    case 16:  // strong support: the allied army sends 500 men
      u.men = static_cast<std::uint16_t>(std::min(u.men + 500, 65535));
      w.U8(16), w.U8(3);
      WarStr8(w, kAllyName);
      w.U8(kOwnKind), w.U32(b.number), w.U8(1), w.U8(unit), w.U16(u.men);
      Send(client, War(w));
      return skill + of + ": the ally's support brings it to " + std::to_string(u.men) + " men";
    case 17:  // reinforcements: 1,000 men more, the unit's record anew
      u.men = static_cast<std::uint16_t>(std::min(u.men + 1000, 65535));
      w.U8(17), w.U8(3), w.U8(unit), w.U8(u.troopKind), w.U16(u.men), w.U16(0), w.U8(8), w.U8(0), w.U16(0), w.U8(0);
      w.U16(WarU16(u.x)), w.U16(WarU16(u.y)), w.U8(2);
      Send(client, War(w));
      return skill + of + ": reinforced to " + std::to_string(u.men) + " men";
    case 15: {  // merge: the unit's men join the named unit of the own army
      if (message.size() < 11) return skill + ": a short merge";
      const std::uint8_t target = static_cast<std::uint8_t>(message[10]);
      if (target < 1 || target > 4 || target == unit || b.own[target - 1].men == 0) return skill + of + " with no unit";
      Unit& t = b.own[target - 1];
      t.men = static_cast<std::uint16_t>(std::min(t.men + u.men, 65535));
      u.men = 0;
      w.U8(15), w.U8(3);
      WarStr8(w, b.name);
      w.U8(kOwnKind), w.U32(b.number), w.U8(target);
      Send(client, War(w));
      Send(client, Attribute(kOwnKind, b.number, target, 2, t.men, 2));
      {
        ByteWriter gone;  // the emptied unit leaves the map
        gone.U8(5), gone.U8(2), gone.U8(kOwnKind), gone.U32(b.number), gone.U8(unit), gone.U8(0);
        Send(client, War(gone));
      }
      return skill + of + ": merged into unit " + std::to_string(target) + ", now " + std::to_string(t.men) + " men";
    }
    case 22:  // camouflage: the unit takes the look of the brush around it
      w.U8(22), w.U8(2), w.U8(kOwnKind), w.U32(b.number), w.U8(unit), w.U8(kCamouflageLook);
      Send(client, War(w));
      Send(client, Attribute(kOwnKind, b.number, unit, 18, kCamouflagedDrawing, 1));  // drawn as the brush
      return skill + of + ": camouflaged";
    case 20: {  // search: every enemy unit still standing is found
      std::vector<std::uint8_t> found;
      for (std::size_t i = 0; i < 4; ++i)
        if (b.enemy[i].men != 0) found.push_back(static_cast<std::uint8_t>(i + 1));
      w.U8(20), w.U8(2), w.U8(kEnemyKind), w.U32(kEnemyId), w.U8(static_cast<std::uint8_t>(found.size()));
      for (std::uint8_t n : found) w.U8(n);
      Send(client, War(w));
      return skill + of + ": finds " + std::to_string(found.size()) + " enemy units";
    }
    case 38: {  // muster at a point: the rally
      if (message.size() < 9) return skill + ": a short muster";
      const std::uint16_t x = static_cast<std::uint16_t>(static_cast<std::uint8_t>(message[5]) |
                                                         static_cast<std::uint8_t>(message[6]) << 8);
      const std::uint16_t y = static_cast<std::uint16_t>(static_cast<std::uint8_t>(message[7]) |
                                                         static_cast<std::uint8_t>(message[8]) << 8);
      w.U8(36), w.U8(2), w.U16(x), w.U16(y);
      Send(client, War(w));
      return skill + of + ": rallies at " + std::to_string(x) + "," + std::to_string(y);
    }
    case 39:  // dispersal
      w.U8(37), w.U8(2);
      Send(client, War(w));
      return skill + of + ": disperses";
    default: return skill;
  }
}

WorldMessage PracticeWar::Fires(Battle& b, std::int32_t x, std::int32_t y) {
  // A big fire at the point that spreads to three more around it (group 4, sub 3, fire answer,
  // selector 3: set flag, kind, id, x, y).
  ByteWriter w;
  w.U8(4), w.U8(3), w.U8(1), w.U8(3);
  static constexpr std::array<std::array<int, 2>, 4> kSpread = {{{0, 0}, {-40, 24}, {40, 24}, {0, -32}}};
  for (const auto& [dx, dy] : kSpread) {
    w.U8(0), w.U8(1), w.U16(++b.lastFire), w.U16(WarU16(x + dx)), w.U16(WarU16(y + dy));
  }
  return War(w);
}

WorldMessage PracticeWar::Missile(std::uint16_t number, std::int32_t fromX, std::int32_t fromY, std::int32_t toX,
                                  std::int32_t toY, std::uint8_t kind) {
  // Group 4, unit answer 8, selector 1: number, start, target, speed, kind, active.
  ByteWriter w;
  w.U8(4), w.U8(2), w.U8(8), w.U8(1);
  w.U16(number), w.U16(WarU16(fromX)), w.U16(WarU16(fromY)), w.U16(WarU16(toX)), w.U16(WarU16(toY));
  w.U8(60), w.U8(kind), w.U8(1);
  return War(w);
}

WorldMessage PracticeWar::FirePot(std::uint16_t number, std::int32_t fromX, std::int32_t fromY, std::int32_t toX,
                                  std::int32_t toY) {
  // Group 4, unit answer 32, selector 1: the thrower (kind, id, unit), number, start, target,
  // speed, kind 1, active.
  ByteWriter w;
  w.U8(4), w.U8(2), w.U8(32), w.U8(1);
  w.U8(0), w.U32(0), w.U8(0);
  w.U16(number), w.U16(WarU16(fromX)), w.U16(WarU16(fromY)), w.U16(WarU16(toX)), w.U16(WarU16(toY));
  w.U8(20), w.U8(1), w.U8(1);
  return War(w);
}

WorldMessage PracticeWar::TacticBlock(std::uint16_t id, std::uint8_t kind, std::int32_t x, std::int32_t y) {
  // Group 4, stratagem answer 9, selector 1: id, kind, three values the block does not use, x, y.
  ByteWriter w;
  w.U8(4), w.U8(3), w.U8(9), w.U8(1);
  w.U16(id), w.U8(kind), w.U8(0), w.U32(0), w.U8(0), w.U16(WarU16(x)), w.U16(WarU16(y));
  return War(w);
}

WorldMessage PracticeWar::Explosion(std::int32_t x, std::int32_t y) {
  // Group 4, unit answer 40, selector 1: the commander (an enemy: no line is said), a byte, the
  // point and the blast kind 1.
  ByteWriter w;
  w.U8(4), w.U8(2), w.U8(40), w.U8(1);
  w.U8(kEnemyKind), w.U32(kEnemyId), w.U8(0), w.U16(WarU16(x)), w.U16(WarU16(y)), w.U8(1);
  return War(w);
}

bool PracticeWar::Hurt(int client, Battle& b, std::size_t i, std::uint16_t men) {
  Unit& e = b.enemy[i];
  e.men = e.men > men ? static_cast<std::uint16_t>(e.men - men) : 0;
  const std::uint8_t unit = static_cast<std::uint8_t>(i + 1);
  // The new count with its floating number.
  ByteWriter w;
  w.U8(5), w.U8(1), w.U8(7);
  w.U8(kEnemyKind);
  w.U32(kEnemyId);
  w.U8(1);
  w.U8(unit), w.U8(2), w.U16(e.men), w.U8(1);
  Send(client, War(w));
  if (e.men == 0) {
    // The unit's powder wagons go up as it falls.
    Send(client, Explosion(e.x, e.y));
    ByteWriter gone;
    gone.U8(5), gone.U8(2), gone.U8(kEnemyKind), gone.U32(kEnemyId), gone.U8(unit), gone.U8(0);
    Send(client, War(gone));
    // The unit's general is taken: the player decides now or after the battle.
    Send(client, Prisoners(1, {unit}));
  }
  for (const Unit& other : b.enemy)
    if (other.men != 0) return false;
  return true;
}

std::string PracticeWar::Prisoner(Battle& b, const std::string& message) {
  // 101, 4, 6, mode + 1, kind, id (4), choice
  if (message.size() < 10) return "war: a short prisoner choice";
  const std::uint8_t mode = static_cast<std::uint8_t>(message[3]), choice = static_cast<std::uint8_t>(message[9]);
  std::uint32_t id = 0;
  for (int i = 0; i < 4; ++i) id |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(message[5 + i])) << (8 * i);
  const std::uint8_t unit = static_cast<std::uint8_t>(id - kGeneralId);
  if (id <= kGeneralId || id > kGeneralId + 4) return "war: a choice for no general held";
  // The single capture: 1 decides after the battle (the general is kept), 2 releases him.
  if (mode == 1 && choice == 1) {
    if (std::find(b.held.begin(), b.held.end(), unit) == b.held.end()) b.held.push_back(unit);
    return "war: general " + std::to_string(unit) + " is held until the battle ends";
  }
  return std::string("war: general ") + std::to_string(unit) + (choice == 2 && mode == 2 ? " is imprisoned" : " is released");
}

void PracticeWar::End(int client) {
  ByteWriter w;
  w.U8(4), w.U8(8);
  Send(client, War(w));
  // The generals held are decided after the battle.
  if (const auto it = battles_.find(client); it != battles_.end() && !it->second.held.empty())
    Send(client, Prisoners(2, it->second.held));
  battles_.erase(client);
  move_(client, static_cast<std::uint16_t>(DemoMapInfo::kMapNumber), DemoMapInfo::kStartX, DemoMapInfo::kStartY);
}

}  // namespace qel::test
