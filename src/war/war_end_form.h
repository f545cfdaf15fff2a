#pragma once
// The end-of-battle report: the battle's name, its length in days and its outcome, the attacking
// and the defending force side by side (names, commanders, generals and soldiers lost, rations
// left, each side's best fighter and his kills) and the kills of the player's own units. Closing
// the report leaves the battlefield.
#include <array>
#include <cstdint>
#include <string>

#include "ui/mobile_form.h"

namespace qel {

class Twb_Button;

// One force's block of the report.
struct TWarEndBlock {
  std::string ForceName, Commander, Strategist;
  std::uint8_t Generals = 0, GeneralsLost = 0, GeneralsMissing = 0;
  std::uint32_t Soldiers = 0, SoldiersLost = 0, Rations = 0;
  std::string BestFighter;
  std::uint8_t BestGeneralsKilled = 0;
  std::uint16_t BestUnitsKilled = 0;
  std::uint32_t BestSoldiersKilled = 0;
};

class TJ_WarEndForm : public Tk_MobileForm {
 public:
  // The report is drawn 532 high from a picture of 462 rows; the window's rectangle covers all it
  // draws, so a press on its lowest rows does not fall through to the war map.
  static constexpr int kWidth = 472, kHeight = 532;

  TJ_WarEndForm();

  // Reads the report (the payload after the kind byte) and shows the window.
  void Fill(std::string payload);
  // Leaves the battlefield (the commander's leave request) and hides the report.
  void Close();
  void InitLabels();
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  // The report is not dragged.
  void DoLeftButtonDown(int, int, int) override {}
  void DrawTexts();
  // The title line: the city's battle or the battle of the battle file by its number.
  std::string Title() const;

  std::uint8_t ResultCode = 0;  // tens: the winner (1 attackers, 2 defenders); units: the end reason
  std::uint8_t BattleKind = 0;  // 1 a city's battle
  std::uint8_t City = 0;
  std::uint16_t BattleNumber = 0;
  TWarEndBlock Attacker, Defender;
  std::uint8_t OwnGeneralsKilled = 0;
  std::uint16_t OwnUnitsKilled = 0;
  std::uint32_t OwnSoldiersKilled = 0;
  std::array<std::string, 16> Labels;
  Twb_Button* CloseButton = nullptr;

 private:
  int windowPic_ = -1, titlePic_ = -1, fieldPic_ = -1, decoPic_ = -1, widePic_ = -1;
};

// The result line of a result code, with the force names the report carries: the end reason (or
// the losing side annihilated), the winner's name (its column head when the name is empty) and
// "won"; empty for a code that names no winner.
std::string War_ResultText(std::uint8_t code, const std::string& attackerName, const std::string& defenderName);

// The report window; null until the first report (or the game stage) makes it.
inline TJ_WarEndForm* g_WarEndForm = nullptr;

// An end-of-battle report (group 4, sub-group 4, kind 2): the window is made and registered when
// there is none yet (the controller keeps it), put over the war map and filled.
void War_EndReportAnswer(std::string payload);

}  // namespace qel
