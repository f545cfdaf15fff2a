#include "support/demo_war_map.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "gamebase/city_names.h"
#include "support/demo_canvas.h"
#include "support/demo_shapes.h"
#include "warprep/war_city_table.h"

namespace qel::test::war_prep {

using shapes::Line;
using shapes::Point;

Bytes WarMapPicture() {
  constexpr int kW = 452, kH = 304;
  constexpr std::uint32_t kLand = 0x6E8A4C, kSea = 0x3A5C8C;
  const auto ground = [](int x, int y) { return x > 400 - y / 4 + (y % 37) / 9 ? kSea : kLand; };
  DemoCanvas c(kW, kH, kLand);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) c.Set(x, y, ground(x, y));
  Line(c, {20, 120}, {420, 150}, 3, 0x5A86C0);   // the Yellow River
  Line(c, {20, 230}, {420, 240}, 4, 0x5A86C0);   // the Yangtze
  War_InitCityLinks();
  const auto at = [](int city) {
    const TWarCityPos& p = War_CityMapPos[static_cast<std::size_t>(city)];
    // The marker's centre on the map picture (the map stands at (210, 78) of the window).
    return Point{p.x + 193 + 17 - 210.0, p.y + 61 + 17 - 78.0};
  };
  for (int city = 1; city <= kWarCities; ++city)
    for (std::uint8_t linked : War_LinksOf(city))
      if (linked != 0) Line(c, at(city), at(linked), 1, 0xC8B070);
  // Each city's name beside its marker, as the game's map carries them (without the "城" that ends
  // them, as a map writes them: the markers stand close). A name reads as its city's only where it
  // touches its own marker (the selected frame kept clear) and stands well away from every other
  // marker: a name between two markers would name either. The places along the four sides are
  // searched together, so that every city finds one, the clearest first (the same every run).
  struct Box {
    int x0, y0, x1, y1;
    bool Meets(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    double Gap(const Box& o) const {
      const int dx = std::max({0, o.x0 - x1, x0 - o.x1}), dy = std::max({0, o.y0 - y1, y0 - o.y1});
      return std::hypot(dx, dy);
    }
  };
  std::vector<Box> markers;
  for (int city = 1; city <= kWarCities; ++city) {
    const Point p = at(city);
    const int half = MarkerHalf(CityScale(city)) + 1;
    const int cx = static_cast<int>(p.x), cy = static_cast<int>(p.y);
    markers.push_back({cx - half, cy - half, cx + half, cy + half});
  }
  constexpr int h = 16;  // with the shadow
  struct Label {
    std::string name;
    int w = 0;
    std::vector<Box> places;  // the label's box with a pixel around it, in the order of preference
  };
  std::vector<Label> labels;
  for (int city = 1; city <= kWarCities; ++city) {
    Label l;
    l.name = City_Name(city);
    static const std::string kCitySuffix = "\xAB\xB0";  // 城
    if (l.name.size() > 2 && l.name.ends_with(kCitySuffix)) l.name.resize(l.name.size() - kCitySuffix.size());
    l.w = DemoCanvas::LabelWidth(l.name, 1) + 1;
    labels.push_back(std::move(l));
  }
  // Every place a label box touches its marker along a side by at least kAlong pixels, with its
  // clearance: the gap to the nearest other marker.
  constexpr int kAlong = 10;
  struct Place {
    Box box;
    double clearance, cost;
  };
  std::vector<std::vector<Place>> places(labels.size());
  for (std::size_t i = 0; i < labels.size(); ++i) {
    // A pixel clear of the marker's box, whose edge the selected frame takes.
    const Box m{markers[i].x0 - 1, markers[i].y0 - 1, markers[i].x1 + 1, markers[i].y1 + 1};
    const int bw = labels[i].w + 2, bh = h + 2, mx = (m.x0 + m.x1) / 2, my = (m.y0 + m.y1) / 2;
    const auto add = [&](Box b, double sideCost) {
      if (b.x0 < 1 || b.y0 < 1 || b.x1 > kW - 1 || b.y1 > kH - 1) return;
      if (std::any_of(markers.begin(), markers.end(), [&](const Box& t) { return t.Meets(b); })) return;
      double clearance = 1e9;
      for (std::size_t k = 0; k < markers.size(); ++k)
        if (k != i) clearance = std::min(clearance, b.Gap(markers[k]));
      const double offCentre = std::abs((b.x0 + b.x1) / 2.0 - mx) + std::abs((b.y0 + b.y1) / 2.0 - my);
      places[i].push_back({b, clearance, sideCost + offCentre / 4});
    };
    for (int x0 = m.x0 - bw + kAlong; x0 <= m.x1 - kAlong; x0 += 2) {
      add({x0, m.y1, x0 + bw, m.y1 + bh}, 0);   // below
      add({x0, m.y0 - bh, x0 + bw, m.y0}, 1);   // above
    }
    for (int y0 = m.y0 - bh + kAlong; y0 <= m.y1 - kAlong; y0 += 2) {
      add({m.x1, y0, m.x1 + bw, y0 + bh}, 2);   // right
      add({m.x0 - bw, y0, m.x0, y0 + bh}, 2);   // left
    }
    std::stable_sort(places[i].begin(), places[i].end(), [](const Place& a, const Place& b) {
      const double ca = std::min(a.clearance, 16.0), cb = std::min(b.clearance, 16.0);
      return ca != cb ? ca > cb : a.cost < b.cost;
    });
  }
  // A search over all the cities at once: the city with the fewest places left goes next, each
  // place taken in its order; `blocked` counts the placed names a place meets.
  std::vector<long> spots(labels.size(), -1);
  // A city asks for `clearance`, or for `slack` less than the best its own places reach where the
  // markers stand closer.
  const auto search = [&](double clearance, double slack) {
    std::vector<std::vector<int>> blocked(labels.size());
    std::vector<int> open(labels.size(), 0);
    for (std::size_t i = 0; i < labels.size(); ++i) {
      blocked[i].assign(places[i].size(), 0);
      const double best = places[i].empty() ? 0 : std::min(places[i].front().clearance, 16.0);
      const double wanted = std::min(clearance, best - slack);
      for (std::size_t k = 0; k < places[i].size(); ++k)
        if (places[i][k].clearance < wanted) blocked[i][k] = 1 << 20;
        else ++open[i];
    }
    std::fill(spots.begin(), spots.end(), -1);
    long budget = 5000;  // a search that runs longer gives up: a looser spacing is tried next
    const auto mark = [&](std::size_t i, const Box& b, int step) {
      for (std::size_t j = 0; j < labels.size(); ++j) {
        if (j == i || spots[j] >= 0) continue;
        for (std::size_t k = 0; k < places[j].size(); ++k) {
          if (!places[j][k].box.Meets(b)) continue;
          if (step > 0 && blocked[j][k]++ == 0) --open[j];
          if (step < 0 && --blocked[j][k] == 0) ++open[j];
        }
      }
    };
    const std::function<bool(std::size_t)> fill = [&](std::size_t left) -> bool {
      if (left == 0) return true;
      if (--budget < 0) return false;
      std::size_t next = labels.size();
      for (std::size_t j = 0; j < labels.size(); ++j)
        if (spots[j] < 0 && (next == labels.size() || open[j] < open[next])) next = j;
      if (open[next] == 0) return false;
      for (std::size_t k = 0; k < places[next].size(); ++k) {
        if (blocked[next][k] != 0) continue;
        spots[next] = static_cast<long>(k);
        mark(next, places[next][k].box, 1);
        if (fill(left - 1)) return true;
        mark(next, places[next][k].box, -1);
        spots[next] = -1;
      }
      return false;
    };
    return fill(labels.size());
  };
  // The clearest spacing that names every city; with none, the names go where a greedy pass puts
  // them (none is left out on this map).
  bool named = false;
  for (double slack = 0; slack <= 16 && !named; slack += 2)
    for (double clearance = 16; clearance >= 8 && !named; clearance -= 2) named = search(clearance, slack);
  for (double clearance = 6; clearance >= 0 && !named; clearance -= 2) named = search(clearance, 16);
  if (!named) {
    std::vector<Box> taken;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      spots[i] = -1;
      for (std::size_t k = 0; k < places[i].size() && spots[i] < 0; ++k)
        if (std::none_of(taken.begin(), taken.end(), [&](const Box& t) { return t.Meets(places[i][k].box); }))
          spots[i] = static_cast<long>(k), taken.push_back(places[i][k].box);
    }
  }
  // The roads and rivers stop short of the names: each name stands on its bare ground.
  for (std::size_t i = 0; i < labels.size(); ++i) {
    if (spots[i] < 0) continue;
    const Box& b = places[i][static_cast<std::size_t>(spots[i])].box;
    const int x = b.x0 + 1, y = b.y0 + 1;
    for (int py = std::max(1, y - 1); py < std::min(kH - 1, y + h + 1); ++py)
      for (int px = std::max(1, x - 1); px < std::min(kW - 1, x + labels[i].w + 1); ++px) c.Set(px, py, ground(px, py));
    c.ShadowLabel(labels[i].name, x + (labels[i].w - 1) / 2, y + 7, 0xFFF4D0, 0x201008);
  }
  c.Frame(0, 0, kW, kH, kRim);
  return c.Pic565();
}

}  // namespace qel::test::war_prep
