#pragma once
// The system menu panel: the system commands on two pages of 5 x 3 command buttons, one of the
// side panels (window slot 19). A click runs the command; a command dragged onto a shortcut
// button, or dropped back on its own button, goes on the first shortcut bar.
#include <array>

#include "panels/side_panel_form.h"

namespace qel {

class Tk_CommandButton;
class Tk_WugonLabel2;

class Tk_SystemForm2 : public Tk_SidePanelForm {
 public:
  Tk_SystemForm2();

  // Selects page 1 or 2; other pages are ignored.
  void SelectPage(int page);
  int Page() const { return Value; }
  void OnCommandClick(int column, int row);
  // The command goes by the full page-2 row whatever the level, so more can be placed than run.
  void OnCommandDrop(Tk_CommandButton* button, TObject* target);

  std::array<Tk_WugonLabel2*, 2> Tabs{};
  std::array<Tk_CommandButton*, 15> Buttons{};

 protected:
  void UpdateControls(Twb_MenuHandler& handler) override;
};

// The system panel of the game stage; null outside it.
inline Tk_SystemForm2* g_SystemForm2 = nullptr;

}  // namespace qel
