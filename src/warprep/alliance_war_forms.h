#pragma once
// The alliance-war windows: the challenge a militia chief sends (Tmo_Sender), the challenge the
// other militia receives (Tmo_Receiver), the choice of a running alliance war to watch (Tmo_ObForm)
// and the lists of rivals and free time slots the server's answers fill.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ui/mobile_form.h"

namespace qel {

class Ti_ComboBox;
class Ti_Memo;
class Twb_Button;
class Twb_Editor;
class Twb_FixedLabel;

// The lists the target and slot answers fill, shared by the handler and the challenge window.
struct TAllianceWarLists {
  std::vector<std::string> TargetTexts;
  std::vector<std::uint16_t> TargetIds;
  std::vector<std::string> SlotNames;
  std::vector<std::uint8_t> SlotNumbers;
};
inline TAllianceWarLists AllianceWarLists;

// "18:30" .. "23:30" for slots 1..6; empty for another.
std::string AllianceWar_SlotName(int slot);
// The name of an alliance-war ground (maps 4667..4671); empty for another map.
std::string AllianceWar_GroundName(int map);
// Kind 1: the militias that may be challenged; kind 2: the free time slots, which open the
// challenge window. A malformed list ends the reading silently.
void AllianceWar_ReadList(int kind, std::string_view payload);

// A window of the alliance war: its picture drawn at its place, its controls over it.
class Tmo_AllianceForm : public Tk_MobileForm {
 public:
  void Update(Twb_MenuHandler& handler) override;
};

class Tmo_Sender : public Tmo_AllianceForm {
 public:
  Tmo_Sender();
  static void Open();
  // Draws the window; once the message holds 12 lines it takes no more Enter for a new line.
  void Update(Twb_MenuHandler& handler) override;
  void SendClick();
  void SendAnswered(bool yes);
  void Close();

  Ti_ComboBox* Targets = nullptr;
  Ti_ComboBox* Slots = nullptr;
  Ti_Memo* Message = nullptr;
  Twb_Editor* Fighters = nullptr;
  Twb_FixedLabel* OwnMilitia = nullptr;
  Twb_FixedLabel* Date = nullptr;
  Twb_Button* SendButton = nullptr;
  Twb_Button* CancelButton = nullptr;
  Twb_Button* CloseButton = nullptr;
};

class Tmo_Receiver : public Tmo_AllianceForm {
 public:
  Tmo_Receiver();
  void Update(Twb_MenuHandler& handler) override;
  // The received challenge: slot, challenge id, challenger, fighters, message, top-ten flag.
  void Fill(std::string_view payload);
  void AcceptClick();
  void RefuseClick();
  void Answered(bool yes, int tag);
  void Close();

  Twb_FixedLabel* OwnMilitia = nullptr;
  Twb_FixedLabel* Slot = nullptr;
  Twb_FixedLabel* Challenger = nullptr;
  Twb_FixedLabel* Fighters = nullptr;
  Twb_FixedLabel* Date = nullptr;
  Ti_Memo* Message = nullptr;
  Twb_Button* AcceptButton = nullptr;
  Twb_Button* RefuseButton = nullptr;
  Twb_Button* CloseButton = nullptr;
  std::uint8_t SlotNumber = 0;
  std::uint8_t ChallengeId = 0;
  std::uint8_t TopTen = 0;
};

// One running alliance war that can be watched.
struct Tmo_obRec {
  std::uint8_t Key1 = 0;
  std::uint8_t Key2 = 0;
  std::string Side1;
  std::string Side2;
  std::uint8_t Side1Width = 0;
  std::uint8_t Side2Width = 0;
};

class Tmo_ObForm : public Tmo_AllianceForm {
 public:
  Tmo_ObForm();
  void Update(Twb_MenuHandler& handler) override;
  void Fill(std::string_view payload);
  void WatchClick();
  void Close();

  Twb_FixedLabel* Text = nullptr;
  Ti_ComboBox* Grounds = nullptr;
  Twb_Button* WatchButton = nullptr;
  Twb_Button* CancelButton = nullptr;
  std::vector<std::string> GroundNames;
  std::vector<Tmo_obRec> Wars;
};

inline Tmo_Sender* g_MoSender = nullptr;
inline Tmo_Receiver* g_MoReceiver = nullptr;
inline Tmo_ObForm* g_MoObForm = nullptr;

// The answers that open the windows: a received challenge (107/2/2) and the wars to watch
// (107/1/5); ignored while such a window exists.
void AllianceWar_ReceiveChallenge(std::string_view payload);
void AllianceWar_ListGrounds(std::string_view payload);
// Esc on a ground: the leave question, when the own character fights or watches and none is open.
void AllianceWar_AskLeave();
// Frees the windows at the end of the game stage.
void AllianceWarForms_Free();

}  // namespace qel
