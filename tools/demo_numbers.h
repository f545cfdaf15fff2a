#pragma once
// Procedural combat-number pictures for the demo install: the classic digit families ("wn", "rn",
// "pn", "yn", "bn"), the lettered families ("a2000" .. "y2000") and the zoom map's "smallnum", the
// sized digit families of the floating numbers ("ok_ra", "ok_rb", "ok_ya", "ok_wn" in sizes
// 2..5), the word Miss in four sizes, the strong-hit bursts, the hit-point bar and the steed's
// bars. Digits are seven-segment figures; colour 31 sees through.
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "demo_weather.h"
#include "support/mrg_writer.h"

namespace qel::demo {

namespace numbers {

using weather::Picture;
using weather::Rgb;

inline constexpr std::uint16_t kClear = 31;

// A thick line: the thin line drawn with its neighbours.
inline void Thick(Picture& p, int x0, int y0, int x1, int y1, std::uint16_t c, int width) {
  for (int d = 0; d < width; ++d) {
    p.Line(x0 + d, y0, x1 + d, y1, c);
    p.Line(x0, y0 + d, x1, y1 + d, c);
  }
}

// A seven-segment digit in a w x h box with a dark outline (the one drawn as a figure).
inline Picture Digit(int digit, int w, int h, std::uint16_t colour) {
  static constexpr std::array<std::uint8_t, 10> kSegments = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                             0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  Picture p(w, h, kClear);
  const int t = std::max(1, w / 5), l = 1, r = w - 1 - t, top = 1, mid = h / 2 - t / 2, bottom = h - 1 - t;
  struct Seg {
    int x0, y0, x1, y1;
  };
  const Seg segs[7] = {{l, top, r, top},       {r, top, r, mid},       {r, mid, r, bottom}, {l, bottom, r, bottom},
                       {l, mid, l, bottom},    {l, top, l, mid},       {l, mid, r, mid}};
  const std::uint8_t on = kSegments[static_cast<std::size_t>(digit)];
  // A one is a bar in the middle with a flag and a foot, so that it reads as a figure.
  const int c = w / 2 - t / 2;
  const Seg one[3] = {{c, top, c, bottom}, {c, top, std::max(l, c - w / 3), top + h / 5}, {c - w / 4, bottom, c + w / 4, bottom}};
  for (int pass = 0; pass < 2; ++pass) {
    const std::uint16_t ink = pass == 0 ? Rgb(0, 0, 8) : colour;
    const int width = pass == 0 ? t + 1 : t;
    if (digit == 1) {
      for (const Seg& g : one) Thick(p, g.x0, g.y0, g.x1, g.y1, ink, width);
      continue;
    }
    for (int s = 0; s < 7; ++s)
      if (on & (1 << s)) Thick(p, segs[s].x0, segs[s].y0, segs[s].x1, segs[s].y1, ink, width);
  }
  return p;
}

// "MISS" in block letters, about 2.6 times as wide as high.
inline Picture Miss(int h) {
  const int w = h * 8 / 3, t = std::max(1, h / 7), cw = w / 4;
  Picture p(w, h, kClear);
  const std::uint16_t c = Rgb(170, 220, 255);
  // M
  Thick(p, 1, h - 2, 1, 1, c, t);
  Thick(p, 1, 1, cw / 2, h / 2, c, t);
  Thick(p, cw / 2, h / 2, cw - 2 - t, 1, c, t);
  Thick(p, cw - 2 - t, 1, cw - 2 - t, h - 2, c, t);
  // I
  Thick(p, cw + cw / 2 - t / 2, 1, cw + cw / 2 - t / 2, h - 2, c, t);
  // S, S: the segments of a five
  for (int k = 2; k < 4; ++k) {
    const int x0 = k * cw + 1, x1 = (k + 1) * cw - 2 - t, mid = h / 2 - t / 2;
    Thick(p, x0, 1, x1, 1, c, t);
    Thick(p, x0, 1, x0, mid, c, t);
    Thick(p, x0, mid, x1, mid, c, t);
    Thick(p, x1, mid, x1, h - 2 - t, c, t);
    Thick(p, x0, h - 2 - t, x1, h - 2 - t, c, t);
  }
  return p;
}

// A burst of rays behind a strong hit.
inline Picture Burst(int w, int h) {
  Picture p(w, h, kClear);
  for (int k = 0; k < 16; ++k) {
    const double a = k * 3.14159265 / 8;
    const double len = (k % 2 == 0 ? 0.5 : 0.33);
    const int x1 = w / 2 + static_cast<int>(std::cos(a) * w * len), y1 = h / 2 + static_cast<int>(std::sin(a) * h * len);
    Thick(p, w / 2, h / 2, x1, y1, k % 2 == 0 ? Rgb(255, 200, 40) : Rgb(255, 120, 20), 2);
  }
  return p;
}

// A fallen body: a dark oval with a lighter rim, centred on (cx, cy) of a w x h picture.
inline Picture Corpse(int w, int h, int cx, int cy, std::uint16_t colour) {
  Picture p(w, h, kClear);
  constexpr int kRx = 28, kRy = 9;
  for (int y = cy - kRy; y <= cy + kRy; ++y)
    for (int x = cx - kRx; x <= cx + kRx; ++x) {
      const double d = std::pow((x - cx) / double(kRx), 2) + std::pow((y - cy) / double(kRy), 2);
      if (d <= 1.0 && x >= 0 && y >= 0 && x < w && y < h) p.Set(x, y, d > 0.7 ? Rgb(40, 30, 25) : colour);
    }
  return p;
}

inline Picture Bar(int w, int h, bool frame, std::uint16_t fill = Rgb(220, 30, 30)) {
  Picture p(w, h, frame ? kClear : fill);
  if (!frame) return p;
  for (int x = 0; x < w; ++x) {
    p.Set(x, 0, Rgb(20, 20, 20));
    p.Set(x, h - 1, Rgb(20, 20, 20));
  }
  for (int y = 0; y < h; ++y) {
    p.Set(0, y, Rgb(20, 20, 20));
    p.Set(w - 1, y, Rgb(20, 20, 20));
  }
  return p;
}

}  // namespace numbers

// The number pictures as one picture archive of the pic folder.
inline Bytes DemoNumbersArchive() {
  using namespace numbers;
  test::MrgWriter a;
  struct Family {
    const char* prefix;
    std::uint16_t colour;
  };
  const Family classic[] = {{"wn", Rgb(255, 255, 255)},
                            {"rn", Rgb(255, 70, 60)},
                            {"pn", Rgb(255, 120, 220)},
                            {"yn", Rgb(255, 230, 60)},
                            {"bn", Rgb(90, 170, 255)}};
  for (const Family& f : classic)
    for (int d = 0; d <= 9; ++d) a.Add(f.prefix + std::to_string(d), Digit(d, 10, 14, f.colour).Encode(), 2);
  const Family sized[] = {{"ok_ra", Rgb(255, 150, 60)},
                          {"ok_rb", Rgb(255, 60, 60)},
                          {"ok_ya", Rgb(255, 230, 60)},
                          {"ok_wn", Rgb(255, 255, 255)}};
  static constexpr int kWidth[] = {8, 12, 16, 18}, kHeight[] = {12, 16, 22, 26};
  for (const Family& f : sized)
    for (int size = 2; size <= 5; ++size)
      for (int d = 0; d <= 9; ++d)
        a.Add(std::string(f.prefix) + std::to_string(size) + "_" + std::to_string(d),
              Digit(d, kWidth[size - 2], kHeight[size - 2], f.colour).Encode(), 2);
  // The lettered families of the event and war figures, and the small digits of the zoom map.
  const Family lettered[] = {{"a2000", Rgb(255, 190, 80)},  {"b2000", Rgb(110, 170, 255)}, {"g2000", Rgb(90, 230, 110)},
                             {"i2000", Rgb(120, 230, 230)}, {"j2000", Rgb(230, 200, 140)}, {"m2000", Rgb(230, 110, 230)},
                             {"o2000", Rgb(255, 150, 50)},  {"p2000", Rgb(255, 140, 200)}, {"r2000", Rgb(255, 80, 70)},
                             {"s2000", Rgb(200, 200, 210)}, {"w2000", Rgb(255, 255, 255)}, {"y2000", Rgb(255, 235, 70)}};
  for (const Family& f : lettered)
    for (int d = 0; d <= 9; ++d) a.Add(f.prefix + std::to_string(d), Digit(d, 12, 16, f.colour).Encode(), 2);
  for (int d = 0; d <= 9; ++d) a.Add("smallnum" + std::to_string(d), Digit(d, 6, 9, Rgb(255, 255, 255)).Encode(), 2);
  for (int size = 2; size <= 5; ++size) a.Add("ok_ma" + std::to_string(size), Miss(kHeight[size - 2]).Encode(), 2);
  a.Add("ok_pa2", Burst(130, 100).Encode(), 2);
  a.Add("ok_pa3", Burst(150, 120).Encode(), 2);
  a.Add("ok_pa4", Burst(170, 150).Encode(), 2);
  a.Add("ok_pa5", Burst(160, 120).Encode(), 2);
  a.Add("TimeLeftF", Bar(32, 6, true).Encode(), 2);
  a.Add("TimeLeft", Bar(30, 4, false).Encode(), 2);
  // The steed's three bars (life, magic, stamina) in their frame.
  a.Add("TimeSRLeftF", Bar(32, 6, true).Encode(), 2);
  a.Add("TimeBLeft", Bar(30, 4, false, Rgb(40, 110, 240)).Encode(), 2);
  a.Add("TimeYLeft", Bar(30, 4, false, Rgb(240, 210, 40)).Encode(), 2);
  // The corpses the practice monsters and players leave, placed by their top-left offsets.
  a.Add("bst001", Corpse(182, 120, 91, 99, Rgb(90, 160, 90)).Encode(), 2);
  a.Add("bst002", Corpse(156, 120, 78, 99, Rgb(120, 100, 80)).Encode(), 2);
  a.Add("cps001", Corpse(138, 60, 69, 39, Rgb(110, 60, 50)).Encode(), 2);
  a.Add("cps002", Corpse(172, 90, 86, 66, Rgb(110, 60, 50)).Encode(), 2);
  return a.Build();
}

}  // namespace qel::demo
