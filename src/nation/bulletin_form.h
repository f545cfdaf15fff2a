#pragma once
// The notice board: the menu that a notice-board object on a map opens. The notice board leads to
// the list board's rankings, the city page, the generals of a city, the disasters and the
// historic battles, and to the two tournament lists; the militia ranking board to the militia's
// rankings, salaries, work funds and permissions.
#include <array>
#include <cstdint>

#include "ui/mobile_form.h"

namespace qel {

class Ti_StaticText;
class Twb_FixedLabel;
class Ti_AnimButton;
class Twb_Button;

class Ti_BulletinForm : public Tk_MobileForm {
 public:
  static constexpr int kWidth = 484, kHeight = 330;
  static constexpr int kWindowSlot = 30;
  Ti_BulletinForm();

  // A board object was clicked: the mode by the object and the map, then the board shown.
  virtual void Open();
  void SetMode(int mode);
  void MenuClick(int tag);
  void RankMenuClick(int tag);
  // The recruitment (tag 11) and battle (tag 12) notices run the event of the board place.
  void EventClick(int tag);
  void OpenDuelList();
  void OpenSteedContest();
  // The militia ranking board's help in the timed notice (that board only).
  void ShowHelp();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  std::int32_t Mode = 1;  // 1 notice board, 2 militia ranking board, 3 the board of map 4602
  std::array<Ti_StaticText*, 2> EventEntries{};  // the recruitment notice, then the battle notice
  std::array<Ti_StaticText*, 10> MenuRows{};     // 1..9
  Ti_StaticText* DuelLabel = nullptr;
  Ti_StaticText* SteedLabel = nullptr;
  Twb_FixedLabel* Title = nullptr;
  Twb_Button* CloseButton = nullptr;
  Ti_AnimButton* HelpButton = nullptr;

  // The board object of the current map: its work-site slot, the interior count at its making,
  // and 1 when it is a militia ranking board.
  int BoardSlot = 0;
  int BoardInteriorCount = 0;
  std::int32_t IsRankBoard = 0;

 private:
  int backgroundPic_ = -1;
};

// 2 while the tournament's list may be shown.
inline std::uint8_t DuelListOpen = 0;
inline std::uint8_t SteedContestOpen = 0;

inline Ti_BulletinForm* g_BulletinForm = nullptr;

}  // namespace qel
