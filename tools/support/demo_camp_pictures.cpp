#include "support/demo_camp_pictures.h"

#include <array>
#include <string>
#include <string_view>

#include "support/demo_canvas.h"

namespace qel::test {

namespace {

constexpr std::uint32_t kCampKey = 0x0000FF;  // 31 in 5-6-5: sees through
constexpr std::uint32_t kCampFace = 0x784F2A, kCampLit = 0xE6C878, kCampEdge = 0x966E3C;
constexpr std::uint32_t kCampInk = 0xFFFAE6, kCampLitInk = 0x3C1E0A;

struct CampButtonPic {
  int w, h;
  // Where the banner stands in the button: its left edge and width; the Big5 word, read downwards
  // (across for the wide rating buttons).
  int bannerX, bannerW;
  std::string_view word;
  bool across;
  // Where the banner hangs from: for the one under the window's title, two pixels below the
  // title's strokes (the title is written at y 12, the button stands at y 12), which leaves its
  // cloth, down to its tail at the button's foot, the 30 rows of two characters.
  int top = 0;
};

// The buttons as the window places them (n = 1 .. 9 at the command positions; 0 is the barracks'
// rating button, drawn in place of the first), each worded as its hover hint. A banner starts right
// of where the next button of the staircase ends.
constexpr std::array<CampButtonPic, 10> kCampButtonPics{{
    {48, 34, 0, 48, "\xB5\xFB\xA9\x77", true},         // 評定, the rating meeting (barracks)
    {48, 34, 0, 48, "\xB5\xFB\xA9\x77", true},         // 評定, the rating meeting
    {31, 52, 13, 18, "\xAD\x78\xA8\xC6", false, 16},   // 軍事, military affairs and war
    {25, 48, 7, 18, "\xAD\x78\xB3\xC6", false},        // 軍備, armament
    {26, 45, 7, 18, "\xAB\xFC\xA5\x4F", false},        // 指令, the command shortcuts
    {26, 50, 6, 18, "", false},                      // no command
    {24, 51, 6, 18, "\xA4\x48\xA8\xC6", false},        // 人事, personnel
    {24, 51, 5, 18, "\xB3\x5D\xAC\x49", false},        // 設施, facilities
    {21, 50, 3, 18, "\xA8\xC6\xB0\xC8", false},        // 事務, affairs
    {23, 48, 4, 18, "\xC2\xF7\xB6\x7D", false},        // 離開, leave the camp
}};

// A word's characters, two bytes each.
int Characters(std::string_view word) { return static_cast<int>(word.size()) / 2; }
std::string_view Character(std::string_view word, int i) { return word.substr(static_cast<std::size_t>(2 * i), 2); }

Bytes CampPicture(const CampButtonPic& b) {
  DemoCanvas c(2 * b.w, b.h, kCampKey);
  for (int f = 0; f < 2; ++f) {
    const int x0 = f * b.w + b.bannerX, x1 = x0 + b.bannerW;
    const std::uint32_t face = f == 0 ? kCampFace : kCampLit, ink = f == 0 ? kCampInk : kCampLitInk;
    if (b.across) {
      c.Fill(x0 + 1, 1, x1 - 1, b.h - 1, face);
      c.Frame(x0 + 1, 1, x1 - 1, b.h - 1, kCampEdge);
      c.Label(b.word, (x0 + x1) / 2 + f, b.h / 2 + f, 1, ink);
      continue;
    }
    if (b.word.empty()) continue;
    // A hanging banner: a pole at the top, the cloth below it with a swallow-tail end.
    c.Fill(x0, b.top + 1, x1, b.top + 3, kCampEdge);
    const int bottom = b.h;
    c.Fill(x0 + 1, b.top + 3, x1 - 1, bottom - 3, face);
    for (int y = bottom - 3; y < bottom; ++y) {
      const int cut = y - (bottom - 3) + 1;
      c.Fill(x0 + 1, y, (x0 + x1) / 2 - cut, y + 1, face);
      c.Fill((x0 + x1) / 2 + cut, y, x1 - 1, y + 1, face);
    }
    const int letters = Characters(b.word);
    // The characters centred on the cloth between the pole and the tail's cut.
    const int top = b.top + 3 + (bottom - 3 - b.top - 3 - letters * 15) / 2;
    for (int i = 0; i < letters; ++i) c.Label(Character(b.word, i), (x0 + x1) / 2 + f, top + 7 + 15 * i + f, 1, ink);
  }
  return c.Pic565();
}

// A function-menu button's icon: 22 x 54, its Big5 word read downwards. The paged button draws its
// icon whole on its cover, so it is one picture, not a strip of frames.
Bytes CampMenuButton(std::string_view word) {
  constexpr int w = 22, h = 54;
  DemoCanvas c(w, h, kCampKey);
  c.Fill(1, 0, w - 1, h, 0x9A6A30);
  c.Fill(0, 1, w, h - 1, 0x9A6A30);
  c.Frame(1, 1, w - 1, h - 1, kCampEdge);
  const int letters = Characters(word);
  const int top = (h - letters * 15) / 2;
  for (int i = 0; i < letters; ++i) c.Label(Character(word, i), w / 2, top + 7 + 15 * i, 1, kCampInk);
  return c.Pic565();
}

}  // namespace

void DemoCampPictures_AddFunctionMenu(MrgWriter& archive) {
  const struct {
    const char* name;
    std::string_view word;
  } buttons[] = {
      // Politics: donations to the city, its development, settling, disaster relief, titles and pay.
      {"polCon", "\xAE\xBD\xC4\x6D"},    // 捐獻
      {"PolInter", "\xB6\x7D\xB5\x6F"},  // 開發
      {"PolHou", "\xA9\x77\xA9\x7E"},    // 定居
      {"Poldis", "\xB1\xCF\xA8\x61"},    // 救災
      {"PolAward", "\xAD\xC4\xB8\x53"},  // 俸祿
      // The militia's affairs: titles, ranks and rules, the militia's own fate, the held city.
      {"MilReward", "\xAB\xCA\xB8\xB9"},   // 封號
      {"MilMan", "\xBA\xDE\xB2\x7A"},      // 管理
      {"MilSpe", "\xA8\xE4\xA5\x4C"},      // 其他 (shared by several menus)
      {"MiliCastle", "\xAB\xB0\xA6\xC0"},  // 城池
      // War: declaring and going out to battle, drill, intelligence, market news, funds, allied wars.
      {"MilWar", "\xA5\x58\xBE\xD4"},      // 出戰
      {"MilCmp", "\xB0\x56\xBD\x6D"},      // 訓練
      {"MilInt", "\xB1\xA1\xB3\xF8"},      // 情報
      {"MilGather", "\xB0\xD3\xB1\xA1"},   // 商情
      {"MilFinance", "\xB8\x67\xB6\x4F"},  // 經費
      {"okwar_word", "\xB7\xF9\xBE\xD4"},  // 盟戰
      // Stores: facilities and their supplies, the item store, armament, the treasury, the material
      // store and the vault.
      {"MilUpg", "\xA4\xC9\xAF\xC5"},       // 升級
      {"MilSup", "\xB8\xC9\xB5\xB9"},       // 補給
      {"MiliItem", "\xAA\xAB\xAB\x7E"},     // 物品
      {"MilWarEquip", "\xAD\x78\xB3\xC6"},  // 軍備
      {"MilBnk", "\xAA\xF7\xAE\x77"},       // 金庫
      {"ok_stuff_h", "\xA7\xF7\xAE\xC6"},   // 材料
      {"oktreasury", "\xC4\x5F\xAE\x77"},   // 寶庫
      // The military: supplies, soldiers and horses, and the troops' kinds, raids and units.
      {"MilCon", "\xAD\x78\xB8\xEA"},     // 軍資
      {"MilArmy", "\xA7\x4C\xB0\xA8"},    // 兵馬
      {"MilClass", "\xA7\x4C\xBA\xD8"},   // 兵種
      {"MilAttack", "\xAC\xF0\xC5\xA7"},  // 突襲
      {"MilTrp", "\xB3\xA1\xB6\xA4"},     // 部隊
      // Leisure: the camp's arts, its tunes, and its kitchen and rooms.
      {"MilLeisure", "\xA7\xDE\xAF\xE0"},  // 技能
      {"MilMusic", "\xAD\xB5\xBC\xD6"},    // 音樂
      {"mnat171", "\xB0\x5F\xA9\x7E"}};    // 起居
  for (const auto& b : buttons) archive.Add(b.name, CampMenuButton(b.word));
  // A simplified-Chinese system draws each in its own characters: the "G_" variants the menus look
  // for first, and the three buttons named with an "s" behind.
  const SimplifiedLettering simplified;
  for (const auto& b : buttons) {
    const std::string_view name(b.name);
    const bool sForm = name == "okwar_word" || name == "ok_stuff_h" || name == "oktreasury";
    archive.Add(sForm ? std::string(name) + "s" : "G_" + std::string(name), CampMenuButton(b.word));
  }
}

void DemoCampPictures_Add(MrgWriter& archive) {
  // The band of the militia's questions (an invitation to join, a lure): the text on its left, in
  // the prompt's dark ink on light paper, the yes and no buttons at its right end.
  DemoCanvas band(302, 32, 0xF0E6C8);
  band.Frame(0, 0, 302, 32, kCampEdge);
  band.Fill(243, 4, 298, 28, 0x100E14);
  archive.Add("strip", band.Pic565());
  for (std::size_t n = 0; n < kCampButtonPics.size(); ++n) archive.Add("MilCampb" + std::to_string(n), CampPicture(kCampButtonPics[n]));
}

}  // namespace qel::test
