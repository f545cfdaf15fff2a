/*
 * Runs libjpeg's compressor over samples asked of a callback one row at a time, into a growing
 * memory buffer that is copied out and released.
 */
#include "support/jpeg_writer.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

#include <vector>

namespace qel::test {

Bytes EncodeJpeg(const JpegSpec& spec, const std::function<std::uint8_t(int, int, int)>& pixel) {
  jpeg_compress_struct cinfo;
  jpeg_error_mgr err;
  cinfo.err = jpeg_std_error(&err);
  jpeg_create_compress(&cinfo);
  unsigned char* out = nullptr;
  unsigned long outSize = 0;
  // With a null buffer and size zero, libjpeg allocates the output itself; the caller must free
  // it.
  jpeg_mem_dest(&cinfo, &out, &outSize);
  cinfo.image_width = static_cast<JDIMENSION>(spec.width);
  cinfo.image_height = static_cast<JDIMENSION>(spec.height);
  cinfo.input_components = spec.components;
  cinfo.in_color_space = spec.components == 1 ? JCS_GRAYSCALE : spec.components == 4 ? JCS_CMYK : JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, spec.quality, TRUE);
  // jpeg_set_defaults halves the chroma resolution of colour pictures, so the factors are
  // overridden after it and before compression starts.
  if (spec.fullChroma && spec.components == 3) {
    for (int c = 0; c < 3; ++c) cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
  }
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<std::uint8_t> row(static_cast<std::size_t>(spec.width * spec.components));
  for (int y = 0; y < spec.height; ++y) {
    for (int x = 0; x < spec.width; ++x)
      for (int c = 0; c < spec.components; ++c) row[static_cast<std::size_t>(x * spec.components + c)] = pixel(x, y, c);
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  // The pointer and size hold their final values only once jpeg_finish_compress has run.
  Bytes result(out, out + outSize);
  std::free(out);
  return result;
}

}  // namespace qel::test
