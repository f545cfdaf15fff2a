/*
 * Joins two equal gems into the next one of their chain, for a fee that is checked here but not
 * taken. A fixed table of chains is read as numbered rows, each naming a gem and the gem it
 * becomes. OpenForPlayer marks an exchange as running, PutItem fills the two slots from the bag
 * with gems that have a row, Confirm sends the request with the row number, and Reset makes the
 * window idle again.
 */
#include "items/gem_count_form.h"

#include <array>

#include "events/fusion_charm_flags.h"
#include "gamebase/obj_data.h"
#include "gameui/item_image.h"
#include "items/craft_texts.h"
#include "net/msg_sender.h"
#include "panels/item_form2.h"
#include "ui/button.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/ui_draw.h"
#include "world/bag_slot.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel {

namespace ct = craft_texts;

namespace gem_ui {
namespace {

constexpr int kChains = 26;
constexpr std::int32_t kPlatingFee = 500;

// Per chain: the base gem, the second gem (the third to fifth follow it) and the final gem.
struct TGemChain {
  std::uint16_t base, second, last;
};
// The order fixes the row numbers that Confirm sends, so moving, adding or removing a chain
// renumbers the rows.
constexpr std::array<TGemChain, kChains> kGemChains = {{
    {25801, 56196, 56103}, {25137, 56200, 56104}, {25806, 56220, 56109}, {25139, 56224, 56110},
    {25808, 56244, 56115}, {25140, 56248, 56116}, {25079, 56252, 56117}, {25502, 56256, 56118},
    {25077, 56260, 56119}, {25208, 56264, 56120}, {25201, 56268, 56121}, {25202, 56272, 56122},
    {25501, 56276, 56123}, {25081, 56280, 56124}, {25206, 56284, 56125}, {25157, 56304, 56130},
    {25158, 56324, 56135}, {25207, 56328, 56136}, {25177, 56348, 56141}, {25178, 56368, 56146},
    {25092, 56372, 56147}, {25504, 56376, 56148}, {25512, 56380, 56149}, {25828, 56384, 56150},
    {25503, 56388, 56151}, {25075, 56392, 56152},
}};

void GemSay(std::string_view text) { PromptLine_Show(text, 0); }

}  // namespace
}  // namespace gem_ui
using namespace gem_ui;

// Rows 1 to 130 run through all 26 chains for the first step, then through all again for the
// second, and so on. Row 27 is the second step of the first chain, 56196 to 56197; row 105 is its
// last, 56199 to 56103. A number outside gives an empty row.
TGemChainRow GemChain_Row(int row) {
  if (row < 1 || row > kChains * 5) return {};
  const int step = (row - 1) / kChains;  // 0 base -> second, 1..3 along the chain, 4 fifth -> final
  const TGemChain& c = kGemChains[static_cast<std::size_t>((row - 1) % kChains)];
  const auto at = [&c](int n) { return static_cast<std::uint16_t>(n == 0 ? c.base : n == 5 ? c.last : c.second + n - 1); };
  return {at(step), at(step + 1)};
}

// Returns 0 for a gem that starts no step. The final gem of a chain is one of these, so PutItem
// refuses it like a foreign item.
int GemChain_FindRow(std::uint16_t gemId) {
  int found = 0;
  for (int row = 1; row <= kChains * 5; ++row)
    if (GemChain_Row(row).Gem == gemId) found = row;
  return found;
}

Tok_GemCountForm::Tok_GemCountForm() {
  titlePic_ = Ui_FindPicId("shortCutsFrame");
  PictureA->SetBounds(50, 75, 32, 32);
  PictureB->SetBounds(140, 75, 32, 32);
  OkButton->OnClick = [this] { Confirm(); };
  CancelButton->OnClick = [this] { Close(); };
}

void Tok_GemCountForm::OpenForPlayer(int mode, const std::string& playerName) {
  // A role other than 0 marks a running exchange, which a second call must not overwrite.
  if (Info.Man.Role != 0) return;
  Info.Man.Role = static_cast<std::uint8_t>(mode);
  Info.Man.Number = g_Role ? static_cast<std::int32_t>(g_Role->CharNo) : 0;
  Info.Man.Name = playerName;
  FusionMode = mode;
  PlayerName = playerName;
  if (!Visible) SetVisible(true);
  if (Visible && g_MenuHandler) g_MenuHandler->SetFocus(this, false);  // shown already
  if (g_ItemForm2 && g_MenuHandler) g_MenuHandler->SetFocus(g_ItemForm2, true);
  if (!Visible) Close();
  BagChanged = false;  // the bag is watched from the moment the window opens
}

void Tok_GemCountForm::PutItem(int tag, int view) {
  if (!g_ManOwn || !g_Role || (tag != 0 && tag != 1)) return;
  const TBagViewEntry* entry = g_ManOwn->ViewEntry(view);
  const TBagSlotRec* slot = entry ? g_Role->BagSlot(entry->Position) : nullptr;
  if (!slot || slot->ItemId == 0) return;
  if (GemChain_FindRow(slot->ItemId) == 0) return GemSay(ct::kCannotPlate);
  TItemMegerPart& target = tag == 0 ? Info.A : Info.B;
  const TItemMegerPart& other = tag == 0 ? Info.B : Info.A;
  if (target.ItemId != 0) return;
  if (other.ItemId != 0 && other.ItemId != slot->ItemId) return GemSay(ct::kNotSameGem);
  target.ItemId = slot->ItemId;
  target.Durability = slot->Hi;
  target.MaxDurability = slot->Lo;
  target.Flags = slot->Flags;
  // Bag positions count from 1, BagIndex from 0: position 5 is stored as 4.
  target.BagIndex = static_cast<std::uint8_t>(entry->Position - 1);
  target.Class = ObjData_GetClass(slot->ItemId);
  ShowPiece(tag == 0 ? *PictureA : *PictureB, target, true);
}

// Only A's id is sent, as PutItem has made sure that B's is the same. Exactly 500 money is enough.
// FusionPending stops a second click from sending again until it is cleared, as Reset does.
void Tok_GemCountForm::Confirm() {
  if (Info.A.ItemId == 0 || Info.B.ItemId == 0) return GemSay(ct::kNeedTwoGems);
  if (!g_Role || g_Role->Money < kPlatingFee) return GemSay(ct::kNo500);
  if (FusionPending) return;
  FusionPending = 1;
  Sent = 1;
  const int row = GemChain_FindRow(Info.A.ItemId);
  if (Info.Man.Role != 1 || row == 0 || !g_MsgSender) return;
  g_MsgSender->SendGemCount(row, Info.A.ItemId, GemChain_Row(row).Fused, FusionCharmFlags.UseProtection(),
                            FusionCharmFlags.UseBoost());
}

void Tok_GemCountForm::Reset() {
  Empty();
  FusionPending = 0;
  FusionMode = 0;
  if (g_MenuHandler) g_MenuHandler->ShowForm(this, false);
  SetVisible(false);
}

void Tok_GemCountForm::CloseOnMapEntry() {
  if (Info.Man.Role != 0) Close();
}

void Tok_GemCountForm::DrawTexts() {
  Ui_DrawPicRect(titlePic_, Left + 32, Top + 21, Twb_Rect{0, 0, 140, 27}, true, 31);
  // Starts at 172, where the 140 pixels begun at 32 end, so two cuts of one picture join into a
  // title strip without its middle.
  Ui_DrawPicRect(titlePic_, Left + 172, Top + 21, Twb_Rect{220, 0, 240, 27}, true, 31);
  Text(80, 27, ct::kGemTitle, 0xFFE0, 200, 0);
}

}  // namespace qel
