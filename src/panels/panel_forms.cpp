#include "panels/panel_forms.h"

#include <memory>

#include "events/show_delate_form.h"
#include "gamebase/game_sets.h"
#include "items/auto_item_form.h"
#include "nation/country_form.h"
#include "items/select_skill_form.h"
#include "options/auto_work_forms.h"
#include "options/cell_phone_message_form.h"
#include "options/notepad_main_form.h"
#include "options/send_jump_form.h"
#include "options/set_auto_pwd_form.h"
#include "options/set_work_form.h"
#include "options/set_show_form.h"
#include "panels/bar_chanels_form.h"
#include "panels/affect_form.h"
#include "panels/chanels_form.h"
#include "panels/edit_blurb_form.h"
#include "panels/input_target_name.h"
#include "panels/item_form2.h"
#include "panels/item_rede_form.h"
#include "panels/list_ct_form.h"
#include "panels/magic_cut_form.h"
#include "panels/magic_form2.h"
#include "panels/state_panels.h"
#include "panels/main_ctrl_handle.h"
#include "panels/my_list_ctn_form2.h"
#include "panels/npc_message_form.h"
#include "panels/running_form.h"
#include "panels/short_form.h"
#include "panels/stalk_form2.h"
#include "panels/system_form2.h"
#include "panels/talk_bar.h"
#include "trade/letterykind_form.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "world/man_own.h"

namespace qel {
namespace {

struct PanelForms {
  std::unique_ptr<Tk_RunningForm> running;
  std::unique_ptr<Tk_ItemForm2> bag;
  std::unique_ptr<Tk_ShortForm> shortForm;
  std::unique_ptr<Tk_ItemRedeForm> itemHint;
  std::unique_ptr<Tk_NpcMessageForm> rumours;
  std::unique_ptr<Tk_MyListCtnForm2> contacts;
  // Chat: the window, the bar, the whisper-target box and the channel windows.
  std::unique_ptr<Tk_STalkForm2> chat;
  std::unique_ptr<TTalkBar> talkBar;
  std::unique_ptr<TB_InputTargetName> targetName;
  std::unique_ptr<TB_ChanelsForm> chanels;
  std::unique_ptr<TB_ChanelColorSetForm> chanelColours;
  std::unique_ptr<Tk_ListCtForm> contactMenu;
  std::unique_ptr<TSe_MainCtrlHandle> hud;
  std::unique_ptr<RAV_AutoItemForm> autoItem;
  // The side panels the button commands 900..902 open.
  std::unique_ptr<Tk_magicForm2> skills;
  std::unique_ptr<Tk_AffectForm> emotions;
  std::unique_ptr<Tk_SystemForm2> system;
  std::unique_ptr<Ti_CountryForm> country;
  std::unique_ptr<Tk_MagicCutForm> quickStrip;
};

PanelForms& Forms() {
  static PanelForms forms;
  return forms;
}

// Frees a window that its opener made on demand.
template <typename T>
void FreeOnDemand(T*& global) {
  T* window = global;
  global = nullptr;
  if (window && g_MenuHandler) g_MenuHandler->RemoveForm(window);
  delete window;
}

}  // namespace

void Panels_Create(PanelWindow which) {
  PanelForms& f = Forms();
  auto registered = [](auto* made) {
    if (made && g_MenuHandler) g_MenuHandler->AddForm(made);
    return made;
  };
  switch (which) {
    case PanelWindow::Running:
      // The prompt line is shown from the start: a question asked before any message is answered
      // there too.
      if (Tk_RunningForm* running = registered(OwnedForm_Create(f.running, g_RunningForm)); running && g_MenuHandler)
        g_MenuHandler->ShowForm(running, true);
      break;
    case PanelWindow::Rumours:
      // The rumour log waits hidden for the button panel to show it in the chat area.
      registered(OwnedForm_Create(f.rumours, g_NpcMessageForm));
      break;
    case PanelWindow::Bag:
      // The bag window lists the companion's bag view.
      ManOwn_EnsureCreated();
      registered(OwnedForm_Create(f.bag, g_ItemForm2));
      break;
    // The skills, emotion, system and nation panels wait hidden for their commands.
    case PanelWindow::System:
      OwnedForm_CreateManaged(f.system, g_SystemForm2);
      break;
    case PanelWindow::Skills:
      OwnedForm_CreateManaged(f.skills, g_magicForm2);
      break;
    case PanelWindow::Chat:
      if (Tk_STalkForm2* chat = registered(OwnedForm_Create(f.chat, g_STalkForm2))) chat->SetVisible(true);
      break;
    case PanelWindow::Contacts:
      // Its lists fill from the settings when the sworn list arrives.
      registered(OwnedForm_Create(f.contacts, g_MyListCtnForm2));
      break;
    case PanelWindow::Country:
      OwnedForm_CreateManaged(f.country, g_CountryForm);
      break;
    case PanelWindow::Emotions:
      OwnedForm_CreateManaged(f.emotions, g_AffectForm);
      break;
    case PanelWindow::Commands:
      // The command holder keeps tables and operations only; it is never registered nor shown.
      OwnedForm_Create(f.shortForm, g_ShortForm);
      break;
    case PanelWindow::ContactMenu:
      registered(OwnedForm_Create(f.contactMenu, g_ListCtForm));
      break;
    case PanelWindow::ItemHint:
      // Registered hidden; it is shown as the window manager's pop-up, which draws it over every
      // window.
      registered(OwnedForm_Create(f.itemHint, g_ItemRedeForm));
      break;
    case PanelWindow::QuickStrip:
      // Open again only when the character left it open (Alt+F and the guide book keep that in
      // the settings).
      if (Tk_MagicCutForm* strip = registered(OwnedForm_Create(f.quickStrip, g_MagicCutForm)); strip && g_MenuHandler)
        g_MenuHandler->ShowForm(strip, g_GameSets && g_GameSets->Byte(Tcs_GameSets::kSkillStripShown) == 1);
      break;
    case PanelWindow::AutoSupply:
      // The automatic supply works whether its window is shown or not.
      registered(OwnedForm_Create(f.autoItem, g_AutoItemForm));
      break;
  }
}

void Panels_SizeSkillCommands() {
  if (g_ShortForm) g_ShortForm->RebuildSkillPics();
}

void Panels_OpenChatBars() {
  PanelForms& f = Forms();
  if (TTalkBar* bar = OwnedForm_Create(f.talkBar, g_TalkBar)) bar->Open();
  if (TB_ChanelsForm* chanels = OwnedForm_Create(f.chanels, g_ChanelsForm)) chanels->Open();
  if (TB_InputTargetName* box = OwnedForm_Create(f.targetName, g_InputTargetName)) box->Open();
  if (TB_ChanelColorSetForm* colours = OwnedForm_Create(f.chanelColours, g_ChanelColorSetForm)) colours->Open();
}

void Panels_CreateHud() {
  if (g_MainCtrlHandle) return;
  // The fixed layout's panels take their default places. Only the places: the quick-item strip,
  // made before the display, keeps the way the character left it (the entry turns it flat only
  // for a character made in this run).
  if (!Hud_MovableWindows()) GameSets_DefaultPanelPositions(1);
  OwnedForm_Create(Forms().hud, g_MainCtrlHandle);
}

void Panels_FreeGameStageForms() {
  PanelForms& f = Forms();
  OwnedForm_Free(f.hud, g_MainCtrlHandle);
  Options_FreeOnDemandWindows();
  AutoWorkForms_Free();
  SetWork_FreeForm();
  Notepad_FreeForm();
  SetAutoPWD_Free();
  InfoList_Free();
  SendJump_FreeForm();
  ShowDelate_Free();
  Tk_Letterykindform::FreeOpen();
  FreeOnDemand(g_SelectSkillForm);
  TB_ok_state_Form::Close();
  TB_ok_sr_state_Form::Close();
  OwnedForm_FreeManaged(f.quickStrip, g_MagicCutForm);
  if (Tk_ItemRedeForm* hint = OwnedForm_Held(f.itemHint, g_ItemRedeForm); hint && g_MenuHandler)
    g_MenuHandler->ForgetObject(hint);
  OwnedForm_Free(f.itemHint, g_ItemRedeForm);
  OwnedForm_FreeManaged(f.rumours, g_NpcMessageForm);
  OwnedForm_FreeManaged(f.contacts, g_MyListCtnForm2);
  TB_BarChanelsForm::Close();
  for (Twb_GrBasic* w : std::initializer_list<Twb_GrBasic*>{
           OwnedForm_Held(f.chanelColours, g_ChanelColorSetForm), OwnedForm_Held(f.chanels, g_ChanelsForm),
           OwnedForm_Held(f.targetName, g_InputTargetName), OwnedForm_Held(f.talkBar, g_TalkBar),
           OwnedForm_Held(f.chat, g_STalkForm2)}) {
    if (!w || !g_MenuHandler) continue;
    g_MenuHandler->RemoveOverlayForm(w);
    g_MenuHandler->RemoveForm(w);
  }
  OwnedForm_Free(f.chanelColours, g_ChanelColorSetForm);
  OwnedForm_Free(f.chanels, g_ChanelsForm);
  OwnedForm_Free(f.targetName, g_InputTargetName);
  OwnedForm_Free(f.talkBar, g_TalkBar);
  OwnedForm_Free(f.chat, g_STalkForm2);
  EditBlurb_FreeRetired();
  OwnedForm_FreeManaged(f.contactMenu, g_ListCtForm);
  OwnedForm_FreeManaged(f.system, g_SystemForm2);
  OwnedForm_FreeManaged(f.country, g_CountryForm);
  OwnedForm_FreeManaged(f.emotions, g_AffectForm);
  OwnedForm_FreeManaged(f.skills, g_magicForm2);
  OwnedForm_Free(f.shortForm, g_ShortForm);
  if (RAV_AutoItemForm* supply = OwnedForm_Held(f.autoItem, g_AutoItemForm); supply && g_MenuHandler)
    g_MenuHandler->RemoveForm(supply);
  AutoItemInfor::FreeWindows();
  OwnedForm_Free(f.autoItem, g_AutoItemForm);
  OwnedForm_Free(f.bag, g_ItemForm2);
  OwnedForm_Free(f.running, g_RunningForm);
}

}  // namespace qel
