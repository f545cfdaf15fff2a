#include "support/demo_festival.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "media/mrg_file.h"
#include "support/mrg_writer.h"
#include "support/pic_writer.h"

namespace qel::test {

namespace {

using FestivalPixels = std::vector<std::uint16_t>;
constexpr std::uint16_t kFestivalKey = 31;  // transparent in map pictures
constexpr int kFestivalStallW = 56, kFestivalStallH = 48;
constexpr int kFestivalTableW = 64, kFestivalTableH = 40;
// The pot area's picture: its corner on the map and its size, per map.
struct FestivalArea {
  int left, top, width, height;
};
constexpr FestivalArea kFestivalArea4711{150, 95, 405, 340};
constexpr FestivalArea kFestivalArea4712{10, 150, 495, 275};
// The cauldrons inside the pot areas (map pixels), as the client tests them.
constexpr std::array<std::array<int, 4>, 4> kFestivalPots4711 = {
    {{400, 100, 520, 190}, {440, 225, 550, 315}, {255, 270, 360, 360}, {155, 340, 254, 430}}};
constexpr std::array<std::array<int, 4>, 4> kFestivalPots4712 = {
    {{78, 156, 165, 245}, {15, 300, 105, 390}, {300, 265, 390, 355}, {415, 330, 500, 420}}};
// The markers' corners: six stalls, four pots, the serving spot.
constexpr std::array<std::array<int, 2>, 11> kFestivalSpots4711 = {
    {{40, 90}, {130, 20}, {130, 240}, {235, 145}, {340, 50}, {20, 290}, {455, 70}, {480, 200}, {295, 250}, {200, 310}, {405, 390}}};
constexpr std::array<std::array<int, 2>, 11> kFestivalSpots4712 = {
    {{500, 90}, {440, 190}, {500, 250}, {390, 30}, {150, 35}, {310, 170}, {110, 130}, {45, 270}, {335, 240}, {445, 310}, {265, 360}}};
// The name parts that mark the stalls 1..6, the pot area and the serving spot on each map.
constexpr std::array<const char*, 8> kFestivalParts4711 = {"112-5", "112-4", "112-6", "112-8", "112-7", "112-9", "112-2", "112-3"};
constexpr std::array<const char*, 8> kFestivalParts4712 = {"111-4", "111-5", "111-6", "111-7", "111-8", "111-9", "111-2", "111-3"};
// The awnings' colours of the six ingredients.
constexpr std::array<std::array<int, 3>, 6> kFestivalAwnings = {
    {{220, 60, 50}, {240, 170, 40}, {90, 170, 70}, {70, 130, 220}, {170, 80, 190}, {230, 230, 230}}};

std::uint16_t FestivalRgb(int r, int g, int b) {
  auto c = [](int v) { return v < 0 ? 0 : v > 255 ? 255 : v; };
  const auto p = static_cast<std::uint16_t>((c(r) >> 3) << 11 | (c(g) >> 2) << 5 | (c(b) >> 3));
  return p == kFestivalKey ? static_cast<std::uint16_t>(kFestivalKey + 32) : p;
}

std::string FestivalNameOf(int map, int index) {
  return std::string("cook") + (map == 4712 ? kFestivalParts4712 : kFestivalParts4711)[static_cast<std::size_t>(index)];
}

// A stall: a striped awning in the ingredient's colour over a wooden counter with bowls.
FestivalPixels FestivalStallPixels(int ingredient) {
  FestivalPixels p(kFestivalStallW * kFestivalStallH, kFestivalKey);
  const auto& a = kFestivalAwnings[static_cast<std::size_t>(ingredient)];
  for (int y = 0; y < kFestivalStallH; ++y)
    for (int x = 0; x < kFestivalStallW; ++x) {
      std::uint16_t& c = p[static_cast<std::size_t>(y * kFestivalStallW + x)];
      if (y < 14) c = (x / 7) % 2 ? FestivalRgb(a[0], a[1], a[2]) : FestivalRgb(250, 245, 235);
      else if (y < 28 && (x < 4 || x >= kFestivalStallW - 4)) c = FestivalRgb(110, 75, 40);
      else if (y >= 28) c = y == 28 || y == kFestivalStallH - 1 ? FestivalRgb(90, 60, 30) : FestivalRgb(160 + (x % 5) * 4, 115, 65);
      const double bx = (x - 28) / 9.0, by = (y - 24) / 5.0;
      if (y >= 19 && y < 30 && bx * bx + by * by < 1.0) c = FestivalRgb(a[0] / 2 + 120, a[1] / 2 + 120, a[2] / 2 + 120);
    }
  return p;
}

// The serving table with a cloth and a bowl on it, its wooden front closed down to the floor.
FestivalPixels FestivalTablePixels() {
  FestivalPixels p(kFestivalTableW * kFestivalTableH, kFestivalKey);
  for (int y = 0; y < kFestivalTableH; ++y)
    for (int x = 0; x < kFestivalTableW; ++x) {
      std::uint16_t& c = p[static_cast<std::size_t>(y * kFestivalTableW + x)];
      if (y >= 12 && y < 22) c = (x + y) % 6 < 3 ? FestivalRgb(200, 40, 40) : FestivalRgb(230, 70, 60);
      else if (y >= 22) c = x < 6 || x >= kFestivalTableW - 6 || y >= kFestivalTableH - 3 ? FestivalRgb(100, 65, 35) : FestivalRgb(150, 100, 55);
      const double bx = (x - 32) / 11.0, by = (y - 10) / 6.0;
      if (y < 16 && bx * bx + by * by < 1.0) c = y < 8 ? FestivalRgb(250, 250, 245) : FestivalRgb(60, 110, 180);
    }
  return p;
}

// The pot area: clear but for a cauldron over a fire in each pot's rectangle.
FestivalPixels FestivalPotAreaPixels(const FestivalArea& area, const std::array<std::array<int, 4>, 4>& pots) {
  FestivalPixels p(static_cast<std::size_t>(area.width * area.height), kFestivalKey);
  for (const auto& r : pots) {
    const int w = r[2] - r[0], h = r[3] - r[1];
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int mx = r[0] + x - area.left, my = r[1] + y - area.top;
        if (mx < 0 || my < 0 || mx >= area.width || my >= area.height) continue;
        const double dx = (x - w / 2.0) / (w / 2.0), dy = (y - h * 0.45) / (h * 0.4);
        std::uint16_t colour = kFestivalKey;
        if (dx * dx + dy * dy < 1.0) colour = dy < -0.55 ? FestivalRgb(235, 235, 225) : FestivalRgb(60 + y / 3, 60 + y / 3, 70 + y / 3);
        else if (y > h * 0.82 && std::abs(dx) < 0.6) colour = (x + y) % 4 < 2 ? FestivalRgb(250, 140, 30) : FestivalRgb(240, 70, 20);
        if (colour != kFestivalKey) p[static_cast<std::size_t>(my * area.width + mx)] = colour;
      }
  }
  return p;
}

}  // namespace

std::vector<std::string> DemoFestival_CatalogueLines() {
  std::vector<std::string> lines;
  for (int map : {4711, 4712})
    for (int i = 0; i < 8; ++i) {
      const std::string name = FestivalNameOf(map, i);
      lines.push_back(name + " " + name + ".bmp 1 UPOBJ_SINGLE 0");
    }
  return lines;
}

std::pair<std::string, Bytes> DemoFestival_PictureArchive() {
  MrgWriter w;
  for (int map : {4711, 4712}) {
    for (int i = 0; i < 6; ++i) w.Add(FestivalNameOf(map, i), EncodeRawPic(kFestivalStallW, kFestivalStallH, FestivalStallPixels(i)), kMrgRaw);
    const FestivalArea& area = map == 4712 ? kFestivalArea4712 : kFestivalArea4711;
    w.Add(FestivalNameOf(map, 6), EncodeRawPic(area.width, area.height, FestivalPotAreaPixels(area, map == 4712 ? kFestivalPots4712 : kFestivalPots4711)), kMrgRaw);
    w.Add(FestivalNameOf(map, 7), EncodeRawPic(kFestivalTableW, kFestivalTableH, FestivalTablePixels()), kMrgRaw);
  }
  return {"upobj/festival_obj.mrg", w.SortByName().Build()};
}

std::vector<DemoFestivalObject> DemoFestival_Objects(int map) {
  const auto& spots = map == 4712 ? kFestivalSpots4712 : kFestivalSpots4711;
  const FestivalArea& area = map == 4712 ? kFestivalArea4712 : kFestivalArea4711;
  std::vector<DemoFestivalObject> objects;
  // Each stall under its marker; the table left of the serving spot's marker, clear of the cross.
  for (int i = 0; i < 6; ++i)
    objects.push_back({FestivalNameOf(map, i) + ".bmp", spots[static_cast<std::size_t>(i)][0] - 8, spots[static_cast<std::size_t>(i)][1] + 20});
  objects.push_back({FestivalNameOf(map, 6) + ".bmp", area.left, area.top});
  objects.push_back({FestivalNameOf(map, 7) + ".bmp", spots[10][0] - 50, spots[10][1] + 5});
  return objects;
}

}  // namespace qel::test
