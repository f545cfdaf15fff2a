/*
 * Passes platform input events to the function pointers of g_StageCtrl and fills those pointers
 * with lambdas that call the menu handler. An event takes two steps: a Twb_InputBinding method
 * tests its pointer and calls it, then the lambda set by BindInput adapts the arguments. A pointer
 * that is still unset drops its event. The quit request takes neither step and acts on the stage
 * controller directly.
 */
#include "shell/input_binding.h"

#include <exception>
#include <string_view>

#include "gamebase/shell_globals.h"
#include "shell/stage_ctrl.h"
#include "ui/menu_handler.h"

namespace qel {

// The stage controller's pointer when it exists and is set; without a stage controller the event
// goes nowhere. Each event runs under its own guard, as each received message does: bad data met
// while handling it abandons that event only.
#define QEL_ROUTE(pointer, stageCall)                      \
  do {                                                     \
    try {                                                  \
      if (g_StageCtrl && g_StageCtrl->pointer) stageCall;  \
    } catch (const std::exception&) {                      \
    }                                                      \
  } while (0)

void Twb_InputBinding::OnKeyDown(std::uint16_t& key, int shift) {
  QEL_ROUTE(OnKeyDown, g_StageCtrl->OnKeyDown(key, shift));
}
void Twb_InputBinding::OnKeyUp(std::uint16_t& key, int shift) {
  QEL_ROUTE(OnKeyUp, g_StageCtrl->OnKeyUp(key, shift));
}
void Twb_InputBinding::OnKeyChar(std::uint8_t ch) {
  // The view covers this local byte, so it is valid during the call only. A two-byte character
  // arrives as two events of one byte each.
  char c = static_cast<char>(ch);
  QEL_ROUTE(OnChar, g_StageCtrl->OnChar(std::string_view(&c, 1)));
}
void Twb_InputBinding::OnMouseDown(int button, int shift, int x, int y) {
  QEL_ROUTE(OnMouseDown, g_StageCtrl->OnMouseDown(button, shift, x, y));
}
void Twb_InputBinding::OnMouseUp(int button, int shift, int x, int y) {
  QEL_ROUTE(OnMouseUp, g_StageCtrl->OnMouseUp(button, shift, x, y));
}
void Twb_InputBinding::OnMouseMove(int shift, int x, int y) {
  QEL_ROUTE(OnMouseMove, g_StageCtrl->OnMouseMove(shift, x, y));
}
void Twb_InputBinding::OnClick() { QEL_ROUTE(OnClick, g_StageCtrl->OnClick()); }
void Twb_InputBinding::OnDblClick() {
  QEL_ROUTE(OnDblClick, g_StageCtrl->OnDblClick());
}
void Twb_InputBinding::OnMouseWheel(int shift, int delta, int x, int y) {
  // The flag is needed for the call's signature; its result is not passed back to the adapter.
  bool handled = false;
  QEL_ROUTE(OnWheel, g_StageCtrl->OnWheel(shift, delta, handled, x, y));
}
void Twb_InputBinding::OnMouseWheelDown(int shift, int x, int y) {
  bool handled = false;
  QEL_ROUTE(OnWheelDown, g_StageCtrl->OnWheelDown(shift, x, y, handled));
}
void Twb_InputBinding::OnMouseWheelUp(int shift, int x, int y) {
  bool handled = false;
  QEL_ROUTE(OnWheelUp, g_StageCtrl->OnWheelUp(shift, x, y, handled));
}

#undef QEL_ROUTE

// The lambdas hold the handler by reference, so it must outlive their use by the stage. Binding
// again replaces all the pointers set here.
void BindInput(Tcs_StageCtrl& stage, Twb_MenuHandler& handler) {
  stage.OnKeyDown = [&handler](int key, int shift) {
    // KeyDown gets a 16-bit copy, so a change it makes to the key does not reach the sender of the
    // event.
    std::uint16_t k = static_cast<std::uint16_t>(key);
    handler.KeyDown(k, shift);
  };
  stage.OnKeyUp = [&handler](int key, int shift) {
    std::uint16_t k = static_cast<std::uint16_t>(key);
    handler.KeyUp(k, shift);
  };
  stage.OnMouseDown = [&handler](int button, int shift, int x, int y) { handler.MouseDown(button, shift, x, y); };
  stage.OnMouseUp = [&handler](int button, int shift, int x, int y) { handler.MouseUp(button, shift, x, y); };
  stage.OnMouseMove = [&handler](int shift, int x, int y) { handler.MouseMove(shift, x, y); };
  stage.OnClick = [&handler] { handler.Click(nullptr); };
  stage.OnDblClick = [&handler] { handler.DblClick(nullptr); };
  stage.OnWheelDown = [&handler](int shift, int x, int y, bool& handled) { handler.MouseWheelDown(shift, {x, y}, handled); };
  stage.OnWheelUp = [&handler](int shift, int x, int y, bool& handled) { handler.MouseWheelUp(shift, {x, y}, handled); };
  stage.OnWheel = [&handler](int shift, int delta, bool& handled, int x, int y) {
    handler.MouseWheel(shift, delta, {x, y}, handled);
  };
  stage.OnChar = [&handler](std::string_view big5) {
    // The cast keeps bytes above 127 positive where char is signed: 0xA4 arrives as 164, not -92.
    for (char c : big5) handler.KeyChar(static_cast<std::uint8_t>(c));
  };
}

void Twb_InputBinding::OnQuit() {
  if (g_StageCtrl) {
    // Set before Quit so that the flag already stands while Quit runs.
    g_StageCtrl->AltF4Quit = true;
    g_StageCtrl->Quit();
  } else {
    Shell().MainWindowCloseRequested = true;
  }
}

}  // namespace qel
