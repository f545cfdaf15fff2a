#pragma once
// Procedural HUD pictures for the demo install: the two frame corners of the fixed layout, the
// HP/MP/SP strip with its bars in both orientations, the status panel with its end sticks, and a
// 16 x 16 two-frame icon for every effect the status panel shows (colour 31 sees through).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "demo_weather.h"
#include "panels/status_icon_texts.h"
#include "support/demo_canvas.h"
#include "support/mrg_writer.h"

namespace qel::demo {

namespace hud {

using weather::Picture;
using weather::Rgb;
constexpr std::uint16_t kKey = 31;

// A panel: a dark inside with a two-pixel bronze border.
inline Picture Panel(int w, int h) {
  Picture p(w, h, Rgb(28, 26, 34));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (x < 2 || y < 2 || x >= w - 2 || y >= h - 2) p.Set(x, y, Rgb(150, 110, 60));
  return p;
}

// A frame corner: a thin bronze rim along the screen's outer edge and under the panels of the fixed
// layout, its inner line in gold; everything above the rim sees through, so that the place and date
// panel, the team panel, the shortcut bar and the prompt line stay readable under the frame.
inline Picture FrameCorner(bool right) {
  constexpr int kWidth = 287, kHeight = 114, kRim = 5, kEdge = 3, kEdgeTop = 40;
  Picture p(kWidth, kHeight, kKey);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const int outer = right ? kWidth - 1 - x : x;  // distance from the screen's edge
      const bool rim = y >= kHeight - kRim;
      const bool edge = outer < kEdge && y >= kEdgeTop;
      if (!rim && !edge) continue;
      const bool inner = (rim && y == kHeight - kRim && outer >= kEdge - 1) || (edge && !rim && outer == kEdge - 1);
      p.Set(x, y, inner ? Rgb(230, 190, 90) : Rgb(110, 70, 40));
    }
  return p;
}

// The status panel: a panel whose four values (level and experience in the boxes from x 40, money
// and weight in those from x 146, rows y 15 and 37, right-aligned in 72 pixels) each have a mark at
// their box's left end: "LV", "XP", a coin and "KG". The panel draws the picture whole when docked
// and its columns 28 to 241 from x 12 when free: the marks (columns 42 to 53 and 148 to 159) stand
// in the boxes, before the values, when docked, and just before the boxes when free.
inline Picture StatusPanel() {
  Picture p = Panel(272, 90);
  constexpr std::uint32_t kClear = 0xFF00FF;
  test::DemoCanvas marks(272, 90, kClear);
  constexpr std::uint32_t kInk = 0xE6C88C;
  marks.Label("LV", 48, 22, 1, kInk);
  marks.Label("XP", 48, 44, 1, kInk);
  for (int y = 17; y < 28; ++y)
    for (int x = 148; x < 159; ++x) {
      const int d = (2 * x - 306) * (2 * x - 306) + (2 * y - 44) * (2 * y - 44);
      if (d <= 100) marks.Set(x, y, d > 56 ? 0x8C6414 : 0xF0C83C);
    }
  marks.Label("KG", 154, 44, 1, kInk);
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 272; ++x)
      if (const std::uint32_t c = marks.At(x, y); c != kClear) p.Set(x, y, Rgb(static_cast<int>(c >> 16), static_cast<int>(c >> 8 & 0xFF), static_cast<int>(c & 0xFF)));
  return p;
}

// The strip's background: sockets of 73 x 12 at 6 + 77k along the strip.
inline Picture Strip(bool vertical) {
  Picture p = vertical ? Panel(23, 238) : Panel(238, 23);
  for (int k = 0; k < 3; ++k)
    for (int a = 0; a < 73; ++a)
      for (int b = 0; b < 12; ++b)
        vertical ? p.Set(6 + b, 6 + 77 * k + a, Rgb(8, 8, 12)) : p.Set(6 + 77 * k + a, 6 + b, Rgb(8, 8, 12));
  return p;
}

// A bar: a shaded band of its colour.
inline Picture Bar(bool vertical, int r, int g, int b) {
  Picture p = vertical ? Picture(12, 73, 0) : Picture(73, 12, 0);
  for (int a = 0; a < 73; ++a)
    for (int s = 0; s < 12; ++s) {
      const int shade = 60 + 16 * (6 - std::abs(s - 4));
      const std::uint16_t c = Rgb(r * shade / 156, g * shade / 156, b * shade / 156);
      vertical ? p.Set(s, a, c) : p.Set(a, s, c);
    }
  return p;
}

// An effect icon: a disc in a colour drawn from its name, the lit frame brighter.
inline Picture Icon(const std::string& name) {
  Picture p(32, 16, kKey);
  const std::uint32_t h = weather::Hash(static_cast<std::uint32_t>(std::hash<std::string>{}(name)));
  const int r = 80 + static_cast<int>(h % 150), g = 80 + static_cast<int>(h / 150 % 150), b = 80 + static_cast<int>(h / 22500 % 150);
  for (int f = 0; f < 2; ++f)
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const int d = (x - 8) * (x - 8) + (y - 8) * (y - 8);
        if (d > 49) continue;
        const int lift = f == 1 ? 60 : 0;
        p.Set(16 * f + x, y, d > 36 ? Rgb(240, 220, 160) : Rgb(std::min(r + lift, 255), std::min(g + lift, 255), std::min(b + lift, 255)));
      }
  return p;
}

}  // namespace hud

// The archive "pic/hud01.mrg" with every HUD picture of the default colour theme.
inline Bytes DemoHudArchive() {
  using namespace hud;
  test::MrgWriter w;
  w.Add("Dragon_L", FrameCorner(false).Encode(), 2);
  w.Add("Dragon_R", FrameCorner(true).Encode(), 2);
  w.Add("HPMPSP_Strip_H", Strip(false).Encode(), 2);
  w.Add("HPMPSP_Strip_V", Strip(true).Encode(), 2);
  const int colours[3][3] = {{220, 40, 40}, {50, 90, 230}, {60, 200, 80}};
  const char* bars[3] = {"HP", "MP", "SP"};
  for (int k = 0; k < 3; ++k) {
    w.Add(std::string(bars[k]) + "_H", Bar(false, colours[k][0], colours[k][1], colours[k][2]).Encode(), 2);
    w.Add(std::string(bars[k]) + "_V", Bar(true, colours[k][0], colours[k][1], colours[k][2]).Encode(), 2);
  }
  w.Add("PersonStatusForm", StatusPanel().Encode(), 2);
  w.Add("stick_L", Panel(18, 90).Encode(), 2);
  w.Add("stick_R", Panel(18, 90).Encode(), 2);
  std::vector<std::string> names;
  const auto add = [&](std::string_view picture) {
    const std::string name(picture);
    if (std::find(names.begin(), names.end(), name) != names.end()) return;
    names.push_back(name);
    w.Add(name, Icon(name).Encode(), 2);
  };
  for (const auto& e : status_icons::kEffects) add(e.picture);
  // The war states of the own army's units, shown in the same row on the war map.
  for (const auto& e : status_icons::kWarStates) add(e.picture);
  return w.SortByName().Build();
}

}  // namespace qel::demo
