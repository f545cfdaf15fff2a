#pragma once
// The movable window most game windows derive from: dragged with the left button while the
// player's setting allows it (Ui_WindowDragAllowed). Concrete windows hit-test themselves and
// follow the mouse while dragging.
#include <cstdint>
#include <functional>

#include "ui/form.h"

namespace qel {

class Tk_MobileForm : public Twb_Form {
 public:
  void Draw() override {}
  // Runs the children's Update, last index first; does not draw, hit-test or move the window.
  void Update(Twb_MenuHandler& handler) override { UpdateChildren(handler); }
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoLeftButtonUp(int shift, int x, int y) override;

  // While dragging: the window position that follows the window manager's mouse point.
  void FollowMouse(const Twb_MenuHandler& handler);
  // While dragging: follows the mouse, the whole window kept on the 800 x 600 screen.
  void FollowMouseOnScreen(const Twb_MenuHandler& handler);

  int GrabX = 0;
  int GrabY = 0;
  Twb_Notify OnMouseDown;
  std::function<void(Tk_MobileForm* window, TObject* target)> OnDrop;
  std::uint8_t Dragging = 0;
};

}  // namespace qel
