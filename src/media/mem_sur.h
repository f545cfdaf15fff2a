#pragma once
// A memory picture: 16-bit 5-6-5 pixels in ordinary memory with a size, a row pitch and an
// optional colour key. The pixel block carries 8 spare bytes after the last row.
#include <cstdint>
#include <memory>

namespace qel {

class Pic_KeyRuns;

// Largest side and pixel count a picture may have; larger sizes come only from broken data.
inline constexpr std::int32_t kMaxPicSide = 32767;
inline constexpr std::int64_t kMaxPicPixels = std::int64_t{1} << 25;

class Twb_MemSur {
 public:
  Twb_MemSur() = default;
  virtual ~Twb_MemSur() = default;
  Twb_MemSur(const Twb_MemSur&) = delete;
  Twb_MemSur& operator=(const Twb_MemSur&) = delete;

  // width x height x 2 when the picture has pixels, else 0.
  virtual std::int32_t GetByteSize() const;
  virtual void SetUseKey(bool useKey) { useKey_ = useKey; }
  virtual void SetKeyColour(std::uint16_t colour) { keyColour_ = colour; }
  // True outside the picture; inside, whether the pixel equals the colour.
  virtual bool IsColourAt(int x, int y, std::uint16_t colour) const;
  // True outside the picture and where x + y is even; elsewhere whether the pixel equals the colour.
  virtual bool IsColourAtChecker(int x, int y, std::uint16_t colour) const;
  // The pixel, or the key colour outside the picture.
  std::uint16_t GetPixel(int x, int y) const;

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  // Bytes from one row to the next.
  std::int32_t Pitch() const { return pitch_; }
  std::uint16_t* Pixels() { return pixels_; }
  const std::uint16_t* Pixels() const { return pixels_; }
  std::uint16_t* Row(int y) { return pixels_ + static_cast<std::ptrdiff_t>(y) * (pitch_ / 2); }
  const std::uint16_t* Row(int y) const { return pixels_ + static_cast<std::ptrdiff_t>(y) * (pitch_ / 2); }
  std::int32_t Id() const { return id_; }
  void SetId(std::int32_t id) { id_ = id; }
  bool OwnsPixels() const { return ownsPixels_; }
  bool UseKey() const { return useKey_; }
  std::uint16_t KeyColour() const { return keyColour_; }
  // The visible spans of the pixels when someone keeps them (a picture that never changes while
  // shown), else null: a keyed draw then copies the spans instead of testing every pixel.
  const Pic_KeyRuns* KeyRuns() const { return keyRuns_; }

 protected:
  // Replaces the pixel block by a new one of width x height pixels plus 8 spare bytes (contents
  // undefined); throws RangeError for a negative or oversized size.
  std::uint16_t* AllocatePixels(std::int32_t width, std::int32_t height);
  void ReleasePixels();

  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  std::int32_t pitch_ = 0;
  std::uint16_t* pixels_ = nullptr;
  std::int32_t id_ = 0;
  bool ownsPixels_ = false;
  bool useKey_ = false;
  std::uint16_t keyColour_ = 0;
  const Pic_KeyRuns* keyRuns_ = nullptr;

 private:
  std::unique_ptr<std::uint16_t[]> store_;
};

// Throws RangeError unless 0 <= width, height <= kMaxPicSide and the area is at most kMaxPicPixels.
void Pic_CheckSize(std::int64_t width, std::int64_t height);

}  // namespace qel
