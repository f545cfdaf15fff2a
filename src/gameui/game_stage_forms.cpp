#include "gameui/game_stage_forms.h"

#include <memory>

#include "gameui/bank_item_form.h"
#include "gameui/select_queue_form.h"
#include "gameui/weapon_info_form.h"
#include "panels/message_show_form.h"
#include "ui/combo_form.h"
#include "ui/menu_handler.h"

namespace qel {
namespace {

struct StageForms {
  std::unique_ptr<Ti_SelectQueueForm> ring;
  std::unique_ptr<Ti_WeaponInfoForm> weaponInfo;
  std::unique_ptr<Ti_ComboForm> picker;
  std::unique_ptr<Ti_BankItemForm> bankItem;
  std::unique_ptr<Tk_MessageShowForm> messageShow;
};

StageForms& Forms() {
  static StageForms forms;
  return forms;
}

// Creates the window into `owner` and `global` unless the global already holds one.
template <typename T>
void Create(std::unique_ptr<T>& owner, T*& global) {
  if (global) return;
  owner = std::make_unique<T>();
  global = owner.get();
  if (g_MenuHandler) g_MenuHandler->AddForm(owner.get());
}

template <typename T>
void Free(std::unique_ptr<T>& owner, T*& global) {
  if (!owner) return;
  if (global == owner.get()) global = nullptr;
  owner.reset();
}

}  // namespace

void Ui_CreateGameStageForms() {
  StageForms& f = Forms();
  Create(f.ring, g_SelectQueueForm);
  Create(f.weaponInfo, g_WeaponInfoForm);
  Create(f.picker, g_ComboForm);
  Create(f.bankItem, g_BankItemForm);
  Create(f.messageShow, g_MessageShowForm);
}

void Ui_FreeGameStageForms() {
  StageForms& f = Forms();
  Free(f.ring, g_SelectQueueForm);
  Free(f.weaponInfo, g_WeaponInfoForm);
  Free(f.picker, g_ComboForm);
  Free(f.bankItem, g_BankItemForm);
  Free(f.messageShow, g_MessageShowForm);
}

}  // namespace qel
