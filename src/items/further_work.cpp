/*
 * Decides from the own work kind and life skills which further-work buttons a player gets, and
 * runs the menu and the supply window. The menu's supply button opens the supply window, sends the
 * server a skill number and brings up the bag window. A piece dropped from the bag is checked
 * against the kind's supply class, its quantity is asked for, and confirming sends the order. Each
 * open window sits in a global pointer and passes to a holder when closed, so other code should
 * use Open and Close and not delete it.
 */
#include "items/further_work.h"

#include <algorithm>
#include <memory>

#include "charset/cv_code.h"
#include "gamebase/game_sets.h"
#include "gamebase/obj_data.h"
#include "gamebase/text_tables.h"
#include "gamebase/work_materials.h"
#include "gameui/item_image.h"
#include "items/craft_forms.h"
#include "items/high_level_job.h"
#include "net/msg_sender.h"
#include "panels/item_form2.h"
#include "ui/button.h"
#include "ui/ensign_palette.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/text_input_form.h"
#include "ui/ui_draw.h"
#include "world/bag_slot.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel {

namespace further_work_text {
inline constexpr const char* kFoodOnly = "\xBD\xD0\xA9\xF1\xA4\x4A\xA6\xD7\xC3\xFE\x2C\xB5\xE6\xC3\xFE\x2C\xB3\xBD\xC3\xFE\xA7\xF7\xAE\xC6";  // 請放入肉類,菜類,魚類材料
inline constexpr const char* kOreOnly = "\xBD\xD0\xA9\xF1\xA4\x4A\xC4\x71\xC3\xFE\xA7\xF7\xAE\xC6";  // 請放入礦類材料
inline constexpr const char* kWoodOnly = "\xBD\xD0\xA9\xF1\xA4\x4A\xA4\xEC\xA7\xF7\xC3\xFE\xA7\xF7\xAE\xC6";  // 請放入木材類材料
inline constexpr const char* kHerbOnly = "\xBD\xD0\xA9\xF1\xA4\x4A\xC3\xC4\xC3\xFE\xA7\xF7\xAE\xC6";  // 請放入藥類材料
inline constexpr const char* kSupplyAdded = "\xA5\x5B\xA4\x4A\xB8\xC9\xB5\xB9\xA7\xF7\xAE\xC6";  // 加入補給材料
// Ends inside an open bracket: DropMaterial appends the held count and the closing bracket, so 20
// held pieces end the prompt with (1-20).
inline constexpr const char* kAskQuantity = "\x20\x20\x20\x20\x20\xA1\x6D\xBD\xD0\xBF\xE9\xA4\x4A\xBC\xC6\xB6\x71\xA1\x6E\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\x20\xBD\x64\xB3\xF2\x20\x28\x31\x2D";  //      《請輸入數量》            範圍 (1-
}  // namespace further_work_text

namespace further_work_ui {
namespace {

namespace fw = further_work_text;

constexpr int kFurtherMenuWidth = 104, kFurtherMenuHeight = 133;
constexpr int kSupplyFullBar = 103;
constexpr int kFurtherMostMen = 50;

// Gives 0 without a role or for a number outside 1 to 11, so the skill tests built on it then
// fail.
int FurtherSkill(int k) { return g_Role && k >= 1 && k <= 11 ? g_Role->JobSkills[static_cast<std::size_t>(k)].Level : 0; }
void FurtherSound() {
  if (g_GameSets) g_GameSets->PlaySoundEx("b003", false);
}
int OwnWorkKind() {
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  return own ? own->WorkKind : 0;
}
bool MenuSubScene(int sub) {
  return sub == 3 || sub == 10 || sub == 11 || sub == 24 || (sub >= 33 && sub <= 37) || (sub >= 65 && sub <= 69);
}
bool InWorkRow(int row, std::uint16_t id) {
  for (const TWorkMaterial& m : WorkMaterials[static_cast<std::size_t>(row)])
    if (m.code == id) return true;
  return false;
}
// A closed window leaves the window manager and is freed by the next close of its kind or at the
// stage's end: it may be inside its own button's click or its own frame step now.
std::unique_ptr<Tk_MobileForm>& RetiredMenu() {
  static std::unique_ptr<Tk_MobileForm> w;
  return w;
}
std::unique_ptr<Tk_MobileForm>& RetiredSupply() {
  static std::unique_ptr<Tk_MobileForm> w;
  return w;
}
// Takes ownership of w. Its callers clear the global pointer first; the reset at the end frees the
// window retired before it and keeps this one alive. Null does nothing, so Close may be called
// with no window open.
void Withdraw(Tk_MobileForm* w, std::unique_ptr<Tk_MobileForm>& holder) {
  if (!w) return;
  w->SetVisible(false);
  if (g_MenuHandler) g_MenuHandler->RemoveForm(w);
  holder.reset(w);
}

}  // namespace
}  // namespace further_work_ui
using namespace further_work_ui;

// Each kind needs level 50 in a base skill and a level other than 0 in its own skill, the one
// FurtherWork_SkillNumber returns. Kind 7 accepts any of three base skills: levels 10, 50 and 0 in
// skills 1 to 3 are enough.
bool FurtherWork_Allowed(int workKind) {
  switch (workKind) {
    case 7: return (FurtherSkill(1) >= 50 || FurtherSkill(2) >= 50 || FurtherSkill(3) >= 50) && FurtherSkill(4) != 0;
    case 8: return FurtherSkill(6) >= 50 && FurtherSkill(9) != 0;
    case 9: return FurtherSkill(6) >= 50 && FurtherSkill(10) != 0;
    case 10: return FurtherSkill(5) >= 50 && FurtherSkill(8) != 0;
    case 11: return FurtherSkill(7) >= 50 && FurtherSkill(11) != 0;
    default: return false;
  }
}

int FurtherWork_SkillNumber(int workKind) {
  switch (workKind) {
    case 7: return 4;
    case 8: return 9;
    case 9: return 10;
    case 10: return 8;
    case 11: return 11;
    default: return 0;
  }
}

// Kinds 8 and 9 share class 2 and so the same materials. The result also picks the refusal text in
// DropMaterial.
int FurtherWork_SupplyClass(int workKind) {
  switch (workKind) {
    case 7: return 4;
    case 8:
    case 9: return 2;
    case 10: return 1;
    case 11: return 3;
    default: return 0;
  }
}

bool FurtherWork_TakesMaterial(int supplyClass, std::uint16_t itemId) {
  switch (supplyClass) {
    case 4: return InWorkRow(0, itemId) || InWorkRow(1, itemId) || InWorkRow(2, itemId);
    case 2: return InWorkRow(3, itemId);
    case 1: return InWorkRow(4, itemId);
    case 3: return InWorkRow(5, itemId);
    default: return false;
  }
}

// ---- The menu ----

TB_FurtherWorkForm::TB_FurtherWorkForm(int workKind) : WorkKind(workKind) {
  SetBorder(0);
  SetWidth(kFurtherMenuWidth);
  SetHeight(kFurtherMenuHeight);
  const int mx = g_MenuHandler ? g_MenuHandler->MouseX : 0, my = g_MenuHandler ? g_MenuHandler->MouseY : 0;
  // Opens right of and below the mouse unless that would reach the edge of the 800 x 600 screen:
  // at x 700 the sum is 804, so Left becomes 596.
  Left = mx + kFurtherMenuWidth >= 800 ? mx - kFurtherMenuWidth : mx;
  Top = my + kFurtherMenuHeight >= 600 ? my - kFurtherMenuHeight : my;
  backPic_ = Ui_FindPicId("b_furthworkform");
  const bool simplified = Locale_IsSimplifiedChinese();
  auto button = [this](const char* pic, int x, int y, int w, int h, Twb_Notify click) {
    return Craft_Button(this, pic, x, y, w, h, std::move(click));
  };
  // Without the skills both pointers stay null and only the supply and close buttons exist. Kinds
  // 8 and 9 never get a synthesize button, so test the pointers before use.
  if (FurtherWork_Allowed(workKind)) {
    if (workKind == 7 || workKind == 10 || workKind == 11)
      SynthesizeButton = button("b_synthesize", 24, 82, 56, 28, [this] { Synthesize(); });
    StudyButton = button(simplified ? "bs_study" : "bt_study", 24, 52, 56, 28, [this] { Study(); });
  }
  SupplyButton = button(simplified ? "bs_supply" : "bt_supply", 24, 22, 56, 28, [this] { Supply(); });
  button("b_16x16CloseBtn", 79, 9, 16, 16, [] {
    FurtherSound();
    TB_FurtherWorkForm::Close();
  });
  SetVisible(false);
}

// With no work kind an open menu is left as it is; with a kind outside 7 to 11 it is closed and
// none replaces it.
void TB_FurtherWorkForm::Open() {
  const int kind = OwnWorkKind();
  if (kind == 0) return;
  Close();
  FurtherSound();
  if (kind < 7 || kind > 11) return;
  g_FurtherWorkForm = new TB_FurtherWorkForm(kind);
  if (g_MenuHandler) {
    g_MenuHandler->AddForm(g_FurtherWorkForm);
    g_MenuHandler->ShowForm(g_FurtherWorkForm, true);
  } else {
    g_FurtherWorkForm->SetVisible(true);
  }
}

void TB_FurtherWorkForm::Close() {
  Tk_MobileForm* menu = g_FurtherWorkForm;
  g_FurtherWorkForm = nullptr;
  Withdraw(menu, RetiredMenu());
}

void TB_FurtherWorkForm::Synthesize() {
  FurtherSound();
  g_MaterialStore.StoreKind = 1;
  if (g_HighLvJobForm) g_HighLvJobForm->Open();
  Close();
}

void TB_FurtherWorkForm::Study() {
  // Exactly 50 men still pass. This refusal and the next one return before Close, so the menu
  // stays open for another choice.
  if (g_ManManager && g_ManManager->Count > kFurtherMostMen)
    return PromptLine_Show(WorkMessages[work_text::kTooManyWorkers], 0);
  const bool anyPiece =
      g_Role && std::any_of(g_Role->Bag.begin(), g_Role->Bag.end(), [](const TBagSlotRec& s) { return s.Count > 0; });
  if (!anyPiece) return PromptLine_Show(WorkMessages[work_text::kWrongTool], 0);
  FurtherSound();
  const int kind = WorkKind;
  Close();
  if (Work_CanStartHere()) Work_Start(kind);
}

void TB_FurtherWorkForm::Supply() {
  FurtherSound();
  // The window comes before the request, because Supply_SetLevel drops a level that arrives while
  // no supply window exists.
  TJ_SupplyForm::Open();
  if (const int skill = FurtherWork_SkillNumber(WorkKind); skill != 0 && g_MsgSender) g_MsgSender->SendFurtherWork(skill);
  if (g_ItemForm2 && !g_ItemForm2->Visible && g_MenuHandler) g_MenuHandler->SetFocus(g_ItemForm2, true);
  Close();
}

void TB_FurtherWorkForm::Draw() { Ui_DrawPic(backPic_, Left, Top, true, 31); }

void TB_FurtherWorkForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  if (!g_Role || !MenuSubScene(MapSubScene(g_Role->MapNo))) return Close();
  FollowMouse(handler);
  Draw();
  if (Craft_MouseOver(*this, handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

// ---- The supply window ----

TJ_SupplyForm::TJ_SupplyForm() {
  SetBorder(0);
  SetWidth(220);
  SetHeight(190);
  Left = 290;
  Top = 205;
  WindowSlot = 27;
  backPic_ = Ui_FindPicId("SmallForm2");
  frameP_ = Ui_FindPicId("frame1");
  emptyPic_ = Ui_FindPicId("b_cityenergybar_empty");
  fullPic_ = Ui_FindPicId("b_cityenergybar_full");
  labelPic_ = Ui_FindPicId("B_184x22label");
  Picture = new TItemImage(this);
  Picture->SetBounds(28, 48, 32, 32);
  Craft_Button(this, "btn_Yes1", 50, 140, 38, 22, [this] { Confirm(); });
  Craft_Button(this, "btn_No1", 130, 140, 38, 22, [] { TJ_SupplyForm::Close(); });
  SetVisible(false);
}

void TJ_SupplyForm::Open() {
  if (!g_SupplyForm) {
    g_SupplyForm = new TJ_SupplyForm();
    if (g_MenuHandler) g_MenuHandler->AddForm(g_SupplyForm);
  }
  if (g_MenuHandler) g_MenuHandler->SetFocus(g_SupplyForm, true);
  else g_SupplyForm->SetVisible(true);
}

void TJ_SupplyForm::Close() {
  Tk_MobileForm* w = g_SupplyForm;
  g_SupplyForm = nullptr;
  Withdraw(w, RetiredSupply());
}

// Turns the level into bar pixels: 50 of 200 is 25%, times 1.03 gives 25.75, stored as 25. A level
// above 0 shows at least one pixel. A capacity of 0 leaves the bar unchanged, which also avoids
// the division.
void TJ_SupplyForm::SetLevel(int current, int capacity) {
  if (capacity == 0) return;
  const double x = static_cast<double>(current) / capacity * 100 * 1.03;
  // A supply over its capacity still fills the bar only.
  Fill = x > 1 ? static_cast<std::uint16_t>(std::min(x, static_cast<double>(kSupplyFullBar))) : x > 0 ? 1 : 0;
}

// Works back from the whole pixels, not from the server's numbers, so 25 pixels show as 24% and
// 103 as 100%. One pixel is below 1% and is raised to 1.
int TJ_SupplyForm::Percent() const {
  if (Fill == 0) return 0;
  const double y = Fill / 1.03;
  return y > 1 ? static_cast<int>(y) : 1;
}

void TJ_SupplyForm::DropMaterial(int view) {
  if (!g_ManOwn || !g_Role) return;
  const TBagViewEntry* entry = g_ManOwn->ViewEntry(view);
  const TBagSlotRec* slot = entry ? g_Role->BagSlot(entry->Position) : nullptr;
  const std::uint16_t id = slot ? slot->ItemId : 0;
  const int kind = OwnWorkKind();
  const int cls = FurtherWork_SupplyClass(kind);
  if (cls == 0) return;
  if (!FurtherWork_TakesMaterial(cls, id)) {
    // Indexed by supply class, so the order must stay wood, ore, herbs, food for 1 to 4. The empty
    // entry only fills index 0, a class that has returned above.
    static constexpr const char* kRefusals[] = {"", fw::kWoodOnly, fw::kOreOnly, fw::kHerbOnly, fw::kFoodOnly};
    return PromptLine_Show(kRefusals[cls], 0);
  }
  ClassCode = static_cast<std::uint8_t>(cls);
  ItemId = id;
  Name = ObjData_GetName(id);
  Picture->SetItem(id, 0, 0, 0, 1, true);
  std::int32_t held = 0;
  bool found = false;
  for (const TBagSlotRec& s : g_Role->Bag) {
    if (s.Count > 0 && s.ItemId == id) {
      held = s.Count;
      found = true;
      break;
    }
  }
  if (!found && !g_Role->Bag.empty()) held = g_Role->Bag.front().Count;
  Quantity = 1;
  if (!g_TextInputForm) return;
  g_TextInputForm->AskNumber(std::string(fw::kAskQuantity) + std::to_string(held) + ")", [this, held](bool ok, int v) {
    // Cuts the answer to the held count and to what 16 bits hold: 30 typed with 20 held gives 20.
    // A cancelled prompt, 0 or a negative number gives 1.
    Quantity = ok && v > 0 ? static_cast<std::uint16_t>(std::min<std::int32_t>({v, held, 65535})) : 1;
  });
}

void TJ_SupplyForm::Confirm() {
  PromptLine_Show(fw::kSupplyAdded, 0);
  if (g_MsgSender) g_MsgSender->SendSupplyOrder(ClassCode, ItemId, Quantity);
  Close();
}

void TJ_SupplyForm::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  Ui_DrawPic(frameP_, Left + 20, Top + 40, true, 31);
  Ui_DrawPic(emptyPic_, Left + 80, Top + 70, true, 31);
  if (Fill > 0) Ui_DrawPicRect(fullPic_, Left + 91, Top + 75, Twb_Rect{0, 0, Fill, 8}, true, 31);
  Ui_DrawPic(labelPic_, Left + 20, Top + 100, true, 31);
  const auto text = [this](int x, int y, const std::string& s) { Craft_PaletteText(Left, Top, x, y, s, 49); };
  text(25, 103, Name);
  text(152, 103, std::to_string(Quantity));
  text(130, 72, std::to_string(Percent()) + "%");
}

void TJ_SupplyForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  FollowMouse(handler);
  // Keeps at least 20 pixels of the window on the screen after a drag, so it can be caught again:
  // with width 220, Left ranges from -200 to 780.
  Left = std::clamp(Left, 20 - Width, 780);
  Top = std::clamp(Top, 0, 580);
  Draw();
  if (Craft_MouseOver(*this, handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

// Close first moves an open window into its holder, then the holders are emptied. In the other
// order a window closed here would stay in its holder after the stage.
void FurtherWork_FreeWindows() {
  TB_FurtherWorkForm::Close();
  TJ_SupplyForm::Close();
  RetiredMenu().reset();
  RetiredSupply().reset();
}

// Without a window the level is dropped; a window made later shows 0% until the next level
// arrives.
void Supply_SetLevel(int current, int capacity) {
  if (g_SupplyForm) g_SupplyForm->SetLevel(current, capacity);
}

}  // namespace qel
