#pragma once
// The letter sheet: reads a stored letter (mode 1), writes a new one or an answer (mode 2), sends
// wedding invitations (mode 3) and writes to the game masters' centre (mode 4). A letter goes to
// one named player, to the friend or sworn-brother list of the settings, or to the militia, whose
// names are asked of the server first.
#include <string>
#include <string_view>

#include "ui/mobile_form.h"

namespace qel {

struct TLetterRec;
class Ti_AnimButton;
class Ti_Memo;
class Twb_Editor;
class Twb_FixedLabel;

class Ti_SheetForm : public Tk_MobileForm {
 public:
  Ti_SheetForm();

  void SetMode(int mode) { Mode = mode; }
  // Kind 0 to read, 1 to answer, 2 an invitation template.
  void LoadLetter(const TLetterRec& letter, int kind);
  void ShowSheet();
  void Send();
  void PackAndSend();
  void CloseSheet();
  void ToggleGroup(int tag);
  void SetMemberNames(std::string_view payload);
  void SetFactionMembers(std::string_view payload);
  void SetInvitationCount(int count);

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  int Mode = 2;
  int Group = -1;
  bool ReplyFlag = false;
  bool Waiting = false;
  int InvitationCount = 0;
  std::string MemberList;
  Twb_Editor* Receiver = nullptr;
  Twb_Editor* Subject = nullptr;
  Ti_Memo* Body = nullptr;
  Twb_FixedLabel* TimeLabel = nullptr;
  Ti_AnimButton* OkButton = nullptr;
  Ti_AnimButton* CloseButton = nullptr;
  Ti_AnimButton* GroupButtons[3] = {};

 private:
  std::string pendingSubject_;
  std::string pendingBody_;
  int backPic_ = -1;
  int headerPic_ = -1;
};

// Null while the sheet does not exist.
inline Ti_SheetForm* g_SheetForm = nullptr;

}  // namespace qel
