// The input adapter: virtual keys and shift sets, clicks and double clicks, wheel notches, typed
// text in the game's code page, quitting and the release of held input on focus loss.
#include "platform/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/locale.h"

namespace qel {
namespace {

class RecordingSink : public InputSink {
 public:
  std::vector<std::string> log;
  void OnKeyDown(std::uint16_t& key, int shift) override { Add("keydown", key, shift); }
  void OnKeyUp(std::uint16_t& key, int shift) override { Add("keyup", key, shift); }
  void OnKeyChar(std::uint8_t ch) override { Add("char", ch); }
  void OnMouseDown(int button, int shift, int x, int y) override { Add("down", button, shift, x, y); }
  void OnMouseUp(int button, int shift, int x, int y) override { Add("up", button, shift, x, y); }
  void OnMouseMove(int shift, int x, int y) override { Add("move", shift, x, y); }
  void OnClick() override { log.push_back("click"); }
  void OnDblClick() override { log.push_back("dbl"); }
  void OnMouseWheel(int shift, int delta, int, int) override { Add("wheel", delta); }
  void OnMouseWheelDown(int, int, int) override { log.push_back("wheeldown"); }
  void OnMouseWheelUp(int, int, int) override { log.push_back("wheelup"); }
  void OnQuit() override { log.push_back("quit"); }

 private:
  template <typename... A>
  void Add(const char* what, A... values) {
    std::string s = what;
    ((s += " " + std::to_string(values)), ...);
    log.push_back(s);
  }
};

class InputAdapterTest : public ::testing::Test {
 protected:
  RawInput Mouse(RawInput::Kind kind, int button, int x, int y, std::uint32_t t) {
    RawInput in;
    in.kind = kind;
    in.button = button;
    in.x = x;
    in.y = y;
    in.timeMs = t;
    return in;
  }
  void Down(int b, int x, int y, std::uint32_t t) { adapter.Feed(Mouse(RawInput::Kind::MouseDown, b, x, y, t)); }
  void Up(int b, int x, int y, std::uint32_t t) { adapter.Feed(Mouse(RawInput::Kind::MouseUp, b, x, y, t)); }
  void Key(RawInput::Kind kind, std::uint16_t vk, int mods) {
    RawInput in;
    in.kind = kind;
    in.vk = vk;
    in.mods = mods;
    adapter.Feed(in);
  }
  void Text(const std::string& utf8, int mods = 0) {
    RawInput in;
    in.kind = RawInput::Kind::Text;
    in.textUtf8 = utf8;
    in.mods = mods;
    adapter.Feed(in);
  }
  RecordingSink sink;
  InputAdapter adapter{sink};
};

TEST_F(InputAdapterTest, ReleaseMakesAClickAndASecondPressADoubleClick) {
  Down(0, 10, 10, 1000);
  Up(0, 10, 10, 1050);
  Down(0, 12, 11, 1300);  // within 500 ms and 4 pixels
  Up(0, 12, 11, 1350);
  Down(0, 12, 11, 1400);  // a third press starts afresh
  Up(0, 12, 11, 1450);
  EXPECT_EQ(sink.log, (std::vector<std::string>{"down 0 8 10 10", "click", "up 0 0 10 10", "dbl", "down 0 72 12 11",
                                                "up 0 0 12 11", "down 0 8 12 11", "click", "up 0 0 12 11"}));
  sink.log.clear();
  Down(0, 12, 11, 2000);
  Up(0, 12, 11, 2010);
  Down(0, 30, 11, 2100);  // too far for a double click
  EXPECT_EQ(sink.log.back(), "down 0 8 30 11");
}

TEST_F(InputAdapterTest, RightButtonMakesNoClickAndCoordinatesStayOnTheScreen) {
  Down(1, 900, -5, 0);
  Up(1, 900, -5, 10);
  EXPECT_EQ(sink.log, (std::vector<std::string>{"down 1 16 799 0", "up 1 0 799 0"}));
}

TEST_F(InputAdapterTest, WheelNotchesOf120) {
  RawInput in;
  in.kind = RawInput::Kind::Wheel;
  in.wheelNotches = 2;
  adapter.Feed(in);
  in.wheelNotches = -1;
  adapter.Feed(in);
  EXPECT_EQ(sink.log, (std::vector<std::string>{"wheel 120", "wheelup", "wheel 120", "wheelup", "wheel -120", "wheeldown"}));
}

TEST_F(InputAdapterTest, KeysCarryTheShiftSetAndControlKeysTheirCharacter) {
  Key(RawInput::Kind::KeyDown, 'A', kCtrlSet | kShiftSet);
  Key(RawInput::Kind::KeyDown, 13, 0);
  Key(RawInput::Kind::KeyDown, 13, kAltSet);
  EXPECT_EQ(sink.log, (std::vector<std::string>{"keydown 65 5", "keydown 13 0", "char 13", "keydown 13 2"}));
}

TEST_F(InputAdapterTest, AltF4AndCloseQuit) {
  Key(RawInput::Kind::KeyDown, 115, kAltSet);
  RawInput close;
  close.kind = RawInput::Kind::Quit;
  adapter.Feed(close);
  EXPECT_EQ(sink.log, (std::vector<std::string>{"quit", "quit"}));
}

TEST_F(InputAdapterTest, TypedTextArrivesAsBig5OrGbBytes) {
  Text("a\xE4\xB8\xAD");  // a中
  Text("b", kCtrlSet);
  Text("c", kAltSet);
  EXPECT_EQ(sink.log, (std::vector<std::string>{"char 97", "char 164", "char 164"}));
  sink.log.clear();
  Locale_Override(SystemLocale{4, 2});
  Text("\xE4\xB8\xAD");
  Locale_Override(std::nullopt);
  EXPECT_EQ(sink.log, (std::vector<std::string>{"char 214", "char 208"}));
}

// A chord with Alt or Ctrl is a hot key: the character the window system makes of its letter is
// no typing, even when the chord was let go before the queue is read (the keyboard's state then
// no longer holds Alt); a letter typed after it types again.
TEST_F(InputAdapterTest, TheLetterOfAnAltOrCtrlChordTypesNothing) {
  const auto key = [&](bool down, SDL_Keycode sym, std::uint16_t mod) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    adapter.HandleSdlEvent(&e);
  };
  const auto text = [&](const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    adapter.HandleSdlEvent(&e);
  };
  for (const auto& [modKey, mod] : {std::pair{SDLK_LALT, KMOD_LALT}, std::pair{SDLK_RALT, KMOD_RALT},
                                     std::pair{SDLK_LCTRL, KMOD_LCTRL}}) {
    sink.log.clear();
    key(true, modKey, static_cast<std::uint16_t>(mod));
    key(true, SDLK_m, static_cast<std::uint16_t>(mod));
    text("m");
    key(false, SDLK_m, static_cast<std::uint16_t>(mod));
    key(false, modKey, KMOD_NONE);
    key(true, SDLK_g, KMOD_NONE);
    text("g");
    key(false, SDLK_g, KMOD_NONE);
    const int shift = mod == KMOD_LCTRL ? kCtrlSet : kAltSet;
    EXPECT_EQ(sink.log, (std::vector<std::string>{"keydown " + std::to_string(modKey == SDLK_LCTRL ? 17 : 18) + " " + std::to_string(shift),
                                                  "keydown 77 " + std::to_string(shift), "keyup 77 " + std::to_string(shift),
                                                  "keyup " + std::to_string(modKey == SDLK_LCTRL ? 17 : 18) + " 0",
                                                  "keydown 71 0", "char 103", "keyup 71 0"}))
        << modKey;
  }
}

TEST_F(InputAdapterTest, FocusLossReleasesHeldButtonsAndKeys) {
  Down(0, 5, 6, 0);
  Key(RawInput::Kind::KeyDown, 'W', 0);
  sink.log.clear();
  RawInput lost;
  lost.kind = RawInput::Kind::FocusLost;
  adapter.Feed(lost);
  EXPECT_EQ(sink.log, (std::vector<std::string>{"up 0 0 5 6", "keyup 87 0"}));
  EXPECT_EQ(adapter.HeldButtons(), 0);
  EXPECT_FALSE(adapter.KeyHeld('W'));
  sink.log.clear();
  Up(0, 5, 6, 10);  // the release that follows finds no press: nothing, and no click
  EXPECT_TRUE(sink.log.empty());
}

// The game finds what lies under the mouse as it draws: once frames are shown, a press that comes
// after other input of its frame (the mouse moved onto a window, a key opened one) waits with what
// follows it for the next frame; a press first in its frame goes at once, and a double click
// stays one.
TEST_F(InputAdapterTest, APressAfterOtherInputOfItsFrameWaitsForTheNextFrame) {
  adapter.FrameShown();
  adapter.Feed(Mouse(RawInput::Kind::MouseMove, 0, 50, 60, 990));
  Down(0, 50, 60, 1000);
  Up(0, 50, 60, 1040);
  EXPECT_EQ(sink.log, (std::vector<std::string>{"move 0 50 60"}));
  adapter.FrameShown();
  EXPECT_EQ(sink.log, (std::vector<std::string>{"move 0 50 60", "down 0 8 50 60", "click", "up 0 0 50 60"}));
  sink.log.clear();
  adapter.FrameShown();
  Down(0, 50, 60, 1100);
  Up(0, 50, 60, 1120);
  Key(RawInput::Kind::KeyDown, 'G', kAltSet);
  Down(0, 50, 60, 2000);
  Down(1, 50, 60, 2010);
  EXPECT_EQ(sink.log, (std::vector<std::string>{"dbl", "down 0 72 50 60", "up 0 0 50 60", "keydown 71 2"}));
  sink.log.clear();
  adapter.FrameShown();
  EXPECT_EQ(sink.log, (std::vector<std::string>{"down 0 8 50 60"}));
  adapter.FrameShown();
  EXPECT_EQ(sink.log, (std::vector<std::string>{"down 0 8 50 60", "down 1 24 50 60"}));
}

TEST(InputVirtualKey, SdlKeysMapToVirtualKeys) {
  EXPECT_EQ(Input_VirtualKey('a'), 'A');
  EXPECT_EQ(Input_VirtualKey('0'), '0');
  EXPECT_EQ(Input_VirtualKey(8), 8);
  EXPECT_EQ(Input_VirtualKey(27), 27);
  EXPECT_EQ(Input_VirtualKey(0x40000000 | 61), 115);  // F4
  EXPECT_EQ(Input_VirtualKey(0x40000000 | 80), 37);   // Left
  EXPECT_EQ(Input_VirtualKey(0x40000000 | 75), 33);   // Page Up
  EXPECT_EQ(Input_VirtualKey(0x40000000 | 123), 0);   // a key the game has no code for
}

}  // namespace
}  // namespace qel
