#include "shell/login_road.h"

#include <string>

#include "common/secret.h"
#include "shell/account_forms.h"
#include "shell/dark_code_form.h"
#include "shell/login_form.h"
#include "shell/login_texts.h"
#include "shell/owned_forms.h"
#include "shell/server_list_form.h"
#include "shell/stage_ctrl.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/prompt_line.h"

namespace qel {

namespace {

template <class T>
T& MadeOnce(std::unique_ptr<T>& window, T*& global) {
  if (!window) {
    window = std::make_unique<T>();
    global = window.get();
    if (g_MenuHandler) g_MenuHandler->AddForm(window.get());
  }
  return *window;
}

// Hides the stage's window, takes it from the window manager and frees it (or lets go of a lent one).
template <class T>
void LeaveWindow(std::unique_ptr<T>& owner, T*& global) {
  if (T* window = OwnedForm_Held(owner, global); window && g_MenuHandler) g_MenuHandler->ShowForm(window, false);
  OwnedForm_FreeManaged(owner, global);
}

}  // namespace

TLoginRoad::TLoginRoad() { g_LoginRoad = this; }

TLoginRoad::~TLoginRoad() {
  LeaveLoginStage();
  OwnedForm_Free(darkCode_);
  OwnedForm_Free(delRole_);
  OwnedForm_Free(chgPwd_);
  if (g_LoginRoad == this) g_LoginRoad = nullptr;
}

void TLoginRoad::EnterLoginStage(Tcs_StageCtrl& stage) {
  LeaveLoginStage();
  // A host that runs one client after another may lend both windows (FormLender).
  Tcs_ServerListForm* serverList = OwnedForm_Create(serverList_, g_ServerListForm);
  Tcs_LoginForm* login = OwnedForm_Create(login_, g_LoginForm);
  if (g_MenuHandler) {
    g_MenuHandler->AddForm(serverList);
    g_MenuHandler->ShowForm(serverList, true);
    g_MenuHandler->AddForm(login);
    g_MenuHandler->ShowForm(login, false);
  }
  if (stage.HandoffCopy.AccountNumber() != 0) AutoLogin(stage);
}

void TLoginRoad::AutoLogin(Tcs_StageCtrl& stage) {
  // The last choice of the server list is the server; without one the record's own server stands
  // in (the stage controller already keeps it), and the login window is shown directly. Pressing
  // OK with no choice would say "choose a server" and show the list again while the login goes
  // on with the record's server, so that press is left out.
  Tcs_ServerListForm* serverList = ServerList();
  Tcs_LoginForm* login = Login();
  if (!serverList || !login) return;
  if (serverList->SelectedRow != -1) {
    serverList->OKClick();
  } else {
    stage.ServerAddress = stage.HandoffCopy.ServerAddress();
    login->FocusAccount();
  }
  std::string password = stage.HandoffCopy.Password();
  login->AutoLogin(std::to_string(stage.HandoffCopy.AccountNumber()), password);
  Secret_Wipe(password);
}

void TLoginRoad::LeaveLoginStage() {
  LeaveWindow(serverList_, g_ServerListForm);
  LeaveWindow(login_, g_LoginForm);
}

Tcs_ServerListForm* TLoginRoad::ServerList() { return OwnedForm_Held(serverList_, g_ServerListForm); }
Tcs_LoginForm* TLoginRoad::Login() { return OwnedForm_Held(login_, g_LoginForm); }

Tcs_DarkCodeForm& TLoginRoad::DarkCodeForm() { return MadeOnce(darkCode_, g_DarkCodeForm); }
Tcs_DelRoleForm& TLoginRoad::DelRoleForm() { return MadeOnce(delRole_, g_DelRoleForm); }
Tcs_ChgPwdForm& TLoginRoad::ChgPwdForm() { return MadeOnce(chgPwd_, g_ChgPwdForm); }

void LoginRoad_OpenChangePassword(int mapNumber) {
  if (!g_LoginRoad) return;
  if (mapNumber == 4617) {
    PromptLine_Show(login_text::kJail, 0);
    return;
  }
  g_LoginRoad->ChgPwdForm().Open();
}

void LoginRoad_OpenDeleteRole() {
  if (g_LoginRoad) g_LoginRoad->DelRoleForm().Open();
}

}  // namespace qel
