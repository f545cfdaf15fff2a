// JPEG region decoding (a 72 x 80 face, an 800 x 600 background and a region of it) beside a
// plain full decode through libjpeg's standard interface, and the map picture cache's per-draw
// look-up beside drawing the same picture directly.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdio>
#include <jpeglib.h>

#include <memory>
#include <vector>

#include "bench_main.h"
#include "media/jpg_to_bmp.h"
#include "media/plain_pic.h"
#include "media/plus_cache_pic_db.h"
#include "support/jpeg_writer.h"
#include "support/mrg_writer.h"
#include "support/pic_writer.h"
#include "support/temp_install.h"

namespace {

using qel::Bytes;

// A picture with detail everywhere (so no block decodes for free).
Bytes Picture(int w, int h) {
  return qel::test::EncodeJpeg({.width = w, .height = h, .components = 3, .quality = 85, .fullChroma = false},
                               [](int x, int y, int c) { return static_cast<std::uint8_t>((x * 7 + y * 13 + c * 50 + (x * y) % 31) & 0xFF); });
}

// The peer: the whole picture through the standard interface into RGB rows.
void PlainDecode(const Bytes& jpeg, std::vector<std::uint8_t>& out) {
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&cinfo, TRUE);
  jpeg_start_decompress(&cinfo);
  const std::size_t stride = static_cast<std::size_t>(cinfo.output_width) * 3;
  out.resize(stride * cinfo.output_height);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = out.data() + stride * cinfo.output_scanline;
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
}

void DecodeRegion(benchmark::State& state, int w, int h, qel::TRect rect) {
  const Bytes jpeg = Picture(w, h);
  qel::TIJL_JpgToBmp dec;
  dec.OpenBytes(jpeg);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(qel::TIJL_JpgToBmp::RowStride(rect.Width())) * rect.Height());
  for (auto _ : state) {
    dec.DecodeRect(out, rect);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * rect.Width() * rect.Height());
}

void PlainFull(benchmark::State& state, int w, int h) {
  const Bytes jpeg = Picture(w, h);
  std::vector<std::uint8_t> out;
  for (auto _ : state) {
    PlainDecode(jpeg, out);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * w * h);
}

void BM_Face72x80_DecodeRect(benchmark::State& s) { DecodeRegion(s, 72, 80, qel::Rect(0, 0, 72, 80)); }
void BM_Face72x80_PlainLibjpeg(benchmark::State& s) { PlainFull(s, 72, 80); }
void BM_Back800x600_DecodeRect(benchmark::State& s) { DecodeRegion(s, 800, 600, qel::Rect(0, 0, 800, 600)); }
void BM_Back800x600_PlainLibjpeg(benchmark::State& s) { PlainFull(s, 800, 600); }
// A 200 x 150 region in the lower right of the background: crop and skip avoid the rest.
void BM_Back800x600_Region200x150(benchmark::State& s) { DecodeRegion(s, 800, 600, qel::Rect(560, 420, 760, 570)); }

BENCHMARK(BM_Face72x80_DecodeRect);
BENCHMARK(BM_Face72x80_PlainLibjpeg);
BENCHMARK(BM_Back800x600_DecodeRect);
BENCHMARK(BM_Back800x600_PlainLibjpeg);
BENCHMARK(BM_Back800x600_Region200x150);

// The map cache: 200 tiles of 48 x 48 drawn per frame through the cache, beside the same draws
// straight from the pictures (the look-up, stamping and bookkeeping are the difference).
struct MapCache {
  MapCache() {
    qel::test::MrgWriter w;
    std::vector<std::uint16_t> px(48 * 48, 0x1234);
    for (int i = 0; i < 200; ++i) w.Add("t" + std::to_string(1000 + i), qel::test::EncodeRawPic(48, 48, px), 2);
    install.Write("grd/tiles.mrg", w.Build());
    cache = std::make_unique<qel::Twb_PlusCachePicDB>(&target);
    for (int i = 0; i < 200; ++i) {
      cache->DrawPic(i, 0, 0, qel::Rect(0, 0, 48, 48), true);
      direct.push_back(cache->GetPicObject(i).plain);
    }
  }
  qel::test::TempInstall install;
  qel::Twb_PlainPic target{800, 600};
  std::unique_ptr<qel::Twb_PlusCachePicDB> cache;
  std::vector<qel::Twb_PlainPic*> direct;
};

void BM_MapCache_200Draws(benchmark::State& state) {
  MapCache m;
  for (auto _ : state) {
    for (int i = 0; i < 200; ++i) m.cache->DrawPic(i, (i % 16) * 48, (i / 16) * 48, qel::Rect(0, 0, 48, 48), true);
    m.cache->FrameStep();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 200);
}

void BM_Direct_200Draws(benchmark::State& state) {
  MapCache m;
  for (auto _ : state) {
    for (int i = 0; i < 200; ++i) m.target.DrawPicRect((i % 16) * 48, (i / 16) * 48, true, qel::Rect(0, 0, 48, 48), *m.direct[static_cast<std::size_t>(i)]);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 200);
}

BENCHMARK(BM_MapCache_200Draws);
BENCHMARK(BM_Direct_200Draws);

}  // namespace

QEL_BENCHMARK_MAIN()
