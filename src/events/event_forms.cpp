#include "events/event_forms.h"

#include <memory>

#include "events/ask_question_form.h"
#include "events/general_news_form.h"
#include "events/npc_talk_form.h"
#include "events/recruit_info.h"
#include "events/show_war_talk.h"
#include "events/team_battle_forms.h"
#include "minigames/game_status_form.h"
#include "minigames/work_obj_sts_form.h"
#include "nation/award_forms.h"
#include "nation/coach_form.h"
#include "options/present_form.h"
#include "nation/list_board_form.h"
#include "ui/menu_handler.h"

namespace qel {

namespace {

std::unique_ptr<Tok_NpcTalkForm>& TalkForm() {
  static std::unique_ptr<Tok_NpcTalkForm> form;
  return form;
}

std::unique_ptr<TJ_RecruitInfo>& GuideBook() {
  static std::unique_ptr<TJ_RecruitInfo> form;
  return form;
}

// The balloons live from the first entry into the game until the program ends.
std::unique_ptr<Tk_ShowWarTalk>& WarTalk() {
  static std::unique_ptr<Tk_ShowWarTalk> balloons;
  return balloons;
}

std::unique_ptr<Tok_ask_question_Form>& QuizForm() {
  static std::unique_ptr<Tok_ask_question_Form> form;
  return form;
}

std::unique_ptr<Ti_ListBoardForm>& ListBoard() {
  static std::unique_ptr<Ti_ListBoardForm> form;
  return form;
}

std::unique_ptr<Ti_CoachForm>& ListPicker() {
  static std::unique_ptr<Ti_CoachForm> form;
  return form;
}

std::unique_ptr<Ti_AwardForm>& AwardNotice() {
  static std::unique_ptr<Ti_AwardForm> form;
  return form;
}

std::unique_ptr<Ti_OfficialForm>& OfficialWindow() {
  static std::unique_ptr<Ti_OfficialForm> form;
  return form;
}

template <typename T>
void Make(std::unique_ptr<T>& owner, T*& global) {
  if (global) return;
  owner = std::make_unique<T>();
  global = owner.get();
  if (g_MenuHandler) g_MenuHandler->AddForm(global);
}

template <typename T>
void Free(std::unique_ptr<T>& owner, T*& global) {
  if (!owner) return;
  if (g_MenuHandler) g_MenuHandler->RemoveForm(owner.get());
  if (global == owner.get()) global = nullptr;
  owner.reset();
}

}  // namespace

void Events_CreateGameStageForms() {
  Make(TalkForm(), g_NpcTalkForm);
  Make(QuizForm(), g_QuizForm);
  Make(GuideBook(), g_RecruitInfo);
  Make(ListBoard(), g_ListBoardForm);
  Make(ListPicker(), g_CoachForm);
  Make(AwardNotice(), g_AwardForm);
  Make(OfficialWindow(), g_OfficialForm);
  if (!g_ShowWarTalk) {
    WarTalk() = std::make_unique<Tk_ShowWarTalk>();
    g_ShowWarTalk = WarTalk().get();
  }
}

void Events_FreeGameStageForms() {
  TB_GameStatusForm::Close();
  TB_WorkObjStsForm::Close();
  Tk_PresentForm::Close();
  TK_GeneralNewsform::Free();
  Free(ListBoard(), g_ListBoardForm);
  Free(ListPicker(), g_CoachForm);
  Free(OfficialWindow(), g_OfficialForm);
  Free(AwardNotice(), g_AwardForm);
  TeamBattle_FreeWindows();
  Free(GuideBook(), g_RecruitInfo);
  Free(QuizForm(), g_QuizForm);
  Free(TalkForm(), g_NpcTalkForm);
}

}  // namespace qel
