#pragma once
// The general's window: the own recruited general (own mode) with its orders, feeding switches,
// talents and treasure, or any general of the general table (information mode, from the list
// board).
#include <array>
#include <cstdint>
#include <string>

#include "gamebase/npc_tables.h"

#include "ui/mobile_form.h"
#include "world/suite.h"

namespace qel {

class Tk_ClickLabel;
class Twb_Button;

// The caption of a talent code and whether a click uses it; an unknown code has no caption.
std::string GeneralTalent_Caption(int code);
bool GeneralTalent_Usable(int code);
// The caption of a proficiency kind (kinds 18 and above share the last).
std::string GeneralProficiency_Caption(int kind);
// Runs a usable talent of the own general; false when it ended early (refused, or the love message
// not allowed), so that the general window stays.
bool GeneralTalent_Run(int code);

class Ti_GeneralForm : public Tk_MobileForm {
 public:
  static constexpr std::uint8_t kOwnMode = 1, kInfoMode = 2;
  static constexpr std::uint16_t kPassiveTalent = 256;
  // Tab tags: 1 orders, 2 feeding, 3 treasure, 4 talents.
  static constexpr int kTabs = 4;

  // The window's values are what the own general's rules read.
  Ti_GeneralForm();
  ~Ti_GeneralForm() override;
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  // Own mode: hides the list board, asks the server for the own general's record and shows.
  virtual void Open();
  virtual void Close() { SetVisible(false); }
  // F8 while shown: the own mode closes; the information mode opens the own general instead.
  void Toggle() {
    if (GeneralMode == kOwnMode) Close();
    else Open();
  }
  // Information mode with the general table's record of a general id (none found: nothing shown).
  void ShowInfo(std::int32_t id);
  // 1 own mode (400 x 368), 2 information mode (484 x 330); re-centred on the screen.
  void SetMode(int mode);
  // Order 0, the three feeding switches off, the five talents cleared (on recruitment and when the
  // general leaves).
  void ResetSettings();
  // The attack order 1..6; the own general takes it.
  void SetOrder(int tag);
  // Flips automatic feeding 1 HP, 2 MP, 3 SP; switched on, the general eats at once if it must.
  void ToggleFeeding(int tag);
  // Tabs 1, 2 and 4 open (or close) their list; 3 closes the window and opens the general's gems.
  void SelectTab(int tag);
  // A talent line: closes the talent list; a usable talent of a general that follows the own
  // character runs and the window hides after it.
  void UseTalent(int tag);
  int GetSettingValue(int index) const { return Values.GetSettingValue(index); }
  // The own general's record from the server (its first 194 bytes; a shorter one is refused): the
  // days of service left, the talent lines, and the general on the map takes its vitals and
  // talents. An empty payload (the general left) clears it.
  void LoadGeneral(const std::string& payload);

  TGeneralNpcRec GeneralRecord;  // the own general
  bool HasGeneralRecord = false;
  TGeneralNpcRec ShownGeneral;   // information mode
  std::int32_t DaysLeft = 0;
  std::uint8_t GeneralMode = kOwnMode;

  TGeneralWindowValues Values;
  std::uint8_t GeneralOrder = 0;  // 0 = none yet
  bool OrderListOpen = false, FeedingListOpen = false, TalentListOpen = false;
  // The code each talent line carries: 0 empty, kPassiveTalent a passive line.
  std::array<std::uint16_t, 5> TalentCodes{};

  Twb_Button* CloseButton = nullptr;
  Twb_Button* BackButton = nullptr;
  std::array<Twb_Button*, kTabs> TabButtons{};
  std::array<Tk_ClickLabel*, 6> OrderLabels{};
  std::array<Tk_ClickLabel*, 3> FeedingLabels{};
  std::array<Tk_ClickLabel*, 5> TalentLabels{};

 private:
  const TGeneralNpcRec& Shown() const { return GeneralMode == kOwnMode ? GeneralRecord : ShownGeneral; }
  // Which labels show, their colours and the hover colour under the mouse.
  void ShowChoices(int mouseX, int mouseY);
  void DrawDetails(int x, int y, int dx, int dy);
  void DrawBarHints(int x, int y, int mouseX, int mouseY);

  int ownBackPic_ = -1, infoBackPic_ = -1;
  int valuesPic_ = -1, overValuesPic_ = -1, boxPic_ = -1, facePic_ = -1;
  int stratagemsPic_ = -1, skillsPic_ = -1, talentPic_ = -1;
  int commandPic_ = -1, talentBoardPic_ = -1, proficiencyPic_ = -1;
};

// Null outside the game stage.
inline Ti_GeneralForm* g_GeneralForm = nullptr;

}  // namespace qel
