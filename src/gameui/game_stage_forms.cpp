#include "gameui/game_stage_forms.h"

#include <memory>
#include <utility>

#include "gameui/bank_item_form.h"
#include "gameui/select_queue_form.h"
#include "gameui/weapon_info_form.h"
#include "panels/message_show_form.h"
#include "ui/combo_form.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "world/npc.h"

namespace qel {
namespace {

struct StageForms {
  std::unique_ptr<Ti_SelectQueueForm> ring;
  std::unique_ptr<Ti_WeaponInfoForm> weaponInfo;
  // Two list pickers are made; the game reads the later one. The first stays made and registered
  // beside it (`first` names it, made or lent under its own slot).
  std::unique_ptr<Ti_ComboForm> picker;
  std::unique_ptr<Ti_ComboForm> firstPicker;
  Ti_ComboForm* first = nullptr;
  std::unique_ptr<Ti_BankItemForm> bankItem;
  std::unique_ptr<Tk_MessageShowForm> messageShow;
};

StageForms& Forms() {
  static StageForms forms;
  return forms;
}

}  // namespace

void Ui_CreateStageWindow(UiStageWindow which) {
  StageForms& f = Forms();
  switch (which) {
    case UiStageWindow::QueuePicker:
      OwnedForm_CreateManaged(f.ring, g_SelectQueueForm);
      break;
    case UiStageWindow::WeaponInfo:
      OwnedForm_CreateManaged(f.weaponInfo, g_WeaponInfoForm);
      // The monsters' danger rating reads the defences the equipment summary reckons.
      Npc_OwnDefences = []() -> std::pair<std::int32_t, std::int32_t> {
        if (!g_WeaponInfoForm) return {0, 0};
        g_WeaponInfoForm->ComputeDefenceTotals();
        return {g_WeaponInfoForm->PhysDefenceTotal, g_WeaponInfoForm->MagicDefenceTotal};
      };
      break;
    case UiStageWindow::ListPicker:
      // A picker made elsewhere stays the game's; this stage's first one stays made and
      // registered when the second takes its place.
      if (!g_ComboForm) {
        OwnedForm_CreateManaged<FirstListPicker>(f.firstPicker, f.first);
        g_ComboForm = f.first;
      } else if (g_ComboForm == f.first) {
        g_ComboForm = nullptr;
        OwnedForm_CreateManaged(f.picker, g_ComboForm);
      }
      break;
    case UiStageWindow::BankItem:
      OwnedForm_CreateManaged(f.bankItem, g_BankItemForm);
      break;
    case UiStageWindow::MessageShow:
      OwnedForm_CreateManaged(f.messageShow, g_MessageShowForm);
      break;
  }
}

void Ui_FreeGameStageForms() {
  StageForms& f = Forms();
  OwnedForm_Free(f.ring, g_SelectQueueForm);
  OwnedForm_Free(f.weaponInfo, g_WeaponInfoForm);
  OwnedForm_Free(f.picker, g_ComboForm);
  if (g_ComboForm && g_ComboForm == f.first) g_ComboForm = nullptr;
  OwnedForm_FreeManaged<FirstListPicker>(f.firstPicker, f.first);
  OwnedForm_Free(f.bankItem, g_BankItemForm);
  OwnedForm_Free(f.messageShow, g_MessageShowForm);
  Npc_OwnDefences = nullptr;
}

}  // namespace qel
