#pragma once
// The team battle's two windows: the list of registered teams with their members, and the compact
// scoreboard of the player's team, whose halves open panels of the own members' scores and of the
// enemies killed or fled while the mouse rests on them. Both are made by the tournament messages
// and freed when closed; the freeing waits for the next opening or the end of the game stage, as
// the closing may run in their own events.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/button.h"
#include "ui/form.h"
#include "ui/mobile_form.h"

namespace qel {

class Twb_ScrollButton;

class Tk_brigagegamer : public Twb_Form {
 public:
  static constexpr int kVisibleLines = 13;
  static constexpr int kThumbTop = 39;
  static constexpr int kThumbBottom = 248;

  Tk_brigagegamer();
  // Makes, registers and shows the list when it does not exist, then appends every
  // {length byte, text} of the payload as a line.
  static Tk_brigagegamer& AddLines(std::string_view payload);
  void Close();
  void ScrollUp();
  void ScrollDown();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override { ScrollDown(); }
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override { ScrollUp(); }

  std::vector<std::string> Lines;
  int FirstLine = 0;
  Twb_Button* CloseButton = nullptr;
  Twb_Button* UpButton = nullptr;
  Twb_Button* DownButton = nullptr;
  Twb_ScrollButton* Thumb = nullptr;

 private:
  void PlaceThumb();
  int backPic_ = -1, railPic_ = -1;
};

class Tk_brigaedsinForm : public Tk_MobileForm {
 public:
  struct Member {
    std::string Name;
    std::int32_t Score = 0;
  };
  struct Enemy {
    std::string Name;
    std::uint8_t State = 0;  // 1 killed, other fled
  };

  Tk_brigaedsinForm();
  // Makes, registers and shows the board when it does not exist.
  static Tk_brigaedsinForm& Open();
  // Own score, kill score, six {name, score} of the own members, six {name, state} of the enemies.
  void SetData(std::string& payload);
  void Close();
  // The rows of panel 1 (the own members) or 2 (the enemies).
  std::vector<std::string> PanelRows(int panel) const;

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  std::int32_t OwnScore = 0;
  std::int32_t KillScore = 0;
  std::array<Member, 6> Members{};
  std::array<Enemy, 6> Enemies{};
  std::uint8_t UpperCounter = 0;
  std::uint8_t LowerCounter = 0;

 private:
  void DrawPanel(int panel);
  int pic1_ = -1, pic2_ = -1, pic4_ = -1, panelPic_ = -1, edgeH_ = -1, edgeV_ = -1;
};

// Null while the window does not exist.
inline Tk_brigagegamer* g_brigagegamer = nullptr;
inline Tk_brigaedsinForm* g_brigaedsinForm = nullptr;

// The end of the game stage: both windows are freed now.
void TeamBattle_FreeWindows();

}  // namespace qel
