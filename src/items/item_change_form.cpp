/*
 * Lets the player pick one item from a package's fixed choice and passes the exchange question to
 * the shared modal form. Open stores the package, its record and its bag position, ShowChoice puts
 * one candidate on Picture, and the two arrow buttons step round the list as a ring. Confirm
 * builds the question from the names held here, then closes the window. Close itself leaves the
 * package id, shown item, record and bag position as they were, so they outlast the window.
 */
#include "items/item_change_form.h"

#include <array>

#include "gamebase/obj_data.h"
#include "gameui/modal_menu_form.h"
#include "items/craft_texts.h"
#include "items/item_window_frame.h"
#include "items/prize_tile.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/ui_draw.h"
#include "world/bag_slot.h"
#include "world/man_own.h"

namespace qel {
namespace package_exchange {

// A literal is broken wherever the next character is a hex digit: without the gap the escape \xA7
// would swallow the A that follows.
constexpr const char* kChooseExchange = "\xAB\xF6\xA4W\xA4U\xC1\xE4\xBF\xEF\xA8\xFA\xA7" "A\xADn\xA7I\xB4\xAB\xAA\xBA";  // 按上下鍵選取你要兌換的
constexpr const char* kExchangeCaption = "\xAA\xAB\xAB~\xA7I\xB4\xAB";  // 物品兌換
constexpr const char* kExchangeAsk = "\xACO\xA7_\xB1N<";  // 是否將<
constexpr const char* kExchangeInto = ">\xA7I\xB4\xAB\xA6\xA8<";  // >兌換成<
constexpr int kQuestionMode = 32;

// count tells how many of the six places are filled: 56603 has two, and its four trailing zeros
// must not be offered.
struct TPackage {
  std::uint32_t id;
  std::array<std::uint16_t, 6> items;
  std::size_t count;
};
constexpr std::array<TPackage, 17> kPackages = {{
    {56410, {56469, 56470, 56471, 56472, 56473, 56474}, 6},
    {56411, {56481, 56482, 56483}, 3},
    {56418, {56460, 56461, 56462, 56463, 56464, 56465}, 6},
    {56419, {56475, 56476, 56477, 56478, 56479, 56480}, 6},
    {56420, {56484, 56485, 56486}, 3},
    {56421, {56466, 56467, 56468}, 3},
    {56422, {56424, 56425, 56426, 56427, 56428, 56429}, 6},
    {56423, {56430, 56431, 56432}, 3},
    {56601, {56433, 56434, 56435, 56436, 56437, 56438}, 6},
    {56602, {56439, 56440, 56441}, 3},
    {56603, {63018, 63019}, 2},
    {57016, {57001, 57002, 57003, 57004, 57005, 57006}, 6},
    {57017, {57007, 57008, 57009}, 3},
    {57018, {57010, 57011, 57012}, 3},
    {57019, {57013, 57014, 57015}, 3},
    {65293, {65194, 65197, 65200, 65203}, 4},
    {65294, {65265, 65269, 65273, 65277}, 4},
}};

// An id over 16 bits becomes 0 instead of being cut: 121946 would otherwise turn into 56410, a
// real package.
std::uint16_t Id16(std::uint32_t id) { return static_cast<std::uint16_t>(id <= 0xFFFF ? id : 0); }

}  // namespace package_exchange

std::span<const std::uint16_t> Tok_itemchangeForm::Candidates(std::uint32_t packageId) {
  // Taken by reference because the returned span points into the table; a span over a loop copy
  // would dangle.
  for (const auto& p : package_exchange::kPackages)
    if (p.id == packageId) return std::span<const std::uint16_t>(p.items.data(), p.count);
  return {};
}

Tok_itemchangeForm::Tok_itemchangeForm() {
  namespace pe = package_exchange;
  SetWindowSlot(kWindowSlot);
  SetWidth(440);
  SetHeight(190);
  // Only 220 of the 440 pixels are drawn, so a quarter of Width centres the visible part on 400:
  // 290 to 510.
  Left = 400 - Width / 4;
  Top = 300 - Height / 2;
  Picture = new Ok_Imagekkp(this);
  Picture->Left = 95;
  Picture->Top = 75;
  Picture->DragMode = 2;
  Picture->TextColor = 0xFFFF;
  UpButton = ItemWindow_Button(this, 150, 65, 21, 25, "btnDecoUP");
  DownButton = ItemWindow_Button(this, 150, 95, 21, 25, "btnDecoDn");
  OkButton = ItemWindow_Button(this, 38, 145, 56, 30, "btn_yes2");
  CancelButton = ItemWindow_Button(this, 128, 145, 56, 30, "btn_NO2");
  UpButton->OnClick = [this] { PrevChoice(); };
  DownButton->OnClick = [this] { NextChoice(); };
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton->OnClick = [this] { Close(); };
  Pics = ItemWindow_Pictures();
  SetVisible(false);
}

void Tok_itemchangeForm::Open(std::uint32_t packageId, const TItemRec5& record, int bagPosition) {
  PackageItemId = packageId;
  PackageName = ObjData_GetName(package_exchange::Id16(packageId));
  Record = record;
  BagPosition = bagPosition;
  ChosenEntry = 0;
  ConfirmPending = 0;
  if (!ItemWindow_Show(*this, kWindowSlot)) {
    Close();
    return;
  }
  BagChanged = false;
  ShowChoice(packageId, 0);
}

void Tok_itemchangeForm::ShowChoice(std::uint32_t packageId, int index) {
  PackageItemId = packageId;
  ChosenEntry = index;
  const auto items = Candidates(packageId);
  // An index out of range, or an id that is no package, leaves ShownItem and the picture
  // unchanged.
  if (index < 0 || static_cast<std::size_t>(index) >= items.size()) return;
  const std::uint16_t id = items[static_cast<std::size_t>(index)];
  ShownItem = id;
  Picture->ShowPrize(id, ObjData_GetDurability(id), ObjData_GetMaxDurability(id), ObjData_GetFlags(id));
}

void Tok_itemchangeForm::NextChoice() {
  const auto count = static_cast<int>(Candidates(static_cast<std::uint32_t>(PackageItemId)).size());
  if (count == 0) return;
  // With six candidates, entry 5 is followed by 0.
  ShowChoice(static_cast<std::uint32_t>(PackageItemId), ChosenEntry >= count - 1 ? 0 : ChosenEntry + 1);
}

void Tok_itemchangeForm::PrevChoice() {
  const auto count = static_cast<int>(Candidates(static_cast<std::uint32_t>(PackageItemId)).size());
  if (count == 0) return;
  ShowChoice(static_cast<std::uint32_t>(PackageItemId), ChosenEntry <= 0 ? count - 1 : ChosenEntry - 1);
}

void Tok_itemchangeForm::Confirm() {
  namespace pe = package_exchange;
  // Turns back a second call that comes in before Close has cleared the flag.
  if (ConfirmPending) return;
  ConfirmPending = 1;
  const std::string text = std::string(pe::kExchangeAsk) + PackageName + pe::kExchangeInto +
                           ObjData_GetName(pe::Id16(ShownItem)) + ">";
  // Without a modal form no question is asked, but the window still closes.
  if (g_ModalMenuForm) g_ModalMenuForm->Open(text, pe::kQuestionMode, 0, pe::kExchangeCaption);
  Close();
}

void Tok_itemchangeForm::Close() {
  Picture->ShowPrize(0, 0, 0, 0);
  ConfirmPending = 0;
  if (g_ManOwn) g_ManOwn->RefreshEquipment();
  ItemWindow_Hide(*this);
}

void Tok_itemchangeForm::CloseOnMapChange() {
  // A hidden window is skipped, which spares the equipment refresh in Close.
  if (Visible) Close();
}

void Tok_itemchangeForm::Draw() {
  namespace pe = package_exchange;
  // The back picture holds two 220-pixel halves; the right one is used while a confirmation is
  // pending.
  const int sx = ConfirmPending ? 220 : 0;
  Ui_DrawPicRect(Pics.Back, Left, Top, Twb_Rect{sx, 0, sx + 220, 190}, true, 31);
  ItemWindow_DrawTitleStrip(*this, Pics);
  Ui_DrawPic(Pics.Frame, Left + 90, Top + 70, true, 31);
  // The offset 95, 75 matches the place the constructor gives Picture; change both together.
  Ui_DrawPic(Pics.Grid, Left + 95, Top + 75, true, 31);
  Ui_TextArgs args;
  args.keyed = true;
  args.x = Left + 80;
  args.y = Top + 27;
  args.textColor = 0xFFE0;
  Ui_TextOut(0, args, PackageName);
  args.x = Left + 30;
  args.y = Top + 125;
  args.textColor = 31;
  Ui_TextOut(0, args, pe::kChooseExchange);
}

void Tok_itemchangeForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  ItemWindow_Drag(*this, handler);
  Draw();
  // Once the bag change has closed the window, hits and children must not be handled in this
  // frame.
  if (ItemWindow_CloseOnBagChange([this] { Close(); })) return;
  ItemWindow_Hit(*this, handler);
  UpdateChildren(handler);
}

}  // namespace qel
