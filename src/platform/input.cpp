/*
 * Turns SDL events into calls on the game's input sink in three steps. HandleSdlEvent makes a
 * neutral RawInput or drops the event, Feed passes it on or queues it for the next frame, and
 * Deliver updates the held buttons, keys and click state and calls the sink. FrameShown must be
 * called after each drawn frame, since only it empties the queue. The state changes on delivery
 * and not on arrival, so queued input does not yet show in HeldButtons or KeyHeld.
 */
#include "platform/input.h"

#include <SDL.h>

#include <cstdlib>

#include "charset/cv_code.h"
#include "platform/text_codec.h"

namespace qel {
namespace {

int ModsFromSdl(std::uint16_t mod) {
  int m = 0;
  if (mod & KMOD_SHIFT) m |= kShiftSet;
  if (mod & KMOD_ALT) m |= kAltSet;
  if (mod & KMOD_CTRL) m |= kCtrlSet;
  return m;
}

// SDL numbers the middle button before the right one, hence the table. Other buttons give -1, and
// the caller drops them.
int ButtonFromSdl(std::uint8_t b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

int ClampX(int x) { return x < 0 ? 0 : (x > 799 ? 799 : x); }
int ClampY(int y) { return y < 0 ? 0 : (y > 599 ? 599 : y); }

}  // namespace

// SDL's letter codes are the lowercase characters while virtual keys use the capitals; the ranges
// are mapped by offset, so F3 gives 112 + 2 = 114.
std::uint16_t Input_VirtualKey(std::int32_t k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<std::uint16_t>('A' + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<std::uint16_t>(k);
  if (k >= SDLK_F1 && k <= SDLK_F12) return static_cast<std::uint16_t>(112 + (k - SDLK_F1));
  // SDL places keypad 0 after keypad 9, so it has its own case below.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return static_cast<std::uint16_t>(97 + (k - SDLK_KP_1));
  switch (k) {
    case SDLK_BACKSPACE: return 8;
    case SDLK_TAB: return 9;
    case SDLK_RETURN: case SDLK_KP_ENTER: return 13;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return 16;
    case SDLK_LCTRL: case SDLK_RCTRL: return 17;
    case SDLK_LALT: case SDLK_RALT: return 18;
    case SDLK_PAUSE: return 19;
    case SDLK_CAPSLOCK: return 20;
    case SDLK_ESCAPE: return 27;
    case SDLK_SPACE: return 32;
    case SDLK_PAGEUP: return 33;
    case SDLK_PAGEDOWN: return 34;
    case SDLK_END: return 35;
    case SDLK_HOME: return 36;
    case SDLK_LEFT: return 37;
    case SDLK_UP: return 38;
    case SDLK_RIGHT: return 39;
    case SDLK_DOWN: return 40;
    case SDLK_PRINTSCREEN: return 44;
    case SDLK_INSERT: return 45;
    case SDLK_DELETE: return 46;
    case SDLK_KP_0: return 96;
    case SDLK_KP_MULTIPLY: return 106;
    case SDLK_KP_PLUS: return 107;
    case SDLK_KP_MINUS: return 109;
    case SDLK_KP_PERIOD: return 110;
    case SDLK_KP_DIVIDE: return 111;
    case SDLK_NUMLOCKCLEAR: return 144;
    case SDLK_SCROLLLOCK: return 145;
    case SDLK_SEMICOLON: return 186;
    case SDLK_EQUALS: return 187;
    case SDLK_COMMA: return 188;
    case SDLK_MINUS: return 189;
    case SDLK_PERIOD: return 190;
    case SDLK_SLASH: return 191;
    case SDLK_BACKQUOTE: return 192;
    case SDLK_LEFTBRACKET: return 219;
    case SDLK_BACKSLASH: return 220;
    case SDLK_RIGHTBRACKET: return 221;
    case SDLK_QUOTE: return 222;
    default: return 0;
  }
}

void InputAdapter::HandleSdlEvent(const void* event) {
  const SDL_Event& e = *static_cast<const SDL_Event*>(event);
  RawInput in;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      in.kind = e.type == SDL_KEYDOWN ? RawInput::Kind::KeyDown : RawInput::Kind::KeyUp;
      in.vk = Input_VirtualKey(e.key.keysym.sym);
      in.mods = ModsFromSdl(e.key.keysym.mod);
      in.repeat = e.key.repeat != 0;
      in.timeMs = e.key.timestamp;
      // Only the key event is dropped; text that the same key types still comes as SDL_TEXTINPUT.
      if (in.vk == 0) return;
      break;
    case SDL_TEXTINPUT:
      // The modifiers of a typed character are those of the key event before it, in the order the
      // events came: the keyboard's state when the queue is read may already have the chord's Alt
      // let go (a chord pressed and released within one frame).
      in.kind = RawInput::Kind::Text;
      // Copied into a string, so the text outlives the SDL event if it has to wait in the queue.
      in.textUtf8 = e.text.text;
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      in.kind = e.type == SDL_MOUSEBUTTONDOWN ? RawInput::Kind::MouseDown : RawInput::Kind::MouseUp;
      in.button = ButtonFromSdl(e.button.button);
      if (in.button < 0) return;
      in.x = e.button.x;
      in.y = e.button.y;
      in.timeMs = e.button.timestamp;
      // SDL's mouse events carry no modifiers, so the present keyboard state is used.
      in.mods = ModsFromSdl(static_cast<std::uint16_t>(SDL_GetModState()));
      break;
    case SDL_MOUSEMOTION:
      in.kind = RawInput::Kind::MouseMove;
      in.x = e.motion.x;
      in.y = e.motion.y;
      in.mods = ModsFromSdl(static_cast<std::uint16_t>(SDL_GetModState()));
      break;
    case SDL_MOUSEWHEEL: {
      in.kind = RawInput::Kind::Wheel;
      int notches = e.wheel.y;
      // With flipped scrolling SDL reports the opposite sign; turning it back keeps positive as
      // away from the user.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
      in.wheelNotches = notches;
      in.x = lastX_;
      in.y = lastY_;
      in.mods = ModsFromSdl(static_cast<std::uint16_t>(SDL_GetModState()));
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) in.kind = RawInput::Kind::FocusLost;
      else if (e.window.event == SDL_WINDOWEVENT_CLOSE) in.kind = RawInput::Kind::Quit;
      else return;
      break;
    case SDL_QUIT:
      in.kind = RawInput::Kind::Quit;
      break;
    default:
      return;
  }
  Feed(in);
}

// Adds the held buttons to the modifiers: Shift with the left button down gives 1 + 8 = 9.
int InputAdapter::ShiftSet(int mods) const {
  int s = mods & (kShiftSet | kAltSet | kCtrlSet);
  if (buttons_ & 1) s |= kLeftSet;
  if (buttons_ & 2) s |= kRightSet;
  if (buttons_ & 4) s |= kMiddleSet;
  return s;
}

void InputAdapter::Release(std::uint32_t) {
  for (int b = 0; b < 3; ++b) {
    if (!(buttons_ & (1 << b))) continue;
    // Cleared before the call, so the reported set no longer holds this button. The real release,
    // if it comes later, is then ignored by Deliver.
    buttons_ &= ~(1 << b);
    sink_.OnMouseUp(b, ShiftSet(0), lastX_, lastY_);
  }
  // Dropped without OnClick: losing the focus must not count as a click.
  clickPending_ = false;
  std::set<std::uint16_t> held;
  // The set is emptied first, so KeyHeld is already false for these keys while the sink is being
  // told.
  held.swap(keys_);
  for (std::uint16_t vk : held) {
    std::uint16_t key = vk;
    sink_.OnKeyUp(key, 0);
  }
  // Without this, an Alt held while switching away could go on suppressing typed text afterwards.
  mods_ = 0;
}

void InputAdapter::Feed(const RawInput& in) {
  // Once one event waits, all later ones queue behind it to keep their order. With move, press,
  // release in one frame, the move is delivered and the other two wait. Before the first
  // FrameShown nothing waits.
  if (framesShown_ && (!held_.empty() || (in.kind == RawInput::Kind::MouseDown && fedSinceFrame_))) {
    held_.push_back(in);
    return;
  }
  Deliver(in);
}

void InputAdapter::FrameShown() {
  framesShown_ = true;
  fedSinceFrame_ = false;
  // The first held press passes because the flag was just cleared; delivering it sets the flag, so
  // a second press stops the loop. Of press, release, press, this frame takes two and the next
  // takes the third.
  while (!held_.empty() && !(held_.front().kind == RawInput::Kind::MouseDown && fedSinceFrame_)) {
    const RawInput in = std::move(held_.front());
    held_.pop_front();
    Deliver(in);
  }
}

void InputAdapter::Deliver(const RawInput& in) {
  // Set even for events that end in no sink call, such as dropped text, so a press after them
  // waits too.
  fedSinceFrame_ = true;
  switch (in.kind) {
    case RawInput::Kind::KeyDown: {
      // Kept for the Text events that follow, which HandleSdlEvent sends without modifiers.
      mods_ = in.mods;
      if (in.vk == 115 && (in.mods & kAltSet)) {  // Alt+F4
        sink_.OnQuit();
        return;
      }
      // Auto-repeat leaves the set unchanged but still calls OnKeyDown each time.
      keys_.insert(in.vk);
      // The sink gets a copy it may change; the character sent below still follows in.vk.
      std::uint16_t key = in.vk;
      sink_.OnKeyDown(key, ShiftSet(in.mods));
      // The control keys also arrive as characters, as the system's key translation makes them.
      if (!(in.mods & (kCtrlSet | kAltSet)) && (in.vk == 8 || in.vk == 9 || in.vk == 13 || in.vk == 27))
        sink_.OnKeyChar(static_cast<std::uint8_t>(in.vk));
      return;
    }
    case RawInput::Kind::KeyUp: {
      mods_ = in.mods;
      keys_.erase(in.vk);
      std::uint16_t key = in.vk;
      sink_.OnKeyUp(key, ShiftSet(in.mods));
      return;
    }
    case RawInput::Kind::Text: {
      // A chord with Ctrl or Alt is a hot key: the character the system makes of it is no typing.
      if ((in.mods | mods_) & (kCtrlSet | kAltSet)) return;
      std::string bytes = Locale_IsSimplifiedChinese() ? Utf8ToGb(in.textUtf8) : Utf8ToBig5(in.textUtf8);
      for (char c : bytes) sink_.OnKeyChar(static_cast<std::uint8_t>(c));
      return;
    }
    case RawInput::Kind::MouseMove:
      lastX_ = ClampX(in.x);
      lastY_ = ClampY(in.y);
      sink_.OnMouseMove(ShiftSet(in.mods), lastX_, lastY_);
      return;
    case RawInput::Kind::MouseDown: {
      lastX_ = ClampX(in.x);
      lastY_ = ClampY(in.y);
      int bit = 1 << in.button;
      // Set before ShiftSet, so a left press reports its own bit (8). A release clears its bit
      // first and reports without it.
      buttons_ |= bit;
      int shift = ShiftSet(in.mods);
      if (in.button == 0) {
        // Presses at 1000 ms on (100, 100) and 1400 ms on (103, 98) make a double click: 400 is
        // within 500, and 3 and 2 are within 4. The unsigned difference stays right when the timer
        // wraps.
        bool dbl = leftDownSeen_ && in.timeMs - lastLeftDown_ <= kDoubleClickMs &&
                   std::abs(lastX_ - lastLeftX_) <= kDoubleClickDistance &&
                   std::abs(lastY_ - lastLeftY_) <= kDoubleClickDistance;
        if (dbl) {
          leftDownSeen_ = false;  // a third press starts afresh
          // The second release then makes no OnClick. The sink sees down, click, up, double click,
          // down with 8 + 64 = 72, up.
          clickPending_ = false;
          sink_.OnDblClick();
          sink_.OnMouseDown(0, shift | kDoubleSet, lastX_, lastY_);
          return;
        }
        leftDownSeen_ = true;
        lastLeftDown_ = in.timeMs;
        lastLeftX_ = lastX_;
        lastLeftY_ = lastY_;
        clickPending_ = true;
      }
      sink_.OnMouseDown(in.button, shift, lastX_, lastY_);
      return;
    }
    case RawInput::Kind::MouseUp: {
      int bit = 1 << in.button;
      if (!(buttons_ & bit)) return;  // a release without its press (after a focus loss)
      lastX_ = ClampX(in.x);
      lastY_ = ClampY(in.y);
      buttons_ &= ~bit;
      // OnClick comes before OnMouseUp, and the release point is not compared with the press, so a
      // drag also ends in a click.
      if (in.button == 0 && clickPending_) {
        clickPending_ = false;
        sink_.OnClick();
      }
      sink_.OnMouseUp(in.button, ShiftSet(in.mods), lastX_, lastY_);
      return;
    }
    case RawInput::Kind::Wheel: {
      // The position sent is the last one delivered, not in.x and in.y, so a wheel turn queued
      // behind a move uses that move's place.
      int shift = ShiftSet(in.mods);
      int n = in.wheelNotches;
      // Each notch is sent singly: three notches make three pairs of calls, and zero makes none.
      for (; n > 0; --n) {
        sink_.OnMouseWheel(shift, 120, lastX_, lastY_);
        sink_.OnMouseWheelUp(shift, lastX_, lastY_);
      }
      for (; n < 0; ++n) {
        sink_.OnMouseWheel(shift, -120, lastX_, lastY_);
        sink_.OnMouseWheelDown(shift, lastX_, lastY_);
      }
      return;
    }
    case RawInput::Kind::FocusLost:
      Release(in.timeMs);
      return;
    case RawInput::Kind::Quit:
      sink_.OnQuit();
      return;
  }
}

}  // namespace qel
