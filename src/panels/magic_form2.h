#pragma once
// The skills panel: the combat skills (page 2) and the special commands (page 3) on a grid of
// 5 x 5 command buttons, one of the side panels that share one place on the screen (window slot
// 18). A click runs the button's command; a command dragged onto a shortcut button, or dropped back
// on its own button, goes on the first shortcut bar.
#include <array>

#include "panels/side_panel_form.h"

namespace qel {

class Tk_CommandButton;
class Tk_WugonLabel2;

class Tk_magicForm2 : public Tk_SidePanelForm {
 public:
  static constexpr int kSkillPage = 2;
  static constexpr int kSpecialPage = 3;

  Tk_magicForm2();

  // Selects page 2 or 3 (the tabs call it); other pages are ignored.
  void SelectPage(int page);
  int Page() const { return Value; }
  // The command of a button index (row x 5 + column) on the current page; -1 for none. With
  // `forDrop` a page-2 skill counts whether or not its slot is in use.
  int CommandOf(int index, bool forDrop) const;
  void OnCommandClick(int column, int row);
  void OnCommandDrop(Tk_CommandButton* button, TObject* target);

  std::array<Tk_WugonLabel2*, 2> Tabs{};
  std::array<Tk_CommandButton*, 25> Buttons{};

 protected:
  void UpdateControls(Twb_MenuHandler& handler) override;
};

// The skills panel of the game stage; null outside it.
inline Tk_magicForm2* g_magicForm2 = nullptr;

}  // namespace qel
