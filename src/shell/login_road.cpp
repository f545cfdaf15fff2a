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
  serverList_ = std::make_unique<Tcs_ServerListForm>();
  g_ServerListForm = serverList_.get();
  login_ = std::make_unique<Tcs_LoginForm>();
  g_LoginForm = login_.get();
  if (g_MenuHandler) {
    g_MenuHandler->AddForm(serverList_.get());
    g_MenuHandler->ShowForm(serverList_.get(), true);
    g_MenuHandler->AddForm(login_.get());
    g_MenuHandler->ShowForm(login_.get(), false);
  }
  if (stage.HandoffCopy.AccountNumber() != 0) AutoLogin(stage);
}

void TLoginRoad::AutoLogin(Tcs_StageCtrl& stage) {
  // The last choice of the server list is the server; without one the record's own server stands
  // in (the stage controller already keeps it), and the login window is shown directly.
  if (serverList_->SelectedRow != -1) {
    serverList_->OKClick();
  } else {
    stage.ServerAddress = stage.HandoffCopy.ServerAddress();
    login_->FocusAccount();
  }
  std::string password = stage.HandoffCopy.Password();
  login_->AutoLogin(std::to_string(stage.HandoffCopy.AccountNumber()), password);
  Secret_Wipe(password);
}

void TLoginRoad::LeaveLoginStage() {
  OwnedForm_Free(serverList_);
  OwnedForm_Free(login_);
}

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
