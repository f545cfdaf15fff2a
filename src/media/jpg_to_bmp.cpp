#include "media/jpg_to_bmp.h"

// jpeglib.h needs size_t and FILE declared first.
#include <cstddef>
#include <cstdio>
#include <csetjmp>
#include <cstring>
#include <jpeglib.h>

#include <algorithm>
#include <vector>

#include "media/mem_sur.h"
#include "media/mrg_file.h"
#include "platform/message_box.h"
#include "platform/paths.h"

namespace qel {

namespace {

// libjpeg reports fatal errors through error_exit, which must not return: it jumps back to the
// setjmp of the call that started the work. No C++ object lives in the frames it leaves.
struct JpegError {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  int msgCode = 0;
};

void JpegErrorExit(j_common_ptr cinfo) {
  auto* err = reinterpret_cast<JpegError*>(cinfo->err);
  err->msgCode = cinfo->err->msg_code;
  std::longjmp(err->jump, 1);
}

void JpegSilent(j_common_ptr) {}

int ResultOf(int msgCode) { return -1 - msgCode; }

struct HeaderInfo {
  JDIMENSION width = 0;
  JDIMENSION height = 0;
  int components = 0;
  J_COLOR_SPACE space = JCS_UNKNOWN;
};

struct DecodeJob {
  std::uint8_t* out;
  std::size_t stride;
  JDIMENSION left, top, width, height;
  std::uint8_t* row;  // a scratch row of at least the picture's width x 3 bytes
};

// Reads the header into info and, with a job, decodes the job's rectangle into blue, green, red
// rows. Answers 0 or a negative result.
int JpegRun(const std::uint8_t* data, std::size_t size, HeaderInfo* info, const DecodeJob* job) {
  jpeg_decompress_struct cinfo;
  JpegError err;
  cinfo.err = jpeg_std_error(&err.pub);
  err.pub.error_exit = JpegErrorExit;
  err.pub.output_message = JpegSilent;
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return ResultOf(err.msgCode);
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, data, static_cast<unsigned long>(size));
  jpeg_read_header(&cinfo, TRUE);
  info->width = cinfo.image_width;
  info->height = cinfo.image_height;
  info->components = cinfo.num_components;
  info->space = cinfo.jpeg_color_space;
  if (!job) {
    jpeg_destroy_decompress(&cinfo);
    return 0;
  }
  cinfo.out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(&cinfo);
  // Cropping widens the columns to whole blocks; skipCols finds the wanted ones again.
  JDIMENSION xoff = job->left;
  JDIMENSION cropWidth = job->width;
  if (cropWidth < cinfo.output_width) jpeg_crop_scanline(&cinfo, &xoff, &cropWidth);
  const std::size_t skipCols = job->left - xoff;
  if (job->top > 0) jpeg_skip_scanlines(&cinfo, job->top);
  const std::size_t rowBytes = static_cast<std::size_t>(job->width) * 3;
  // Rows that come out exactly as wanted are decoded in place; widened ones through the scratch row.
  const bool direct = skipCols == 0 && cinfo.output_width == job->width;
  for (JDIMENSION y = 0; y < job->height; ++y) {
    std::uint8_t* dst = job->out + static_cast<std::size_t>(y) * job->stride;
    JSAMPROW rows[1] = {direct ? dst : job->row};
    if (jpeg_read_scanlines(&cinfo, rows, 1) != 1) break;
    if (!direct) std::memcpy(dst, job->row + skipCols * 3, rowBytes);
    std::memset(dst + rowBytes, 0, job->stride - rowBytes);
  }
  jpeg_abort_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return 0;
}

}  // namespace

bool TIJL_JpgToBmp::OpenEntry(int index, Twb_MrgFile& archive) {
  Close();
  stream_.clear();
  std::int32_t size = archive.GetEntrySize(index);
  // The whole entry must lie inside the archive file.
  if (size <= 0 || archive.BytesAvailable(index) < size) return false;
  stream_ = archive.ReadEntry(index);
  return ReadHeader();
}

bool TIJL_JpgToBmp::OpenFile(std::string_view gamePath) {
  Close();
  auto data = File_Read(gamePath);
  if (!data) return false;
  stream_ = std::move(*data);
  return ReadHeader();
}

bool TIJL_JpgToBmp::OpenBytes(std::span<const std::uint8_t> data) {
  Close();
  stream_.assign(data.begin(), data.end());
  return ReadHeader();
}

void TIJL_JpgToBmp::Close() {
  opened_ = false;
  width_ = height_ = channels_ = 0;
}

bool TIJL_JpgToBmp::ReadHeader() {
  HeaderInfo info;
  if (stream_.empty()) return false;
  lastResult_ = JpegRun(stream_.data(), stream_.size(), &info, nullptr);
  if (lastResult_ < 0) return false;
  // Colour (3) and grayscale (1) only; CMYK and YCCK pictures are refused.
  if (info.components != 3 && info.components != 1) return false;
  if (info.space == JCS_CMYK || info.space == JCS_YCCK) return false;
  // A damaged header may announce a picture far larger than any memory picture can hold; such a
  // picture is refused before the library sizes its buffers by it.
  if (std::uint64_t{info.width} * info.height > static_cast<std::uint64_t>(kMaxPicPixels)) return false;
  width_ = static_cast<std::int32_t>(info.width);
  height_ = static_cast<std::int32_t>(info.height);
  channels_ = info.components;
  opened_ = true;
  return true;
}

bool TIJL_JpgToBmp::DecodeRect(std::span<std::uint8_t> buffer, const TRect& rect) {
  if (!opened_) {
    lastResult_ = kNotOpen;
    return false;
  }
  if (rect.Left < 0 || rect.Top < 0 || rect.IsEmpty() || rect.Right > width_ || rect.Bottom > height_) {
    lastResult_ = kBadRegion;
  } else {
    const std::size_t stride = static_cast<std::size_t>(RowStride(rect.Width()));
    if (buffer.size() < stride * static_cast<std::size_t>(rect.Height()))
      throw RangeError("JPEG output buffer too small");
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width_) * 3 + 16);
    HeaderInfo info;
    DecodeJob job{buffer.data(),
                  stride,
                  static_cast<JDIMENSION>(rect.Left),
                  static_cast<JDIMENSION>(rect.Top),
                  static_cast<JDIMENSION>(rect.Width()),
                  static_cast<JDIMENSION>(rect.Height()),
                  row.data()};
    lastResult_ = JpegRun(stream_.data(), stream_.size(), &info, &job);
  }
  if (lastResult_ >= 0) return true;
  MessageBox_Show(ErrorText(lastResult_));
  Close();
  return false;
}

std::string TIJL_JpgToBmp::ErrorText(int code) {
  std::string text;
  if (code == kBadRegion) {
    text = "Region of interest outside the picture";
  } else if (code == kNotOpen) {
    text = "Decoder not initialised";
  } else if (code >= 0) {
    text = "OK";
  } else {
    jpeg_error_mgr err;
    jpeg_std_error(&err);
    int msg = -1 - code;
    if (msg >= 0 && msg <= err.last_jpeg_message && err.jpeg_message_table[msg])
      text = err.jpeg_message_table[msg];
    else
      text = "Unknown error";
  }
  return text + "(" + std::to_string(code) + ")";
}

}  // namespace qel
