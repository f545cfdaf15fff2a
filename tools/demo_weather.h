#pragma once
// Procedural weather pictures for the demo install: the five frames of the rain, heavy rain, snow
// and ice layers (colour 0 sees through), the plague and locust swarms and the arrows (colour 31
// sees through), and the falling snowflakes of five sizes with their four landing pictures.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "support/mrg_writer.h"
#include "support/pic_writer.h"

namespace qel::demo {

namespace weather {

inline std::uint16_t Rgb(int r, int g, int b) {
  return static_cast<std::uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

struct Picture {
  int w, h;
  std::vector<std::uint16_t> px;
  Picture(int width, int height, std::uint16_t fill) : w(width), h(height), px(static_cast<std::size_t>(width * height), fill) {}
  void Set(int x, int y, std::uint16_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<std::size_t>(y * w + x)] = c;
  }
  void Line(int x0, int y0, int x1, int y1, std::uint16_t c) {
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i)
      Set(x0 + (x1 - x0) * i / std::max(steps, 1), y0 + (y1 - y0) * i / std::max(steps, 1), c);
  }
  Bytes Encode() const { return test::EncodeRawPic(w, h, px); }
};

// A fixed scatter of points for a picture: the same layout every run.
inline std::uint32_t Hash(std::uint32_t v) {
  v ^= v >> 16;
  v *= 0x7feb352dU;
  v ^= v >> 15;
  v *= 0x846ca68bU;
  v ^= v >> 16;
  return v;
}

// One frame of a layer: 320 x 130 pictures; each frame moves the drops one fifth of their cycle.
inline Picture LayerFrame(int kind, int frame) {
  Picture p(320, 130, 0);
  const int drops = kind == 2 ? 70 : kind == 1 ? 40 : 45;
  for (int i = 0; i < drops; ++i) {
    const int x = static_cast<int>(Hash(i * 7 + kind * 1000) % 320);
    const int y = static_cast<int>((Hash(i * 13 + kind * 2000) % 130 + frame * 26) % 130);
    if (kind == 1 || kind == 2) {
      const int len = kind == 2 ? 14 : 9;
      p.Line(x, y, x - len / 3, y + len, kind == 2 ? Rgb(170, 190, 220) : Rgb(150, 170, 200));
    } else if (kind == 5) {
      const int drift = static_cast<int>(std::lround(std::sin((frame + i) * 1.2) * 2));
      p.Set(x + drift, y, Rgb(250, 250, 255));
      p.Set(x + drift + 1, y, Rgb(230, 235, 245));
      p.Set(x + drift, y + 1, Rgb(230, 235, 245));
    } else {
      p.Line(x, y, x - 2, y + 4, Rgb(200, 230, 250));
      p.Set(x - 1, y + 2, Rgb(255, 255, 255));
    }
  }
  return p;
}

// A swarm picture: a fly or locust with its wings up (frame 0) or down (frame 1).
inline Picture SwarmPicture(bool locust, bool wingsUp, bool right) {
  Picture p(10, 8, 31);
  const std::uint16_t body = locust ? Rgb(120, 140, 40) : Rgb(40, 35, 30);
  const std::uint16_t wing = locust ? Rgb(190, 200, 140) : Rgb(140, 140, 150);
  for (int x = 2; x <= 7; ++x) p.Set(right ? x : 9 - x, 4, body);
  p.Set(right ? 8 : 1, 4, Rgb(20, 20, 20));
  p.Line(4, 3, wingsUp ? 3 : 6, wingsUp ? 0 : 6, wing);
  p.Line(5, 3, wingsUp ? 6 : 3, wingsUp ? 1 : 7, wing);
  return p;
}

inline Picture Snowflake(int size, int stage) {
  const int side = size + 2;
  Picture p(side, side, 0);
  const int c = side / 2;
  const int shrink = stage - 1;  // the flake melts as it lands
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      if (std::abs(x - c) + std::abs(y - c) <= std::max(0, size / 2 + 1 - shrink))
        p.Set(x, y, stage == 4 ? Rgb(200, 210, 225) : Rgb(250, 250, 255));
  return p;
}

inline Picture Arrow(int number) {
  const int len = 18 + number * 3;
  Picture p(len, len, 31);
  p.Line(len - 1, 0, 2, len - 3, Rgb(130, 90, 50));
  p.Line(0, len - 1, 4, len - 2, Rgb(200, 205, 215));
  p.Line(0, len - 1, 1, len - 5, Rgb(200, 205, 215));
  p.Line(len - 1, 0, len - 4, 0, Rgb(230, 230, 230));
  p.Line(len - 1, 0, len - 1, 3, Rgb(230, 230, 230));
  return p;
}

}  // namespace weather

// The weather pictures as one picture archive of the pic folder.
inline Bytes DemoWeatherArchive() {
  using namespace weather;
  test::MrgWriter w;
  const char* layers[4] = {"b_SRain", "b_BRain", "b_Snow", "b_Ice"};
  const int kinds[4] = {1, 2, 5, 3};
  for (int l = 0; l < 4; ++l)
    for (int f = 0; f < 5; ++f)
      w.Add(std::string(layers[l]) + "0" + std::to_string(f), LayerFrame(kinds[l], f).Encode(), 2);
  // Plague rows 217..224 and locust rows 226..237, each a pair of wing frames; odd rows of four
  // fly to the lower left (wind 1), the others to the lower right.
  for (int n = 217; n <= 237; ++n) {
    if (n == 225) continue;
    const bool locust = n >= 226;
    const int within = locust ? (n - 226) % 4 : (n - 217) % 4;
    const bool right = within >= 2;
    w.Add("chnl" + std::to_string(n), SwarmPicture(locust, within % 2 == 0, right).Encode(), 2);
  }
  for (int size = 1; size <= 5; ++size)
    for (int stage = 1; stage <= 4; ++stage)
      w.Add("snow" + std::to_string(size) + "_" + std::to_string(stage), Snowflake(size, stage).Encode(), 2);
  for (int n = 1; n <= 6; ++n) w.Add("arrow0" + std::to_string(n), Arrow(n).Encode(), 2);
  return w.Build();
}

}  // namespace qel::demo
