#pragma once
// The multi-function command panel (value 3, window slot 20) in the side panels' place: its first
// tab's fourteen command buttons (team, investigation, help call, follow, trades, auction channel,
// team duel, riding together, war-steed trade), the militia name and the faction query it sends
// before the property pages open.
#include <array>
#include <cstdint>
#include <string>

#include "panels/side_panel_form.h"

namespace qel {

class Ti_AnimButton;

class Ti_CountryForm : public Tk_SidePanelForm {
 public:
  static constexpr int kActionCommands = 14;
  Ti_CountryForm();

  // Sends the faction query and, when the character belongs to a faction, the property-page query.
  virtual void RequestFactionData() {}
  // The status requests: the militia and facility state, the city information and the nation
  // state, and with a militia the faction lists and the camp's facilities (or, in an allied
  // barracks, the property pages). Sets AlliedBarracksFlag first.
  void RequestStatus();
  // The answers to a militia invitation: the request number kept in the modal prompt, then 1
  // (accept) or 2 (refuse); both give the prompt its own buttons back.
  static void AcceptInvitation(int tag);
  static void RefuseInvitation(int tag);
  // Command k of the first tab (found, recruit, leave, dissolve and expel a team, trades, ...) and
  // the militia and faction commands 0..8.
  virtual void ExecCommand(int k);
  virtual void ExecMilitiaCommand(int k) {}
  // The first tab's buttons in rows of five; the investigation (5) and pet trade (9) only from
  // level 5 on. Staff characters see none.
  void LayoutButtons();
  // The shortcut code of a first-tab command: 300..310, then 320..322.
  static int ActionTag(int k) { return k <= 10 ? 300 + k : 309 + k; }

  int CurrentTab = 0;        // 0 or 1
  std::string MilitiaName;   // at most 16 characters
  std::uint8_t CapitalCity = 0;  // the nation's capital; 0 until the server has told it
  std::uint8_t CampCity = 0;     // the city of the own militia's camp; 0 until the server has told it
  // 10 while the own character may organize a militia, 0 when not, else the server's refusal.
  std::int32_t OrganizeState = 0;
  std::string SupportedFounder;  // the founder the own character supports (at most 16 bytes)
  bool Waiting = false;          // a panel command waits for its answer
  std::uint8_t ExpelledMark = 0; // 1 after the own character was expelled, 0 after it retired
  std::array<Ti_AnimButton*, kActionCommands> ActionButtons{};

 protected:
  void UpdateControls(Twb_MenuHandler& handler) override;
};

// The command panel of the game stage; null outside it.
inline Ti_CountryForm* g_CountryForm = nullptr;

}  // namespace qel
