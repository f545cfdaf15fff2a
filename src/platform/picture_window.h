#pragma once
// Pictures in 24-bit colour and the borderless picture window of the launcher: a window without a
// frame that shows one picture, lets one colour of it see through (a shaped window where the
// desktop allows it, else a plain borderless window), and is dragged from the points a test names.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/byte_io.h"

namespace qel {

// Pixels as 0xRRGGBB, rows top to bottom.
struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  RgbImage() = default;
  RgbImage(int w, int h, std::uint32_t fill = 0);
  std::uint32_t At(int x, int y) const;  // RangeError outside the picture
  void Set(int x, int y, std::uint32_t rgb);  // RangeError outside the picture
};

// Decodes a Windows bitmap file (every depth and compression the platform's reader knows).
// Nothing when the bytes are not a valid bitmap.
std::optional<RgbImage> Bmp_Decode(const Bytes& file);

struct PictureWindowEvent {
  enum Kind { LeftDown, LeftUp, Quit } kind = Quit;
  int x = 0;
  int y = 0;
};

class PictureWindow {
 public:
  // True for a point (window coordinates) from which the window is dragged.
  using DragTest = std::function<bool(int x, int y)>;

  PictureWindow();
  ~PictureWindow();
  PictureWindow(const PictureWindow&) = delete;
  PictureWindow& operator=(const PictureWindow&) = delete;

  // Opens a borderless window of the picture's size, centred on the screen, showing the picture;
  // pixels of the key colour see through when the desktop can shape windows. False (with the
  // reason in LastError) when no window can be opened.
  bool Open(const std::string& titleUtf8, const RgbImage& picture, std::uint32_t keyRgb, DragTest dragTest);
  void Close();
  bool IsOpen() const;
  // True when the see-through key is honoured (a shaped window).
  bool IsShaped() const;
  const std::string& LastError() const { return lastError_; }

  // Shows a new picture of the same size.
  void Show(const RgbImage& picture);

  // Waits at most timeoutMs for events and hands each one over.
  void PumpEvents(std::uint32_t timeoutMs, const std::function<void(const PictureWindowEvent&)>& handler);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::string lastError_;
};

}  // namespace qel
