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

void Panels_CreateGameStageForms() {
  PanelForms& f = Forms();
  // The bag window lists the companion's bag view.
  ManOwn_EnsureCreated();
  // The prompt line is shown from the start: a question asked before any message is answered
  // there too.
  if (Tk_RunningForm* running = OwnedForm_Create(f.running, g_RunningForm); running && g_MenuHandler) {
    g_MenuHandler->AddForm(running);
    g_MenuHandler->ShowForm(running, true);
  }
  if (Tk_ItemForm2* bag = OwnedForm_Create(f.bag, g_ItemForm2); bag && g_MenuHandler) g_MenuHandler->AddForm(bag);
  // The automatic supply works whether its window is shown or not.
  if (RAV_AutoItemForm* supply = OwnedForm_Create(f.autoItem, g_AutoItemForm); supply && g_MenuHandler)
    g_MenuHandler->AddForm(supply);
  // The command holder keeps tables and operations only; it is never registered nor shown.
  OwnedForm_Create(f.shortForm, g_ShortForm);
  // The skills, emotion and system panels wait hidden for their commands.
  OwnedForm_CreateManaged(f.skills, g_magicForm2);
  OwnedForm_CreateManaged(f.emotions, g_AffectForm);
  OwnedForm_CreateManaged(f.system, g_SystemForm2);
  OwnedForm_CreateManaged(f.country, g_CountryForm);
  // The item description is shown as the window manager's pop-up, never registered.
  OwnedForm_Create(f.itemHint, g_ItemRedeForm);
  // The rumour log waits hidden for the button panel to show it in the chat area.
  if (Tk_NpcMessageForm* rumours = OwnedForm_Create(f.rumours, g_NpcMessageForm); rumours && g_MenuHandler)
    g_MenuHandler->AddForm(rumours);
  // The contact window too; its lists fill from the settings when the sworn list arrives.
  if (Tk_MyListCtnForm2* contacts = OwnedForm_Create(f.contacts, g_MyListCtnForm2); contacts && g_MenuHandler)
    g_MenuHandler->AddForm(contacts);
  if (Tk_STalkForm2* chat = OwnedForm_Create(f.chat, g_STalkForm2)) {
    if (g_MenuHandler) g_MenuHandler->AddForm(chat);
    chat->SetVisible(true);
  }
  if (TTalkBar* bar = OwnedForm_Create(f.talkBar, g_TalkBar)) bar->Open();
  if (TB_InputTargetName* box = OwnedForm_Create(f.targetName, g_InputTargetName)) box->Open();
  if (TB_ChanelsForm* chanels = OwnedForm_Create(f.chanels, g_ChanelsForm)) chanels->Open();
  if (TB_ChanelColorSetForm* colours = OwnedForm_Create(f.chanelColours, g_ChanelColorSetForm)) colours->Open();
  if (Tk_ListCtForm* menu = OwnedForm_Create(f.contactMenu, g_ListCtForm); menu && g_MenuHandler) g_MenuHandler->AddForm(menu);
  // The heads-up display, laid out from the settings' defaults of the fixed layout.
  if (!g_MainCtrlHandle) {
    GameSets_DefaultPanelPositions(0);
    OwnedForm_Create(f.hud, g_MainCtrlHandle);
  }
  // The automatic work's option windows, hidden until asked for.
  AutoWorkForms_Open();
  // The porter's work settings, hidden until the event engine shows them.
  SetWork_CreateForm();
  // The notepad, after the settings file was read (its notes live there).
  Notepad_CreateForm();
  // The bookmark items' window, hidden until such an item is used.
  SendJump_CreateForm();
  // The phone-message window, hidden until the system menu shows it.
  TB_CellPhoneMessageForm::OpenNew();
  // The quick-item strip, placed once the layout's defaults are in; open again only when the
  // character left it open (Alt+F and the guide book keep that in the settings).
  if (Tk_MagicCutForm* strip = OwnedForm_Create(f.quickStrip, g_MagicCutForm); strip && g_MenuHandler) {
    g_MenuHandler->AddForm(strip);
    g_MenuHandler->ShowForm(strip, g_GameSets && g_GameSets->Byte(Tcs_GameSets::kSkillStripShown) == 1);
  }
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
  AutoItemInfor::Close();
  OwnedForm_Free(f.autoItem, g_AutoItemForm);
  OwnedForm_Free(f.bag, g_ItemForm2);
  OwnedForm_Free(f.running, g_RunningForm);
}

}  // namespace qel
