/*
 * Fills up to four slots with wood or stone for one attribute of the order held in MaterielState,
 * and sends them. A slot's button opens the picker with a tag naming category and slot; the picked
 * row returns to PickMaterial, which sets the slot's bar to what the points budget and the stock
 * allow. The bar writes its value into the amount text, and that text is what OnConfirm checks and
 * sends. The stock is zero until LoadMaterials has read a list, so that has to happen before a
 * pick can give an amount. The window and its picker are opened and closed together, and the item
 * panel is borrowed to show hints.
 */
#include "warprep/material_set_form.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "common/errors.h"
#include "gamebase/text_rules.h"
#include "gameui/item_hint_form.h"
#include "net/msg_sender.h"
#include "ui/b_h_stretch_bar.h"
#include "ui/button.h"
#include "ui/editor.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/prompt_line.h"
#include "warprep/deposite_form.h"
#include "warprep/execute_form.h"
#include "warprep/materiel_texts.h"
#include "warprep/materiel_widgets.h"
#include "world/role.h"

namespace qel {

namespace material_set_form {
namespace {

// The item panel beside the material list goes with it.
void HideMaterialHint() {
  if (g_ItemHintForm) g_ItemHintForm->SetVisible(false);
}

namespace mt = materiel_text;

OwnedForm_Retiring<TB_MaterialSetForm>& SetHolder() {
  static OwnedForm_Retiring<TB_MaterialSetForm> holder;
  return holder;
}
OwnedForm_Retiring<TB_MaterialSelectForm>& PickerHolder() {
  static OwnedForm_Retiring<TB_MaterialSelectForm> holder;
  return holder;
}

// What a material adds, by the craft skill the character is best at (rows 0..2), in the columns
// attack, siege, fitting, wear, defence, evasion, completion, failure.
struct MaterialHintRec {
  std::uint16_t ItemId;
  std::array<std::array<int, 8>, 3> Rows;
};
// Used for the hint text alone; nothing here is sent. Ids 25001 to 25011 are the stone rows and
// 25053 to 25063 the wood rows. For 25008 with skill row 0 the attack column gives 160, completion
// 4 and failure 5.
constexpr MaterialHintRec kHints[] = {
    {25001, {{{5, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 5, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 5, 0, 0}}}},
    {25002, {{{0, 10, 0, 0, -5, 0, 0, 0}, {10, 0, 0, 0, 0, -5, 0, 0}, {0, 0, 0, -5, 10, 0, 0, 0}}}},
    {25003, {{{30, 0, 5, 0, 0, -5, 0, 0}, {0, 5, 0, 30, -5, 0, 0, 0}, {-5, 30, 0, 0, 0, 5, 0, 0}}}},
    {25004, {{{0, 0, 50, 15, -10, 0, 1, 0}, {-10, 0, 15, 0, 50, 0, 1, 2}, {0, 15, -10, 50, 0, 0, 0, 0}}}},
    {25005, {{{-10, 80, 0, 0, 0, 25, 0, 2}, {0, 0, 25, 0, -10, 80, 0, 0}, {80, 0, 0, -10, 25, 0, 1, 0}}}},
    {25006, {{{0, 35, 100, 0, -20, 0, -1, 0}, {-20, 0, 0, 100, 35, 0, -1, 0}, {35, 0, -20, 0, 0, 100, 0, 2}}}},
    {25007, {{{0, 50, 0, -35, 130, 0, 3, 0}, {-35, 0, 130, 0, 0, 50, 1, 2}, {0, 130, 0, 50, 0, -35, 0, 0}}}},
    {25008, {{{160, 0, -50, 0, 70, 0, 4, 5}, {0, 0, 160, 0, -50, 70, -1, 0}, {-50, 70, 0, 0, 160, 0, 4, 1}}}},
    {25009, {{{-60, 0, 85, 0, 0, 180, 0, 1}, {0, 180, 0, -60, 85, 0, 1, 0}, {85, 0, -60, 180, 0, 0, -2, 0}}}},
    {25010, {{{45, 0, -75, 200, 0, 100, 1, 0}, {0, 0, 100, 45, 200, -75, 4, 5}, {0, -75, 200, 0, 100, 45, 1, 0}}}},
    {25011, {{{230, 55, 0, -70, -90, 110, 8, 3}, {55, 230, -70, 110, 0, -90, 5, 1}, {-90, 110, 0, 55, -70, 230, -3, 1}}}},
    {25053, {{{0, 0, 0, 0, 5, 0, 0, 0}, {0, 5, 0, 0, 0, 0, 0, 0}, {0, 0, 5, 0, 0, 0, 0, 0}}}},
    {25054, {{{0, 0, -5, 10, 0, 0, 0, 0}, {0, -5, 0, 0, 0, 10, 0, 0}, {-5, 0, 10, 0, 0, 0, 0, 0}}}},
    {25055, {{{0, 0, -5, 0, 5, 30, 0, 0}, {10, 0, 30, -5, 0, 0, 0, 0}, {0, -5, 0, 10, 30, 0, 0, 0}}}},
    {25056, {{{50, -10, 0, 0, 0, 15, 1, 2}, {0, 50, 0, 0, 15, -10, 1, 0}, {15, 0, 0, -10, 0, 30, 0, 0}}}},
    {25057, {{{0, -10, 0, 25, 80, 0, 1, 0}, {0, 25, -10, 80, 0, 0, 0, 0}, {25, 0, 80, 0, 0, -10, 0, 2}}}},
    {25058, {{{100, 0, 0, 35, 0, -20, 1, 2}, {0, -20, 35, 0, 100, 0, 1, 2}, {0, 100, 0, -20, 0, 35, -1, 0}}}},
    {25059, {{{50, 0, 0, 130, -35, 0, 0, 0}, {0, -35, 50, 0, 0, 130, -1, 0}, {130, 0, -35, 0, 50, 0, 3, 2}}}},
    {25060, {{{0, 160, 0, 70, 0, -50, -1, 0}, {0, 0, 70, -50, 0, 160, -1, 0}, {70, -50, 0, 160, 0, 0, 0, 0}}}},
    {25061, {{{0, 0, 180, 0, -60, 85, 1, 5}, {180, -60, 0, 85, 0, 0, 4, 0}, {0, 85, 0, 0, 180, -60, 4, 5}}}},
    {25062, {{{-75, 45, 0, 100, 0, 200, -3, 0}, {100, 200, 45, 0, -75, 0, 0, 5}, {200, 100, 0, -75, 45, 0, 4, 0}}}},
    {25063, {{{-70, 0, 110, 230, 55, -90, 0, 1}, {-90, -70, 230, 0, 110, 55, 5, 1}, {110, 0, 55, -90, 230, -70, 8, 3}}}},
};

// Indexed by the column numbers of kHints, so both must keep the same order.
constexpr const char* kHintNames[8] = {mt::kAttrAttack, mt::kAttrSiege, mt::kAttrFit,  mt::kAttrWear,
                                       mt::kAttrDefence, mt::kAttrEvade, mt::kAttrDone, mt::kAttrFail};

// The material of a category (1 wood, 2 stone) at a row 0..10.
const TMaterielMaterial& MaterialAt(int category, int row) {
  // Searched by id, so the order of the material table does not matter: category 1, row 2 looks
  // for 25055. A missing id throws, which ShowFor would meet while filling its rows.
  const auto& all = Materiel_Materials();
  const int base = category == 1 ? 25053 : 25001;
  for (const TMaterielMaterial& m : all)
    if (m.ItemId == base + row) return m;
  throw RangeError("material row outside the table");
}

// Nine digits at most keep the value within an int, so the std::stoi calls that follow this test
// cannot go out of range.
bool Digits(const std::string& text) {
  return text.size() <= 9 && Str_IsDigits(text);
}

// The hint row of the character's best craft skill (8 gives row 2, 9 row 0, 10 row 1); -1 none.
int BestSkillRow() {
  if (!g_Role) return -1;
  int best = -1;
  // Skills at level 0 do not count. A higher level wins, then more experience at the same level;
  // on a full tie the earlier of 8, 9, 10 stays. With 8 and 9 both at level 3 and 9 ahead in
  // experience, the result is row 0.
  for (int skill : {8, 9, 10}) {
    const TJobSkill& s = g_Role->JobSkills[static_cast<std::size_t>(skill)];
    if (s.Level == 0) continue;
    if (best < 0) {
      best = skill;
      continue;
    }
    const TJobSkill& b = g_Role->JobSkills[static_cast<std::size_t>(best)];
    if (s.Level > b.Level || (s.Level == b.Level && s.Experience > b.Experience)) best = skill;
  }
  if (best < 0) return -1;
  return best == 8 ? 2 : best == 9 ? 0 : 1;
}

// The hint column of the chosen attribute 0..3 of an order kind; -1 none.
int HintColumn(int kind, int attribute) {
  if (attribute < 0 || attribute > 3) return -1;
  static constexpr int kWeapons[4] = {0, 2, 1, 3};     // 攻擊力 裝備性 攻城力 損耗度
  static constexpr int kArmour[4] = {4, 2, 5, 3};      // 防禦力 裝備性 迴避率 損耗度
  static constexpr int kSiege[4] = {1, 4, 5, 3};       // 攻城力 防禦力 迴避率 損耗度
  static constexpr int kBoats[4] = {0, 2, 4, 3};       // 攻擊力 裝備性 防禦力 損耗度
  // The chosen attribute means something different for each group of kinds: attribute 2 is column
  // 1 (siege) for kind 11 but column 5 (evasion) for kind 41. Kinds not listed give no column, and
  // their hint then holds completion and failure at most.
  switch (kind) {
    case 1: case 11: case 21: case 31: case 71: return kWeapons[attribute];
    case 41: case 51: case 82: case 101: return kArmour[attribute];
    case 61: return kSiege[attribute];
    case 91: return kBoats[attribute];
    default: return -1;
  }
}

std::string Signed(int v) { return v > 0 ? "+" + std::to_string(v) : std::to_string(v); }

}  // namespace
}  // namespace material_set_form

TB_MaterialSetForm::TB_MaterialSetForm() {
  namespace mw = materiel_widgets;
  namespace mt = materiel_text;
  SetWidth(kWidth);
  SetHeight(kHeight);
  Left = 400;
  Top = 20;
  PicId = Ui_FindPicId("240x330Form");
  Movable = 1;
  Twb_Button* close = Ui_NewPicButton(this, 217, 19, 16, 16, "b_16x16CloseBtn");
  close->SetHint(mt::kCloseWindow);
  close->SetShowHint(true);
  close->OnClick = [this] { Close(); };
  Twb_Button* repeat = Ui_NewPicButton(this, 201, 246, 20, 20, "btn_U");
  repeat->SetHint(mt::kRepeatRes);
  repeat->SetShowHint(true);
  repeat->OnClick = [this] { RepeatMaterials(); };
  Twb_Button* confirm = Ui_NewPicButton(this, 42, 276, 56, 30, "btn_YES2");
  confirm->SetHint(mt::kConfirm);
  confirm->SetShowHint(true);
  confirm->OnClick = [this] { OnConfirm(); };
  Twb_Button* clear = Ui_NewPicButton(this, 142, 276, 56, 30, "btn_NO2");
  clear->SetHint(mt::kClearSlots);
  clear->SetShowHint(true);
  clear->OnClick = [this] { ClearSlots(); };
  for (int i = 0; i < 4; ++i) {
    const int y = 61 * i;
    Slot& slot = Slots[static_cast<std::size_t>(i)];
    Twb_Button* wood = Ui_NewPicButton(this, 26, 36 + y, 26, 22, "Wood");
    // The tag carries category and slot together, the tens for the category and the units for the
    // slot from 1: the third wood button has 13. ShowFor and OnPick take it apart again.
    wood->Tag = 11 + i;
    wood->OnClick = [wood] {
      if (g_MaterialSelectForm) g_MaterialSelectForm->ShowFor(wood->Tag, *wood);
    };
    Twb_Button* stone = Ui_NewPicButton(this, 56, 36 + y, 26, 22, Locale_IsSimplifiedChinese() ? "CMine" : "Mine");
    stone->Tag = 21 + i;
    stone->OnClick = [stone] {
      if (g_MaterialSelectForm) g_MaterialSelectForm->ShowFor(stone->Tag, *stone);
    };
    Ui_NewPicButton(this, 159, 63 + y, 8, 16, "826Lbtn1")->OnClick = [this, i] { Step(i, -1); };
    Ui_NewPicButton(this, 167, 63 + y, 8, 16, "826Rbtn1")->OnClick = [this, i] { Step(i, 1); };
    slot.Name = mw::Text(this, 23, 63 + y, 80, 18, "");
    slot.Amount = new Twb_Editor(this);
    slot.Amount->SetBounds(93, 63 + y, 80, 18);
    slot.Amount->SetMaxLength(5);
    slot.Amount->SetText("0");
    slot.Amount->SetEnabled(true);
    slot.Amount->SetVisible(true);
    slot.Amount->OnEnter = [this, i] { AmountEntered(i); };
    slot.Bar = new TB_H_StretchBar(this);
    slot.Bar->SetBounds(93, 39 + y, 123, 16);
    slot.Bar->SetVisible(true);
    // Carries a change of the bar into the text. OnConfirm reads the text and never the bar, so
    // the text must be kept up to date.
    slot.Bar->OnChange = [this, i](int v) { Slots[static_cast<std::size_t>(i)].Amount->SetText(std::to_string(v)); };
    mw::Pic(this, 15, 27 + y, 210, 60, "MaterialForm");
  }
  for (std::size_t k = 0; k < 11; ++k) {
    Stone[k] = 0;
    Wood[k] = 0;
  }
}

// A range of 0 to 0 holds the bars still until a material is picked: Step refuses to leave the
// range.
void TB_MaterialSetForm::ResetSliders() {
  for (Slot& slot : Slots) slot.Bar->SetRange(0, 0);
}

std::int32_t TB_MaterialSetForm::Owned(int itemId) const {
  if (itemId >= 25001 && itemId <= 25011) return Stone[static_cast<std::size_t>(itemId - 25001)];
  if (itemId >= 25053 && itemId <= 25063) return Wood[static_cast<std::size_t>(itemId - 25053)];
  return 0;
}

void TB_MaterialSetForm::LoadMaterials(std::string_view list) {
  // Cleared first, so a material absent from the list counts as none owned. Ids outside the two
  // ranges are passed over, and for an id listed twice the last amount stands.
  Stone.fill(0);
  Wood.fill(0);
  for (const TMaterialAmountRec& m : Materiel_ReadMaterialList(list)) {
    if (m.ItemId >= 25001 && m.ItemId <= 25011) Stone[static_cast<std::size_t>(m.ItemId - 25001)] = m.Amount;
    if (m.ItemId >= 25053 && m.ItemId <= 25063) Wood[static_cast<std::size_t>(m.ItemId - 25053)] = m.Amount;
  }
}

// Puts back ids, amounts and names, not the bars' ranges. The stock may have shrunk since, which
// is why OnConfirm tests the amounts itself instead of relying on the bars.
void TB_MaterialSetForm::RepeatMaterials() {
  const TMaterielState& s = MaterielState;
  for (std::size_t k = 0; k < 4; ++k) {
    Slot& slot = Slots[k];
    slot.ItemId = s.LastMaterialIds[k];
    slot.Amount->SetText(std::to_string(s.LastMaterialAmounts[k]));
    if (const TMaterielMaterial* m = Materiel_FindMaterial(slot.ItemId)) slot.Name->SetCaption(m->Name);
  }
}

void TB_MaterialSetForm::PickMaterial(int slotIndex, int category, int row) {
  using namespace material_set_form;
  if (slotIndex < 0 || slotIndex > 3 || (category != 1 && category != 2) || row < 0 || row > 10) return;
  Slot& slot = Slots[static_cast<std::size_t>(slotIndex)];
  const TMaterielMaterial& m = MaterialAt(category, row);
  slot.ItemId = m.ItemId;
  slot.Name->SetCaption(m.Name);
  slot.Bar->Fill->SetPictureId(Ui_FindPicId(category == 1 ? "827RedBar1" : "827BlueBar1"));
  // Adds up the points the other three slots take. The slot being filled is left out, as its old
  // content is replaced. A text that is not a number adds nothing, and the test also keeps
  // std::stoi from throwing.
  int used = 0;
  for (int k = 0; k < 4; ++k) {
    if (k == slotIndex) continue;
    const Slot& other = Slots[static_cast<std::size_t>(k)];
    const TMaterielMaterial* om = Materiel_FindMaterial(other.ItemId);
    if (om && Digits(other.Amount->GetText())) used += std::stoi(other.Amount->GetText()) * om->Points;
  }
  int top = 0;
  // The top is the smaller of what the remaining points buy and what is owned. With a budget of
  // 1000, 400 points used and 7 points apiece, 600 / 7 gives 85, and a stock of 60 lowers that to
  // 60. The other bars keep their ranges, so later steps can still pass the budget; OnConfirm
  // catches that.
  if (kMaterielPointsBudget > used) {
    const int most = (kMaterielPointsBudget - used) / m.Points;
    if (most >= 1) top = std::min<std::int64_t>(most, std::max<std::int32_t>(0, Owned(m.ItemId)));
  }
  slot.Bar->SetRange(0, top);
  slot.Bar->SetValue(top);
  slot.Amount->SetText(std::to_string(top));
}

void TB_MaterialSetForm::Step(int slotIndex, int delta) {
  TB_H_StretchBar* bar = Slots[static_cast<std::size_t>(slotIndex)].Bar;
  const int v = bar->Value + delta;
  if (v < bar->Minimum || v > bar->Maximum) return;
  bar->SetValue(v);
}

// Runs on Enter in the amount field. A refused entry leaves the bar where it was and the text as
// typed. In a slot without a material the range is still 0 to 0, so a positive number is over the
// maximum.
void TB_MaterialSetForm::AmountEntered(int slotIndex) {
  namespace mt = materiel_text;
  Slot& slot = Slots[static_cast<std::size_t>(slotIndex)];
  const std::string text = slot.Amount->GetText();
  if (!material_set_form::Digits(text)) return PromptLine_Show(mt::kEnterDigits);
  const int v = std::stoi(text);
  if (v > slot.Bar->Maximum) return materiel_widgets::Notice(mt::kOverMax, 3000);
  if (v < slot.Bar->Minimum) return materiel_widgets::Notice(mt::kUnderMin, 3000);
  slot.Bar->SetValue(v);
}

void TB_MaterialSetForm::ClearSlots() {
  for (Slot& slot : Slots) {
    slot.ItemId = 0;
    // The text is written on both sides of the bar's change because the bar's OnChange writes to
    // it too; the second write makes it end at "0".
    slot.Amount->SetText("0");
    slot.Bar->SetValue(slot.Bar->Minimum);
    slot.Amount->SetText("0");
    slot.Name->SetCaption("");
  }
}

// Runs its tests from the text format through materials, stock and points to the order itself, and
// sends only after the last one. A refusal leaves the slots as they are, so the player can correct
// them.
void TB_MaterialSetForm::OnConfirm() {
  namespace mt = materiel_text;
  using material_set_form::Digits;
  if (g_MaterialSelectForm && g_MaterialSelectForm->Visible) g_MaterialSelectForm->SetVisible(false);
  std::array<int, 4> amounts{};
  for (std::size_t k = 0; k < 4; ++k) {
    if (!Digits(Slots[k].Amount->GetText())) return materiel_widgets::Notice(mt::kEnterQuantity, 5000);
    amounts[k] = std::stoi(Slots[k].Amount->GetText());
  }
  bool any = false;
  for (std::size_t k = 0; k < 4; ++k) any = any || (Slots[k].ItemId != 0 && amounts[k] > 0);
  if (!any) return materiel_widgets::Notice(mt::kOneMaterial, 5000);
  for (std::size_t k = 0; k < 4; ++k) {
    if (Slots[k].ItemId != 0 && amounts[k] > Owned(Slots[k].ItemId))
      return materiel_widgets::Notice(std::string(mt::kOrdinalFirst) + std::to_string(k + 1) + mt::kOrdinalKind +
                                          mt::kMaterialShort,
                                      5000);
  }
  // Counted over the four slots together. The notice spells the budget out as "1000", so that text
  // has to change along with kMaterielPointsBudget.
  int points = 0;
  for (std::size_t k = 0; k < 4; ++k)
    if (const TMaterielMaterial* m = Materiel_FindMaterial(Slots[k].ItemId)) points += amounts[k] * m->Points;
  // A sum past the budget (one past 16 bits included) is refused with the budget's notice.
  if (points > kMaterielPointsBudget)
    return materiel_widgets::Notice(std::string(mt::kPointsOver) + "1000" + mt::kPointsWord, 5000);
  TMaterielState& s = MaterielState;
  if (s.OrderIndex < 0 || s.OrderIndex > 254 || s.ChosenAttribute < 0 || s.ChosenAttribute > 3)
    throw RangeError("fabrication of no order");
  // A slot needs both a material and a positive amount to be listed; the earlier test has made
  // sure that at least one does.
  std::vector<TMaterialAmount> used;
  for (std::size_t k = 0; k < 4; ++k)
    if (Slots[k].ItemId != 0 && amounts[k] > 0)
      used.push_back({Slots[k].ItemId, static_cast<std::uint16_t>(amounts[k])});
  // Order and attribute go out counted from 1: order index 0 with attribute 2 is sent as 1 and 3.
  if (g_MsgSender) g_MsgSender->SendWarMaterialSet(s.OrderIndex + 1, s.OrderKind, s.ChosenAttribute + 1, used);
  if (g_DepositeForm) g_DepositeForm->Close();
  ExecuteForm_Close();
  // Empty slots are remembered too, so RepeatMaterials restores the same layout. The slots must be
  // read before Close gives the window up.
  for (std::size_t k = 0; k < 4; ++k) {
    s.LastMaterialIds[k] = Slots[k].ItemId;
    s.LastMaterialAmounts[k] = amounts[k];
  }
  Close();
}

void TB_MaterialSetForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  // The picker is a window of its own: the window manager runs its step.
  TB_Form::Update(handler);
}

// The picker is given up along with the window, not just hidden, because MaterialSetForm_Open
// builds a new one each time.
void TB_MaterialSetForm::Close() {
  SetVisible(false);
  if (g_MaterialSelectForm) g_MaterialSelectForm->Close();
  material_set_form::SetHolder().Retire(this, g_MaterialSetForm);
}

TB_MaterialSelectForm::TB_MaterialSelectForm() {
  SetWidth(kWidth);
  SetHeight(kHeight);
  Left = 200;
  Top = 200;
  PicId = -1;
}

void TB_MaterialSelectForm::ShowFor(int tag, const Twb_GrBasic& button) {
  // Tag 23 splits into category 2 and slot 2, the third slot. A tag that names neither wood nor
  // stone, or no slot, hides the picker.
  const int category = tag / 10, slot = tag % 10 - 1;
  if ((category != 1 && category != 2) || slot < 0 || slot > 3) return SetVisible(false);
  ForTag = tag;
  const Twb_Point o = button.Origin();
  // Placed to the right of the button, or to its left when that would begin past x 700. Below y
  // 300 the picker is moved up by its own height.
  int left = o.x + button.Left + button.Width;
  if (left > 700) left = o.x + button.Left - Width;
  int top = o.y + button.Top;
  if (top > 300) top -= Height;
  Left = left;
  Top = top;
  for (int r = 0; r < 11; ++r) Rows[static_cast<std::size_t>(r)] = material_set_form::MaterialAt(category, r).Name;
  Rows[11] = materiel_text::kCancel;
  // With no row remembered, the next Update shows the item panel again even if the mouse rests on
  // the same row as before.
  HintRow = -1;
  SetVisible(true);
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
}

// Hides the picker and the item panel before the row is looked at, so a cancel closes them as
// well. Rows from 11 on, the cancel row included, pick nothing.
void TB_MaterialSelectForm::OnPick(int row) {
  SetVisible(false);
  HintRow = -1;
  material_set_form::HideMaterialHint();
  if (row < 0 || row >= 11) return;
  if (g_MaterialSetForm) g_MaterialSetForm->PickMaterial(ForTag % 10 - 1, ForTag / 10, row);
}

// Builds up to three lines parted by "\r": the chosen attribute, completion, failure, each left
// out when zero. Stone row 7 is 25008; with skill 9 the best, order kind 1 and attribute 0, the
// lines give +160, +4 and +5. Without a role or a craft skill above level 0 the text is empty.
std::string TB_MaterialSelectForm::MaterialHintLines(int category, int row) {
  using namespace material_set_form;
  const TMaterielMaterial& m = MaterialAt(category, row);
  std::string text;
  const int hintRow = BestSkillRow();
  if (hintRow >= 0) {
    for (const MaterialHintRec& h : kHints) {
      if (h.ItemId != m.ItemId) continue;
      const auto& values = h.Rows[static_cast<std::size_t>(hintRow)];
      const int column = HintColumn(MaterielState.OrderKind, MaterielState.ChosenAttribute);
      if (column >= 0 && values[static_cast<std::size_t>(column)] != 0)
        text = kHintNames[column] + Signed(values[static_cast<std::size_t>(column)]);
      for (int c : {6, 7}) {
        if (values[static_cast<std::size_t>(c)] == 0) continue;
        if (!text.empty()) text += "\r";
        text += kHintNames[c] + Signed(values[static_cast<std::size_t>(c)]);
      }
    }
  }
  return text;
}

std::string TB_MaterialSelectForm::MaterialHintTail(int category, int row) {
  return "(" + std::to_string(material_set_form::MaterialAt(category, row).Points) + materiel_text::kPointsWord + ")";
}

void TB_MaterialSelectForm::ShowMaterialHint() {
  if (!g_ItemHintForm || HintRow < 0) return;
  const int category = ForTag / 10;
  g_ItemHintForm->SetItem(static_cast<std::int16_t>(material_set_form::MaterialAt(category, HintRow).ItemId),
                          MaterialHintLines(category, HintRow), MaterialHintTail(category, HintRow));
  // The panel stands right of the picker, level with the hovered row, held to x 500 and y 400 at
  // most. With the picker at y 300, row 10 would give 480 and is held at 400.
  g_ItemHintForm->Left = std::min(Left + kWidth, 500);
  g_ItemHintForm->Top = std::min(Top + 18 * HintRow, 400);
  g_ItemHintForm->SetVisible(true);
}

void TB_MaterialSelectForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) {
    // Hidden some other way (a press outside it, the order's confirmation, another slot's
    // button): the item panel it showed goes with it.
    if (HintRow >= 0) {
      HintRow = -1;
      material_set_form::HideMaterialHint();
    }
    return;
  }
  const int mx = handler.MouseX - Left, my = handler.MouseY - Top;
  int hovered = -1;
  // The 4 extra pixels reach past the twelfth row: 216 / 18 gives 12, which the next line turns
  // into no row.
  if (mx >= 0 && mx < Width && my >= 0 && my < 12 * 18 + 4) hovered = my / 18;
  if (hovered > 11) hovered = -1;
  if (Twb_Rect{Left, Top, Left + Width, Top + Height}.Contains(handler.MouseX, handler.MouseY))
    handler.UnderMouse = this;
  for (int r = 0; r < 12; ++r) {
    if (r == hovered) Ui_FillRect(Twb_Rect{Left, Top + 18 * r, Left + 84, Top + 18 * r + 18}, 0x4208);
    else Ui_DrawPic(Ui_FindPicId("84x18Label"), Left, Top + 18 * r, true, 31);
    Ui_TextArgs a;
    a.x = Left + 5;
    a.y = Top + 18 * r + 2;
    a.keyed = true;
    a.maxWidth = 75;
    a.textColor = r == hovered ? 0xFFE0 : 0xFFFF;
    Ui_TextOut(0, a, Rows[static_cast<std::size_t>(r)]);
  }
  // A material row under the mouse shows the item panel with its hint; any other row hides it.
  const int row = hovered >= 0 && hovered <= 10 ? hovered : -1;
  // Acts only when the row changes, so the panel's text is not built again at every Update.
  if (row != HintRow) {
    HintRow = row;
    if (row >= 0) ShowMaterialHint();
    else material_set_form::HideMaterialHint();
  }
  // Drawn from here as well, so the panel stays above the material window it lies on.
  if (g_ItemHintForm && g_ItemHintForm->Visible) g_ItemHintForm->Update(handler);
}

// A press above or beside the picker does nothing here. There is no lower limit: a press below the
// rows gives a row past 11, and OnPick then just closes the picker.
void TB_MaterialSelectForm::DoLeftButtonDown(int, int x, int y) {
  const int mx = x - Left, my = y - Top;
  if (mx < 0 || mx >= Width || my < 0) return;
  OnPick(my / 18);
}

void TB_MaterialSelectForm::Close() {
  SetVisible(false);
  material_set_form::HideMaterialHint();
  material_set_form::PickerHolder().Retire(this, g_MaterialSelectForm);
}

// The sliders are reset on the new window before a material can be picked. The picker stays hidden
// until ShowFor is called from a slot's button.
void MaterialSetForm_Open() {
  TB_MaterialSetForm& form = OwnedForm_OpenNew(material_set_form::SetHolder(), g_MaterialSetForm);
  form.ResetSliders();
  TB_MaterialSelectForm& picker =
      material_set_form::PickerHolder().Adopt(std::make_unique<TB_MaterialSelectForm>(), g_MaterialSelectForm);
  picker.SetVisible(false);
}

void MaterialSetForm_Close() {
  if (g_MaterialSetForm) g_MaterialSetForm->Close();
}

void MaterialSetForm_Free() {
  material_set_form::PickerHolder().Free(g_MaterialSelectForm);
  material_set_form::SetHolder().Free(g_MaterialSetForm);
}

}  // namespace qel
