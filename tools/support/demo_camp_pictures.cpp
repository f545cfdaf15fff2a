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
  // Where the banner stands in the button: its left edge and width; the word, read downwards
  // (across for the wide rating buttons).
  int bannerX, bannerW;
  std::string_view word;
  bool across;
  int top = 0;  // where the banner hangs from: below the window's title for the one under it
};

// The buttons as the window places them (n = 1 .. 9 at the command positions; 0 is the barracks'
// rating button, drawn in place of the first). A banner starts right of where the next button of
// the staircase ends.
constexpr std::array<CampButtonPic, 10> kCampButtonPics{{
    {48, 34, 0, 48, "RATE", true},     // the rating meeting (barracks)
    {48, 34, 0, 48, "RATE", true},     // the rating meeting
    {31, 52, 12, 17, "WAR", false, 20},  // military affairs
    {25, 48, 7, 17, "ARMS", false},    // armament
    {26, 45, 6, 18, "KEYS", false},    // the command shortcuts
    {26, 50, 6, 18, "", false},        // no command
    {24, 51, 7, 16, "STAFF", false},   // personnel
    {24, 51, 5, 17, "BUILD", false},   // facilities
    {21, 50, 3, 17, "TASKS", false},   // affairs
    {23, 48, 4, 17, "LEAVE", false},   // leave the camp
}};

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
    const int bottom = b.h - 2;
    c.Fill(x0 + 2, b.top + 3, x1 - 2, bottom - 3, face);
    for (int y = bottom - 3; y < bottom; ++y) {
      const int cut = y - (bottom - 3) + 1;
      c.Fill(x0 + 2, y, (x0 + x1) / 2 - cut, y + 1, face);
      c.Fill((x0 + x1) / 2 + cut, y, x1 - 2, y + 1, face);
    }
    const int letters = static_cast<int>(b.word.size());
    const int top = b.top + 3 + (bottom - b.top - 6 - letters * 9) / 2;
    for (int i = 0; i < letters; ++i)
      c.Label(b.word.substr(static_cast<std::size_t>(i), 1), (x0 + x1) / 2 + f, top + 4 + 9 * i + f, 1, ink);
  }
  return c.Pic565();
}

// A function-menu button: 22 x 54 in two frames, its word read downwards.
Bytes CampMenuButton(std::string_view word) {
  constexpr int w = 22, h = 54;
  DemoCanvas c(2 * w, h, kCampKey);
  for (int f = 0; f < 2; ++f) {
    const int x0 = f * w;
    c.Fill(x0 + 1, 0, x0 + w - 1, h, f == 0 ? 0x9A6A30 : kCampLit);
    c.Fill(x0, 1, x0 + w, h - 1, f == 0 ? 0x9A6A30 : kCampLit);
    c.Frame(x0 + 1, 1, x0 + w - 1, h - 1, kCampEdge);
    const int letters = static_cast<int>(word.size());
    const int top = (h - letters * 9) / 2;
    for (int i = 0; i < letters; ++i)
      c.Label(word.substr(static_cast<std::size_t>(i), 1), x0 + w / 2 + f, top + 4 + 9 * i + f, 1, f == 0 ? kCampInk : kCampLitInk);
  }
  return c.Pic565();
}

}  // namespace

void DemoCampPictures_AddFunctionMenu(MrgWriter& archive) {
  const struct {
    const char* name;
    std::string_view word;
  } buttons[] = {
      // Politics: the city's funds and goods, its development, settling, disaster relief, awards.
      {"polCon", "FUNDS"}, {"PolInter", "GROW"}, {"PolHou", "HOME"}, {"Poldis", "AID"}, {"PolAward", "AWARD"},
      // The militia's affairs: titles, ranks and rules, alliances, the held city.
      {"MilReward", "HONOR"}, {"MilMan", "RULES"}, {"MilSpe", "MORE"}, {"MiliCastle", "CITY"},
      // War: declaring and going out to battle, drill, intelligence, market news, funds, allied wars.
      {"MilWar", "WAR"}, {"MilCmp", "DRILL"}, {"MilInt", "INTEL"}, {"MilGather", "NEWS"}, {"MilFinance", "FUNDS"},
      {"okwar_word", "ALLY"},
      // Stores: facilities, supplies, the item store, armament, the bank, the material store and the vault.
      {"MilUpg", "BUILD"}, {"MilSup", "STOCK"}, {"MiliItem", "ITEMS"}, {"MilWarEquip", "DEPOT"}, {"MilBnk", "BANK"},
      {"ok_stuff_h", "STUFF"}, {"oktreasury", "VAULT"},
      // The military: supplies, soldiers and horses.
      {"MilCon", "GOODS"}, {"MilArmy", "ARMY"}, {"MilClass", "CLASS"}, {"MilAttack", "RAID"}, {"MilTrp", "TROOP"},
      // Leisure: the camp's arts, its tunes and its kitchen and rooms.
      {"MilLeisure", "ARTS"}, {"MilMusic", "MUSIC"}, {"mnat171", "LIFE"}};
  for (const auto& b : buttons) archive.Add(b.name, CampMenuButton(b.word));
}

void DemoCampPictures_Add(MrgWriter& archive) {
  // The band of the militia's questions (an invitation to join, a lure): the text on its left, the
  // yes and no buttons at its right end.
  DemoCanvas band(302, 32, 0x18161E);
  band.Frame(0, 0, 302, 32, kCampEdge);
  band.Fill(243, 4, 298, 28, 0x100E14);
  archive.Add("strip", band.Pic565());
  for (std::size_t n = 0; n < kCampButtonPics.size(); ++n) archive.Add("MilCampb" + std::to_string(n), CampPicture(kCampButtonPics[n]));
}

}  // namespace qel::test
