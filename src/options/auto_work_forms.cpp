#include "options/auto_work_forms.h"

#include <memory>

#include "gamebase/auto_work_options.h"
#include "gamebase/game_sets.h"
#include "gamebase/text_tables.h"
#include "gamebase/work_materials.h"
#include "ui/b_label.h"
#include "ui/button.h"
#include "ui/checkbox.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/owned_form.h"
#include "ui/short_msg_form.h"
#include "ui/ui_draw.h"

namespace qel {

namespace auto_work_forms {

constexpr std::uint16_t kTextColour = 2113;
constexpr std::uint16_t kLitLabel = 2016;
// 農耕, 捕漁, 打獵, 挖礦, 伐木, 採藥: label n is row n.
constexpr std::array<const char*, 6> kRowCaptions = {"\xB9" "A\xAF\xD1", "\xAE\xB7\xBA\xAE", "\xA5\xB4\xC2y",
                                                     "\xAB\xF5\xC4q", "\xA5\xEF\xA4\xEC", "\xB1\xC4\xC3\xC4"};
// The work kind of each label: rows 4 and 5 are logging (6) and herbs (5).
constexpr std::array<int, 6> kKindOfLabel = {1, 2, 3, 4, 6, 5};
constexpr const char* kMarketTitle = "\xA5\xAB\xB6\xB0";  // 市集
constexpr const char* kBankTitle = "\xBF\xFA\xB2\xF8";    // 錢莊
constexpr const char* kSaved = "\xB3]\xA9w\xA7\xB9\xA6\xA8";  // 設定完成

Twb_Button* MakeButton(Twb_GrBasic* parent, int x, int y, const char* picture) {
  auto* b = new Twb_Button(parent);
  b->SetBounds(x, y, 38, 22);
  b->PicId = Ui_FindPicId(picture);
  return b;
}

std::uint8_t SwitchValue(int tag) {
  return g_GameSets ? g_GameSets->Byte(kAutoWorkSwitches + static_cast<std::size_t>(tag)) : 0;
}

std::uint8_t MaterialMark(int row, int entry) {
  return g_GameSets ? g_GameSets->Byte(Tcs_GameSets::kPorterChoices + static_cast<std::size_t>(row * 10 + entry)) : 0;
}

// The windows, owned here from the game entry to its end.
std::unique_ptr<TB_AutoWorkMenu>& MenuOwner() {
  static std::unique_ptr<TB_AutoWorkMenu> owner;
  return owner;
}
std::unique_ptr<TB_AutoStore>& StoreOwner() {
  static std::unique_ptr<TB_AutoStore> owner;
  return owner;
}
std::unique_ptr<TB_AutoBank>& BankOwner() {
  static std::unique_ptr<TB_AutoBank> owner;
  return owner;
}

// Frees a previous window, makes a new one and hands it to the window manager hidden.
template <typename T>
void OpenHidden(std::unique_ptr<T>& owner, T*& global) {
  OwnedForm_FreeManaged(owner, global);
  OwnedForm_CreateManaged(owner, global);
  if (global && g_MenuHandler) g_MenuHandler->ShowForm(global, false);
}

}  // namespace auto_work_forms

using namespace auto_work_forms;

TB_AutoWorkMenu::TB_AutoWorkMenu() {
  Left = 100;
  Top = 100;
  SetWidth(220);
  SetHeight(190);
  PicId = Ui_FindPicId("SmallForm2");
  for (int tag = 0; tag < 5; ++tag) {
    auto* box = new Ti_Checkbox(this);
    const std::string caption(PorterMenu[static_cast<std::size_t>(tag)]);
    box->SetBounds(40, 20 + 25 * tag, 12 * static_cast<int>(caption.size()), 20);
    box->SetCaption(caption);
    box->Label->SetTextColor(kTextColour);
    box->SetTag(tag);
    box->OnClick = [this](int clicked) { BoxClicked(clicked); };
    Boxes[static_cast<std::size_t>(tag)] = box;
  }
  OkButton = MakeButton(this, 45, 150, "btn_yes1");
  OkButton->OnClick = [this] { Apply(); };
  CancelButton = MakeButton(this, 140, 150, "btn_no1");
  CancelButton->OnClick = [this] { Cancel(); };
  ShowSwitches();
}

TB_AutoWorkMenu::~TB_AutoWorkMenu() {
  if (g_AutoWorkMenu == this) g_AutoWorkMenu = nullptr;
}

void TB_AutoWorkMenu::Update(Twb_MenuHandler& handler) {
  if (Visible) TB_Form::Update(handler);
}

void TB_AutoWorkMenu::Open() { OpenHidden(MenuOwner(), g_AutoWorkMenu); }
void TB_AutoWorkMenu::Free() { OwnedForm_FreeManaged(MenuOwner(), g_AutoWorkMenu); }

void TB_AutoWorkMenu::BoxClicked(int tag) {
  if (tag != 1 && tag != 2) return;
  TB_AutoMaterialForm* window = tag == 1 ? static_cast<TB_AutoMaterialForm*>(g_AutoStore) : g_AutoBank;
  if (window && g_MenuHandler) g_MenuHandler->ShowForm(window, Boxes[static_cast<std::size_t>(tag)]->IsChecked());
}

void TB_AutoWorkMenu::Apply() {
  if (g_GameSets)
    for (int tag = 0; tag < 5; ++tag)
      g_GameSets->SetByte(kAutoWorkSwitches + static_cast<std::size_t>(tag),
                          Boxes[static_cast<std::size_t>(tag)]->IsChecked() ? 2 : 1);
  if (g_MenuHandler) g_MenuHandler->ShowForm(this, false);
}

void TB_AutoWorkMenu::ShowSwitches() {
  for (int tag = 0; tag < 5; ++tag) Boxes[static_cast<std::size_t>(tag)]->SetChecked(SwitchValue(tag) == 2);
}

void TB_AutoWorkMenu::Cancel() {
  ShowSwitches();
  if (g_MenuHandler) g_MenuHandler->ShowForm(this, false);
}

TB_AutoMaterialForm::TB_AutoMaterialForm(std::uint8_t markValue, int left, const std::string& title)
    : MarkValue(markValue) {
  Left = left;
  Top = 100;
  SetWidth(220);
  SetHeight(300);
  PicId = Ui_FindPicId("gmForm");
  Title = new Twb_Label(this);
  Title->SetBounds(10, 10, 50, 20);
  Title->SetCaption(title);
  Title->SetTextColor(kTextColour);
  Title->SetBackColor(0);  // no background: the text lies on the window's picture
  for (int tag = 0; tag < 6; ++tag) {
    auto* label = new TB_WordLabel(this);
    label->SetBounds(30 + 60 * (tag % 3), 40 + 30 * (tag / 3), 50, 20);
    label->SetCaption(kRowCaptions[static_cast<std::size_t>(tag)]);
    label->SetTextColor(kTextColour);
    label->SetBackColor(0);
    label->Value = tag;
    label->OnClick = [this](int value, int) { LabelClicked(value); };
    KindLabels[static_cast<std::size_t>(tag)] = label;
  }
  for (int tag = 0; tag < 10; ++tag) {
    auto* box = new Ti_Checkbox(this);
    box->SetBounds(tag % 2 == 0 ? 20 : 120, 100 + 30 * (tag / 2), 100, 20);
    box->Label->SetTextColor(kTextColour);
    box->SetTag(tag);
    Boxes[static_cast<std::size_t>(tag)] = box;
  }
  OkButton = MakeButton(this, 45, 260, "btn_yes1");
  OkButton->OnClick = [this] { Apply(); };
  CancelButton = MakeButton(this, 140, 260, "btn_no1");
  CancelButton->OnClick = [this] { Cancel(); };
  ShowPage(1);  // a material window opens on the farming page
}

void TB_AutoMaterialForm::Update(Twb_MenuHandler& handler) {
  if (Visible) TB_Form::Update(handler);
}

void TB_AutoMaterialForm::LabelClicked(int tag) {
  if (tag >= 0 && tag < 6) ShowPage(kKindOfLabel[static_cast<std::size_t>(tag)]);
}

void TB_AutoMaterialForm::ShowPage(int workKind) {
  const int row = Porter_RowOfKind(workKind);
  if (row < 0) return;
  Page = workKind;
  for (int i = 0; i < 10; ++i) {
    Ti_Checkbox* box = Boxes[static_cast<std::size_t>(i)];
    box->SetCaption(std::string(GatherMaterial_Name(row, i)));
    box->SetChecked(MaterialMark(row, i) == MarkValue);
  }
  for (TB_WordLabel* label : KindLabels) label->SetBackColor(0);
  KindLabels[static_cast<std::size_t>(row)]->SetBackColor(kLitLabel);
}

void TB_AutoMaterialForm::Apply() {
  const int row = Porter_RowOfKind(Page);
  if (row >= 0 && g_GameSets) {
    const std::uint8_t other = MarkValue == 1 ? 2 : 1;
    for (int i = 0; i < 10; ++i) {
      const SetsPos at = Tcs_GameSets::kPorterChoices + static_cast<std::size_t>(row * 10 + i);
      if (Boxes[static_cast<std::size_t>(i)]->IsChecked()) g_GameSets->SetByte(at, MarkValue);
      else if (g_GameSets->Byte(at) != other) g_GameSets->SetByte(at, 0);
    }
  }
  if (g_MenuHandler) g_MenuHandler->ShowForm(this, false);
  if (TB_AutoMaterialForm* twin = OtherWindow()) twin->ShowPage(twin->Page);
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kSaved, 5000, true);
}

void TB_AutoMaterialForm::Cancel() {
  ShowPage(Page);
  if (g_MenuHandler) g_MenuHandler->ShowForm(this, false);
}

TB_AutoStore::TB_AutoStore() : TB_AutoMaterialForm(1, 350, kMarketTitle) {}
TB_AutoStore::~TB_AutoStore() {
  if (g_AutoStore == this) g_AutoStore = nullptr;
}
void TB_AutoStore::Open() { OpenHidden(StoreOwner(), g_AutoStore); }
void TB_AutoStore::Free() { OwnedForm_FreeManaged(StoreOwner(), g_AutoStore); }
TB_AutoMaterialForm* TB_AutoStore::OtherWindow() const { return g_AutoBank; }

TB_AutoBank::TB_AutoBank() : TB_AutoMaterialForm(2, 570, kBankTitle) {}
TB_AutoBank::~TB_AutoBank() {
  if (g_AutoBank == this) g_AutoBank = nullptr;
}
void TB_AutoBank::Open() { OpenHidden(BankOwner(), g_AutoBank); }
void TB_AutoBank::Free() { OwnedForm_FreeManaged(BankOwner(), g_AutoBank); }
TB_AutoMaterialForm* TB_AutoBank::OtherWindow() const { return g_AutoStore; }

void AutoWorkForms_Open() {
  TB_AutoWorkMenu::Open();
  TB_AutoStore::Open();
  TB_AutoBank::Open();
}

void AutoWorkForms_Free() {
  TB_AutoWorkMenu::Free();
  TB_AutoStore::Free();
  TB_AutoBank::Free();
}

}  // namespace qel
