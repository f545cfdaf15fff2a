/*
 * Holds the pixel block of a memory picture and answers questions about single pixels.
 * AllocatePixels and ReleasePixels change the block, pointer, size and pitch together, which the
 * bounds checks before Row rely on.
 */
#include "media/mem_sur.h"

#include <string>

#include "common/errors.h"

namespace qel {

void Pic_CheckSize(std::int64_t width, std::int64_t height) {
  // The sides are tested before the area: 32767 x 1024 passes, 32767 x 1025 does not. Zero sides
  // are allowed.
  if (width < 0 || height < 0 || width > kMaxPicSide || height > kMaxPicSide || width * height > kMaxPicPixels) {
    throw RangeError("picture size " + std::to_string(width) + " x " + std::to_string(height) + " out of range");
  }
}

std::int32_t Twb_MemSur::GetByteSize() const { return pixels_ != nullptr ? width_ * height_ * 2 : 0; }

bool Twb_MemSur::IsColourAt(int x, int y, std::uint16_t colour) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return true;
  return Row(y)[x] == colour;
}

bool Twb_MemSur::IsColourAtChecker(int x, int y, std::uint16_t colour) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return true;
  // At (3, 5) the sum is even and the answer true; at (3, 4) the pixel decides.
  if (((x + y) & 1) == 0) return true;
  return Row(y)[x] == colour;
}

std::uint16_t Twb_MemSur::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return keyColour_;
  return Row(y)[x];
}

std::uint16_t* Twb_MemSur::AllocatePixels(std::int32_t width, std::int32_t height) {
  Pic_CheckSize(width, height);
  // 4 spare pixels = the 8 spare bytes behind the last row.
  auto block = std::make_unique<std::uint16_t[]>(static_cast<std::size_t>(width) * height + 4);
  // The old block goes only once the new one exists; pointers into the old pixels are invalid from
  // here.
  store_ = std::move(block);
  pixels_ = store_.get();
  width_ = width;
  height_ = height;
  pitch_ = 2 * width;
  ownsPixels_ = true;
  return pixels_;
}

void Twb_MemSur::ReleasePixels() {
  store_.reset();
  pixels_ = nullptr;
  width_ = height_ = pitch_ = 0;
  ownsPixels_ = false;
}

}  // namespace qel
