#pragma once
// What the skills, system and emotion panels share: they take the side panels' one place on the
// screen (kept in the character settings and written back while one is dragged, inside the
// screen), draw their picture keyed, close with the small close button, and put the commands
// dragged from their buttons on the shortcut bars.
#include <string>

#include "ui/mobile_form.h"

namespace qel {

class Twb_DoCloseButton;

class Tk_SidePanelForm : public Tk_MobileForm {
 public:
  Tk_SidePanelForm(int width, int height, int slot, const std::string& picture);

  void Draw() override;
  // While shown: the shared place, the drag, the picture, the hit test, then UpdateControls.
  void Update(Twb_MenuHandler& handler) override;

  Twb_DoCloseButton* CloseButton = nullptr;

 protected:
  // The panel's controls, drawn and hit after the window (the children by default).
  virtual void UpdateControls(Twb_MenuHandler& handler) { UpdateChildren(handler); }
  int backPic_ = -1;
};

// Places a window of the side panels' place (the skills, system and emotion panels and the bag) at
// the place kept in the character settings; while it is dragged it follows the mouse, stays inside
// the screen and writes the place back. Nothing without settings.
void SidePanel_FollowSharedPlace(Tk_MobileForm& form, const Twb_MenuHandler& handler, int width, int height);

// A command dragged from a panel's button and released: on a shortcut button the command goes on
// it (and into the grid at the page that button shows); back on its own button it goes to the
// first free slot of the first bar; anywhere else nothing. With `sound` a drop on a shortcut
// button plays "b001".
void SidePanel_DropCommand(int code, const TObject* source, TObject* target, bool sound);

// The five side panels by number: 0 or 5 the skills panel, 1 the emotion panel, 2 the system
// panel, 3 the multi-function panel, 4 the bag; the chosen one is shown and focused and the others
// hidden. 9 hides all five and clears the focus; other numbers do nothing.
void HudPanels_Switch(int panel);

}  // namespace qel
