/*
 * Supplies a window and a control that log their drawing. Update skips hidden ones, draws the rest
 * and claims the mouse when it is inside.
 */
#include "support/ui_fixtures.h"

namespace qel::test {

TestWindow::TestWindow(EventLog* log, std::string name, int x, int y, int w, int h, int slot)
    : log_(log), name_(std::move(name)) {
  Left = x;
  Top = y;
  Width = w;
  Height = h;
  WindowSlot = slot;
  Enabled = true;
}

void TestWindow::Draw() { Log("draw"); }

void TestWindow::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  // Children come after the window's own claim, so one under the mouse can replace it in
  // UnderMouse.
  UpdateChildren(handler);
}

TestControl::TestControl(Twb_GrBasic* parent, EventLog* log, std::string name, int x, int y, int w, int h)
    : Twb_GrBasic(parent), log_(log), name_(std::move(name)) {
  Left = x;
  Top = y;
  Width = w;
  Height = h;
  Enabled = true;
}

void TestControl::Draw() { Log("draw"); }

void TestControl::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
}

}  // namespace qel::test
