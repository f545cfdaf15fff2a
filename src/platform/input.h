#pragma once
// The input adapter: turns the window's events into the game's input events. Keys become the
// game's virtual-key codes with the shift set Shift = 1, Alt = 2, Ctrl = 4 (mouse events add
// Left = 8, Right = 16, Middle = 32, Double = 64); the mouse is in 800 x 600 logical pixels;
// releases of the left button on the window make clicks, a second press soon after the first a
// double click; the wheel comes in notches of 120; typed text arrives as Big5 bytes (GB2312 on a
// simplified-Chinese system), a two-byte character as two character events. Text typed while Ctrl
// or Alt is held (as the key events before it tell) is dropped: such a chord is a hot key. Alt+F4
// and the window's close request ask the game to quit. When the window loses the focus, held
// buttons and keys are released.
//
// The game finds what lies under the mouse while it draws a frame. Once frames are shown
// (FrameShown), a press that follows other input of the same frame (a move onto a window, a key
// that opened one) waits, with everything after it, until the next frame has been drawn: it then
// goes to what that frame shows under the mouse, not to what lay there a frame before.
#include <cstdint>
#include <deque>
#include <set>
#include <string>

namespace qel {

inline constexpr int kShiftSet = 1;
inline constexpr int kAltSet = 2;
inline constexpr int kCtrlSet = 4;
inline constexpr int kLeftSet = 8;
inline constexpr int kRightSet = 16;
inline constexpr int kMiddleSet = 32;
inline constexpr int kDoubleSet = 64;

// What the game is told.
class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void OnKeyDown(std::uint16_t& key, int shift) = 0;
  virtual void OnKeyUp(std::uint16_t& key, int shift) = 0;
  virtual void OnKeyChar(std::uint8_t ch) = 0;
  // button 0 left, 1 right, 2 middle.
  virtual void OnMouseDown(int button, int shift, int x, int y) = 0;
  virtual void OnMouseUp(int button, int shift, int x, int y) = 0;
  virtual void OnMouseMove(int shift, int x, int y) = 0;
  virtual void OnClick() = 0;
  virtual void OnDblClick() = 0;
  // delta in wheel units (120 a notch, positive away from the user).
  virtual void OnMouseWheel(int shift, int delta, int x, int y) = 0;
  virtual void OnMouseWheelDown(int shift, int x, int y) = 0;
  virtual void OnMouseWheelUp(int shift, int x, int y) = 0;
  virtual void OnQuit() = 0;
};

// A platform-neutral input event (the adapter makes them from SDL events; tests make them).
struct RawInput {
  enum class Kind { KeyDown, KeyUp, Text, MouseDown, MouseUp, MouseMove, Wheel, FocusLost, Quit };
  Kind kind = Kind::MouseMove;
  std::uint16_t vk = 0;     // virtual-key code (keys)
  int mods = 0;             // Shift / Alt / Ctrl bits of the shift set
  bool repeat = false;      // key auto-repeat
  int button = 0;           // 0 left, 1 right, 2 middle
  int x = 0, y = 0;         // logical pixels
  int wheelNotches = 0;     // positive away from the user
  std::uint32_t timeMs = 0; // event time
  std::string textUtf8;
};

// Virtual-key code of an SDL key code (0 when the key has none).
std::uint16_t Input_VirtualKey(std::int32_t sdlKeycode);

class InputAdapter {
 public:
  static constexpr std::uint32_t kDoubleClickMs = 500;
  static constexpr int kDoubleClickDistance = 4;

  explicit InputAdapter(InputSink& sink) : sink_(sink) {}

  // Translates one SDL event (a pointer to SDL_Event, as the display hands it over).
  void HandleSdlEvent(const void* event);
  // Translates one neutral event.
  void Feed(const RawInput& in);
  // A frame has been drawn: the input held for it is passed on, up to the next press that must wait
  // for a frame of its own.
  void FrameShown();

  int HeldButtons() const { return buttons_; }
  bool KeyHeld(std::uint16_t vk) const { return keys_.count(vk) != 0; }

 private:
  int ShiftSet(int mods) const;
  void Release(std::uint32_t timeMs);
  void Deliver(const RawInput& in);

  InputSink& sink_;
  int buttons_ = 0;          // bit per held button (1 left, 2 right, 4 middle)
  std::set<std::uint16_t> keys_;
  int mods_ = 0;
  int lastX_ = 0, lastY_ = 0;
  std::uint32_t lastLeftDown_ = 0;
  int lastLeftX_ = -100, lastLeftY_ = -100;
  bool leftDownSeen_ = false;
  bool clickPending_ = false;  // the press was a single press (not the second of a double click)
  bool framesShown_ = false;   // a frame has been drawn since the adapter was made
  bool fedSinceFrame_ = false; // input was passed on since the last frame
  std::deque<RawInput> held_;  // input waiting for the next frame, in order
};

}  // namespace qel
