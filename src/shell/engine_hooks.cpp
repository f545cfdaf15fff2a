#include "shell/engine_hooks.h"

#include <string_view>

#include "handlers/war_steed.h"
#include "panels/running_form.h"
#include "pets/sr_forms.h"
#include "shell/timed_states.h"
#include "world/role.h"
#include "ui/prompt_line.h"

namespace qel {

void EngineHooks_Install() {
  PromptLine_SetSink([](std::string_view text, int kind) {
    if (g_RunningForm) g_RunningForm->ShowMessage(text, kind);
  });
  // The steed's timed states are the game stage's.
  WarSteed_StateUpdate = SteedState_Update;
  Role_OpenSteedPage = SRForms_ShowPage;
  EngineHooks_InstallNet();
  EngineHooks_InstallUi();
  EngineHooks_InstallRender();
  EngineHooks_InstallUiWindows();
  EngineHooks_InstallMapObj();
}

}  // namespace qel
