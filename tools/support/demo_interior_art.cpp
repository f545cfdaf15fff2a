#include "support/demo_interior_art.h"

#include <cstdio>
#include <functional>

#include "media/mrg_file.h"
#include "support/demo_canvas.h"
#include "support/mrg_writer.h"

namespace qel::test {

namespace demo_interior_art {
namespace {

constexpr std::uint32_t kKey = 0x0000F8;  // the map pictures' colour key (5-6-5 value 31)

struct Art {
  const char* name;
  int width, height;
  std::function<void(DemoCanvas&)> draw;
};

// A horse seen from the side, thin while hungry, with hay at its mouth while it eats, sleek once fed.
void Horse(DemoCanvas& c, int stage) {
  const std::uint32_t coat = stage == 2 ? 0x9A5A2A : 0x8A5A3A;
  const int belly = stage == 0 ? 30 : 34;
  c.Fill(10, 14, 46, belly, coat);          // body
  c.Fill(40, 4, 52, 20, coat);              // neck and head
  c.Fill(48, 6, 54, 12, 0x5A3A20);          // muzzle
  for (int leg : {12, 18, 36, 42}) c.Fill(leg, belly, leg + 4, 46, 0x6A4428);
  c.Fill(4, 14, 10, 30, 0x3A2818);          // tail
  if (stage == 0)
    for (int rib = 20; rib < 40; rib += 5) c.Fill(rib, 18, rib + 1, 28, 0x6A4428);
  if (stage == 1) c.Fill(48, 14, 56, 20, 0xD8C050);  // hay at the mouth
  if (stage == 2) c.Fill(16, 16, 40, 18, 0xC08050);  // a shine on the back
}

void Pile(DemoCanvas& c, std::uint32_t light, std::uint32_t dark) {
  const int w = c.Width(), h = c.Height();
  for (int y = 0; y < h; ++y) {
    const int half = (w / 2) * (y + 4) / (h + 4);
    c.Fill(w / 2 - half, y, w / 2 + half, y + 1, (y / 3) % 2 ? light : dark);
  }
}

void Ore(DemoCanvas& c, bool explored) {
  Pile(c, 0x8C8C90, 0x707074);
  c.Fill(14, 14, 18, 18, 0x303030);
  c.Fill(24, 18, 28, 22, 0x303030);
  if (explored)
    for (int x : {10, 20, 30}) c.Fill(x, 20, x + 3, 23, 0xF0D040);
}

// A wall section of stone (or a fence of planks) with gaps that close as it is mended.
void Wall(DemoCanvas& c, int stage, bool stone) {
  const std::uint32_t a = stone ? 0x9A9AA0 : 0x8A6238, b = stone ? 0x7A7A80 : 0x6A4A28;
  const int w = c.Width(), h = c.Height();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool gap = stage < 2 && ((x / 16 + stage) % (stage == 0 ? 2 : 4) == 0) && y < h / 2;
      if (!gap) c.Set(x, y, stone ? ((x / 12 + y / 8) % 2 ? a : b) : (x % 12 < 9 ? a : b));
    }
}

// A smithing furnace of brick, cold or with its fire lit.
void Furnace(DemoCanvas& c, bool lit) {
  c.Fill(6, 8, 42, 56, 0x8A3A2A);
  c.Fill(18, 0, 30, 8, 0x6A2A1A);  // chimney
  c.Fill(14, 30, 34, 48, lit ? 0xF08020 : 0x202020);
  if (lit) c.Fill(18, 36, 30, 48, 0xF8E060);
}

std::vector<Art> Arts() {
  std::vector<Art> arts;
  const char* horses[] = {"ai092", "ai094", "ai096"};
  for (int s = 0; s < 3; ++s) arts.push_back({horses[s], 56, 48, [s](DemoCanvas& c) { Horse(c, s); }});
  arts.push_back({"ai100", 48, 32, [](DemoCanvas& c) { Pile(c, 0xE0C860, 0xC0A040); }});
  arts.push_back({"K1", 40, 28, [](DemoCanvas& c) { Ore(c, false); }});
  arts.push_back({"K", 40, 28, [](DemoCanvas& c) { Ore(c, true); }});
  // The walls and fences by stage: broken, half mended, whole.
  const char* walls[2][3] = {{"ae104", "ae107", "ae102"}, {"ae105", "ae108", "ae103b"}};
  const char* fences[2][3] = {{"ue009", "ue011", "ue006"}, {"ue010", "ue012", "ue004"}};
  for (int f = 0; f < 2; ++f)
    for (int s = 0; s < 3; ++s) {
      arts.push_back({walls[f][s], 64, 48, [s](DemoCanvas& c) { Wall(c, s, true); }});
      arts.push_back({fences[f][s], 64, 40, [s](DemoCanvas& c) { Wall(c, s, false); }});
    }
  arts.push_back({"ai101", 48, 32, [](DemoCanvas& c) { Pile(c, 0xA0A0A8, 0x787880); }});
  arts.push_back({"ai102", 48, 32, [](DemoCanvas& c) { Pile(c, 0xA07040, 0x805028); }});
  // The furnaces: a, c, g and h cold, their lit pictures b, d, e and f; l to o firewood.
  for (const char* cold : {"idkj173a", "idkj173c", "idkj173g", "idkj173h"})
    arts.push_back({cold, 48, 56, [](DemoCanvas& c) { Furnace(c, false); }});
  for (const char* lit : {"idkj173b", "idkj173d", "idkj173e", "idkj173f"})
    arts.push_back({lit, 48, 56, [](DemoCanvas& c) { Furnace(c, true); }});
  for (const char* wood : {"idkj173l", "idkj173m", "idkj173n", "idkj173o"})
    arts.push_back({wood, 48, 32, [](DemoCanvas& c) { Pile(c, 0xB07840, 0x885828); }});
  return arts;
}

}  // namespace
}  // namespace demo_interior_art

std::vector<std::string> DemoInteriorArt_CatalogueLines() {
  std::vector<std::string> lines;
  for (const auto& art : demo_interior_art::Arts()) {
    char line[96];
    std::snprintf(line, sizeof line, "%s %s.bmp 1 UPOBJ_SINGLE 0", art.name, art.name);
    lines.emplace_back(line);
  }
  return lines;
}

std::pair<std::string, Bytes> DemoInteriorArt_Archive() {
  MrgWriter archive;
  for (const auto& art : demo_interior_art::Arts()) {
    DemoCanvas c(art.width, art.height, demo_interior_art::kKey);
    art.draw(c);
    archive.Add(art.name, c.Pic565(), kMrgRaw);
  }
  return {"upobj/demo_interior.mrg", archive.SortByName().Build()};
}

}  // namespace qel::test
