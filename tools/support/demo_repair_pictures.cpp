#include "support/demo_repair_pictures.h"

#include <string>
#include <string_view>
#include <utility>

#include "platform/text_codec.h"
#include "support/demo_canvas.h"

namespace qel::test {

namespace {

constexpr std::uint32_t kRepairBody = 0x2A2620, kRepairRim = 0x6E5A3C, kRepairRimLight = 0xB49664;
constexpr std::uint32_t kRepairBand = 0x46321E, kRepairWell = 0x141210, kRepairText = 0xE6D2A0;
// The colour of the caret picture's first column (the demo's "cb3").
constexpr std::uint32_t kRepairCaret = 0xEBE1BE;

// A label ending just left of the point (x, its line's middle cy).
void RepairLabel(DemoCanvas& c, std::string_view text, int x, int cy) {
  c.Label(text, x - 4 - DemoCanvas::LabelWidth(text, 1) / 2, cy, 1, kRepairText);
}

void RepairCell(DemoCanvas& c, int x, int y) {
  c.Fill(x, y, x + 32, y + 32, kRepairWell);
  c.Frame(x, y, x + 32, y + 32, kRepairRimLight);
}

DemoCanvas RepairOrderForm() {
  constexpr int w = 464, h = 142;
  DemoCanvas c(w, h, kRepairBody);
  c.Frame(0, 0, w, h, kRepairRim);
  c.Frame(1, 1, w - 1, h - 1, kRepairRimLight);
  c.Frame(3, 3, w - 3, h - 3, kRepairRim);
  c.Fill(4, 4, w - 4, 26, kRepairBand);
  c.Label(Utf8ToBig5("修理"), w / 2, 15, 1, kRepairText);
  // The piece to repair and what its repair asks, then its four materials.
  RepairCell(c, 36, 55);
  c.Label(Utf8ToBig5("物品"), 52, 45, 1, kRepairText);
  for (int i = 0; i < 4; ++i) RepairCell(c, 201 + 34 * i, 31);
  // The repair's price and the payment typed below it, each in a framed field from x 259 whose
  // well the window lays at x 271. The payment's editor draws the caret picture as its background
  // 10 left of itself: its light first column (x 259, y 97 to 118) is the left rim of the
  // payment's field, so the captions end left of it and both fields wear the same rim.
  for (const auto& [top, bottom] : {std::pair{64, 90}, std::pair{91, 120}}) {
    c.Fill(260, top + 1, 338, bottom - 1, kRepairWell);
    c.Frame(259, top, 339, bottom, kRepairCaret);
  }
  RepairLabel(c, Utf8ToBig5("價格"), 257, 77);
  RepairLabel(c, Utf8ToBig5("付款"), 257, 105);
  return c;
}

// The piece of the order form a simplified-Chinese system lays over it at (198, 66): the price's
// caption again, ending left of its field (x 259).
Bytes RepairOrderPatch() {
  const SimplifiedLettering simplified;
  const DemoCanvas form = RepairOrderForm();
  constexpr int x0 = 198, y0 = 66, w = 70, h = 20;
  DemoCanvas patch(w, h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) patch.Set(x, y, form.At(x0 + x, y0 + y));
  return patch.Pic565();
}

// The order form's level field, which the form draws at (362, 96) and the level editor again as its
// background at (349, 97), both with colour key 31 (the picture's first draw fixes its key): the
// form's body colour with a well in its left 36 columns between its first and last rows. The
// editor's copy, drawn last, covers the form's but for the body-coloured strips, so one well shows,
// (349, 98) to (384, 113), around the editor's text at (363, 98).
Bytes RepairLevelField() {
  constexpr int w = 49, h = 18, well = 36;
  DemoCanvas c(w, h, kRepairBody);
  c.Fill(0, 1, well, h - 1, kRepairWell);
  return c.Pic565();
}

// The four material cells that the repair list shows beside its selected order.
Bytes RepairMaterialGrid() {
  constexpr int w = 140, h = 38;
  DemoCanvas c(w, h, kRepairBand);
  c.Frame(0, 0, w, h, kRepairRim);
  for (int i = 0; i < 4; ++i) RepairCell(c, 3 + 34 * i, 3);
  return c.Pic565();
}

}  // namespace

void DemoRepairPictures_Add(MrgWriter& archive) {
  archive.Add("FormReservation", RepairOrderForm().Pic565());
  archive.Add("precontract01-c", RepairOrderPatch());
  archive.Add("fieldWar1", RepairLevelField());
  archive.Add("4grids", RepairMaterialGrid());
}

}  // namespace qel::test
