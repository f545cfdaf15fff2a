#include <string>

#include "common/settings.h"
#include "net/msg_sender.h"
#include "options/gm_form.h"
#include "options/mp3_form.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/text_input_form.h"
#include "world/player_manager.h"
#include "world/role.h"

namespace qel {

namespace {

// 選擇對象不在線上
constexpr const char* kNotOnline = "\xBF\xEF\xBE\xDC\xB9\xEF\xB6H\xA4\xA3\xA6" "b\xBDu\xA4W";

template <class T>
T* CreateRegistered(T*& global) {
  if (!global) {
    global = new T();
    if (g_MenuHandler) g_MenuHandler->AddForm(global);
  }
  return global;
}

void JumpTo(const std::string& name) {
  const int index = g_PlayerManager ? g_PlayerManager->IndexOfName(name) : -1;
  if (index < 0) {
    PromptLine_Show(kNotOnline, 0);
    return;
  }
  if (!g_MsgSender) return;
  std::optional<TMapPlace> own;
  if (g_Role) own = TMapPlace{g_Role->MapNo, g_Role->PosX, g_Role->PosY};
  g_MsgSender->SendGmCommand(GetSettings().gmJumpCommand, g_PlayerManager->CharacterNumberAt(index), own);
}

}  // namespace

void TB_Mp3Form::Toggle() {
  TB_Mp3Form* form = CreateRegistered(g_Mp3Form);
  form->SetVisible(!form->Visible);
}

void TB_GMForm::OpenNew() { CreateRegistered(g_GMForm)->SetVisible(true); }

void GM_JumpToPlayer() {
  if (!g_TextInputForm) return;
  g_TextInputForm->AskText("", [](bool ok, const std::string& name) {
    if (ok && !name.empty()) JumpTo(name);
  });
}

}  // namespace qel
