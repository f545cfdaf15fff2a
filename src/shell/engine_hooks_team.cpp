// The team commands and the mouse on a man reach the chat bar and the prompt line's questions; the
// contacts coming online reach the contact window's militia comrades.
#include "nation/man_dbclick_form.h"
#include "panels/my_list_ctn_form2.h"
#include "panels/running_form.h"
#include "panels/stalk_form2.h"
#include "panels/talk_bar.h"
#include "shell/engine_hooks.h"
#include "shell/map_ctrl.h"
#include "shell/stage_ctrl.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "world/man_own.h"
#include "world/team_hooks.h"

namespace qel {

namespace {
// 交談對象為
constexpr const char* kTeamHookTalkingTo = "\xA5\xE6\xBD\xCD\xB9\xEF\xB6H\xAC\xB0";
}  // namespace

void EngineHooks_InstallTeam() {
  // A character made in this run starts from the settings defaults (team invitations on among them).
  ManOwn_IsFirstEntry = [] { return g_StageCtrl && g_StageCtrl->NewCharEntryEvent; };
  // The system notices stay in the chat log while a new character's first NPC talk is shown.
  g_ChatNoticesQuiet = [] { return g_StageCtrl && g_StageCtrl->NewCharTalkHint; };
  g_TeamHooks.WhisperTo = [](std::uint32_t number, const std::string& name) {
    if (g_TalkBar) {
      g_TalkBar->WhisperTarget = static_cast<std::int32_t>(number);
      g_TalkBar->Channel = 3;
    }
    if (g_STalkForm2) g_STalkForm2->AddPlainLine(std::string(kTeamHookTalkingTo) + "<" + name + ">");
    if (g_TalkBar && g_TalkBar->Editor && g_MenuHandler) g_MenuHandler->SetFocus(g_TalkBar->Editor, true);
  };
  g_TeamHooks.MapName = []() -> std::string {
    if (!g_MapCtrl) return {};
    if (!g_MapCtrl->PlaceNameText.empty()) return g_MapCtrl->PlaceNameText;
    if (!g_MapCtrl->CityNameText.empty()) return g_MapCtrl->CityNameText;
    return g_MapCtrl->RegionNameText;
  };
  g_TeamHooks.OpenPlayerMenu = Ti_ManDbclickForm::Open;
  // Characters coming online and leaving mark the contact window's militia comrades.
  ManOwn_ComradeOnline = [](std::string_view name, bool online) {
    if (g_MyListCtnForm2) g_MyListCtnForm2->SetMilitiaOnline(name, online);
  };
  g_TeamHooks.AskOnPromptLine = [](const std::string& question, std::int32_t value,
                                   std::function<void(bool, std::int32_t)> answer) {
    if (g_RunningForm) g_RunningForm->AskWithValue(question, value, std::move(answer), 0);
  };
}

}  // namespace qel
