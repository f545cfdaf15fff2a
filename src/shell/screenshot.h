#pragma once
// Screenshots: the back surface as a 24-bit bitmap file "Bmp" + number + ".bmp" in the player's
// data folder, the number being the first free one from 10001 to 99999.
#include <cstdint>
#include <string>

namespace qel {

class TDirectDrawSurface;

// The first free file name ("Bmp10001.bmp" ...), or "" when every number is taken.
std::string Screenshot_FileName();
// A bottom-up 24-bit BMP file of 5-6-5 pixels (rows of pitchBytes bytes, top row first); each
// channel is widened by repeating its top bits, and the lowest bit of every blue byte carries the
// marking of the settings (screenshotMark).
std::string Screenshot_EncodeBmp(const std::uint16_t* pixels, int pitchBytes, int width, int height);
// What a screenshot came to: the file name it was given ("" when every number is taken or the
// surface could not be read, and nothing was tried) and whether the file was written.
struct ScreenshotResult {
  std::string name;
  bool written = false;
};
// Prints the date and time and, below them, the server address on the surface, then writes it to
// the first free file of the player's data folder.
ScreenshotResult Screenshot_Save(TDirectDrawSurface& surface, const std::string& serverAddress);

}  // namespace qel
