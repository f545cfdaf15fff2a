#include "shell/engine_hooks.h"

#include <string>
#include <string_view>

#include "events/event_manager.h"
#include "handlers/war_steed.h"
#include "media/damaged_files.h"
#include "panels/running_form.h"
#include "pets/pet_data.h"
#include "pets/pets_handle.h"
#include "pets/sega_form.h"
#include "pets/sr_forms.h"
#include "shell/timed_states.h"
#include "world/role.h"
#include "ui/prompt_line.h"
#include "world/npc.h"
#include "world/pet_hooks.h"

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
  // The followers' clicks read the own pet and open its window.
  g_PetHooks.OwnPet = [] {
    return TOwnPetRideValues{OwnPet.nickname, OwnPet.stageSex, OwnPet.endurance, OwnPet.intimacy, OwnPet.fatigue};
  };
  g_PetHooks.PetWindowShown = PetsHandle_WindowShown;
  g_PetHooks.PetWindowExists = [] { return g_SegaForm != nullptr; };
  g_PetHooks.OpenPetCare = PetsHandle_OpenCare;
  EngineHooks_InstallNet();
  EngineHooks_InstallUi();
  EngineHooks_InstallRender();
  EngineHooks_InstallUiWindows();
  EngineHooks_InstallMapObj();
}

}  // namespace qel
