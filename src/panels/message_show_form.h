#pragma once
// The small fixed message box of the game stage: a red title line, a text line and OK. Made once
// at game entry; HudMsg_Show fills and shows it.
#include <string>

#include "ui/button.h"
#include "ui/form.h"
#include "ui/label.h"

namespace qel {

class Tk_MessageShowForm : public Twb_Form {
 public:
  Tk_MessageShowForm();
  // Sets both lines, each centred in its label; the caller shows the window.
  void ShowText(const std::string& title, const std::string& text);
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  Twb_Button* OkButton = nullptr;
  Twb_FixedLabel* TitleLabel = nullptr;
  Twb_FixedLabel* TextLabel = nullptr;

 private:
  static constexpr int kBorder = 5;  // the frame around the labels' client area
  int picture_ = -1;
};

// The box of the game stage; null outside it.
inline Tk_MessageShowForm* g_MessageShowForm = nullptr;

// Puts the title and the text into the box and shows it.
void HudMsg_Show(const std::string& title, const std::string& text);

}  // namespace qel
