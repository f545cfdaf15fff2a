/*
 * Paints a handful of portraits from plain shapes and packs them as JPEG pictures into one
 * archive. The list of face numbers drives everything: each number is turned into a set of colours
 * and features, drawn on a fresh canvas, encoded, and stored under its decimal number as the entry
 * name. Drawing works back to front on a single canvas, so the order of the steps decides what
 * stays visible.
 */
#include "support/demo_faces.h"

#include <cmath>
#include <numbers>

#include "support/demo_canvas.h"
#include "support/demo_shapes.h"
#include "support/jpeg_writer.h"
#include "support/mrg_writer.h"

namespace qel::test {

// Unity builds put this file beside others in one unit: its helpers keep a namespace of their own.
namespace face_drawing {

constexpr int kWidth = 72, kHeight = 80;

constexpr std::uint32_t Rgb(int r, int g, int b) { return static_cast<std::uint32_t>(r << 16 | g << 8 | b); }

// How a face is drawn.
struct FaceLook {
  // Packed as 0xRRGGBB. Drawing adds 30 to each channel of back and takes 40, 40 and 30 from those
  // of skin without clamping, so back channels must stay at or below 225 and skin at or above 40,
  // 40 and 30, or they spill into their neighbours.
  std::uint32_t back, skin, hair, clothes;
  enum Hair { kBald, kBuns, kCap } hair_kind;
  // Takes precedence over smile for the mouth; with both set, smile adds only the cheeks.
  bool beard;
  bool smile;
};

DemoCanvas DrawFace(const FaceLook& f) {
  DemoCanvas c(kWidth, kHeight, f.back);
  // A soft light behind the head.
  shapes::Ellipse(c, 36, 34, 34, 30, Rgb(((f.back >> 16) & 255) + 30, ((f.back >> 8) & 255) + 30, (f.back & 255) + 30));
  // Shoulders and collar.
  shapes::Ellipse(c, 36, 84, 34, 20, f.clothes);
  c.Fill(31, 60, 41, 68, f.skin);
  // Hair behind the head.
  if (f.hair_kind == FaceLook::kBuns) {
    // Larger than the head's 16 by 20, so a rim of hair still shows once the head is painted over
    // it.
    shapes::Ellipse(c, 36, 30, 20, 21, f.hair);
    shapes::Ellipse(c, 17, 14, 8, 8, f.hair);
    shapes::Ellipse(c, 55, 14, 8, 8, f.hair);
  }
  // The head.
  shapes::Ellipse(c, 36, 36, 16, 20, f.skin);
  if (f.hair_kind == FaceLook::kBald) {
    shapes::Ellipse(c, 21, 32, 4, 8, f.hair);
    shapes::Ellipse(c, 51, 32, 4, 8, f.hair);
  } else if (f.hair_kind == FaceLook::kBuns) {
    // The fringe hangs lowest in the middle: at x = 36 it ends at row 25, at x = 20 at row 20.
    for (int x = 20; x < 52; ++x)
      for (int y = 14; y < 26 - std::abs(x - 36) / 3; ++y) c.Set(x, y, f.hair);
  } else {
    c.Fill(18, 12, 54, 22, f.hair);
    c.Fill(14, 20, 58, 24, f.hair);
  }
  // Eyes, brows, nose and mouth.
  for (int side : {-1, 1}) {
    c.Fill(36 + side * 7 - 2, 33, 36 + side * 7 + 2, 37, Rgb(30, 24, 20));
    c.Fill(36 + side * 7 - 4, 29, 36 + side * 7 + 4, 30, f.hair_kind == FaceLook::kBald ? f.hair : Rgb(40, 30, 24));
  }
  c.Fill(35, 38, 37, 44, Rgb(((f.skin >> 16) & 255) - 40, ((f.skin >> 8) & 255) - 40, (f.skin & 255) - 30));
  if (f.beard) {
    for (int y = 44; y < 64; ++y) {
      // Tapers downwards: half is 13 at row 44 and 4 at row 63.
      const int half = 13 - (y - 44) / 2;
      c.Fill(36 - half, y, 36 + half, y + 1, f.hair);
    }
    c.Fill(31, 46, 41, 48, Rgb(120, 60, 50));
  } else {
    for (int x = 31; x <= 41; ++x) {
      // Rows grow downwards, so the sine dips the middle: row 47 at both ends, 49 at x = 36.
      const int y = f.smile ? 47 + static_cast<int>(2 * std::sin((x - 31) * std::numbers::pi / 10)) : 48;
      c.Set(x, y, Rgb(170, 60, 60));
      c.Set(x, y + 1, Rgb(170, 60, 60));
    }
  }
  if (f.smile) {
    shapes::Ellipse(c, 25, 43, 3, 2, Rgb(240, 150, 150));
    shapes::Ellipse(c, 47, 43, 3, 2, Rgb(240, 150, 150));
  }
  c.Frame(0, 0, kWidth, kHeight, Rgb(150, 110, 60));
  return c;
}

FaceLook LookOf(std::uint16_t face) {
  switch (face) {
    case demo_face::kVillageHead:
      return {Rgb(70, 60, 90), Rgb(236, 196, 160), Rgb(225, 225, 225), Rgb(120, 40, 40), FaceLook::kBald, true, false};
    case demo_face::kCui:
      return {Rgb(60, 100, 80), Rgb(250, 215, 185), Rgb(30, 24, 30), Rgb(60, 140, 110), FaceLook::kBuns, false, true};
    case demo_face::kSmith:
      return {Rgb(90, 70, 50), Rgb(205, 150, 110), Rgb(90, 60, 30), Rgb(70, 70, 80), FaceLook::kCap, false, false};
    case demo_face::kGeneralHan:
      return {Rgb(110, 40, 30), Rgb(214, 160, 118), Rgb(28, 22, 20), Rgb(150, 120, 60), FaceLook::kCap, true, false};
    default:
      return {Rgb(60, 70, 100), Rgb(245, 205, 175), Rgb(50, 30, 20), Rgb(130, 90, 160), FaceLook::kBuns, false, true};
  }
}

}  // namespace face_drawing

std::vector<std::uint16_t> DemoFaceNumbers() {
  return {demo_face::kVillageHead, demo_face::kCui, demo_face::kSmith, demo_face::kGeneralHan, demo_face::kQuizStandIn};
}

std::pair<std::string, Bytes> DemoFaceArchive() {
  MrgWriter w;
  for (std::uint16_t face : DemoFaceNumbers()) {
    const DemoCanvas c = face_drawing::DrawFace(face_drawing::LookOf(face));
    JpegSpec spec;
    spec.width = face_drawing::kWidth;
    spec.height = face_drawing::kHeight;
    spec.quality = 92;
    w.Add(std::to_string(face), EncodeJpeg(spec, [&c](int x, int y, int channel) {
            // Channels 0, 1 and 2 shift by 16, 8 and 0, giving red, green and blue: 0x966E3C
            // yields 150, 110, 60.
            return static_cast<std::uint8_t>(c.At(x, y) >> (16 - 8 * channel) & 255);
          }));
  }
  return {"pic/NpcFace.Mrg", w.SortByName().Build()};
}

}  // namespace qel::test
