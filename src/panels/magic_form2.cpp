/*
 * Fills a five by five grid of command buttons with either the character's skills or its special
 * commands, depending on the selected tab. The buttons hold only their grid place; CommandOf works
 * out the command from the place, the current page in Value and the character's state at the
 * moment of use. Clicks run that command through the shortcut form, and drops hand it to the side
 * panel helper. The two differ in one point: a drop also accepts a skill that is not marked as in
 * use.
 */
#include "panels/magic_form2.h"

#include "charset/cv_code.h"
#include "gamebase/game_sets.h"
#include "panels/command_button.h"
#include "panels/own_commands.h"
#include "panels/short_form.h"
#include "ui/menu_handler.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {
namespace {

int MagicForm2OwnLevel() { return g_Role ? g_Role->Level : 0; }

// The skill code at a position of the own skill list, 0 for none; with `inUseOnly` only while the
// slot's in-use mark is set.
int OwnSkill(int index, bool inUseOnly) {
  if (!g_Role || index < 0 || index >= static_cast<int>(g_Role->ClassSkills.size())) return 0;
  // The marks are counted from 1 and the skills from 0, so skill 0 is checked against mark 1.
  if (inUseOnly && !g_Role->ClassSkillMarks[static_cast<std::size_t>(index) + 1]) return 0;
  return g_Role->ClassSkills[static_cast<std::size_t>(index)];
}

int SpecialAction(int place) {
  const int c = g_Role ? g_Role->Alignment : 0;
  // The two alignment groups count in opposite directions from neighbouring codes: places 0 to 2
  // give 793, 792, 791 for alignments 1 to 3, and 794, 795, 796 for 4 to 7. Other alignments have
  // no action.
  if (c >= 1 && c <= 3) return 793 - place;
  if (c >= 4 && c <= 7) return 794 + place;
  return -1;
}

}  // namespace

Tk_magicForm2::Tk_magicForm2() : Tk_SidePanelForm(238, 363, 18, "multiFunc1Form") {
  Tag = 4;
  const bool wide = Locale_GetKind() == 3;
  for (int i = 0; i < 2; ++i) {
    const int page = kSkillPage + i;
    auto* tab = new Tk_WugonLabel2(this);
    if (wide) tab->SetBounds(58 * page - 38, 4, 58, 25);
    else tab->SetBounds(45 * page - 17, 4, 45, 25);
    tab->Tag = page;
    std::string picture = "btnSkillSelect" + std::to_string(i + 1);
    if (i == 0 && Locale_IsSimplifiedChinese()) picture += "_GB";
    tab->SetPictureId(Ui_FindPicId(picture));
    tab->OnRelease = [this](int tag, int) { SelectPage(tag); };
    Tabs[static_cast<std::size_t>(i)] = tab;
  }
  for (int e = 0; e < 25; ++e) {
    auto* b = new Tk_CommandButton(this);
    b->Column = e % 5;
    b->Row = e / 5;
    // Buttons of 32 pixels stand 36 apart, leaving gaps of 4. Number 7 is column 2, row 1 and lies
    // at 97, 82.
    b->SetBounds(36 * b->Column + 25, 36 * b->Row + 46, 32, 32);
    b->Enabled = true;
    b->ShowHint = true;
    b->OnCommand = [this](int column, int row) { OnCommandClick(column, row); };
    b->OnDrop = [this](Tk_CommandButton* button, TObject* target) { OnCommandDrop(button, target); };
    Buttons[static_cast<std::size_t>(e)] = b;
  }
  Value = 0;
  // This comes after both tabs are made, because SelectPage goes through all of Tabs and uses each
  // pointer.
  SelectPage(kSkillPage);
}

void Tk_magicForm2::SelectPage(int page) {
  if (page != kSkillPage && page != kSpecialPage) return;
  // The last decimal digit of Kind is the job, so 23 gives 3. Only 1 to 6 are stored; other digits
  // leave the setting unchanged.
  const int job = g_Role ? g_Role->Kind % 10 : 0;
  if (g_GameSets && job >= 1 && job <= 6) g_GameSets->SetByte(Tcs_GameSets::kAdvancedSkillJob, static_cast<std::uint8_t>(job));
  Tk_WugonLabel2* chosen = Tabs[static_cast<std::size_t>(page - kSkillPage)];
  // The sound is decided before the loop below changes the selection, so choosing the tab that is
  // already selected stays silent.
  if (Visible && !chosen->Selected && g_GameSets) g_GameSets->PlaySound("b009");
  Value = page;
  for (Tk_WugonLabel2* tab : Tabs) tab->SetSelected(tab == chosen);
}

// Returns -1 for a place without a command. OwnSkill and OwnCommands_Technique report a missing
// one as 0, which is turned into -1 here.
int Tk_magicForm2::CommandOf(int e, bool forDrop) const {
  if (e < 0 || e >= 25) return -1;
  if (Value == kSkillPage) {
    if (e <= 9) {
      const int code = OwnSkill(e, !forDrop);
      return code ? code : -1;
    }
    // Places 10 to 12 give 691 to 693, and only from level 11 on.
    if (e >= 10 && e <= 12) return MagicForm2OwnLevel() > 10 ? 681 + e : -1;
    if (e >= 15 && e <= 17) {
      const int code = OwnCommands_Technique(e - 15);
      return code ? code : -1;
    }
    return -1;
  }
  const int n = OwnCommands_Count();
  if (e == 0 && n >= 1) return 701;
  // The places the further special commands would take are left empty.
  if (e >= 1 && e < n) return -1;
  // The three alignment actions follow directly after the own commands. With n = 2, place 0 is
  // 701, place 1 is empty and places 2 to 4 hold the actions; with n = 0 they start at place 0.
  if (e >= n && e <= n + 2) return SpecialAction(e - n);
  switch (e) {
    case 5: return 781;
    case 6: return 782;
    case 10: return 971;
    case 11: return 972;
    case 12: return 973;
    case 13: return 976;
    case 14: return 977;
    case 15: return 975;
    case 16: return 974;
    default: return -1;
  }
}

void Tk_magicForm2::OnCommandClick(int column, int row) {
  // Rebuilds the button number from the column and row that the constructor split off, so both
  // must use the same five columns.
  const int code = CommandOf(row * 5 + column, false);
  if (code >= 0 && g_ShortForm) g_ShortForm->RunCommand(code);
}

void Tk_magicForm2::OnCommandDrop(Tk_CommandButton* button, TObject* target) {
  if (!button) return;
  SidePanel_DropCommand(CommandOf(button->CommandIndex(), true), button, target, false);
}

void Tk_magicForm2::UpdateControls(Twb_MenuHandler& handler) {
  const std::size_t selected = Value == kSpecialPage ? 1 : 0;
  // With two tabs, 1 - selected is the other one; it is updated first and the selected tab after
  // it, whichever page is on.
  Tabs[1 - selected]->Update(handler);
  Tabs[selected]->Update(handler);
  CloseButton->Update(handler);
  for (Tk_CommandButton* b : Buttons) b->Update(handler);
}

}  // namespace qel
