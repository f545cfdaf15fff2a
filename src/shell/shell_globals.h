#pragma once
// Process-wide values of the game shell, set at start-up and read across the client.
#include <cstdint>
#include <string>

namespace qel {

struct ShellGlobals {
  // The identifier of the login hand-off channel (at most 16 characters).
  std::string ChannelId;
  // The window-mode choice ("Save\WinMod.save": 1 = full screen).
  bool FullScreenChoice = false;
  // The installed content level (4..8) and the content switch.
  std::uint8_t ContentLevel = 4;
  bool ContentSwitch = false;
  // The display's pixel format is 5-5-5 (never on this platform: the back surface is 5-6-5).
  bool Pixel555 = false;
  // The stage machine asked the main window to close; the message loop ends after this pass.
  bool MainWindowCloseRequested = false;
  // The display can draw now (windowed, or full screen and active).
  bool DisplayCanDraw = true;
  // Frames per second of the frame timer, stored after every drawn frame.
  std::uint32_t FrameRate = 0;
};

ShellGlobals& Shell();

}  // namespace qel
