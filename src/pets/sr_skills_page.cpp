// Page 2 of the war-steed panel: the learned common skills and the block buttons.
#include "charset/cv_code.h"
#include "panels/command_button.h"
#include "panels/side_panel_form.h"
#include "gamebase/text_tables.h"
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

// The pictures of block buttons 1..8.
constexpr const char* kSRBlockButtonPics[8] = {"SRButton2_1", "SRButton2_2", "SRButton2_3", "SRButton2_4",
                                               "SRButton2_5", "SRButton2_6", "SRButton2_9", "SRButton2_8"};
// Left and top of each block inside the page, indexed by block number minus one, so it must stay
// in step with the picture list above.
constexpr int kSRBlockButtonAt[8][2] = {{165, 116}, {211, 154}, {165, 192}, {117, 192},
                                         {71, 154},  {117, 116}, {117, 154}, {165, 154}};
// Skills whose picture has a simplified-Chinese form.
constexpr int kSRGbSkillPictures[] = {1, 4, 6, 9, 10, 11, 12, 14, 15, 16, 18, 20, 21, 24, 27, 28, 31};

// Only listed skills go through SRPicName: under simplified Chinese skill 4 becomes "SRGSbtn4_GB",
// while skill 2 stays "SRGSbtn2" in every locale.
std::string SRSkillPicture(int n) {
  const std::string name = "SRGSbtn" + std::to_string(n);
  for (int g : kSRGbSkillPictures)
    if (g == n) return SRPicName(name);
  return name;
}

// The codes run in two ranges: skill 30 gives 830, skill 31 gives 371.
int SRSkillCommandCode(int n) { return n <= 30 ? 800 + n : 340 + n; }

// Expects g from 1 to 8, since it indexes the table unchecked. Blocks 1 and 2 take the "_GB"
// ending, block 8 takes "GB" without the underscore, and the rest have one picture for both
// scripts.
std::string SRBlockPicture(int g) {
  const std::string name = kSRBlockButtonPics[g - 1];
  if (g <= 2) return SRPicName(name);
  if (g == 8 && Locale_IsSimplifiedChinese()) return name + "GB";
  return name;
}

}  // namespace

Tmo_SRMainForm02::Tmo_SRMainForm02() : Tmo_SRPageForm(2) {
  backPic_ = Ui_FindPicId(SRPicName("SRMainForm_2"));
  AddTabRow([this](int tag) { TabClick(tag); });
  for (int g = 1; g <= 8; ++g) {
    auto* block = new Tk_WugonLabel2(this);
    block->SetBounds(kSRBlockButtonAt[g - 1][0], kSRBlockButtonAt[g - 1][1], 42, 34);
    block->SetPictureId(Ui_FindPicId(SRBlockPicture(g)));
    block->SetTag(g);
    block->SetEnabled(true);
    block->SetVisible(true);
    block->OnPress = [this](int tag, int) { GroupClick(tag); };
    BlockButtons[static_cast<std::size_t>(g - 1)] = block;
  }
  for (int k = 0; k < 15; ++k) {
    auto* icon = new Ti_AnimButton(this);
    icon->SetMode(1);
    // Five icons to a row, 36 pixels apart: place 7 is column 2 of row 1, at (140, 282).
    icon->SetBounds(68 + 36 * (k % 5), 246 + 36 * (k / 5), 32, 32);
    icon->Draggable = 1;
    icon->SetShowHint(true);
    icon->SetEnabled(true);
    icon->SetVisible(true);
    icon->OnPress = [this, k](int) {
      // The skill is looked up at the press, not when the button is built, so a place Refresh left
      // empty does nothing.
      if (static_cast<std::size_t>(k) < Icons.size()) UseSkill(Icons[static_cast<std::size_t>(k)]);
    };
    icon->OnDrop = [](Ti_AnimButton* button, TObject* target) {
      // Tag 0 marks an empty place, which has no command to drop.
      if (button->Tag != 0) SidePanel_DropCommand(button->Tag, button, target, true);
    };
    IconButtons[static_cast<std::size_t>(k)] = icon;
  }
  AddCloseButton();
}

// Empties all fifteen places before filling them from the role's record, so no skill from an
// earlier state lingers. Without a role the page stays empty but visible.
void Tmo_SRMainForm02::Refresh() {
  if (!Visible) SetVisible(true);
  for (Tk_WugonLabel2* block : BlockButtons) block->SetSelected(false);
  Icons.clear();
  for (Ti_AnimButton* icon : IconButtons) {
    icon->SetPictureId(-1);
    icon->Tag = 0;
    icon->SetHint("");
  }
  if (!g_Role) return;
  // Fifteen places: skills learned beyond them are not shown.
  for (int n = 1; n <= Tmo_SRData::kSkills && Icons.size() < IconButtons.size(); ++n) {
    if (g_Role->Steed.SkillLevel(n) == 0) continue;
    // Icons.size() is the next free place, so Icons[k] names the skill on button k. The number
    // must therefore be pushed only after the button is filled.
    Ti_AnimButton* icon = IconButtons[Icons.size()];
    icon->SetPictureId(Ui_FindPicId(SRSkillPicture(n)));
    // Set before the hint, whose text is looked up by this tag.
    icon->Tag = SRSkillCommandCode(n);
    icon->SetHint(std::string(SteedSkillNamesCommon[static_cast<std::size_t>(n - 1)]) + " " +
                  SRCommand_HintText(icon->Tag));
    Icons.push_back(n);
  }
}

// This page is closed before the other opens, so the side page goes away with it.
void Tmo_SRMainForm02::TabClick(int tag) {
  if (tag == 2) return;
  Close();
  SRPages_Open(tag);
}

void Tmo_SRMainForm02::GroupClick(int i) {
  if (i < 1 || i > 8) return;
  Tk_WugonLabel2* chosen = BlockButtons[static_cast<std::size_t>(i - 1)];
  // Read before the selections are cleared, since it makes a second press on the same block a
  // deselection, which hides the third page instead of opening the learning list.
  const bool select = !chosen->Selected;
  for (Tk_WugonLabel2* block : BlockButtons) block->SetSelected(false);
  chosen->SetSelected(select);
  if (select) return SRLearning_Open(1, i);
  if (g_SRMainForm01 && g_SRMainForm01->ThirdPage && g_SRMainForm01->ThirdPage->Visible)
    g_SRMainForm01->ThirdPage->SetVisible(false);
}

// The third page hangs on page 1's form, so closing this page alone would leave it on screen.
void Tmo_SRMainForm02::Close() {
  if (g_SRMainForm01 && g_SRMainForm01->ThirdPage && g_SRMainForm01->ThirdPage->Visible)
    g_SRMainForm01->ThirdPage->SetVisible(false);
  Tmo_SRPageForm::Close();
}

void Tmo_SRMainForm02::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  if (g_Role) DrawCentredNumber(g_Role->Steed.skillPoints, 159, 82);
}

void Tmo_SRMainForm02::Update(Twb_MenuHandler& handler) { UpdatePictured(handler, backPic_); }

}  // namespace qel
