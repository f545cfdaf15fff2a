#include "shell/engine_hooks.h"

#include <string>
#include <string_view>

#include "handlers/war_steed.h"
#include "media/damaged_files.h"
#include "panels/running_form.h"
#include "shell/timed_states.h"
#include "ui/prompt_line.h"

namespace qel {

void EngineHooks_Install() {
  PromptLine_SetSink([](std::string_view text, int kind) {
    if (g_RunningForm) g_RunningForm->ShowMessage(text, kind);
  });
  // A damaged install file is named on the prompt line as well as on standard error.
  DamagedFile_SetSink([](std::string_view gamePath) { PromptLine_Show("damaged install file: " + std::string(gamePath)); });
  // The steed's timed states are the game stage's.
  WarSteed_StateUpdate = SteedState_Update;
  EngineHooks_InstallNet();
  EngineHooks_InstallUi();
  EngineHooks_InstallRender();
  EngineHooks_InstallUiWindows();
  EngineHooks_InstallMapObj();
}

}  // namespace qel
