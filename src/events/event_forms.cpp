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
#include "ui/owned_form.h"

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

}  // namespace

void Events_Create(EventWindow which) {
  switch (which) {
    case EventWindow::ListBoard:
      OwnedForm_CreateManaged(ListBoard(), g_ListBoardForm);
      break;
    case EventWindow::Award:
      OwnedForm_CreateManaged(AwardNotice(), g_AwardForm);
      break;
    case EventWindow::Official:
      OwnedForm_CreateManaged(OfficialWindow(), g_OfficialForm);
      break;
    case EventWindow::Coach:
      OwnedForm_CreateManaged(ListPicker(), g_CoachForm);
      break;
    case EventWindow::GuideBook:
      OwnedForm_CreateManaged(GuideBook(), g_RecruitInfo);
      break;
    case EventWindow::NpcTalk:
      OwnedForm_CreateManaged(TalkForm(), g_NpcTalkForm);
      break;
    case EventWindow::Quiz:
      OwnedForm_CreateManaged(QuizForm(), g_QuizForm);
      break;
    case EventWindow::WarTalk:
      OwnedForm_Create(WarTalk(), g_ShowWarTalk);
      break;
  }
}

void Events_FreeGameStageForms() {
  TB_GameStatusForm::Close();
  TB_WorkObjStsForm::Close();
  Tk_PresentForm::Close();
  TK_GeneralNewsform::Free();
  OwnedForm_FreeManaged(ListBoard(), g_ListBoardForm);
  OwnedForm_FreeManaged(ListPicker(), g_CoachForm);
  OwnedForm_FreeManaged(OfficialWindow(), g_OfficialForm);
  OwnedForm_FreeManaged(AwardNotice(), g_AwardForm);
  TeamBattle_FreeWindows();
  OwnedForm_FreeManaged(GuideBook(), g_RecruitInfo);
  OwnedForm_FreeManaged(QuizForm(), g_QuizForm);
  OwnedForm_FreeManaged(TalkForm(), g_NpcTalkForm);
}

}  // namespace qel
