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
class Twb_ScrollButton;

class Ti_SheetForm : public Tk_MobileForm {
 public:
  Ti_SheetForm();

  void SetMode(int mode) { Mode = mode; }
  // Kind 0 to read, 1 to answer, 2 an invitation template.
  void LoadLetter(const TLetterRec& letter, int kind);
  void ShowSheet();
  void Send();
  // Packs the receivers and sends the letter; false when nothing was sent (a militia list without
  // names).
  bool PackAndSend();
  void CloseSheet();
  void ToggleGroup(int tag);
  void SetMemberNames(std::string_view payload);
  void SetFactionMembers(std::string_view payload);
  void SetInvitationCount(int count);
  // The body's first shown line moves by a step within its range, and the thumb follows.
  void ScrollBody(int step);
  // Whether the militia group may be chosen: the militia rank code is 1, 4 or 5.
  static bool MilitiaGroupAllowed();

  static constexpr int kThumbTop = 98;
  static constexpr int kThumbBottom = 162;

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
  Ti_AnimButton* UpArrow = nullptr;
  Ti_AnimButton* DownArrow = nullptr;
  Twb_ScrollButton* Thumb = nullptr;

 private:
  template <typename>
  friend struct FormPutBack;
  std::string pendingSubject_;
  std::string pendingBody_;
  int backPic_ = -1;
  int headerPic_ = -1;
  int trackPic_ = -1;
  // The body's scroll range: its lines beyond the shown ones.
  int BodyRange() const;
  void PlaceThumb();
  void ThumbMoved();
};

// Null while the sheet does not exist.
inline Ti_SheetForm* g_SheetForm = nullptr;

}  // namespace qel
