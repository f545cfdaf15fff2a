#pragma once
// The list picker: a movable window of twenty rows with a scroll bar, from which the player picks
// one entry. Its mode says what it lists and what a click does. Built here: the novice coaches
// (mode 1, with the buttons to become one, to vote and to give up), the historic battles (mode 8)
// and the coach vote's prompt; the lists of nearby targets join with their own modes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/mobile_form.h"

namespace qel {

class Ti_StaticText;
class Twb_Button;

class Ti_CoachForm : public Tk_MobileForm {
 public:
  static constexpr int kWidth = 248, kHeight = 436;
  static constexpr int kRowsPerPage = 20;
  static constexpr int kCoachMode = 1;
  static constexpr int kBattleMode = 8;
  static constexpr std::uint32_t kVoteSeconds = 180;

  // One row of the kept list: its text, hint and tag.
  struct TRow {
    std::string Text;
    std::string Hint;
    std::int32_t Tag = 0;
  };

  Ti_CoachForm();

  // "無其它可以觸發的npc" when there is none.
  virtual void ShowTalkTargets() {}
  // "附近無對象能復活" when there is none.
  virtual void ShowReviveTargets() {}

  // Sets the mode, the first shown row 0 and clears the hints.
  void SetMode(int mode);
  // The novice coaches (code 43 kind 1): entries of byte length and name; a zero byte is skipped,
  // the reading stops when fewer than two bytes remain or a name runs past the end.
  void LoadCoaches(const std::string& payload);
  // Mode 1's right click: asks whether to vote for the row's coach.
  void AskVoteForRow(int row);
  // Historic battles: byte count, then per battle: byte state, byte, 16-bit instance number, 16-bit
  // battle number, byte attack side open, byte defence side open, byte full side.
  void LoadBattles(const std::string& payload);
  // The coach vote: long enough online, the prompt asks for the coach's name.
  void OpenVotePrompt(std::uint32_t seconds);
  // Sends the vote for the name typed into the prompt.
  static void SendVoteForName(int tag);
  void ChooseRow(int row);
  // -1 up, +1 down, only while the list is longer than a page.
  void Scroll(int step);
  void Refill();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override;
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override;

  std::vector<TRow> Kept;
  std::uint32_t OnlineSeconds = 0;
  std::array<Ti_StaticText*, kRowsPerPage + 1> Rows{};  // 1..20
  Twb_Button* CloseButton = nullptr;
  // Mode 1: become a coach, vote, give up.
  std::array<Twb_Button*, 3> CoachButtons{};
  Twb_Button* UpButton = nullptr;
  Twb_Button* DownButton = nullptr;
  std::int32_t FirstRow = 0;
  std::uint8_t Mode = 0;

 private:
  void ShowInFront();
  void TalkToCoach(const std::string& name);
  int closeSmallPic_ = -1, closeWidePic_ = -1;
  int backgroundPic_ = -1;
  int thumbPic_ = -1;
};

// Null while the picker does not exist.
inline Ti_CoachForm* g_CoachForm = nullptr;

}  // namespace qel
