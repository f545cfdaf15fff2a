#pragma once
// Process-wide values of the game shell, set at start-up and read across the client.
#include <cstdint>
#include <string>
#include <string_view>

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
  // The program ends on an error: the process's exit status and why (one line, Big5). Zero and
  // empty for an ordinary end (the player quit, the character was deleted).
  int ExitStatus = 0;
  std::string ExitReason;
};

ShellGlobals& Shell();

// Marks the coming end of the program as a failure. The first reason given is kept: it is the one
// that started the end.
void Shell_EndWithError(std::string_view reason, int status = 1);
// A further failure of an end already under way (its last save lost): added to the reason kept, in
// the one line ("<first reason>; <this one>"), so neither hides the other; an end that was no
// failure so far becomes one, as by Shell_EndWithError.
void Shell_AddEndFailure(std::string_view reason, int status = 1);

}  // namespace qel
