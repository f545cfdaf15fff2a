#pragma once
// The city and militia function menu: a row of up to fifteen paged buttons, each unfolding into
// pages that are commands. Kind 1 is the city office's politics, kind 2 the militia affairs, kind
// 3 war and information, kind 4 facilities and stores, kind 5 military and kind 6 leisure (kinds 2
// to 6 in a camp or barracks). Which buttons show and which pages are enabled follows the own rank
// and grade, the place, the militia's facilities and its permission values; a disabled page is
// drawn but ignores clicks. The politics and militia-affairs commands check their preconditions in
// a fixed order and stop at the first refusal before anything is sent.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/mobile_form.h"

namespace qel {

class Ti_ExButton;
class Twb_DoCloseButton;

// The city that the pending merge or city-lord request is about (1..43).
inline std::uint8_t AllianceTargetCity = 0;
// 1 while the character is (or was last) in the barracks of an allied city.
inline std::uint8_t AlliedBarracksFlag = 0;
// 1 while the server lets the militia's war pages be used by every member.
inline std::uint8_t WarCommandFlag = 0;

// The contribution (money and fame) that the next imperial title costs, by the current level 0..59.
int Function_TitleCost(int level);
// The settle fee (the city's settle tax + 10,000) and the station fee (camp tax + 50,000).
std::int64_t Function_SettleFee();
std::int64_t Function_StationFee();
// The treasury's cap by its level (a facility of level 0 holds 10,000) and the most money the own
// character may carry.
std::int64_t Function_TreasuryCap();
std::int64_t Function_PersonalMoneyCap();

class Ti_FunctionForm : public Tk_MobileForm {
 public:
  static constexpr int kButtons = 15;
  static constexpr int kPages = 12;
  static constexpr int kWidth = 197, kHeight = 128;

  Ti_FunctionForm();
  ~Ti_FunctionForm() override;

  void Update(Twb_MenuHandler& handler) override;

  // Prepares the menu of a kind 1..6: its place, its buttons with their pages and enabled masks;
  // the caller shows and focuses it.
  void OpenMenu(int kind);
  int GetKind() const { return MenuKind; }
  void SetKind(int kind) { MenuKind = kind; }
  // The page handler of one of the buttons 1..8 for a kind, run directly (the shortcuts).
  void RunCommand(int kind, int button, int page);
  // Every other button folds; the sound plays while the menu shows.
  void SelectButton(int button);
  // The common frame of every page: side prompts close, the button folds, staff characters are
  // kept out, then the command of (kind, button, page) runs.
  void OnButtonPage(int button, int page);
  // A right click on an enabled page: the command becomes one of the fifteen shortcuts.
  void AddShortcut(int button, int page);
  void Close();
  void CloseSidePrompts();
  // Construction supervision of the facility of a page (31/2), at 10 action points for the camp
  // and the armoury, 5 for the others.
  void SendSupervision(int page);
  // The bank button's pages: the auction channel, the money house's tasks 1..4, the post station's
  // tasks 3 and 4 and the cabinet's 7 and 8; the menu goes.
  void OpenBankTask(int page);

  // The icons of a kind's buttons (the list's index of its last entry is last).
  void SetMainButtons(const char* const* icons, int last);
  // A button's page texts and its enabled mask (the index of the last text is last).
  void SetPages(int button, std::vector<std::string> texts);

  // The militia's permission values arrived: the militia page's information tabs follow them.
  void ApplyInfoRights();
  // The city's treasure search: 0 a search may start, 2 a result may be reported.
  void SetTreasureSearchState(int state);
  void SetFodder(std::int32_t value) { Fodder = value; }
  void SetRations(std::int32_t value) { Rations = value; }
  // The treasury's funds from the server; a treasury page waiting for them opens its prompt.
  void SetTreasuryFunds(std::int32_t value);
  // The treasury's amount prompt: 1 deposit, 2 withdrawal, with the most that may move.
  void AskTreasuryAmount(int mode);
  // The prompt's OK: every rule is checked (the box keeps the last refusal); only a clean amount
  // is sent.
  void TreasuryAmountEntered(int mode);
  // The server confirmed the last move: kind 1 adds the amount sent, kind 2 takes it off.
  void ApplyTreasuryChange(int kind);
  // The market order handed in was taken back (12/53 result 1): the notice of what it earned, the
  // new performance value and the order out of the bag.
  void MarketOrderReturned(std::uint16_t performance, int level);
  // The information rights of the militia page's three tabs, as last computed.
  std::uint8_t InfoRights() const { return infoRights_; }

  // The world map's city picks (merge, city lord, the city's generals).
  void CityPicked3(int city) { ConfirmMerge(city); }
  void CityPicked5(int city) { AppointCityLord(city); }
  void CityPicked6(int city) { AskCityGenerals(city); }
  void ConfirmMerge(int city);
  void AppointCityLord(int city);
  void AskCityGenerals(int city);

  // The server's answers of the abdication: the heir (empty: none), then the secret accepted.
  void AskAbdicationSecret(const std::string& heir);
  void ConfirmAbdication();

  std::array<Ti_ExButton*, kButtons> Buttons{};
  Twb_DoCloseButton* CloseButton = nullptr;
  int SelectedButton = 0;
  int MenuKind = 0;
  std::string HeirName;  // at most 16 bytes
  std::int32_t TreasuryFunds = 0;
  std::int32_t PendingAmount = 0;
  std::int32_t Fodder = 0;
  std::int32_t Rations = 0;
  std::int32_t Medicine = 0;  // the militia's medicine stock
  bool ReopenTreasuryPrompt = false;
  std::uint8_t TreasureSearchState = 0;
  std::uint16_t MarketOrderItem = 0;
  bool OpenRightsOnAnswer = false;
  // The camp the menu serves, as the event actions' camp requests last chose it: 0 the own
  // militia's camp, 2 a camp or barracks of the faction.
  std::uint8_t CampMode = 0;
  // How often kinds 2..6 were opened in an allied barracks since the game stage began.
  int AlliedOpenings = 0;

 private:
  template <typename>
  friend struct FormPutBack;
  void Hide(int button);
  void ShowExtra(int button, const char* icon);
  void OpenPolitics();
  void OpenMilitiaAffairs();
  void OpenWar();
  void OpenStores();
  void OpenMilitary();
  void OpenLeisure();
  // The enabled mask of a button by the rules of the kind (the rank's mask already applied).
  std::uint16_t AdjustMask(int button, std::uint16_t mask, int place, int rank) const;
  void AddSituationalPages(int button, int place, int rank);
  bool OwnsCity() const;

  // Kind 1, politics; kind 2, militia affairs.
  void RunPolitics(int button, int page);
  void RunMilitiaAffairs(int button, int page);
  void Settle();
  void Station();
  void AskTitle();
  void AskDissolve();
  void AskIndependence();
  void SendIndependence();
  void SendDissolve();
  void SendAbdicationSecret();
  void AnswerAbdication(int answer);
  void SendWanted();
  // Kind 3, war and information; kind 5 button 2, the soldiers and horses, with the discharge
  // prompt's OK.
  void RunWarCommand(int button, int page);
  void RunSoldierCommand(int page);
  void DischargeEntered();
  // Kinds 4..6.
  void RunStoreCommand(int button, int page);
  void RunMilitaryCommand(int button, int page);
  void RunLeisureCommand(int button, int page);
  // The world map opens for a pick in mode 3, 5 or 6, not while an alliance request waits or the
  // map shows.
  void PickCity(int mode, int actionPoints);

  std::uint8_t infoRights_ = 0;
  // The treasury page (1 deposit, 2 withdrawal) waiting for the funds.
  int treasuryMode_ = 1;
  // The own secret word an independence is confirmed with, between its two prompts.
  std::string oldSecret_;
};

// Null outside the game stage.
inline Ti_FunctionForm* g_FunctionForm = nullptr;

// The militia's name of the own character: the command panel's when it exists.
std::string Nation_OwnMilitiaName();

}  // namespace qel
