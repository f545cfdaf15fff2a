// The eight-bit, four-rectangle and animation loaders (and the flat map image and JPEG decoder)
// on arbitrary entry bytes; what loads is then drawn, read and hit-tested.
#include <cstdint>
#include <exception>
#include <vector>

#include "fuzz_install.h"
#include "media/anm_pic.h"
#include "media/hp_image16.h"
#include "media/jpg_to_bmp.h"
#include "media/mem8bit.h"
#include "media/mrg_file.h"
#include "media/plain_pic.h"
#include "media/quad_bmp.h"
#include "platform/message_box.h"

namespace {

// Both answers return at once, so a loader that puts up a message neither waits for input nor gets
// a yes.
class SilentBox : public qel::MessageBoxSink {
 public:
  void Show(std::string_view, std::string_view) override {}
  bool Confirm(std::string_view, std::string_view) override { return false; }
};

// Swallows only exceptions derived from std::exception. The object f was working on keeps whatever
// state the throw left, and the calls after a guarded load run on it all the same.
template <class F>
void Guard(F&& f) {
  try {
    f();
  } catch (const std::exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace qel;
  // Static, so the address handed to the sink setter stays valid after this call returns.
  static SilentBox box;
  MessageBox_SetSink(&box);
  if (size < 2) return 0;
  const std::uint8_t mode = data[0], probe = data[1];
  // The entry's kind runs 1 to 6 while mode % 5 picks the loader. As 5 and 6 share no factor, each
  // loader meets each kind: mode 7 gives kind 2 to case 2.
  const auto archive = fuzz::OneEntryArchive(data + 2, size - 2, static_cast<std::uint8_t>(1 + mode % 6));
  fuzz::WriteInstallFile("forms.mrg", archive.data(), archive.size());
  Twb_MrgFile mrg("forms.mrg");
  Twb_PlainPic target(64, 64);
  // Both coordinates run from -8 to 71, past either edge of the 64 x 64 target. Probe 255 gives px
  // 7 and py -3.
  const int px = probe % 80 - 8, py = probe / 3 % 80 - 8;
  switch (mode % 5) {
    case 0: {
      Twb_Mem8bit pic;
      mrg.SeekEntry(0, 0);
      Guard([&] { pic.LoadFromMrg(mrg, 0); });
      pic.GetPixel(px, py);
      pic.IsColourAt(px, py, 31);
      break;
    }
    case 1: {
      Twb_QuadBmp quad;
      Guard([&] { quad.LoadFromMrg(mrg, 0); });
      quad.GetPixel(px, py);
      quad.IsColourAt(px, py, 31);
      quad.DrawToPic(target, px, py);
      quad.DrawRectToPic(target, px, py, Rect(py, px, py + probe, px + probe));
      quad.DrawRectTintToPic(target, -px, py, Rect(0, 0, probe, probe));
      quad.DrawRectCheckerToPic(target, px, -py, Rect(px, py, 64, 64));
      break;
    }
    case 2: {
      Twb_AnmPic anim;
      Guard([&] { anim.LoadFromMrg(mrg, 0); });
      for (int i = 0; i < 4; ++i) {
        // Row and column stay within 0 to 2. Probe 27 visits (0,0), (1,0), (0,1) and (0,0), so a
        // frame can be loaded twice.
        const int r = (probe >> i) % 3, c = (probe >> (i + 2)) % 3;
        Guard([&] { anim.LoadFrame(mrg, 0, r, c); });
        anim.GetPixel(px, py, r, c);
        if (Twb_QuadBmp* f = anim.GetFrame(r, c)) f->DrawToPic(target, px, py);
      }
      anim.GetByteSize();
      break;
    }
    case 3: {
      CHpImage16 img;
      Guard([&] { img.LoadMrgBmp(&mrg, "P.bmp"); });
      img.PixelAt(px, py);
      // The tiled form always makes its whole fixed-size map image, tiles or none (and this
      // archive has no tile entries): only for the inputs that carry the mark.
      if (data[1] == 0xA5) Guard([&] { img.LoadTiled(&mrg, "P.bmp"); });
      break;
    }
    default: {
      TIJL_JpgToBmp jpeg;
      if (jpeg.OpenEntry(0, mrg) && jpeg.Width() <= 4096 && jpeg.Height() <= 4096) {
        // The piece is at most 40 x 23 and sits in the bottom right corner: probe 50 on a 100 x
        // 100 picture gives 11 x 5 at (89, 95). The buffer's stride follows the piece's width, not
        // the picture's.
        const int w = std::min(jpeg.Width(), 1 + probe % 40), h = std::min(jpeg.Height(), 1 + probe % 23);
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(TIJL_JpgToBmp::RowStride(w)) * h);
        jpeg.DecodeRect(rows, Rect(jpeg.Width() - w, jpeg.Height() - h, jpeg.Width(), jpeg.Height()));
      }
      break;
    }
  }
  return 0;
}
