#pragma once
// The list of game masters online: the one the player picks becomes the target of private talk in
// the chat bar. Made on demand and freed when it closes.
#include <cstdint>

#include "ui/b_form.h"

namespace qel {

class Ti_ComboBox;
class Twb_Button;

class TB_GMListForm : public TB_Form {
 public:
  // Player numbers counted as game masters for the list.
  static constexpr std::int32_t kFirstGm = 101, kLastGm = 400;

  TB_GMListForm();
  ~TB_GMListForm() override;

  // Opens a new list of the GMs in the online-player directory, in directory order; with none
  // online the prompt line points to the GM channel and no window opens.
  static void Open();
  // OK: the selected GM becomes the private talk target (nothing happens with none selected).
  void Choose();
  void Close();

  void Update(Twb_MenuHandler& handler) override;

  Ti_ComboBox* Names = nullptr;
  Twb_Button* OkButton = nullptr;
  Twb_Button* CancelButton = nullptr;
};

// Null while the list window does not exist.
inline TB_GMListForm* g_GMListForm = nullptr;
// Frees the window at the end of the game stage.
void GmList_Free();

}  // namespace qel
