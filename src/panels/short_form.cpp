#include "panels/short_form.h"

#include "nation/prop_page.h"
#include "shell/hint_text.h"
#include "ui/gr_basic.h"
#include "ui/select_queue_form.h"

namespace qel {

void Tk_ShortForm::RunCommand(int code) {
  if (code >= 901 && code <= 905 && Ti_PropPage_PersonalOpen() && g_SelectQueueForm)
    g_SelectQueueForm->PressRingButton(Ti_SelectQueueForm::kFirstTag + 5);
  int panel = code - kFirstPanelCommand;
  if (panel < 0 || panel >= kPanelCount) {
    auto it = Commands.find(code);
    if (it != Commands.end() && it->second) it->second();
    return;
  }
  Twb_GrBasic* window = Panels[static_cast<std::size_t>(panel)];
  if (!window) return;
  if (window->Visible) {
    window->SetVisible(false);
    return;
  }
  for (Twb_GrBasic* other : Panels)
    if (other && other != window && other->Visible) other->SetVisible(false);
  window->SetVisible(true);
}

void Tk_ShortForm::DrawCommandHint(int code, int x, int y) const {
  auto it = CommandHints.find(code);
  if (it != CommandHints.end()) Ui_DrawHintText(x, y, it->second);
}

}  // namespace qel
