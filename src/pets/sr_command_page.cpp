// Page 3 of the war-steed panel: the command buttons and the learning buttons of the battle skills.
#include "charset/cv_code.h"
#include "panels/command_button.h"
#include "panels/side_panel_form.h"
#include "pets/sr_commands.h"
#include "pets/sr_forms.h"
#include "pets/sr_main_forms.h"
#include "pets/sr_texts.h"
#include "ui/anim_button.h"
#include "ui/button.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {

namespace {

// The x and y of the learning buttons, in the order of groups 1 to 3.
constexpr int kSRLearnButtonAt[3][2] = {{185, 119}, {151, 191}, {86, 134}};
// Battle skills whose page-3 picture has a simplified-Chinese form.
constexpr int kSRGbBattleButtons[] = {3, 6, 8, 9, 10, 13, 14, 16, 17, 19, 27, 28, 29, 30, 31, 32, 33};

// The shortcut code of a command: 831..837 for the fixed ones, n + 840 for battle skill n (n + 280
// where that would reach 900).
int SRCommandShortcut(int command) {
  if (command >= 101 && command <= 107) return command + 730;
  // Battle skill 59 becomes 899, while 60 would reach 900 and becomes 340 instead, the code for
  // which SRCommand_HintText shows the steed's level.
  if (command >= 1 && command <= 60) return command + 840 >= 900 ? command + 280 : command + 840;
  return 0;
}

std::string SRCommandPicture(int command) {
  // 107 and 106 have names of their own, so they must be tested before the general case for 101
  // and above.
  if (command == 107) return "btnoky3";
  if (command == 106) return "SRBtnOKa1";
  if (command >= 101) {
    const std::string name = "SRFSBtn" + std::to_string(command);
    return command == 103 ? SRPicName(name) : name;
  }
  const std::string name = "SRFSbtn" + std::to_string(command);
  for (int g : kSRGbBattleButtons)
    if (g == command) return SRPicName(name);
  return name;
}

}  // namespace

Tmo_SRMainForm03::Tmo_SRMainForm03() : Tmo_SRPageForm(3) {
  backPic_ = Ui_FindPicId(SRPicName("SRMainForm_3"));
  // Commands runs parallel to CommandButtons. Refresh keeps 0 to 4 for fixed commands, 5 to 12 for
  // battle skills, 13 for command 107 and 14 for 106; a 0 is an empty button.
  Commands.assign(15, 0);
  for (int k = 0; k < 15; ++k) {
    auto* button = new Ti_AnimButton(this);
    button->SetMode(1);
    button->SetBounds(68 + 36 * (k % 5), 246 + 36 * (k / 5), 32, 32);
    button->Draggable = 1;
    button->SetShowHint(k >= 5);
    button->SetEnabled(true);
    button->SetVisible(true);
    // The command is read at the press, since Refresh changes what a button stands for.
    button->OnPress = [this, k](int) {
      if (const int command = Commands[static_cast<std::size_t>(k)]) RunCommand(command);
    };
    button->OnDrop = [](Ti_AnimButton* b, TObject* target) {
      // A drop hands over the shortcut code from Tag, not the command number, and an empty button
      // drops nothing.
      if (b->Tag != 0) SidePanel_DropCommand(b->Tag, b, target, true);
    };
    CommandButtons[static_cast<std::size_t>(k)] = button;
  }
  AddTabRow([this](int tag) { OnTabClick(tag); });
  for (int i = 1; i <= 3; ++i) {
    auto* learn = new Tk_WugonLabel2(this);
    learn->SetBounds(kSRLearnButtonAt[i - 1][0], kSRLearnButtonAt[i - 1][1], 54, 34);
    learn->SetPictureId(Ui_FindPicId(SRPicName("SRButton3_" + std::to_string(i))));
    learn->SetTag(i);
    learn->SetEnabled(true);
    learn->SetVisible(true);
    learn->OnPress = [this](int tag, int) { OnLearnButton(tag); };
    LearnButtons[static_cast<std::size_t>(i - 1)] = learn;
  }
  AddCloseButton();
}

// Keeps command, shortcut code, picture and hint in step, so a button should be changed through
// here. Tag has to be set before the hint, which is built from it.
void Tmo_SRMainForm03::SetButton(int k, int command) {
  Commands[static_cast<std::size_t>(k)] = command;
  Ti_AnimButton* button = CommandButtons[static_cast<std::size_t>(k)];
  button->Tag = SRCommandShortcut(command);
  button->SetPictureId(command == 0 ? -1 : Ui_FindPicId(SRCommandPicture(command)));
  button->SetHint(command == 0 ? std::string() : SRCommand_HintText(button->Tag));
}

void Tmo_SRMainForm03::Refresh() {
  if (!Visible) SetVisible(true);
  for (Tk_WugonLabel2* learn : LearnButtons) learn->SetSelected(false);
  static constexpr int kFixed[] = {101, 102, 103, 104, 105};
  for (int k = 0; k < 5; ++k) SetButton(k, kFixed[k]);
  SetButton(14, 106);
  for (int k = 5; k < 14; ++k) SetButton(k, 0);
  if (!g_Role) return;
  const Tmo_SRData& r = g_Role->Steed;
  // The button for command 107 is offered until pkEnabled is set or the steed reaches level 30.
  if (!(r.pkEnabled || r.level >= 30)) SetButton(13, 107);
  // Learned skills are packed without gaps: kind 2 with slots 1 and 4 learned puts skills 7 and 10
  // on buttons 5 and 6. Stopping at 13 protects the last two buttons.
  int next = 5;
  for (int slot = 1; slot <= Tmo_SRData::kBattleSlots && next < 13; ++slot)
    if (r.BattleLevel(slot) != 0 && r.kind >= 1 && r.kind <= 10) SetButton(next++, (r.kind - 1) * 6 + slot);
}

void Tmo_SRMainForm03::HidePkButton() {
  if (Commands[13] == 107) SetButton(13, 0);
}

void Tmo_SRMainForm03::OnTabClick(int tag) {
  if (tag == 3) return;
  Close();
  SRPages_Open(tag);
}

void Tmo_SRMainForm03::OnLearnButton(int i) {
  if (i < 1 || i > 3) return;
  Tk_WugonLabel2* chosen = LearnButtons[static_cast<std::size_t>(i - 1)];
  // Taken before the loop clears the selection; read afterwards it would be true each time, and a
  // second click could not close the learning window.
  const bool select = !chosen->Selected;
  for (Tk_WugonLabel2* learn : LearnButtons) learn->SetSelected(false);
  chosen->SetSelected(select);
  if (select) return SRLearning_Open(2, i);
  if (g_SRMainForm01 && g_SRMainForm01->ThirdPage && g_SRMainForm01->ThirdPage->Visible)
    g_SRMainForm01->ThirdPage->SetVisible(false);
}

// The learning window goes with the page. Left visible, it would make UseSkill and RunCommand
// refuse their work.
void Tmo_SRMainForm03::Close() {
  if (g_SRMainForm01 && g_SRMainForm01->ThirdPage && g_SRMainForm01->ThirdPage->Visible)
    g_SRMainForm01->ThirdPage->SetVisible(false);
  Tmo_SRPageForm::Close();
}

void Tmo_SRMainForm03::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  if (g_Role) DrawCentredNumber(g_Role->Steed.battlePoints, 159, 82);
}

void Tmo_SRMainForm03::Update(Twb_MenuHandler& handler) { UpdatePictured(handler, backPic_); }

}  // namespace qel
