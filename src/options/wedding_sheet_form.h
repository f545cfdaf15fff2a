#pragma once
// The wedding invitation sheet: the player who booked the wedding hall writes a short invitation
// (60 bytes at most) and sends it to one online player named in the receiver field, or to every
// online member of the friends or the sworn brothers of the character's settings. The server
// delivers it to the receivers' notice cards. The sheet stays open after a send until cancelled;
// each opening starts a new, empty sheet.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/mobile_form.h"

namespace qel {

class Ti_AnimButton;
class Ti_Memo;
class Twb_DoCloseButton;
class Twb_Editor;

class okTi_SheetForm : public Tk_MobileForm {
 public:
  static constexpr int kTextBytes = 60;
  static constexpr std::size_t kSentBytes = 200;

  okTi_SheetForm();
  // Frees the sheet there is and opens a new one.
  static void Open();
  // Frees the sheet (the end of the game stage).
  static void Free();

  void ToggleGroup(int tag);
  void Send();
  void Cancel();
  // The character numbers the invitation goes to: the named receiver or the group's online
  // members (empty when none is online).
  std::vector<std::uint32_t> Receivers(const std::string& receiverText) const;

  void Update(Twb_MenuHandler& handler) override;

  int Group = -1;  // -1 a named receiver, 0 friends, 1 sworn brothers
  Twb_Editor* Receiver = nullptr;
  Ti_AnimButton* GroupButtons[2] = {};
  Ti_Memo* Text = nullptr;
  Ti_AnimButton* SendButton = nullptr;
  Twb_DoCloseButton* CancelButton = nullptr;

 private:
  void Reset();
  int backPic_ = -1;
};

// Null while no sheet exists.
inline okTi_SheetForm* g_okSheetForm = nullptr;

}  // namespace qel
