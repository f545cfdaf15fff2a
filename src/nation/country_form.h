#pragma once
// The multi-function command panel (value 3, window slot 20) in the side panels' place, with two
// tabs of picture buttons: the fourteen action commands (team, investigation, help call, follow,
// trades, auction channel, team duel, riding together, war-steed trade) and the nine militia
// commands (founding, support, withdrawal, leaving, recruiting, faction information, banner,
// winning players over). It keeps the own militia's name, the founding state and the camp city
// that other windows read, and sends the status requests that refresh the nation state on its
// first update.
#include <array>
#include <cstdint>
#include <string>

#include "panels/side_panel_form.h"

namespace qel {

class Tcs_Role;

class Ti_AnimButton;

class Ti_CountryForm : public Tk_SidePanelForm {
 public:
  static constexpr int kActionCommands = 14;
  static constexpr int kMilitiaCommands = 9;
  // FoundingState while the own character holds the right to found a militia.
  static constexpr std::int32_t kMayFound = 10;
  Ti_CountryForm();

  // The status requests: the militia and facility state, the city information and the nation
  // state, and with a militia the faction lists and the camp's facilities (or, in an allied
  // barracks, the property pages). Sets AlliedBarracksFlag first.
  void RequestStatus();
  // The short form: the militia state and, with a militia, the faction lists.
  void RequestMilitiaStatus();
  // The answers to a militia invitation and to being won over: the request number kept in the
  // modal prompt, then 1 (accept) or 2 (refuse); all give the prompt its own buttons back.
  static void AcceptInvite(int tag);
  static void RefuseInvite(int tag);
  static void AcceptLure(int tag);
  static void RefuseLure(int tag);
  // The server's answer to the own win-over attempt (1..9), shown with the target's name.
  void LureResult(int code);
  // Command k of the first tab (found, recruit, leave, dissolve and expel a team, trades, ...).
  virtual void ExecCommand(int k);
  // Militia command 0..8 of the second tab.
  virtual void ExecMilitiaCommand(int n);
  // The tab selector: hides every command button and lays out the chosen tab.
  void SelectTab(int tab);
  // The current tab's buttons in rows of five: on the first tab the investigation (5) and pet
  // trade (9) only from level 5 on; on the second the founding commands without a militia and the
  // member commands by rank. Staff characters see none.
  void LayoutButtons();
  void HideButtons();
  // Arms the target cursor (shape 25) with the panel's pick handler, for recruiting (LurePending 0)
  // or winning over (LurePending 1); the panel then waits for a target until a man is picked.
  void StartPick();
  bool WaitsForTarget() const { return TargetPickPending; }
  // Tab 0's investigation of a city's general, help call, team duel and riding together.
  void Investigate(Tcs_Role& role);
  void CallForHelp(Tcs_Role& role);
  void ChallengeTeam(Tcs_Role& role);
  void AskRideTogether(Tcs_Role& role);
  void TargetPicked(TObject* picked);
  // The shortcut code of a first-tab command: 300..310, then 320..322.
  static int ActionTag(int k) { return k <= 10 ? 300 + k : 309 + k; }
  // The shortcut code of a militia command: 311..318, and 319 for winning over.
  static int MilitiaTag(int n) { return 311 + n; }

  int CurrentTab = 0;        // 0 or 1
  std::string MilitiaName;   // at most 16 bytes; empty while in no militia as far as the panel knows
  // The city of the own militia's camp, the nation's capital that the world map marks; 0 until the
  // server has told it.
  std::uint8_t CampCity = 0;
  // kMayFound while the own character may found a militia, 0 when not, else the server's refusal.
  std::int32_t FoundingState = 0;
  std::string SupportedFounder;  // the founder the own character supports (at most 16 bytes)
  bool TargetPickPending = false;  // the panel waits for a target
  std::uint8_t LurePending = 0;  // 1 while a win-over target is being picked
  // The player directory index of the player being won over; -1 none.
  std::int32_t LureTarget = -1;
  bool StatusAsked = false;
  bool Busy = false;              // a militia command is in progress
  bool ActionsLaidOut = false, MilitiaLaidOut = false;
  std::uint8_t ExpelledMark = 0;  // 1 after the own character was expelled, 0 after it retired
  std::array<Ti_AnimButton*, kActionCommands> ActionButtons{};
  std::array<Ti_AnimButton*, kMilitiaCommands> MilitiaButtons{};
  std::array<Ti_AnimButton*, 2> TabButtons{};

  void Update(Twb_MenuHandler& handler) override;

 protected:
  void UpdateControls(Twb_MenuHandler& handler) override;

 private:
  void LayoutActions(bool staff);
  void LayoutMilitia(bool staff);
  // The militia codes that no longer apply leave every shortcut page.
  void DropStaleShortcuts();
};

// The command panel of the game stage; null outside it.
inline Ti_CountryForm* g_CountryForm = nullptr;

// Whether the fifth mutual option ("militia") of the character's settings is on, so that a
// militia invitation is asked; off (or no settings) refuses it without a question.
bool Militia_InvitationsAllowed();

}  // namespace qel
