#pragma once
// The pick-one list: a small window with a drop-down list of texts (player names) and an edit
// field, so that the player either picks an entry or types a text; the result goes to the
// opener's callback. At most one exists: it is made by the first opening and retired by OK or
// Cancel (freed by the next opening or the end of the game stage, never inside its own click).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ui/form.h"

namespace qel {

class Tk_ComboBox2;
class Twb_Button;

class TK_ComBoListform : public Twb_Form {
 public:
  // (accepted, text). OK with text calls it with (true, text) and then, as every closing does,
  // with (false, empty); the opener clears its pending state on the second call.
  using Callback = std::function<void(bool accepted, const std::string& text)>;
  static constexpr int kVisibleRows = 6;

  // 220 x 190 at (300, 150) with the pick box and the two buttons.
  TK_ComBoListform();

  // Makes, registers, focuses and shows the window when none is open; keeps the callback (its
  // owner goes with it) and appends the texts to the offered ones. The caller sets the caption.
  static TK_ComBoListform& OpenWithList(const std::vector<std::string>& texts, Callback callback);

  void Ok();
  void Cancel();
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  std::vector<std::string> Texts;
  // The entry last picked from the list; -1 = none.
  std::int32_t SelectedIndex = -1;
  Callback OnChosen;
  Tk_ComboBox2* PickBox = nullptr;
  Twb_Button* OkButton = nullptr;
  Twb_Button* CancelButton = nullptr;

 private:
  int backPic_ = -1;
};

// The open list, null when none.
inline TK_ComBoListform* g_ComBoListform = nullptr;
// Closes an open list and frees a retired one (at the end of the game stage).
void ComBoList_FreeRetired();

}  // namespace qel
