#include "shell/engine_hooks.h"

#include <string>
#include <string_view>

#include "events/event_manager.h"
#include "handlers/war_steed.h"
#include "handlers/weather_access.h"
#include "handlers/work_handlers.h"
#include "media/damaged_files.h"
#include "panels/running_form.h"
#include "pets/sr_forms.h"
#include "shell/map_ctrl.h"
#include "shell/timed_states.h"
#include "shell/weather_ctrl.h"
#include "world/role.h"
#include "ui/prompt_line.h"
#include "world/npc.h"

namespace qel {
namespace {

// The weather messages reach the weather controller of the game stage.
class ShellWeather : public TWeatherAccess {
 public:
  bool MapLoaded() const override { return g_WeatherCtrl && g_WeatherCtrl->MapNumber != 0; }
  bool ShowsWeather() const override { return g_WeatherCtrl && g_WeatherCtrl->ShowsWeather; }
  void SetServerWeather(int kind) override {
    if (!g_WeatherCtrl) return;
    g_WeatherCtrl->SetWeather(kind);
    g_WeatherCtrl->ServerSet = true;
  }
  void ApplyKind(int kind, int severity) override {
    if (g_WeatherCtrl) g_WeatherCtrl->ApplyKind(kind, severity);
  }
  void StartShake(bool on, int holdMs, int amplitude) override {
    if (g_WeatherCtrl) g_WeatherCtrl->StartShake(on, holdMs, amplitude);
  }
  void WeatherArrived() override {
    if (g_WeatherCtrl) g_WeatherCtrl->MapEntered = false;
  }
};

}  // namespace

void EngineHooks_Install() {
  static ShellWeather weather;
  g_WeatherAccess.Install(&weather);
  PromptLine_SetSink([](std::string_view text, int kind) {
    if (g_RunningForm) g_RunningForm->ShowMessage(text, kind);
  });
  // A damaged install file is named on the prompt line as well as on standard error.
  DamagedFile_SetSink([](std::string_view gamePath) { PromptLine_Show("damaged install file: " + std::string(gamePath)); });
  // The steed's timed states are the game stage's.
  WarSteed_StateUpdate = SteedState_Update;
  // The workshop's closing notices name the city of the map.
  g_WorkCityName = [](int mapNo) { return Tcs_MapCtrl::CityName(mapNo); };
  // A click on an NPC starts its talk event (trigger 1) with the NPC's key as the subject.
  g_NpcTalkHooks.busy = [] { return g_EventManager && g_EventManager->IsBusy(); };
  g_NpcTalkHooks.start = [](std::int32_t talkEvent, std::uint32_t key) {
    if (Tok_eventManager* events = g_EventManager) {
      events->npcSubject = static_cast<std::int32_t>(key);
      events->RunEvent(talkEvent, static_cast<std::int32_t>(key), 1);
    }
  };
  Role_OpenSteedPage = SRForms_ShowPage;
  EngineHooks_InstallNet();
  EngineHooks_InstallUi();
  EngineHooks_InstallRender();
  EngineHooks_InstallUiWindows();
  EngineHooks_InstallMapObj();
}

}  // namespace qel
