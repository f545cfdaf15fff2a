#include "handlers/login_answers.h"

#include "common/big5_text.h"
#include "common/errors.h"
#include "events/event_manager.h"
#include "gamebase/game_calendar.h"
#include "gamebase/game_sets.h"
#include "gamebase/place_info.h"
#include "gamebase/shell_globals.h"
#include "handlers/msg_rcv_ctrl.h"
#include "net/commute.h"
#include "net/msg_fields.h"
#include "net/msg_sender.h"
#include "panels/npc_message_form.h"
#include "panels/running_form.h"
#include "render/map_load.h"
#include "shell/account_forms.h"
#include "shell/dark_code_form.h"
#include "shell/login_dialogs.h"
#include "shell/login_form.h"
#include "shell/login_road.h"
#include "shell/login_texts.h"
#include "shell/new_role_form.h"
#include "shell/scene_ctrl.h"
#include "shell/server_list_form.h"
#include "shell/stage_ctrl.h"
#include "shell/weather_ctrl.h"
#include "ui/cursor.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "world/man_manager.h"
#include "world/role.h"

namespace qel {

namespace {

// The reason of a refused login (standard error only: the login stage just ends).
constexpr std::string_view kLoginRefused = "the game server refused the login";

void TakeKeyBlock(const std::string& rest) {
  if (g_Commute) g_Commute->SetupKeys(rest, false);
}

void Hide(Twb_GrBasic* window) {
  if (window && g_MenuHandler) g_MenuHandler->ShowForm(window, false);
}

void QuitWithMessage(std::string_view text) {
  if (g_StageCtrl) {
    g_StageCtrl->QuitWithMessage(text);
  } else {
    Login_ShowMessage(text);
  }
}

// A forced end of the game: the text goes to the player and, as the reason, to standard error.
void EndGameWithMessage(std::string_view text) {
  Shell_EndWithError(text);
  QuitWithMessage(text);
}

void RetryNewRoleName() {
  if (g_NewRoleForm) g_NewRoleForm->RetryName();
}

}  // namespace

void TLoginAnswers::RcvLogin(std::string& payload) {
  Tcs_StageCtrl* stage = g_StageCtrl;
  // The login answer leads out of the login stage only. Later (a server that repeats it, or one
  // that sends it in the game) it would leave the game stage, which ends the program without a
  // word, or rekey the link in the middle of the game: it is dropped.
  if (!stage || stage->CurrentStage != Tcs_StageCtrl::kLogin) return;
  const int outcome = Msg_ReadByte(payload);
  // Every answer ends the wait; an outcome of no meaning leaves it running.
  if (outcome <= 4) stage->Connecting = false;
  switch (outcome) {
    case 0:  // refused
      Shell_EndWithError(kLoginRefused);
      stage->LoginAnswerKind = 2;
      stage->NextStage();
      break;
    case 1:  // an account without a character
      TakeKeyBlock(payload);
      if (g_DarkCodeForm) g_DarkCodeForm->Close();
      stage->NewCharEntryEvent = true;
      stage->NewCharTalkHint = true;
      stage->NewCharSceneEvent = true;
      stage->NewCharMapEntry = true;
      Hide(g_ServerListForm);
      Hide(g_LoginForm);
      stage->LoginAnswerKind = 3;
      stage->NextStage();
      break;
    case 2:  // an account with a character
      TakeKeyBlock(payload);
      if (g_Cursor) g_Cursor->SetShape(1);
      stage->LoginAnswerKind = 1;
      stage->NextStage();
      if (stage->HandoffCopy.AccountNumber() != 0) {
        stage->HandoffCopy.SetLoggedIn(1);
        // The outside login program learns that the account is in; the password stays with the
        // client and is written only when the login is handed over.
        stage->Channel().Write(stage->HandoffCopy, false);
      }
      break;
    case 3:  // wrong account or password
      if (g_LoginForm && g_LoginForm->AttemptCount >= 3) {
        Shell_EndWithError(login_text::kPasswordFinal);
        // Marked before the close: the disconnect event this fires is the client's own doing.
        stage->LoginFailed = true;
        if (g_Commute) g_Commute->Disconnect();
        Login_ShowMessage(login_text::kPasswordFinal, [] {
          if (g_StageCtrl) g_StageCtrl->Quit();
        });
      } else {
        Login_ShowMessage(login_text::kWrongPassword, [] {
          if (g_LoginForm) g_LoginForm->ResetForRetry();
        });
      }
      break;
    case 4:  // first login: the new password and the secondary code
      if (g_LoginForm) g_LoginForm->ReleaseModal();
      if (g_LoginRoad) g_LoginRoad->DarkCodeForm().FocusFirst();
      break;
    default:
      break;
  }
}

void TLoginAnswers::RcvRoleResult(std::string& payload) {
  if (payload.empty()) return;
  switch (static_cast<std::uint8_t>(payload[0])) {
    case 1:
      // The answer to this client's own delete request only: unasked, it would end the game.
      if (!g_DelRoleForm || !g_DelRoleForm->Sent) break;
      QuitWithMessage(login_text::kDeleted);
      break;
    case 2:
      // Leads from character creation into the game; in any other stage it would change stages
      // that this answer does not belong to.
      if (!g_StageCtrl || g_StageCtrl->CurrentStage != Tcs_StageCtrl::kCreate) break;
      if (g_Cursor) g_Cursor->SetShape(1);
      g_StageCtrl->LoginAnswerKind = 1;
      g_StageCtrl->NextStage();
      break;
    case 3:
      if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(std::string(login_text::kChanged), 1000, true);
      break;
    case 4:
      if (g_Role) {
        g_Role->Nickname = ReadNickname(payload);
        if (Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr) own->Nickname = g_Role->Nickname;
      }
      break;
    default:
      break;
  }
}

std::string TLoginAnswers::ReadNickname(std::string& payload) {
  // The nickname follows its own length byte, as in the titles message; the first byte only
  // names the result.
  Msg_ReadByte(payload);
  return Big5_Cut(Msg_ReadStr(payload, 1), 16);
}

void TLoginAnswers::ApplyWeatherDarkness() {
  if (!g_SceneCtrl || !g_Role || !Map_HasWeather(g_Role->MapNo)) return;
  if (g_WeatherCtrl && g_WeatherCtrl->StormActive) return;
  const int kind = g_WeatherCtrl ? g_WeatherCtrl->Kind : 0;
  const int eventKind = g_WeatherCtrl && g_WeatherCtrl->EventLightning ? 7 : 0;
  g_SceneCtrl->LightLevel = Calendar_WeatherLightened(g_SceneCtrl->LightLevel, kind, eventKind);
}

std::string TLoginAnswers::ServerEndText(int reason) {
  switch (reason) {
    case 1: return std::string(login_text::kDupLogin);
    case 4: return std::string(login_text::kLocked);
    case 6: return std::string(login_text::kThreeWrong);
    case 16: return std::string(login_text::kOtherServer);
    default: return "Server Broken:" + std::to_string(reason);
  }
}

void TLoginAnswers::RcvError(std::string& payload) {
  const int sub = Msg_ReadByte(payload);
  switch (sub) {
    // The creation window comes back with the focus in the name and the choices kept.
    case 2: Login_ShowMessage(login_text::kCreateFailed, RetryNewRoleName); break;
    case 3: Login_ShowMessage(login_text::kNameIllegal, RetryNewRoleName); break;
    case 4: Login_ShowMessage(login_text::kNameTaken, RetryNewRoleName); break;
    case 5:
      if (g_DelRoleForm && g_DelRoleForm->IsWaiting()) {
        g_DelRoleForm->Retry();
      } else {
        Login_ShowMessage(login_text::kWrongCodes);
      }
      break;
    case 6: EndGameWithMessage(ServerEndText(Msg_ReadByte(payload))); break;
    case 7: Login_ShowMessage(login_text::kNoPlayerFriend); break;
    case 8: Login_ShowMessage(login_text::kNoPlayerBlack); break;
    case 9: Login_ShowMessage(login_text::kNickIllegal); break;
    case 10: Login_ShowMessage(login_text::kMountIllegal); break;
    case 11: Login_ShowMessage(login_text::kSteedIllegal); break;
    default: break;
  }
}

void TLoginAnswers::RcvSession(std::string& payload) {
  switch (Msg_ReadByte(payload)) {
    case 1:
      if (g_MsgSender) g_MsgSender->SendKeepAliveReply();
      break;
    case 3:
      if (g_StageCtrl) g_StageCtrl->ServerNumber = Msg_ReadByte(payload);
      break;
    default:
      break;
  }
}

void TLoginAnswers::RcvClock(std::string& payload) {
  if (payload.size() < 6) return;
  Msg_ReadByte(payload);
  const std::uint8_t previousMonth = g_GameCalendar.Month;
  g_GameCalendar.Year = Msg_ReadByte(payload);
  g_GameCalendar.Month = Msg_ReadByte(payload);
  g_GameCalendar.Day = Msg_ReadByte(payload);
  g_GameCalendar.DoubleHour = Msg_ReadByte(payload);
  g_GameCalendar.Quarter = Msg_ReadByte(payload);
  MonthChanged = g_GameCalendar.Month != previousMonth;
  if (Tok_eventManager* events = g_EventManager) {
    const TGameCalendar& c = g_GameCalendar;
    if (c.DoubleHour != events->LastHour) {
      events->LastHour = c.DoubleHour;
      events->OnHourChange(c.Year, c.Month, c.Day, c.DoubleHour);
    }
    if (c.Quarter != events->LastQuarter) {
      events->LastQuarter = c.Quarter;
      events->OnQuarterChange(c.Year, c.Month, c.Day, c.DoubleHour);
    }
  }
  const bool weatherRuns = g_WeatherCtrl && (g_WeatherCtrl->EventWeather || g_WeatherCtrl->StormActive);
  if (g_SceneCtrl && !weatherRuns) g_SceneCtrl->UpdateDarkness();
  ApplyWeatherDarkness();
  if (MonthChanged && g_Role) Map_ApplySeasonVariants(g_Role->MapNo, g_GameCalendar.Month);
}

std::string TLoginAnswers::ComposePhrases(int form, std::string& payload) {
  auto phrase = [](int n, bool noneAllowed) -> std::string {
    if (noneAllowed && n == 0) return {};
    if (n < 1 || n > 10) throw RangeError("scene notice phrase " + std::to_string(n));
    return std::string(login_text::kScenePhrases[static_cast<std::size_t>(n - 1)]);
  };
  if (form == 1) return phrase(Msg_ReadWord(payload), false);
  if (form != 2) return {};
  std::string text = phrase(Msg_ReadWord(payload), true);
  while (!payload.empty()) {
    const std::int32_t number = Msg_ReadLong(payload);
    if (number < 0) throw RangeError("scene notice number " + std::to_string(number));
    text += std::to_string(number);
    text += phrase(Msg_ReadWord(payload), true);
  }
  return text;
}

void TLoginAnswers::RcvSceneEntry_Notice(std::string& payload) {
  try {
    switch (Msg_ReadByte(payload)) {
      case 1:
        PromptLine_Show(payload, 0);
        break;
      case 2: {
        const std::string text = Msg_ReadStr(payload, 1);
        const int seconds = Msg_ReadByte(payload);
        // On a war map the second notice box, which carries the channel notices.
        TShortMsgForm* box = CurrentSceneType() == Tcs_SceneCtrl::kSceneWar ? g_ShortMsgForm2 : g_ShortMsgForm;
        if (box) box->ShowMessage(text, seconds * 1000, true);
        break;
      }
      case 3:
        Login_ShowMessage(payload);
        break;
      case 4: {
        const int kind = Msg_ReadByte(payload);
        if (g_NpcMessageForm) g_NpcMessageForm->AddRumour(payload, kind);
        break;
      }
      case 5: {
        const int form = Msg_ReadByte(payload);
        const std::string text = ComposePhrases(form, payload);
        PromptLine_Show(text, 0);
        break;
      }
      case 6: {
        const int form = Msg_ReadByte(payload);
        const int seconds = Msg_ReadByte(payload);
        const std::string text = ComposePhrases(form, payload);
        if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(text, seconds * 1000, true);
        break;
      }
      default:
        break;
    }
  } catch (const std::exception&) {
    // A notice that cannot be read is not shown.
  }
}

void TLoginAnswers::RcvSceneEntry_Sound(std::string& payload) {
  const int mode = Msg_ReadByte(payload);
  const int tune = Msg_ReadByte(payload);
  if (tune < 1 || tune > 6 || !g_GameSets) return;
  const std::string name = "CWS00" + std::to_string(tune);
  if (mode == 1) {
    g_GameSets->PlayMusic(name, false);
  } else if (mode == 2) {
    g_GameSets->PlaySound(name);
  }
}

void TLoginAnswers::RcvSceneEntry(std::string& payload) {
  switch (Msg_ReadByte(payload)) {
    case 1:
      RcvSceneEntry_Notice(payload);
      break;
    case 2:
      RcvSceneEntry_Sound(payload);
      break;
    case 3: {
      const int a = Msg_ReadByte(payload);
      const int b = Msg_ReadByte(payload);
      if (a == 1 && b == 1 && g_RunningForm) g_RunningForm->ShowMessage(login_text::kKarmaLimit, 0);
      break;
    }
    default:
      break;
  }
}

void InstallLoginHandlers(Tcs_MsgRcvCtrl& dispatcher) {
  dispatcher.SetHandler(5, TLoginAnswers::RcvClock);
  dispatcher.SetHandler(102, TLoginAnswers::RcvSceneEntry);
  dispatcher.SetHandler(1, TLoginAnswers::RcvLogin);
  dispatcher.SetHandler(3, TLoginAnswers::RcvRoleResult);
  dispatcher.SetHandler(4, TLoginAnswers::RcvError);
  dispatcher.SetHandler(46, TLoginAnswers::RcvSession);
}

}  // namespace qel
