#include "support/demo_repair_pictures.h"

#include <string_view>

#include "support/demo_canvas.h"

namespace qel::test {

namespace {

constexpr std::uint32_t kRepairBody = 0x2A2620, kRepairRim = 0x6E5A3C, kRepairRimLight = 0xB49664;
constexpr std::uint32_t kRepairBand = 0x46321E, kRepairWell = 0x141210, kRepairText = 0xE6D2A0;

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
  c.Label("REPAIR", w / 2, 15, 1, kRepairText);
  // The piece to repair and what its repair asks, then its four materials.
  RepairCell(c, 36, 55);
  c.Label("ITEM", 52, 45, 1, kRepairText);
  for (int i = 0; i < 4; ++i) RepairCell(c, 201 + 34 * i, 31);
  // The repair's price and the payment typed below it, each in its field; the payment's editor
  // draws the caret picture as its background, a light line 10 left of its field (x 259), which
  // stands clear of the caption.
  RepairLabel(c, "PRICE", 271, 76);
  RepairLabel(c, "PAY", 257, 103);
  return c;
}

// The piece of the order form a simplified-Chinese system lays over it at (198, 66): the price's
// caption again, ending left of its field (x 271).
Bytes RepairOrderPatch() {
  const DemoCanvas form = RepairOrderForm();
  constexpr int x0 = 198, y0 = 66, w = 70, h = 20;
  DemoCanvas patch(w, h, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) patch.Set(x, y, form.At(x0 + x, y0 + y));
  return patch.Pic565();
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
  archive.Add("4grids", RepairMaterialGrid());
}

}  // namespace qel::test
