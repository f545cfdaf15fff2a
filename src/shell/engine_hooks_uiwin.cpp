#include "shell/engine_hooks.h"

#include <cstdint>

#include "gamebase/obj_data.h"
#include "nation/country_form.h"
#include "panels/command_help.h"
#include "panels/item_rede_form.h"
#include "panels/panel_note.h"
#include "panels/short_form.h"
#include "ui/anim_button.h"
#include "ui/control_hooks.h"
#include "world/role.h"

namespace qel {
namespace {

// An item label's pop-up gives the item's own durability.
void ShowItemHint(std::uint16_t itemId, int x, int y) {
  if (g_ItemRedeForm)
    g_ItemRedeForm->ShowItemHint(itemId, x, y, 0, ObjData_GetDurability(itemId), ObjData_GetMaxDurability(itemId), 0);
}

// Buttons are dragged to the shortcut bars from level 5 on.
bool MayDragButtons() { return g_Role && g_Role->Level > 4; }

// The command panel's buttons 300..389 show the note of the panel's current tab.
void DrawButtonNote(const Ti_AnimButton& button) {
  const Twb_GrBasic* parent = button.Parent;
  if (!parent || parent->Value != 3 || parent->WindowSlot != 20 || button.Value < 300 || button.Value > 389) return;
  const auto* panel = dynamic_cast<const Ti_CountryForm*>(parent);
  Hint_DrawPanelNote(3, panel ? panel->CurrentTab : 0, button.ClickTag, parent->GetClientOrigin());
}

// Values from 340 up (the steed's commands) and below 0 (the shortcut codes) name shortcut commands,
// whose hint the command dispatcher draws above the button.
bool DrawShortcutHint(int value, int x, int y) {
  if (value >= 340) {
    if (g_ShortForm) g_ShortForm->DrawShortcutHint(value, x + 2, y - 16);
    return true;
  }
  if (value < 0) {
    if (g_ShortForm) g_ShortForm->DrawShortcutHint(value, x + 2, y - 20);
    return true;
  }
  return false;
}

bool OwnCharacterDead() { return g_Role && g_Role->State == Tcs_Role::kStateDead; }

}  // namespace

void EngineHooks_InstallUiWindows() {
  g_UiControlHooks.ShowItemHint = ShowItemHint;
  g_UiControlHooks.MayDragButtons = MayDragButtons;
  g_UiControlHooks.DrawButtonNote = DrawButtonNote;
  g_UiControlHooks.DrawShortcutHint = DrawShortcutHint;
  g_UiControlHooks.OwnCharacterDead = OwnCharacterDead;
  Hint_PanelNoteDrawer() = CommandHelp_Draw;
}

}  // namespace qel
