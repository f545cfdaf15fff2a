#pragma once
// The battlefield intelligence window: the battle the player is in (its name, day and time of
// day), the commander's stratagem points, the weather and the wind with its arrow, and for the own
// side (and the enemy's, when the server tells it) the force, its commanders, generals, troops,
// funds, rations and medicine left, and its losses, with the own units' kills. Two page buttons
// switch between the sides.
#include <array>
#include <cstdint>
#include <string>

#include "ui/mobile_form.h"

namespace qel {

class Twb_Button;

struct TWarSideBlock {
  std::string ForceName, Commander, Strategist;
  std::uint8_t Generals = 0;
  std::uint32_t Troops = 0, Funds = 0, Rations = 0, Medicine = 0;
  std::uint8_t GeneralsLost = 0;
  std::uint32_t SoldiersLost = 0;
};

class TJ_WarResultForm : public Tk_MobileForm {
 public:
  static constexpr int kWidth = 400;
  // The own page's picture reaches 468 rows, the enemy page's 398: the window's rectangle covers
  // what the page draws.
  static constexpr int kOwnHeight = 468, kEnemyHeight = 398;

  TJ_WarResultForm();

  void Reset();
  void InitLabels();
  // Reads the intelligence (the payload after the kind byte) and shows the window.
  void Fill(std::string payload);
  void ShowPage(std::uint8_t page);
  void StepWindAnimation();
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DrawTexts();

  std::uint8_t Page = 0;
  std::uint8_t EnemyPresent = 0;
  std::uint8_t Day = 0, DayNight = 0;
  std::string Title;
  TWarSideBlock Own, Enemy;
  std::uint8_t GeneralsKilled = 0;
  std::uint16_t UnitsKilled = 0;
  std::uint32_t SoldiersKilled = 0;
  std::array<std::string, 16> Labels;
  std::uint8_t WindFrame = 0, WindFrameCount = 0;
  std::uint32_t WindStamp = 0;
  Twb_Button* CloseButton = nullptr;
  Twb_Button* OwnButton = nullptr;
  Twb_Button* EnemyButton = nullptr;

 private:
  int windowPic_ = -1, fieldPic_ = -1, decoPic_ = -1, scrollPic_ = -1;
};

// The window; made by the game stage (or the first intelligence message), null until then.
inline TJ_WarResultForm* g_WarResultForm = nullptr;

// A battlefield intelligence message (group 4, sub-group 4, kind 1): the window is made and
// registered when there is none yet (the controller keeps it), then fills itself.
void War_IntelligenceAnswer(std::string payload);

}  // namespace qel
