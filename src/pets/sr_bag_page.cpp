// Page 4 of the war-steed panel: the saddlebag's slots and weight.
#include <algorithm>

#include "panels/command_button.h"
#include "pets/sr_forms.h"
#include "pets/sr_main_forms.h"
#include "pets/sr_texts.h"
#include "net/msg_sender.h"
#include "ui/button.h"
#include "ui/prompt_line.h"
#include "ui/ui_draw.h"
#include "world/role.h"

namespace qel {

namespace {

constexpr int kSRCarrySkill = 21;

// Without a role this is 0, so the page treats a missing role like a steed that has not learned to
// carry.
int SRCarryLevel() { return g_Role ? g_Role->Steed.SkillLevel(kSRCarrySkill) : 0; }

}  // namespace

Tmo_SRMainForm04::Tmo_SRMainForm04() : Tmo_SRPageForm(4) {
  backPic_ = Ui_FindPicId("SRMainForm_4");
  labelPic_ = Ui_FindPicId("SRLabel4_1");
  AddTabRow([this](int tag) { OnTabClick(tag); });
  for (int i = 0; i < 10; ++i) {
    auto* slot = new Tmo_SRImage(this);
    // Five slots to a row, 36 pixels apart: slot 7 lies at x 67 + 72 = 139 and y 129 + 36 = 165.
    slot->SetBounds(67 + 36 * (i % 5), 129 + 36 * (i / 5), 32, 32);
    slot->tag = i;
    slot->SetVisible(true);
    Slots[static_cast<std::size_t>(i)] = slot;
  }
  ManageButton = new Twb_Button(this);
  ManageButton->SetBounds(205, 92, 56, 28);
  ManageButton->SetPictureId(Ui_FindPicId("SRButton4_1"));
  ManageButton->OnClick = [this] { OnManageClick(); };
  auto* close = new Twb_Button(this);
  close->SetBounds(261, 68, 23, 32);
  close->SetPictureId(Ui_FindPicId("b_46x32CloseBtn"));
  close->OnClick = [this] { Close(); };
  for (Twb_Button* b : {ManageButton, close}) {
    b->SetEnabled(true);
    b->SetVisible(true);
  }
  SetContents();
}

// Does not fill the slots itself when the steed can carry: it sends a request, and SetContents
// copies SteedSaddlebag when it is called. Without the skill the slots are marked -1 and the
// player is told.
void Tmo_SRMainForm04::Refresh() {
  if (!Visible) SetVisible(true);
  if (SRCarryLevel() != 0) {
    if (g_MsgSender) g_MsgSender->SendWarMountItem(1, {});
    return;
  }
  for (Tmo_SRImage* slot : Slots) slot->iconCode = -1;
  PromptLine_Show(sr_text::kNoCarrying);
}

// The order matters: old contents are cleared, items are put in by position, and the marking of
// unusable slots comes last so that it overrides an item's icon there.
void Tmo_SRMainForm04::SetContents() {
  const TSaddlebag& bag = SteedSaddlebag;
  for (Tmo_SRImage* slot : Slots) slot->Clear();
  bagWeight = bag.Load;
  bagWeightMax = bag.LoadLimit;
  for (int j = 0; j < bag.Count && j < TSaddlebag::kSlots; ++j) {
    const TItemRec5& item = bag.Items[static_cast<std::size_t>(j)];
    Slots[static_cast<std::size_t>(j)]->SetContent(false, item.ItemId, item.Hi, item.Lo, item.Flags, item.Count(), 0, 0);
  }
  // The skill's level is the number of usable slots: level 3 leaves indexes 0 to 2 alone and marks
  // those from 3 on.
  for (int j = std::min(SRCarryLevel(), TSaddlebag::kSlots); j < TSaddlebag::kSlots; ++j)
    Slots[static_cast<std::size_t>(j)]->iconCode = -1;
}

void Tmo_SRMainForm04::OnTabClick(int tag) {
  if (tag == 4) return;
  Close();
  SRPages_Open(tag);
}

void Tmo_SRMainForm04::OnManageClick() {
  if (SRCarryLevel() == 0) return PromptLine_Show(sr_text::kNoCarrying);
  SRForms_OpenTransfer();
  Close();
  SRPages_Open(5);
}

void Tmo_SRMainForm04::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  if (g_Role) Ui_DrawPic(Ui_FindPicId("SRDoc" + std::to_string(g_Role->Steed.kind)), Left + 44, Top + 222, true, 31);
  Ui_DrawPic(labelPic_, Left + 67, Top + 95, true, 31);
  const std::string text = std::to_string(bagWeight) + " / " + std::to_string(bagWeightMax);
  Ui_TextArgs a;
  // Centred on 149 at 8 pixels a character: "12 / 300" has 8, so it starts at 117.
  a.x = Left + 149 - 4 * static_cast<int>(text.size());
  a.y = Top + 98;
  a.keyed = true;
  a.textColor = 0xFFFF;
  Ui_TextOut(0, a, text);
  // The button comes back once the steed has learned to carry.
  ManageButton->SetVisible(SRCarryLevel() != 0);
}

void Tmo_SRMainForm04::Update(Twb_MenuHandler& handler) { UpdatePictured(handler, backPic_); }

}  // namespace qel
