#pragma once
// The phone-message window of the system menu: a phone number, a short text and the numbers typed
// before (newest first, ten at most). OK and cancel act alike: the window hides, the number heads
// the recent list and the text is emptied. Nothing is sent to the server.
#include <string>
#include <vector>

#include "ui/b_form.h"

namespace qel {

class Ti_Memo;
class Tk_ComboBox;
class Twb_Button;
class Twb_Editor;

class TB_CellPhoneMessageForm : public TB_Form {
 public:
  static constexpr std::size_t kRecentMax = 10;

  TB_CellPhoneMessageForm();
  ~TB_CellPhoneMessageForm() override;

  // Frees an existing window (and so its recent list) and makes a new one, registered and hidden.
  static void OpenNew();
  void Confirm();
  void Cancel();
  // Puts a number at the head of the recent list; an empty one changes nothing.
  void RememberNumber(const std::string& text);
  bool DropDownOpen() const;
  void CloseDropDown();
  // The recent numbers, newest first.
  const std::vector<std::string>& RecentNumbers() const;

  void Update(Twb_MenuHandler& handler) override;

  Twb_Editor* NumberEditor = nullptr;
  Tk_ComboBox* RecentBox = nullptr;
  Ti_Memo* MessageText = nullptr;
  Twb_Button* OkButton = nullptr;
  Twb_Button* CancelButton = nullptr;

 private:
  int framePic_ = -1;
};

inline TB_CellPhoneMessageForm* g_CellPhoneMessageForm = nullptr;
// Frees the window at the end of the game stage.
void CellPhone_Free();

}  // namespace qel
