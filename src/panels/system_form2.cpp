/*
 * Builds two tabs and fifteen command buttons and turns a click or drop on a button into a command
 * code. The buttons hold no code themselves: it is looked up from the page kept in Value and the
 * button's place in the grid, so changing pages alters only Value and the tabs' selection. Clicks
 * go to g_ShortForm, drops to SidePanel_DropCommand.
 */
#include "panels/system_form2.h"

#include "charset/cv_code.h"
#include "gamebase/game_sets.h"
#include "panels/command_button.h"
#include "panels/short_form.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"
#include "world/role.h"
#include "world/staff_numbers.h"

namespace qel {
namespace {

// False without a role; staff numbers get the full row at every level.
bool FullRow() { return g_Role && (g_Role->Level >= 5 || IsStaffId(g_Role->CharNo)); }

}  // namespace

Tk_SystemForm2::Tk_SystemForm2() : Tk_SidePanelForm(238, 363, 19, "multiFunc2Form") {
  Tag = 2;
  const bool wide = Locale_GetKind() == 3;
  for (int i = 0; i < 2; ++i) {
    const int page = i + 1;
    auto* tab = new Tk_WugonLabel2(this);
    // Tabs must touch without overlapping: 73 to 118 and 118 to 163 here, 60 to 123 and 123 to 170
    // in the wide layout.
    if (!wide) tab->SetBounds(45 * page + 28, 4, 45, 25);
    else if (page == 1) tab->SetBounds(60, 4, 63, 25);
    else tab->SetBounds(123, 4, 47, 25);
    tab->Tag = page;
    std::string picture = "btnSysSelect" + std::to_string(page);
    if (Locale_IsSimplifiedChinese()) picture += "_GB";
    tab->SetPictureId(Ui_FindPicId(picture));
    tab->OnRelease = [this](int tag, int) { SelectPage(tag); };
    Tabs[static_cast<std::size_t>(i)] = tab;
  }
  for (int d = 0; d < 15; ++d) {
    auto* b = new Tk_CommandButton(this);
    b->Column = d % 5;
    b->Row = d / 5;
    b->SetBounds(36 * b->Column + 24, 36 * b->Row + 47, 32, 32);
    b->Enabled = true;
    b->ShowHint = true;
    b->OnCommand = [this](int column, int row) { OnCommandClick(column, row); };
    b->OnDrop = [this](Tk_CommandButton* button, TObject* target) { OnCommandDrop(button, target); };
    Buttons[static_cast<std::size_t>(d)] = b;
  }
  Value = 0;
  SelectPage(2);
}

void Tk_SystemForm2::SelectPage(int page) {
  if (page != 1 && page != 2) return;
  Tk_WugonLabel2* chosen = Tabs[static_cast<std::size_t>(page - 1)];
  if (Visible && !chosen->Selected && g_GameSets) g_GameSets->PlaySound("b009");
  Value = page;
  for (Tk_WugonLabel2* tab : Tabs) tab->SetSelected(tab == chosen);
}

void Tk_SystemForm2::OnCommandClick(int column, int row) {
  // Row 1, column 2 gives index 7. A negative code means there is nothing to run.
  const int code = Tk_ShortForm::SystemPanelCommand(Value, row * 5 + column, FullRow());
  if (code >= 0 && g_ShortForm) g_ShortForm->RunCommand(code);
}

void Tk_SystemForm2::OnCommandDrop(Tk_CommandButton* button, TObject* target) {
  if (!button) return;
  SidePanel_DropCommand(Tk_ShortForm::SystemPanelCommand(Value, button->CommandIndex(), true), button, target, true);
}

void Tk_SystemForm2::UpdateControls(Twb_MenuHandler& handler) {
  // The selected tab is updated last, so what it draws lies over its neighbour.
  const std::size_t selected = Value == 1 ? 0 : 1;
  Tabs[1 - selected]->Update(handler);
  Tabs[selected]->Update(handler);
  CloseButton->Update(handler);
  for (Tk_CommandButton* b : Buttons) b->Update(handler);
}

}  // namespace qel
