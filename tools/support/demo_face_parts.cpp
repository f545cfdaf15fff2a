#include "support/demo_face_parts.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "support/demo_canvas.h"
#include "support/mrg_writer.h"

namespace qel::test {

// Its own namespace: the tools' sources are compiled in batches, where the helpers of other
// pictures bear the same short names.
namespace face_parts {
namespace {

constexpr int kW = 30, kH = 36;
constexpr std::uint32_t kKey = 0x0000FF;  // 31 in 5-6-5
constexpr int kFaceTypes = 6, kParts = 3, kClothes = 18;

constexpr std::uint32_t Rgb(int r, int g, int b) { return static_cast<std::uint32_t>(r << 16 | g << 8 | b); }

// The colour scaled by f (0..1 darker, above 1 lighter, cut at 255).
std::uint32_t Shade(std::uint32_t c, double f) {
  const auto part = [&](int shift) {
    return std::clamp(static_cast<int>(((c >> shift) & 0xFF) * f), 0, 255) << shift;
  };
  return static_cast<std::uint32_t>(part(16) | part(8) | part(0));
}

// By face type: skin, hair and eyes.
constexpr std::uint32_t kSkin[kFaceTypes] = {Rgb(240, 200, 170), Rgb(225, 178, 138), Rgb(252, 218, 196),
                                             Rgb(196, 146, 106), Rgb(236, 192, 150), Rgb(212, 166, 128)};
constexpr std::uint32_t kHair[kFaceTypes] = {Rgb(34, 28, 28),    Rgb(112, 66, 30),   Rgb(150, 42, 30),
                                             Rgb(176, 176, 182), Rgb(204, 164, 72),  Rgb(44, 44, 96)};
constexpr std::uint32_t kIris[kFaceTypes] = {Rgb(50, 34, 20), Rgb(50, 120, 60),  Rgb(48, 84, 160),
                                             Rgb(110, 70, 30), Rgb(120, 60, 130), Rgb(30, 30, 30)};
// By clothes number mod 6.
constexpr std::uint32_t kCloth[6] = {Rgb(172, 40, 40), Rgb(40, 92, 164), Rgb(48, 132, 72),
                                     Rgb(196, 150, 48), Rgb(112, 60, 142), Rgb(72, 72, 84)};
constexpr std::uint32_t kGold = Rgb(236, 204, 96);
constexpr std::uint32_t kWhite = Rgb(248, 246, 240);
constexpr std::uint32_t kDark = Rgb(24, 18, 16);

// Pixels whose middle lies in the ellipse around (cx, cy).
bool InOval(int x, int y, double cx, double cy, double rx, double ry) {
  const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
  return dx * dx + dy * dy <= 1.0;
}

// An ellipse with a one-pixel outline; only rows from top to bottom (inclusive) are drawn.
void Oval(DemoCanvas& c, double cx, double cy, double rx, double ry, std::uint32_t fill, std::uint32_t edge,
          int top = 0, int bottom = kH - 1) {
  for (int y = std::max(top, 0); y <= std::min(bottom, kH - 1); ++y)
    for (int x = 0; x < kW; ++x) {
      if (!InOval(x, y, cx, cy, rx, ry)) continue;
      const bool inner = InOval(x - 1, y, cx, cy, rx, ry) && InOval(x + 1, y, cx, cy, rx, ry) &&
                         InOval(x, y - 1, cx, cy, rx, ry) && InOval(x, y + 1, cx, cy, rx, ry);
      c.Set(x, y, inner ? fill : edge);
    }
}

// Layer F: the head and the neck; the number chooses the shape (oval, round, long), the face type
// the skin.
void Head(DemoCanvas& c, bool woman, int part, int type) {
  const std::uint32_t skin = kSkin[type], edge = Shade(skin, 0.62);
  c.Fill(12, 21, 19, 28, skin);
  c.Fill(11, 21, 12, 28, edge);
  c.Fill(19, 21, 20, 28, edge);
  struct Shape {
    double cy, rx, ry;
  };
  constexpr Shape kShapes[kParts] = {{14.5, 8.2, 10.2}, {15.0, 9.6, 9.2}, {14.0, 7.2, 11.4}};
  const Shape s = kShapes[part];
  const double rx = s.rx - (woman ? 0.6 : 0.0);
  // The ears, then the head over them.
  Oval(c, 15 - rx, 15, 2.0, 2.6, skin, edge);
  Oval(c, 15 + rx, 15, 2.0, 2.6, skin, edge);
  Oval(c, 15, s.cy, rx, s.ry, skin, edge);
  if (part == 2) {
    // The long face has a square jaw.
    c.Fill(9, 20, 22, 23, skin);
    c.Fill(8, 20, 9, 24, edge), c.Fill(22, 20, 23, 24, edge), c.Fill(9, 23, 22, 24, edge);
  }
}

// Layer E: round dots, narrow lines with brows, or large eyes in the face type's colour.
void Eyes(DemoCanvas& c, bool woman, int part, int type) {
  for (const int x : {10, 18}) {
    if (part == 0) {
      c.Fill(x, 13, x + 2, 15, Shade(kIris[type], 0.6));
    } else if (part == 1) {
      c.Fill(x - 1, 14, x + 3, 15, kDark);
      c.Fill(x - 1, 11, x + 3, 12, Shade(kHair[type], 0.8));
      if (woman) c.Set(x == 10 ? x - 2 : x + 3, 13, kDark);
    } else {
      c.Fill(x - 1, 12, x + 3, 16, kWhite);
      c.Fill(x, 13, x + 2, 16, kIris[type]);
      c.Set(x, 13, kDark);
      if (woman) c.Fill(x - 1, 11, x + 3, 12, kDark);
    }
  }
}

// Layer N: two nostrils, a line or a broad nose, a shade of the skin.
void Nose(DemoCanvas& c, int part, int type) {
  const std::uint32_t shade = Shade(kSkin[type], 0.66);
  if (part == 0) {
    c.Set(14, 19, shade), c.Set(16, 19, shade);
  } else if (part == 1) {
    c.Fill(15, 16, 16, 20, shade);
    c.Set(16, 19, shade);
  } else {
    c.Set(15, 16, shade), c.Set(15, 17, shade);
    c.Fill(14, 18, 17, 19, shade);
    c.Fill(13, 19, 18, 20, shade);
  }
}

// Layer M: a smile, a straight line or an open mouth.
void Mouth(DemoCanvas& c, bool woman, int part, int type) {
  const std::uint32_t lips = woman ? Shade(Rgb(214, 52, 76), 0.8 + 0.05 * type) : Shade(Rgb(160, 84, 72), 0.8 + 0.04 * type);
  if (part == 0) {
    c.Fill(13, 22, 18, 23, lips);
    c.Set(12, 21, lips), c.Set(18, 21, lips);
  } else if (part == 1) {
    c.Fill(12, 22, 19, 23, Shade(lips, 0.7));
  } else {
    c.Fill(13, 21, 18, 24, lips);
    c.Fill(14, 22, 17, 23, Rgb(70, 16, 24));
  }
}

// Layer C: a man's moustache, chin beard or full beard in his hair colour; a woman's rosy cheeks,
// beauty spot or painted marks.
void Cheeks(DemoCanvas& c, bool woman, int part, int type) {
  if (!woman) {
    const std::uint32_t beard = kHair[type];
    if (part == 0) {
      c.Fill(12, 20, 19, 21, beard);
      c.Set(11, 21, beard), c.Set(19, 21, beard);
    } else if (part == 1) {
      const int rows[5][2] = {{12, 19}, {13, 18}, {13, 18}, {14, 17}, {15, 16}};
      for (int i = 0; i < 5; ++i) c.Fill(rows[i][0], 23 + i, rows[i][1], 24 + i, beard);
    } else {
      for (int y = 18; y < 27; ++y)
        for (int x = 6; x < 25; ++x)
          if (InOval(x, y, 15, 15, 8.6, 11.2) && !(x >= 12 && x < 19 && y >= 21 && y < 24) && (y >= 20 || x < 9 || x > 21))
            c.Set(x, y, beard);
    }
    return;
  }
  const std::uint32_t blush = Rgb(244, 140, 156);
  if (part == 0) {
    Oval(c, 9.5, 18.5, 2.2, 1.4, blush, blush);
    Oval(c, 21.5, 18.5, 2.2, 1.4, blush, blush);
  } else if (part == 1) {
    c.Fill(8, 18, 11, 19, Shade(blush, 1.05));
    c.Fill(20, 18, 23, 19, Shade(blush, 1.05));
    c.Fill(19, 20, 21, 21, kDark);
  } else {
    c.Fill(14, 10, 17, 11, Rgb(210, 30, 40));
    c.Set(15, 9, Rgb(210, 30, 40)), c.Set(15, 11, Rgb(210, 30, 40));
    for (const int x : {7, 8, 22, 23}) c.Set(x, 17 + (x % 2), kGold);
  }
}

// The hair over the top of the head, down to row bottom.
void Cap(DemoCanvas& c, std::uint32_t hair, int bottom) {
  Oval(c, 15, 13.5, 9.8, 11.2, hair, Shade(hair, 0.55), 0, bottom);
}

// Layer H: a man's short crop, spikes or topknot; a woman's bob, long hair or bun with a pin.
void Hair(DemoCanvas& c, bool woman, int part, int type) {
  const std::uint32_t hair = kHair[type], edge = Shade(hair, 0.55);
  if (!woman) {
    if (part == 0) {
      Cap(c, hair, 8);
      c.Fill(6, 8, 8, 14, hair), c.Fill(22, 8, 24, 14, hair);
    } else if (part == 1) {
      Cap(c, hair, 8);
      for (const int x : {7, 12, 17, 22})
        for (int r = 0; r < 5; ++r) c.Fill(x - 2 + r / 2, 6 - r, x + 3 - r / 2, 7 - r, r == 4 ? edge : hair);
      for (const int x : {10, 15, 20}) c.Fill(x, 9, x + 2, 10, hair), c.Set(x, 10, hair);
    } else {
      Cap(c, hair, 7);
      Oval(c, 15, 2.5, 3.4, 2.6, hair, edge);
      c.Fill(12, 4, 19, 5, Rgb(190, 36, 40));
      c.Fill(5, 6, 7, 20, hair);
    }
    return;
  }
  if (part == 0) {
    Cap(c, hair, 9);
    c.Fill(8, 9, 23, 10, hair);
    c.Fill(5, 8, 9, 22, hair), c.Fill(21, 8, 25, 22, hair);
    c.Fill(5, 21, 9, 22, edge), c.Fill(21, 21, 25, 22, edge);
  } else if (part == 1) {
    Cap(c, hair, 8);
    c.Fill(4, 8, 9, 34, hair), c.Fill(21, 8, 26, 34, hair);
    c.Fill(4, 8, 5, 34, edge), c.Fill(25, 8, 26, 34, edge);
    c.Fill(14, 6, 16, 9, Shade(hair, 0.7));  // the parting
  } else {
    Cap(c, hair, 8);
    Oval(c, 15, 2.6, 5.2, 2.8, hair, edge);
    for (int i = 0; i < 5; ++i) c.Set(20 + i, i, kGold);
    c.Fill(6, 9, 8, 19, hair), c.Fill(22, 9, 24, 19, hair);
  }
}

// Layer B: the shoulders in one of six colours and one of three cuts (a V over a white shirt, a
// round collar with gold trim, a high collar with buttons); a woman's are narrower with a light
// hem.
void Clothes(DemoCanvas& c, bool woman, int number) {
  const std::uint32_t cloth = kCloth[number % 6], edge = Shade(cloth, 0.5);
  const int cut = number / 6;
  const int wide = woman ? 3 : 1;
  for (int y = 26; y < kH; ++y) {
    const int spread = std::min(14 - wide, 5 + (y - 26) * 3);
    const int x0 = 15 - spread, x1 = 15 + spread;
    c.Fill(x0, y, x1, y + 1, cloth);
    c.Set(x0, y, edge), c.Set(x1 - 1, y, edge);
  }
  c.Fill(10, 26, 20, 27, edge);
  if (woman) c.Fill(wide, kH - 2, kW - wide, kH - 1, Shade(cloth, 1.5));
  if (cut == 0) {
    for (int y = 26; y < 32; ++y) {
      const int half = 3 - (y - 26) / 2;
      c.Fill(15 - half, y, 15 + half, y + 1, kWhite);
      c.Set(15 - half - 1, y, edge), c.Set(15 + half, y, edge);
    }
  } else if (cut == 1) {
    c.Fill(10, 27, 20, 29, kGold);
    c.Fill(14, 29, 16, kH, kGold);
  } else {
    c.Fill(10, 25, 20, 30, Shade(cloth, 0.7));
    c.Fill(10, 29, 20, 30, kGold);
    c.Set(15, 32, kGold), c.Set(15, 34, kGold);
  }
}

std::string Name(bool woman, int type, char letter, int number) {
  char text[32];
  std::snprintf(text, sizeof text, "%c%02d%c%02ds", woman ? 'G' : 'B', type + 1, letter, number + 1);
  return text;
}

// The same layer at twice the size, for the middle-sized set (the looks window's preview): each
// pixel becomes two by two.
DemoCanvas Doubled(const DemoCanvas& c) {
  DemoCanvas d(2 * c.Width(), 2 * c.Height(), kKey);
  for (int y = 0; y < c.Height(); ++y)
    for (int x = 0; x < c.Width(); ++x) d.Fill(2 * x, 2 * y, 2 * x + 2, 2 * y + 2, c.At(x, y));
  return d;
}

// A layer in both sets: "...s" small and the middle-sized one without the letter.
void AddBoth(std::vector<std::pair<std::string, Bytes>>& out, const std::string& small, const DemoCanvas& c) {
  out.emplace_back(small, c.Pic565());
  out.emplace_back(small.substr(0, small.size() - 1), Doubled(c).Pic565());
}

std::vector<std::pair<std::string, Bytes>> Pictures() {
  std::vector<std::pair<std::string, Bytes>> out;
  for (const bool woman : {false, true}) {
    for (int type = 0; type < kFaceTypes; ++type)
      for (int part = 0; part < kParts; ++part)
        for (const char letter : {'H', 'M', 'N', 'E', 'F', 'C'}) {
          DemoCanvas c(kW, kH, kKey);
          switch (letter) {
            case 'H': Hair(c, woman, part, type); break;
            case 'M': Mouth(c, woman, part, type); break;
            case 'N': Nose(c, part, type); break;
            case 'E': Eyes(c, woman, part, type); break;
            case 'F': Head(c, woman, part, type); break;
            default: Cheeks(c, woman, part, type); break;
          }
          AddBoth(out, Name(woman, type, letter, part), c);
        }
    for (int number = 0; number < kClothes; ++number) {
      DemoCanvas c(kW, kH, kKey);
      Clothes(c, woman, number);
      AddBoth(out, Name(woman, 0, 'B', number), c);
    }
  }
  return out;
}

}  // namespace
}  // namespace face_parts

std::vector<std::pair<std::string, Bytes>> DemoFacePartPictures() { return face_parts::Pictures(); }

Bytes DemoFacePartArchive() {
  MrgWriter w;
  for (auto& [name, picture] : DemoFacePartPictures()) w.Add(name, std::move(picture));
  return w.SortByName().Build();
}

}  // namespace qel::test
