#include "panels/item_form2.h"

#include <algorithm>
#include <string>

#include "charset/cv_code.h"
#include "gamebase/game_sets.h"
#include "gameui/i_image.h"
#include "gameui/item_image.h"
#include "gameui/weapon_info_form.h"
#include "items/auto_item_form.h"
#include "items/gem_count_form.h"
#include "items/further_work.h"
#include "items/general_gem_form.h"
#include "items/repair_order_form.h"
#include "items/select_skill_form.h"
#include "items/repair_forms.h"
#include "nation/general_book_form.h"
#include "nation/militia_storage_form.h"
#include "nation/weapon_form.h"
#include "net/msg_sender.h"
#include "panels/command_button.h"
#include "panels/item_image.h"
#include "panels/magic_cut_form.h"
#include "panels/short_cut_form.h"
#include "panels/side_panel_form.h"
#include "trade/bank_forms.h"
#include "trade/npc_shop_form.h"
#include "trade/pet_trade.h"
#include "trade/player_trade.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/scroll_button.h"
#include "minigames/bett2p_form.h"
#include "ui/ui_draw.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel {
namespace {

constexpr const char* kNoEffect = "\xAB\xFC\xA5O\xB5L\xA7@\xA5\xCE";  // 指令無作用
constexpr int kActionWindowSlot = 38;
constexpr int kUseKindShortcut = 9;
constexpr int kUseKindWeapon = 8;
constexpr int kUseKindStrip = 10;

struct EquipPlace {
  int slotCode;
  int x;
  int y;
};
constexpr std::array<EquipPlace, Tk_ItemForm2::kEquipPictures> kEquipPlaces{{
    {0, 104, 177}, {1, 104, 257}, {2, 104, 297}, {3, 166, 186}, {4, 42, 186},
    {5, 21, 236}, {6, 42, 286}, {8, 166, 286}, {9, 187, 236}}};
constexpr std::array<Twb_Point, Tk_ItemForm2::kWeaponSets> kWeaponPlaces{{{63, 236}, {104, 217}, {145, 236}}};

struct TabPlace {
  int tag;
  int y;
  const char* picture;
};
constexpr std::array<TabPlace, 5> kTabPlaces{{
    {1013, 70, "chinals"}, {1007, 90, "cb96"}, {1004, 105, "cb92"}, {1005, 121, "cb93"}, {1006, 137, "cb91"}}};

bool OwnDead() { return g_Role && g_Role->State == Tcs_Role::kStateDead; }

bool WindowOpen(const Twb_GrBasic* window) { return window && window->Visible; }

// The 0-based bag index of a view entry; -1 outside the view.
int BagIndexOf(int view) {
  const TBagViewEntry* e = g_ManOwn ? g_ManOwn->ViewEntry(view) : nullptr;
  return e ? e->Position - 1 : -1;
}

const TBagSlotRec* ViewSlot(int view) {
  if (!g_ManOwn || !g_Role) return nullptr;
  const TBagViewEntry* entry = g_ManOwn->ViewEntry(view);
  if (!entry || entry->ItemId == 0) return nullptr;
  return g_Role->BagSlot(entry->Position);
}

// Puts an item of use kind 9 on a shortcut button of the current page.
void PutOnShortcut(TSe_ShortCutBtn& button, std::uint16_t itemId) {
  ShortCut_TableSlot(ShortCut_CurrentPage(), button.Slot) = itemId;
  button.SetCode(itemId);
  if (g_GameSets) g_GameSets->PlaySound("b001");
  if (g_ShortCutFormok) g_ShortCutFormok->RefreshPage();
}

// The first free shortcut of the current page takes the item; a full page turns the bar (up to
// the last page it turns to).
void PlaceOnShortcutBar(std::uint16_t itemId) {
  if (!g_ShortCutForm || !g_GameSets) return;
  for (int turns = 0; turns < 3 * Tcs_GameSets::kShortcutPages; ++turns) {
    const int page = ShortCut_CurrentPage();
    for (int i = 0; i < TSe_ShortCutForm::kButtons; ++i) {
      if (ShortCut_TableSlot(page, i) != -1) continue;
      if (TSe_ShortCutBtn* button = g_ShortCutForm->Button(i)) PutOnShortcut(*button, itemId);
      // The one-shot skip: the next page turn only clears it, as after the panels' placing.
      g_ShortCutForm->PageSkip = i < 5 ? 1 : 0;
      return;
    }
    if (page == 9) return;
    // A set skip flag swallows the first turn: turn twice so that the page really changes.
    if (g_ShortCutForm->PageSkip) g_ShortCutForm->NextPage();
    g_ShortCutForm->NextPage();
  }
}

// A bag item dropped on a trade offer, the generals album, the militia stores, a synthesis window
// or a stake place is handed to it; false for any other target.
bool DropOnTradeStoreOrStake(TObject* target, int view) {
  if (dynamic_cast<TObjForTradeImageA*>(target)) {
    if (g_PlayerTradeHandle && !g_PlayerTradeHandle->ItemsClosed) g_PlayerTradeHandle->PutItem(BagIndexOf(view));
    return true;
  }
  if (dynamic_cast<Ok_Image*>(target)) {
    if (g_general_book_Form) g_general_book_Form->PutCard(BagIndexOf(view) + 1);
    return true;
  }
  // The militia stores window takes what is dropped on it or its slots while it takes deposits.
  if (MilitiaStorage_IsDropTarget(target)) {
    if (g_MilitiaStorageForm->Mode != 2) g_MilitiaStorageForm->DepositFromBag(view);
    return true;
  }
  // The synthesis windows take what is dropped anywhere on them.
  const auto onWindow = [target](const Twb_GrBasic* w) {
    const auto* control = dynamic_cast<const Twb_GrBasic*>(target);
    return WindowOpen(w) && control && (control == w || control->Parent == w);
  };
  if (onWindow(g_SynthesizeForm)) {
    g_SynthesizeForm->DropMaterial(view);
    return true;
  }
  // The militia window takes its gems from the militia store only: a bag item is handed over by
  // its place in the bag view, which is never a gem id, so the window refuses it as the wrong
  // material (as a right click on the bag item does).
  if (onWindow(g_MilitiaSynthesizeForm)) {
    g_MilitiaSynthesizeForm->DropMaterial(BagIndexOf(view));
    return true;
  }
  if (dynamic_cast<TPetTradeImageA*>(target)) {
    TPetTradeHandle* trade = dynamic_cast<TPetTradeImageASR*>(target) ? g_PetTradeHandleSR : g_PetTradeHandle;
    if (trade && !trade->ItemsClosed) trade->PutItem(BagIndexOf(view));
    return true;
  }
  // The duel's stake places of the player.
  if (auto* place = dynamic_cast<Tk_2PBettingImage*>(target)) {
    if (g_2PBettForm && place->Parent == g_2PBettForm) g_2PBettForm->PutBagItem(place->GetTag(), BagIndexOf(view));
    return true;
  }
  return false;
}

}  // namespace

bool Tk_ItemForm2::ItemWindowOpen() {
  const auto animalTradeOpen = [](const TPetTradeHandle* trade) { return trade && WindowOpen(trade->Window()); };
  // The crafting windows that hold bag pieces (the general's gem window is not among them).
  const bool crafting = WindowOpen(g_JGemMergeForm) || WindowOpen(g_GemMergeForm) || WindowOpen(g_TkGemMergeForm) ||
                        WindowOpen(g_GemCountForm) || RepairForms_AnyOpen();
  return crafting || WindowOpen(g_AutoItemForm) || WindowOpen(g_JBMainForm) ||
         WindowOpen(g_PlayerTradeItemForm) || animalTradeOpen(g_PetTradeHandle) ||
         animalTradeOpen(g_PetTradeHandleSR) || WindowOpen(g_RepairAutForm);
}

bool Tk_ItemForm2::BackToBag(const Twb_Image* source, const TObject* target) {
  return target == nullptr || target == source || dynamic_cast<const Tk_ItemImage*>(target) != nullptr;
}

Tk_ItemForm2::Tk_ItemForm2() {
  SetBorder(0);
  SetWidth(kWidth);
  SetHeight(kHeight);
  WindowSlot = 16;
  if (g_GameSets) {
    Left = g_GameSets->Int32(Tcs_GameSets::kSidePanelX);
    Top = g_GameSets->Int32(Tcs_GameSets::kSidePanelY);
  }
  backPic_ = Ui_FindPicId("multiFunc2Form");
  gridFramePic_ = Ui_FindPicId("EguipGrids");
  titlePic_ = Ui_FindPicId(Locale_IsSimplifiedChinese() ? "TagEquip_GB" : "TagEquip");
  const int framePic = Ui_FindPicId("wslb1");
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridColumns; ++c) {
      auto* picture = new Tk_ItemImage(this);
      picture->SetBounds(24 + 36 * c, 47 + 36 * r, 32, 32);
      picture->SetPictureId(framePic);
      picture->SetBlank(true);
      picture->Draggable = 1;
      picture->Row = r;
      picture->Column = c;
      picture->OnPress = [this](int row, int column) { SelectSlot(row, column); };
      picture->SelectionFrameShown = true;
      picture->IsSelected = [this](int row, int column) { return Selected == (row + ScrollRow) * kGridColumns + column; };
      picture->OnDrop = [this](Twb_Image* source, TObject* target) { OnBagItemDropped(source, target); };
      Grid[static_cast<std::size_t>(r * kGridColumns + c)] = picture;
    }
  }
  ScrollUpButton = new Twb_Button(this);
  ScrollUpButton->SetBounds(204, 43, 13, 13);
  ScrollUpButton->SetPictureId(Ui_FindPicId("BtnArrowUp"));
  ScrollUpButton->OnClick = [this] { ScrollUp(); };
  ScrollDownButton = new Twb_Button(this);
  ScrollDownButton->SetBounds(204, 142, 13, 13);
  ScrollDownButton->SetPictureId(Ui_FindPicId("BtnArrowDn"));
  ScrollDownButton->OnClick = [this] { ScrollDown(); };
  Thumb = new Twb_ScrollButton(this);
  Thumb->Orientation = 1;
  Thumb->SetBounds(206, kThumbTop, 13, 22);
  Thumb->SetPictureId(Ui_FindPicId("scrollBtn"));
  Thumb->SetMinPos(kThumbTop);
  Thumb->SetMaxPos(kThumbBottom);
  Thumb->OnMove = [this] { OnThumbMoved(); };
  Thumb->OnRelease = [this] { PlaceThumb(); };
  for (std::size_t i = 0; i < kEquipPlaces.size(); ++i) {
    auto* picture = new Tk_ClobberImage(this, kEquipPlaces[i].slotCode);
    picture->SetBounds(kEquipPlaces[i].x, kEquipPlaces[i].y, 32, 32);
    picture->OnDrop = [this](Twb_Image* source, TObject* target) { OnEquipmentDropped(source, target); };
    EquipPictures[i] = picture;
  }
  for (int n = 1; n <= kWeaponSets; ++n) {
    const Twb_Point at = kWeaponPlaces[static_cast<std::size_t>(n - 1)];
    auto* picture = new Tk_WeaponImage(this, n);
    picture->SetBounds(at.x, at.y, 32, 32);
    picture->OnPress = [this](int set) { SwitchWeaponSet(set); };
    picture->OnDrop = [this](Twb_Image* source, TObject* target) { OnWeaponSetDropped(source, target); };
    WeaponPictures[static_cast<std::size_t>(n - 1)] = picture;
  }
  CloseButton = new Twb_DoCloseButton(this);
  CloseButton->SetBounds(215, 15, 16, 16);
  CloseButton->SetPictureId(Ui_FindPicId("b_16x16CloseBtn"));
  CloseButton->OnClick = [this] { OnCloseClick(); };
  for (std::size_t i = 0; i < kTabPlaces.size(); ++i) {
    auto* tab = new Tk_TabButton(this);
    tab->Tag = kTabPlaces[i].tag;
    tab->SetBounds(217, kTabPlaces[i].y, 16, 16);
    tab->SetPictureId(Ui_FindPicId(kTabPlaces[i].picture));
    tab->ShowHint = tab->Tag != 1007;
    if (tab->Tag == 1007) {
      tab->OnPress = [this](int) { OnWeaponSkillClick(); };
      tab->OnMouseEnter = [this] { ShowWeaponInfo(); };
      tab->OnMouseLeave = [this] { HideWeaponInfo(); };
    } else {
      tab->OnPress = [this](int tag) { OnTabClick(tag); };
    }
    Tabs[i] = tab;
  }
  AutoSupplyButton = new Twb_Button(this);
  AutoSupplyButton->SetBounds(40, 7, 20, 20);
  AutoSupplyButton->SetPictureId(Ui_FindPicId("cb11"));
  AutoSupplyButton->SetHint("\xA6\xDB\xB0\xCA\xB8\xC9\xB5\xB9");  // 自動補給
  AutoSupplyButton->ShowHint = true;
  AutoSupplyButton->OnClick = [this] { OnAutoSupplyClick(); };
}

void Tk_ItemForm2::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  Ui_DrawPic(gridFramePic_, Left + 14, Top + 168, true, 31);
  Ui_DrawPic(titlePic_, Left + 60, Top + 4, true, 31);
}

void Tk_ItemForm2::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  SidePanel_FollowSharedPlace(*this, handler, kWidth, kHeight);
  Draw();
  if (g_Role) {
    std::string used = std::to_string(g_Role->BagCount) + "/100";
    if (used.size() < 8) used.insert(0, 8 - used.size(), ' ');
    Ui_TextArgs a;
    a.x = Left + 137;
    a.y = Top + 10;
    a.keyed = true;
    a.maxWidth = 8 * 8;
    a.textColor = 0x0841;
    Ui_TextOut(0, a, used);
  }
  RefreshGrid();
  if (MouseInside(handler) && Ui_IsOpaqueAt(backPic_, handler.MouseX - Left, handler.MouseY - Top, 31))
    handler.UnderMouse = this;
  UpdateChildren(handler);
}

void Tk_ItemForm2::DoMouseWheelDown(int, Twb_Point, bool& handled) {
  ScrollDown();
  handled = true;
}

void Tk_ItemForm2::DoMouseWheelUp(int, Twb_Point, bool& handled) {
  ScrollUp();
  handled = true;
}

void Tk_ItemForm2::ScrollUp() {
  if (ScrollRow <= 0) return;
  --ScrollRow;
  PlaceThumb();
}

void Tk_ItemForm2::ScrollDown() {
  if (ScrollRow >= kMaxScrollRow) return;
  ++ScrollRow;
  PlaceThumb();
}

int Tk_ItemForm2::ThumbPosition() const { return kThumbTop + (kThumbBottom - kThumbTop) * ScrollRow / kMaxScrollRow; }

void Tk_ItemForm2::PlaceThumb() {
  if (Thumb) Thumb->Top = ThumbPosition();
}

void Tk_ItemForm2::OnThumbMoved() {
  if (Thumb) ScrollRow = std::clamp((Thumb->Top - kThumbTop) * kMaxScrollRow / (kThumbBottom - kThumbTop), 0, kMaxScrollRow);
}

void Tk_ItemForm2::SelectSlot(int row, int column) { Selected = (row + ScrollRow) * kGridColumns + column; }

Tk_ItemImage* Tk_ItemForm2::GridPicture(int row, int column) const {
  if (row < 0 || row >= kGridRows || column < 0 || column >= kGridColumns) return nullptr;
  return Grid[static_cast<std::size_t>(row * kGridColumns + column)];
}

Tk_ClobberImage* Tk_ItemForm2::EquipPicture(int slotCode) const {
  for (Tk_ClobberImage* picture : EquipPictures)
    if (picture && picture->SlotCode == slotCode) return picture;
  return nullptr;
}

Tk_WeaponImage* Tk_ItemForm2::WeaponPicture(int set) const {
  if (set < 1 || set > kWeaponSets) return nullptr;
  return WeaponPictures[static_cast<std::size_t>(set - 1)];
}

void Tk_ItemForm2::RefreshGrid() {
  for (int r = 0; r < kGridRows; ++r) {
    for (int c = 0; c < kGridColumns; ++c) {
      Tk_ItemImage* picture = GridPicture(r, c);
      if (picture->Dragging) continue;  // the dragged item stays what it was when the drag began
      const int view = (ScrollRow + r) * kGridColumns + c;
      const TBagSlotRec* slot = ViewSlot(view);
      if (!slot || slot->ItemId == 0) {
        picture->ShowItem({}, 0);
        picture->BagPosition = 0;
        continue;
      }
      picture->ShowItem(slot->Item(), g_ManOwn->InventoryList[static_cast<std::size_t>(view)].Quantity);
      picture->BagPosition = g_ManOwn->InventoryList[static_cast<std::size_t>(view)].Position;
    }
  }
}

int Tk_ItemForm2::ActiveWeaponSet() const {
  for (int i = 0; i < kWeaponSets; ++i)
    if (WeaponSetActive[static_cast<std::size_t>(i)]) return i + 1;
  return 0;
}

void Tk_ItemForm2::OnTabClick(int tag) {
  if (OwnDead()) return;
  if (tag == 1013) {
    ItemNumberDisplay = ItemNumberDisplay ? 0 : 1;
    return;
  }
  const Tcs_Man* ownMan = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  if (!Ui_CanOpenWindow(kActionWindowSlot) || !ownMan || ownMan->IsWorking || !g_ManOwn ||
      g_ManOwn->ActivityMode != 0) {
    PromptLine_Show(kNoEffect, 0);
    return;
  }
  if (tag == 1004) g_ManOwn->SortBag(0);
  if (tag == 1005) g_ManOwn->SortBag(2);
  if (tag == 1006 && Selected >= 0) DropOrDeleteItem(Selected, 2);
}

void Tk_ItemForm2::OnCloseClick() {
  if (OnClose) {
    std::function<void()> close = std::move(OnClose);
    OnClose = nullptr;
    close();
  }
  ClearSelection();
}

void Tk_ItemForm2::OnAutoSupplyClick() {
  if (g_AutoItemForm) g_AutoItemForm->Open();
}

void Tk_ItemForm2::OnWeaponSkillClick() {
  if (g_WeaponForm) g_WeaponForm->Open(1);
}

void Tk_ItemForm2::ShowWeaponInfo() {
  if (!g_WeaponInfoForm || !g_MenuHandler || g_MenuHandler->DraggedIcon) return;
  Ti_WeaponInfoForm& info = *g_WeaponInfoForm;
  info.Left = Left + Width - info.Width;
  info.Top = Top + info.Height / 2;
  info.SetVisible(true);
  g_MenuHandler->SetFocus(&info, false);
}

void Tk_ItemForm2::HideWeaponInfo() {
  if (g_WeaponInfoForm && g_MenuHandler) g_MenuHandler->QueueHide(g_WeaponInfoForm);
}

void Tk_ItemForm2::ShowItemsOfKind(int low, int high) {
  OnTabClick(1004);
  if (!g_ManOwn || !g_Role) return;
  for (std::size_t i = 0; i < g_ManOwn->InventoryList.size(); ++i) {
    const TBagSlotRec* slot = g_Role->BagSlot(g_ManOwn->InventoryList[i].Position);
    if (!slot || slot->Class < low || slot->Class > high) continue;
    ScrollRow = std::min(static_cast<int>(i) / kGridColumns, kMaxScrollRow);
    PlaceThumb();
    return;
  }
}

void Tk_ItemForm2::OnBagItemDropped(Twb_Image* source, TObject* target) {
  const auto* picture = dynamic_cast<Tk_ItemImage*>(source);
  if (!picture || OwnDead()) return;
  const int view = (ScrollRow + picture->Row) * kGridColumns + picture->Column;
  const TBagSlotRec* slot = ViewSlot(view);
  if (!slot) return;
  if (dynamic_cast<JW_equipmentImage*>(target)) {
    if (g_RepairAutForm) g_RepairAutForm->PutEquipment(view);
    return;
  }
  if (dynamic_cast<JW_materialImage*>(target)) {
    if (g_RepairAutForm) g_RepairAutForm->PutMaterial(view);
    return;
  }
  // Item pictures, the trade offers and stake places among them, are first offered to the open
  // crafting window; with none open the supply window, or else the second refining window, takes
  // the item. Whichever takes it ends the routing: one item is never handed to two windows (the
  // trade or the stake under the picture as well).
  if (auto* picture = dynamic_cast<TItemImage*>(target)) {
    const int tag = picture->GetTag();
    if (WindowOpen(g_JGemMergeForm)) return g_JGemMergeForm->PutItem(view);
    if (WindowOpen(g_GemMergeForm)) return g_GemMergeForm->PutItem(tag, view);
    if (WindowOpen(g_GemCountForm)) return g_GemCountForm->PutItem(tag, view);
    if (WindowOpen(g_GemchangeForm)) return g_GemchangeForm->PutItem(tag, view);
    if (WindowOpen(g_Gemchange2Form)) return g_Gemchange2Form->PutItem(tag, view);
    if (WindowOpen(g_AutoItemForm)) return g_AutoItemForm->DropItem(tag, view);
    if (WindowOpen(g_GemGeneralForm)) return g_GemGeneralForm->PutItem(tag, view);
    if (g_SupplyForm) return g_SupplyForm->DropMaterial(view);
    if (WindowOpen(g_TkGemMergeForm)) return g_TkGemMergeForm->PutItem(tag, view);
  }
  // While the repair order window, the NPC shop or the fusion window is open the bag's items stay
  // where they are.
  if (WindowOpen(g_JBMainForm) || WindowOpen(g_JGemMergeForm) || WindowOpen(g_RepairAutForm)) return;
  if (DropOnTradeStoreOrStake(target, view)) return;
  // Only a button of the first bar takes a bag item: the placing writes the first bar's current
  // page, which a button of the second bar (on a page of its own) does not show.
  if (auto* button = dynamic_cast<TSe_ShortCutBtn*>(target)) {
    if (button->Bar == 1 && slot->UseKind == kUseKindShortcut) PutOnShortcut(*button, slot->ItemId);
    return;
  }
  if (auto* equip = dynamic_cast<Tk_ClobberImage*>(target)) {
    if (g_ManOwn) g_ManOwn->EquipItem(equip->SlotCode, view);
    return;
  }
  if (auto* weapon = dynamic_cast<Tk_WeaponImage*>(target)) {
    if (g_ManOwn) g_ManOwn->BindWeaponSet(weapon->Set, view);
    return;
  }
  if (auto* strip = dynamic_cast<Tk_MagicShortButton*>(target)) {
    if (slot->UseKind != kUseKindStrip || !g_ManOwn || !g_MagicCutForm) return;
    const auto& buttons = g_MagicCutForm->Buttons;
    const auto at = std::find(buttons.begin(), buttons.end(), strip);
    if (at != buttons.end()) g_ManOwn->PutStripItem(static_cast<int>(at - buttons.begin()), view);
    return;
  }
  if (target == nullptr) return DropOnGround(view);
  if (target == source) return PlaceAutomatically(view);
  if (const auto* grid = dynamic_cast<TStorageSlot*>(target)) return void(Storage_TakeFromBag(grid->WindowKind, view));
  if (dynamic_cast<Ti_Image*>(target)) return;  // the other item windows take items from their own grids
  if (const auto* other = dynamic_cast<Tk_ItemImage*>(target); other && other->Parent == this) {
    const int targetView = (ScrollRow + other->Row) * kGridColumns + other->Column;
    if (ViewSlot(targetView)) AskAccumulate(view, targetView);
  }
}

void Tk_ItemForm2::PlaceAutomatically(int view) {
  if (!ViewSlot(view) || !g_ManOwn) return;
  // The supply window is told of every placed item and the placement goes on.
  if (g_SupplyForm) g_SupplyForm->DropMaterial(view);
  // The first open storage, album or synthesis window takes it; a storage window in its take mode
  // takes nothing, and the windows after it are not asked.
  for (const int kind : {kSlotKindPostSend, kSlotKindBank, kSlotKindCabinet})
    if (Storage_TakeFromBag(kind, view)) return;
  if (WindowOpen(g_general_book_Form)) return g_general_book_Form->PutCard(BagIndexOf(view) + 1);
  if (WindowOpen(g_MilitiaStorageForm)) {
    if (g_MilitiaStorageForm->Mode != 2) g_MilitiaStorageForm->DepositFromBag(view);
    return;
  }
  if (WindowOpen(g_SynthesizeForm)) return g_SynthesizeForm->DropMaterial(view);
  // The militia window names stored gems: a bag entry is refused as a wrong material.
  if (WindowOpen(g_MilitiaSynthesizeForm)) return g_MilitiaSynthesizeForm->DropMaterial(view);
  // An open player trade takes it while its offer is open. With the player trade's window hidden,
  // the pet trade (or, without one, the war-steed trade) takes it from its buyer.
  if (WindowOpen(g_PlayerTradeItemForm)) {
    if (g_PlayerTradeHandle && !g_PlayerTradeHandle->ItemsClosed) g_PlayerTradeHandle->PutItem(BagIndexOf(view));
    return;
  }
  if (g_PlayerTradeItemForm) {
    TPetTradeHandle* trade = g_PetTradeHandle && g_PetTradeHandle->Window() ? g_PetTradeHandle : g_PetTradeHandleSR;
    if (trade && WindowOpen(trade->Window()) && !trade->ItemsClosed && trade->TradeMode == 0)
      return trade->PutItem(BagIndexOf(view));
  }
  const TBagSlotRec* slot = ViewSlot(view);
  if (!slot) return;
  const int useKind = slot->UseKind;
  if (useKind >= 1 && useKind <= 7) {
    if (g_ManOwn->Equipment[static_cast<std::size_t>(useKind - 1)].ItemId == 0)
      return g_ManOwn->EquipItem(useKind - 1, view);
    if (useKind != 7) return;
    for (int index : {8, 9})
      if (g_ManOwn->Equipment[static_cast<std::size_t>(index)].ItemId == 0) return g_ManOwn->EquipItem(index, view);
    return;
  }
  if (useKind == kUseKindWeapon) {
    for (int set = 1; set <= kWeaponSets; ++set)
      if (g_GameSets && g_GameSets->WeaponSet(set).ItemId == 0) return g_ManOwn->BindWeaponSet(set, view);
    return;
  }
  if (useKind == kUseKindShortcut) PlaceOnShortcutBar(slot->ItemId);
  if (useKind == kUseKindStrip && g_Role) {
    // The first empty skill-strip button takes it; the occupied ones before it are freed when their
    // items have left the bag.
    for (int button = 0; button < 6; ++button) {
      if (g_Role->StripItems[static_cast<std::size_t>(button + 1)] == 0) return g_ManOwn->PutStripItem(button, view);
      g_ManOwn->ReleaseStaleStripItem(button);
    }
  }
}

void Tk_ItemForm2::OnEquipmentDropped(Twb_Image* source, TObject* target) {
  const auto* picture = dynamic_cast<Tk_ClobberImage*>(source);
  if (!picture || OwnDead() || ItemWindowOpen() || !BackToBag(source, target) || !g_ManOwn) return;
  const TItemRec5 item = picture->WornItem();
  if (item.ItemId == 0) return;
  if (g_GameSets) g_GameSets->PlaySound("b014");
  const int position = picture->SlotCode + 1;
  if (g_MsgSender) g_MsgSender->SendItemAction(5, 0, position, item);
  g_ManOwn->ClearEquipSlot(position);
}

}  // namespace qel
