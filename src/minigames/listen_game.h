#pragma once
// The eavesdropping game (types 3 and 13): fragments of a hidden sentence drift across the screen
// from right to left and the player clicks them to catch them. With more than 80 percent of the
// sentence caught, the player re-types the whole sentence in an input window, where the caught
// fragments can be clicked into the answer. Type 13 takes longer classical texts.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/rect.h"
#include "media/plain_pic.h"
#include "minigames/small_game_ctrl.h"
#include "ui/memo.h"
#include "ui/mobile_form.h"

namespace qel {

class Twb_Button;

// One drifting fragment.
class TFloatingText {
 public:
  void Launch();
  void Move();
  void Draw();
  void SetText(const std::string& text);
  void MarkCaught();
  void SetRect(int x, int y, int width, int height);

  std::uint8_t Active = 0;
  std::uint32_t CaughtTime = 0;
  std::uint8_t Speed = 0;
  std::int32_t Y = 100, X = 700;
  std::int32_t Width = 40, Height = 40;
  std::int32_t Slot = 0;
  std::uint16_t Colour = 0xFFE0;
  std::uint16_t SecondColour = 0xFFFF;
  TRect Area{};
  std::uint8_t Caught = 0;
  std::string Text;
};

// The caught fragments, each outlined, clickable into the answer.
class THearedMessage : public Ti_Memo {
 public:
  explicit THearedMessage(Twb_GrBasic* parent);
  void Draw() override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void AddFragment(const std::string& text);
  void ShowAll();

  std::string Clicked;
  std::vector<TRect> FragmentRects;  // relative to the input window
  std::vector<std::string> Fragments;
  std::string Joined;
  Twb_Notify OnFragmentClick;
};

class TListenInputForm : public Tk_MobileForm {
 public:
  TListenInputForm();
  void Draw() override;
  // Each frame while shown: follows a drag within the screen, draws the opening or the open
  // frame, and runs the boxes and buttons.
  void Update(Twb_MenuHandler& handler) override;
  void Reset();
  void AppendClicked();
  // The answer box's lines joined, as Big5.
  std::string Answer() const;

  THearedMessage* Heard = nullptr;
  Ti_Memo* AnswerBox = nullptr;
  Twb_Button* YesButton = nullptr;
  Twb_Button* NoButton = nullptr;
  std::int32_t Opening = 0;

 private:
  int picture_ = -1;
};

class TListenGame : public TSmallGame {
 public:
  enum : std::uint8_t { kHelp = 1, kPlaying = 2, kFinished = 3 };
  static constexpr int kSlots = 10;
  // The sentences of a kind (1 or 2).
  static const std::array<const char*, 4>& Texts(int kind);

  explicit TListenGame(int kind);
  ~TListenGame() override;

  void Draw() override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoKeyDown(std::uint16_t& key, int shift) override;
  void Setup(int kind);
  void Start();
  void SetMousePoint(int x, int y) { PressX = x, PressY = y; }
  void CatchAt(int x, int y);
  void Judge();
  void GiveUp();
  // The percent of the target heard, bytes heard x 100 div bytes of the target.
  int HeardPercent() const;

  // --- fields, in order ---
  std::int32_t Remaining = 0;
  std::string Target;
  std::string WorkCopy;
  std::string Heard;
  std::vector<std::string> Fragments;
  Twb_PlainPic Background;
  std::array<TFloatingText, kSlots> Floating;
  std::uint32_t HelpTime = 0;
  std::uint32_t LastLaunch = 0;
  std::int32_t LaunchInterval = 400;
  std::uint8_t State = kHelp;
  std::int32_t PressX = 0, PressY = 0;
  std::uint8_t NextSlot = 0;
  std::unique_ptr<TListenInputForm> Input;

 private:
  void EndWith(const char* text, std::uint8_t result);
};

inline TListenGame* g_ListenGame = nullptr;

}  // namespace qel
