#include "panels/panel_forms.h"

#include <memory>

#include "options/set_show_form.h"
#include "items/select_skill_form.h"
#include "panels/item_form2.h"
#include "panels/item_rede_form.h"
#include "panels/my_list_ctn_form2.h"
#include "panels/npc_message_form.h"
#include "panels/running_form.h"
#include "panels/short_form.h"
#include "trade/letterykind_form.h"
#include "world/man_own.h"
#include "ui/menu_handler.h"

namespace qel {
namespace {

struct PanelForms {
  std::unique_ptr<Tk_RunningForm> running;
  std::unique_ptr<Tk_ItemForm2> bag;
  std::unique_ptr<Tk_ShortForm> shortForm;
  std::unique_ptr<Tk_ItemRedeForm> itemHint;
  std::unique_ptr<Tk_NpcMessageForm> rumours;
  std::unique_ptr<Tk_MyListCtnForm2> contacts;
};

PanelForms& Forms() {
  static PanelForms forms;
  return forms;
}

template <typename T>
T* Create(std::unique_ptr<T>& owner, T*& global) {
  if (global) return nullptr;
  owner = std::make_unique<T>();
  global = owner.get();
  return global;
}

template <typename T>
void Free(std::unique_ptr<T>& owner, T*& global) {
  if (!owner) return;
  if (global == owner.get()) global = nullptr;
  owner.reset();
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
  if (Tk_RunningForm* running = Create(f.running, g_RunningForm); running && g_MenuHandler)
    g_MenuHandler->AddForm(running);
  if (Tk_ItemForm2* bag = Create(f.bag, g_ItemForm2); bag && g_MenuHandler) g_MenuHandler->AddForm(bag);
  // The command holder keeps tables and operations only; it is never registered nor shown.
  Create(f.shortForm, g_ShortForm);
  // The item description is shown as the window manager's pop-up, never registered.
  Create(f.itemHint, g_ItemRedeForm);
  // The rumour log waits hidden for the button panel to show it in the chat area.
  if (Tk_NpcMessageForm* rumours = Create(f.rumours, g_NpcMessageForm); rumours && g_MenuHandler)
    g_MenuHandler->AddForm(rumours);
  // The contact window too; its lists fill from the settings when the sworn list arrives.
  if (Tk_MyListCtnForm2* contacts = Create(f.contacts, g_MyListCtnForm2); contacts && g_MenuHandler)
    g_MenuHandler->AddForm(contacts);
}

void Panels_FreeGameStageForms() {
  PanelForms& f = Forms();
  Options_FreeOnDemandWindows();
  FreeOnDemand(g_Letterykindform);
  FreeOnDemand(g_SelectSkillForm);
  if (g_MenuHandler && f.itemHint) g_MenuHandler->ForgetObject(f.itemHint.get());
  Free(f.itemHint, g_ItemRedeForm);
  if (g_MenuHandler && f.rumours) g_MenuHandler->RemoveForm(f.rumours.get());
  Free(f.rumours, g_NpcMessageForm);
  if (g_MenuHandler && f.contacts) g_MenuHandler->RemoveForm(f.contacts.get());
  Free(f.contacts, g_MyListCtnForm2);
  Free(f.shortForm, g_ShortForm);
  Free(f.bag, g_ItemForm2);
  Free(f.running, g_RunningForm);
}

}  // namespace qel
