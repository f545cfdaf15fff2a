#include "shell/engine_hooks.h"

#include <string>
#include <string_view>

#include "events/event_manager.h"
#include "handlers/war_steed.h"
#include "maps/map_inquiry.h"
#include "media/damaged_files.h"
#include "panels/running_form.h"
#include "pets/sr_forms.h"
#include "shell/timed_states.h"
#include "shell/weather_ctrl.h"
#include "world/role.h"
#include "ui/prompt_line.h"
#include "world/npc.h"

namespace qel {

void EngineHooks_Install() {
  PromptLine_SetSink([](std::string_view text, int kind) {
    if (g_RunningForm) g_RunningForm->ShowMessage(text, kind);
  });
  // A damaged install file is named on the prompt line as well as on standard error.
  DamagedFile_SetSink([](std::string_view gamePath) { PromptLine_Show("damaged install file: " + std::string(gamePath)); });
  // The steed's timed states are the game stage's.
  WarSteed_StateUpdate = SteedState_Update;
  // A click on an NPC starts its talk event (trigger 1) with the NPC's key as the subject.
  g_NpcTalkHooks.busy = [] { return g_EventManager && g_EventManager->IsBusy(); };
  g_NpcTalkHooks.start = [](std::int32_t talkEvent, std::uint32_t key) {
    if (Tok_eventManager* events = g_EventManager) {
      events->npcSubject = static_cast<std::int32_t>(key);
      events->RunEvent(talkEvent, static_cast<std::int32_t>(key), 1);
    }
  };
  Role_OpenSteedPage = SRForms_ShowPage;
  // The answer to the map change's question sets the own city's weather.
  Inquiry_OwnCityWeather = [](int weather) {
    if (g_WeatherCtrl) g_WeatherCtrl->SetWeather(weather);
  };
  EngineHooks_InstallNet();
  EngineHooks_InstallUi();
  EngineHooks_InstallRender();
  EngineHooks_InstallUiWindows();
  EngineHooks_InstallMapObj();
}

}  // namespace qel
