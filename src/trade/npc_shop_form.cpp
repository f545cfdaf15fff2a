/*
 * Runs the window in which a player buys from and sells to a shop NPC, and holds the tile, badge
 * and drawing helpers other shop windows can use. AddGoods fills the right pane, then
 * GoodsComplete builds the left pane from the bag and shows the window. Tile clicks mark records
 * and may open a number dialog, whose answer returns through QuantityEntered with Pending naming
 * the record. Weight is a running forecast of the load, which BuildSellPane reloads from the role.
 * Selections stay on one side at a time, since each tile handler refuses while the other pane has
 * some.
 */
#include "trade/npc_shop_form.h"

#include <algorithm>
#include <string>

#include "charset/cv_code.h"
#include "common/byte_io.h"
#include "common/big5_text.h"
#include "common/checked.h"
#include "events/event_manager.h"
#include "gamebase/obj_data.h"
#include "net/msg_sender.h"
#include "trade/shop_texts.h"
#include "trade/trade_button.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/pic_variants.h"
#include "ui/prompt_line.h"
#include "ui/scroll_button.h"
#include "ui/text_input_form.h"
#include "ui/ui_draw.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel {
namespace {

constexpr int kLeft = 170, kTop = 110, kWidth = 445, kHeight = 270;
constexpr int kWindowSlot = 25;
constexpr int kSellTileX = 39, kGoodsTileX = 233, kTileStep = 34, kTileY = 18;
// Colours are 16-bit words of 5 red, 6 green and 5 blue bits, so 0xF800 sets only the red bits and
// 0xFFE0 sets red and green.
constexpr std::uint16_t kWhite = 0xFFFF, kYellow = 0xFFE0, kRed = 0xF800, kGrey = 0x8410;
// Equipment kinds a shop never buys.
constexpr std::uint8_t kUnsellable[] = {3, 4, 5, 6, 15};
// AddGoods gives this item a limit of 3000 whatever limit arrived with it, unless its class
// already put it in the 1000 group.
constexpr std::uint16_t kLimitPotion = 12101;

// Items whose purchase limit is 1000 whatever the server sent.
bool ThousandLimit(std::uint16_t id) {
  return id == 28019 || id == 28021 || id == 28022 || (id >= 28056 && id <= 28060) || (id >= 28501 && id <= 28523) ||
         id == 29012 || id == 29021 || id == 29030 || id == 29035 || (id >= 29083 && id <= 29092) ||
         (id >= 29901 && id <= 29930) || (id >= 54013 && id <= 54018);
}

bool InRange(int v, int low, int high) { return v >= low && v <= high; }

// A text of n bytes ending at `end`.
int RightAligned(int end, const std::string& text) { return end - 8 * static_cast<int>(text.size()); }

// Counts occupied slots, not pieces: a stack of 500 counts once. GoodsTileClick adds the kinds
// already chosen to this figure to see whether the bag has room.
int UsedBagSlots() {
  if (!g_Role) return 0;
  return static_cast<int>(std::count_if(g_Role->Bag.begin(), g_Role->Bag.end(), [](const TBagSlotRec& s) { return s.Count > 0; }));
}

std::string Number(std::int64_t n) { return std::to_string(n); }

}  // namespace

// ---- Tiles and badges ----

JB_ItemTile::JB_ItemTile(JB_MainForm* owner, int row, bool goods) : TShopPaneTile(owner, row), Owner(owner), Goods(goods) {
  // Rows count from 1, so tile tops run from 34 * 1 + 18 = 52 to 34 * 5 + 18 = 188. Tiles are 32
  // high on a step of 34, and the 2 pixels between them leave room for the selection frame, which
  // reaches one pixel outside its tile.
  SetBounds(goods ? kGoodsTileX : kSellTileX, kTileStep * row + kTileY, 164, 32);
}

TShopPane& JB_ItemTile::Pane() const { return Goods ? Owner->Goods : Owner->Sell; }

void JB_ItemTile::Draw() {
  const TShopPane& pane = Pane();
  const int r = pane.RowRecord(Row);
  Tag = Value = r;
  const TShopGoodsRec* rec = pane.Record(r);
  // Reset empties Selected but leaves the goods records in place, so the test on Selected is what
  // blanks the rows until a new list arrives.
  if (pane.Selected.empty() || !rec || rec->Slot.ItemId == 0) return;
  // A shop of kind 24 shows its goods as new pieces.
  if (Goods && Owner->ShopKind == 24) SetItem(rec->Slot.ItemId, 255, 255, 0, 0, true);
  else SetItem(rec->Slot.ItemId, rec->Slot.Hi, rec->Slot.Lo, 0, 0, true);
  const Twb_Point p = ScreenPos();
  if (pane.IsSelected(r)) Shop_DrawSelectionFrame(p.x, p.y, Goods ? 1 : 0);
  Shop_DrawRow(*rec, Goods, Owner->QuantityMode, p.x, p.y);
  TItemImage::Draw();
}

void TShopPaneTile::Update(Twb_MenuHandler& handler) {
  if (!Visible || Pane().Empty()) return;
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
}

// The page can turn between a draw and a press, so the record number is worked out again before
// the base class handles the button. Record numbers start at 1: row 2 on page 3 is record 2 + 5 *
// 3 = 17, at index 16 of Records.
void TShopPaneTile::DoLeftButtonDown(int shift, int x, int y) {
  Tag = Value = Pane().RowRecord(Row);
  TItemImage::DoLeftButtonDown(shift, x, y);
}

void TShopPaneTile::DoRightButtonDown(int shift, int x, int y) {
  Tag = Value = Pane().RowRecord(Row);
  TItemImage::DoRightButtonDown(shift, x, y);
}

void TShopPaneTile::DoMouseWheelDown(int, Twb_Point, bool& handled) {
  Pane().PageDown();
  handled = true;
}

void TShopPaneTile::DoMouseWheelUp(int, Twb_Point, bool& handled) {
  Pane().PageUp();
  handled = true;
}

JB_PItemImage::JB_PItemImage(JB_MainForm* owner, int row) : JB_ItemTile(owner, row, false) {
  OnLeftDown = [owner](int r) { owner->SellTileClick(r); };
  // Only sell tiles get a right-button action, the shortcut that takes a whole stack without
  // asking for a number.
  OnRightDown = [owner](int r) { owner->SellTileRightClick(r); };
}

JB_NItemImage::JB_NItemImage(JB_MainForm* owner, int row) : JB_ItemTile(owner, row, true) {
  OnLeftDown = [owner](int r) { owner->GoodsTileClick(r); };
}

JB_Badge::JB_Badge(JB_MainForm* owner, int row, bool goods) : Twb_Image(owner), Owner(owner), Row(row), Goods(goods) {
  // The badge starts 134 pixels right of its tile's left edge on both sides (39 + 134 = 173, 233 +
  // 134 = 367) and one pixel below its top, which puts it around the chosen quantity that
  // Shop_DrawRow writes.
  SetBounds(goods ? 367 : 173, kTileStep * row + 19, 28, 13);
  SetPictureId(Ui_FindPicId("inword1"));
}

void JB_Badge::Update(Twb_MenuHandler& handler) {
  if (Visible) Shop_UpdateBadge(*this, Goods ? Owner->Goods : Owner->Sell, Row, Owner->QuantityMode, handler);
}

void Shop_UpdateBadge(Twb_Image& badge, const TShopPane& pane, int row, bool quantityMode, Twb_MenuHandler& handler) {
  const int r = pane.RowRecord(row);
  badge.Tag = r;
  const TShopGoodsRec* rec = pane.Record(r);
  // In quantity mode a blank row gets no badge. Outside that mode the badge is drawn even for a
  // blank row, so such a caller has to hide it through Visible.
  if (quantityMode && (!rec || rec->Slot.ItemId == 0)) return;
  const Twb_Point p = badge.ScreenPos();
  Ui_DrawPic(badge.PicId, p.x, p.y, true, 31);
  if (badge.MouseInside(handler) && Ui_IsOpaqueAt(badge.PicId, handler.MouseX - p.x, handler.MouseY - p.y, 31))
    handler.UnderMouse = &badge;
}

// ---- Controls and drawing shared by the shops ----

TShopGoodsRec Shop_GoodsRecord(std::uint16_t itemId) {
  TShopGoodsRec rec;
  rec.Slot.ItemId = itemId;
  rec.Slot.Name = ObjData_GetName(itemId);
  // Big5 mixes one-byte and two-byte characters, so the cut length comes from Big5_FitLength;
  // cutting flatly at 14 bytes could halve a character.
  if (rec.Slot.Name.size() > 14) rec.Slot.Name.resize(static_cast<std::size_t>(Big5_FitLength(rec.Slot.Name, 14)));
  rec.Slot.Hi = ObjData_GetDurability(itemId);
  rec.Slot.Lo = ObjData_GetMaxDurability(itemId);
  rec.Slot.Flags = ObjData_GetFlags(itemId);
  rec.Slot.Class = ObjData_GetClass(itemId);
  rec.Slot.UnitWeight = ObjData_GetWeight(itemId);
  rec.Slot.StackMode = ObjData_GetStackMode(itemId);
  return rec;
}

// The handlers hold the pane by reference, so the pane must live as long as these controls;
// JB_MainForm meets this by keeping both panes as members. Dragging reports the thumb's position
// to the pane as it moves, and letting go has the pane place the thumb for the page it settled on.
Twb_ScrollButton* Shop_AddPaneControls(Twb_GrBasic* window, TShopPane& pane, int x) {
  Ui_NewPicButton(window, x, 51, 10, 10, "cb54")->OnClick = [&pane] { pane.PageUp(); };
  Ui_NewPicButton(window, x, 209, 10, 10, "cb44")->OnClick = [&pane] { pane.PageDown(); };
  auto* t = new Twb_ScrollButton(window);
  t->SetBounds(x + 1, TShopPane::kTrackTop, 9, 10);
  t->SetPictureId(Ui_FindPicId("312ball01"));
  t->Orientation = 1;
  t->SetMinPos(TShopPane::kTrackTop);
  t->SetMaxPos(TShopPane::kTrackBottom);
  t->SetVisible(true);
  t->SetEnabled(true);
  t->OnMove = [t, &pane] { pane.ThumbMoved(t->Top); };
  t->OnRelease = [&pane] { pane.PlaceThumb(); };
  return t;
}

void Shop_DrawSelectionFrame(int x, int y, int pane) {
  // Pen 2 pixels wide around (x, y)-(x + 163, y + 31).
  const std::uint16_t colour = pane == 0 ? 0xD800 : 0x413D;
  // 163 and 31 are the offsets of the last column and row of a 164 by 32 tile. Each bar spans one
  // pixel either side of that edge, so a change of tile size has to be made here too.
  const int right = x + 163, bottom = y + 31;
  Ui_FillRect({x - 1, y - 1, right + 1, y + 1}, colour);
  Ui_FillRect({x - 1, bottom - 1, right + 1, bottom + 1}, colour);
  Ui_FillRect({x - 1, y - 1, x + 1, bottom + 1}, colour);
  Ui_FillRect({right - 1, y - 1, right + 1, bottom + 1}, colour);
}

// Prices and quantities are right-aligned by counting 8 pixels a byte: a chosen quantity of 250
// takes 24 pixels and starts at x + 136 to end at x + 160. A goods row with a count below 1 shows
// the sold-out text in place of its name and price, matching GoodsTileClick, which ignores such a
// row.
void Shop_DrawRow(const TShopGoodsRec& rec, bool goods, bool quantityMode, int x, int y) {
  const std::string& name = rec.Slot.Name;
  if (!goods) {
    Trade_SmallText(x + 34, y, 80, kWhite, name);
    const std::string price = Number(rec.SellPrice) + shop_text::kMoneyUnit;
    Trade_SmallText(RightAligned(x + 162, price), y + 16, 80, kYellow, price);
  } else if (rec.Slot.Count >= 1) {
    Trade_SmallText(x + 34, y, 80, kWhite, name);
    const std::string price = Number(rec.Price) + shop_text::kMoneyUnit;
    Trade_SmallText(RightAligned(x + 162, price), y + 16, 80, kYellow, price);
  } else {
    Trade_SmallText(x + 34, y, 80, kRed, shop_text::kSoldOut);
    const std::string none = shop_text::kNoPrice;
    Trade_SmallText(RightAligned(x + 162, shop_text::kNoPrice), y + 16, 80, kRed, none);
  }
  if (quantityMode) {
    const std::string chosen = Number(rec.Chosen);
    Trade_SmallText(RightAligned(x + 160, chosen), y, 48, rec.Chosen == 0 ? kGrey : kWhite, chosen);
  }
}

// ---- The window ----

JB_MainForm::JB_MainForm() {
  Left = kLeft;
  Top = kTop;
  SetWidth(kWidth);
  SetHeight(kHeight);
  SetWindowSlot(kWindowSlot);
  backPic_ = Ui_FindPicId("formNPCTrade");
  moneyBackPic_ = Ui_FindPicId("Editorh");
  auto label = [this](int x) {
    auto* l = new Twb_Label(this);
    l->SetLeft(x);
    l->SetTop(24);
    l->SetTextColor(kWhite);
    l->SetBackColor(0);
    l->SetVisible(true);
    return l;
  };
  nameLabel_ = label(61);
  moneyLabel_ = label(255);
  weightLabel_ = label(351);
  auto button = [this](int x, int y, int w, int h, const char* pic) { return Ui_NewPicButton(this, x, y, w, h, pic); };
  SellThumb = Shop_AddPaneControls(this, Sell, 204);
  GoodsThumb = Shop_AddPaneControls(this, Goods, 398);
  for (int row = 1; row <= TShopPane::kRows; ++row) {
    const auto i = static_cast<std::size_t>(row - 1);
    SellTiles[i] = new JB_PItemImage(this, row);
    GoodsTiles[i] = new JB_NItemImage(this, row);
    SellBadges[i] = new JB_PImage(this, row);
    GoodsBadges[i] = new JB_NImage(this, row);
    // Only the tiles are switched on here. The badges depend on QuantityMode, which is unknown
    // until goods arrive, so SetBadges decides on them later.
    for (Twb_GrBasic* c : std::initializer_list<Twb_GrBasic*>{SellTiles[i], GoodsTiles[i]}) {
      c->SetVisible(true);
      c->SetEnabled(true);
    }
  }
  const bool simplified = Locale_IsSimplifiedChinese();
  // With a simplified Chinese locale the variant picture is tried first and the normal one serves
  // as the fallback.
  const auto pic = [simplified](const char* normal, const char* variant) {
    return simplified ? Ui_FindFirstPicId({variant, normal}) : Ui_FindPicId(normal);
  };
  BuyButton = button(289, 228, 56, 28, "btnBuy");
  BuyButton->SetPictureId(pic("btnBuy", "bBtn-c"));
  BuyButton->OnClick = [this] { BuyClick(); };
  SellButton = button(99, 228, 56, 28, "btnSale");
  SellButton->SetPictureId(pic("btnSale", "sBtn-c"));
  SellButton->OnClick = [this] { SellClick(); };
  CloseButton = button(418, 11, 16, 16, "tsb3");
  CloseButton->OnClick = [this] { CloseClick(); };
  SetVisible(false);
}

// The sub-codes sent from this file are 1 to ask for the goods, 2 to buy, 3 to sell, 4 on reset
// and 5 to ask for sell prices. Without a sender the message is dropped silently.
void JB_MainForm::Send(int sub, const std::string& data) {
  if (g_MsgSender) g_MsgSender->SendShopCmd(sub, data);
}

void JB_MainForm::OpenShop(int kind, int npc) {
  ShopKind = checked_cast<std::uint16_t>(kind);
  NpcNo = checked_cast<std::uint16_t>(npc);
  BuildSellPane();
}

// Leaves the sell pane as it was; GoodsComplete builds it later with the kind stored here, so this
// has to run before the goods list ends.
void JB_MainForm::SetShop(int kind, int npc) {
  ShopKind = checked_cast<std::uint16_t>(kind);
  NpcNo = checked_cast<std::uint16_t>(npc);
}

// Decides by ShopKind which item classes the shop takes. Classes are numbers, and the character
// literals stand for their codes: ' ' is 32 and '&' is 38, just above the 1 to 31 range of kind 3.
// Where Hi is tested, a piece whose Hi is 0 is not offered. Kind 24 never gets here, because
// BuildSellPane matches it against the goods list instead.
bool JB_MainForm::Offered(const TBagSlotRec& slot) const {
  const int c = slot.Class;
  switch (ShopKind) {
    case 3: return (InRange(c, 1, 31) || c == 47 || InRange(c, 205, 209)) && slot.Hi != 0;
    case 11: return c == 40 && slot.Hi != 0;
    case 21: return c == 45;
    case 22: return InRange(c, 201, 204);
    case 208: return InRange(c, 205, 209) && slot.Hi != 0;
    case 1: return c == '+';
    case 2: return c == '*';
    case 4: return c == '1';
    case 12: return c == '!';
    case 13: return c == '#';
    case 14: return c == '&';
    case 15: return c == '%';
    case 16: return c == ' ';
    case 17: return c == '$';
    case 18: return c == '"';
    default: return c == 0;
  }
}

// Rebuilds the left pane from the bag and reloads money and load from the role, which discards any
// forecast in Weight. Without a role or inventory it leaves one page of blank records and asks for
// no prices.
void JB_MainForm::BuildSellPane() {
  Sell.Clear();
  if (g_Role) {
    Money = g_Role->Money;
    Weight = g_Role->Load;
    MaxWeight = g_Role->MaxLoad;
    RoleName = g_Role->Name;
  }
  if (!g_ManOwn || !g_Role || g_ManOwn->InventoryList.empty()) {
    Sell.Records.assign(TShopPane::kRows, TShopGoodsRec{});
    Sell.Page = 0;
    Sell.PageCount = 1;
    Sell.PlaceThumb();
    return;
  }
  int goodsKinds = 0;
  for (const TShopGoodsRec& g : Goods.Records)
    if (g.Slot.ItemId != 0) ++goodsKinds;
  for (const TBagViewEntry& entry : g_ManOwn->InventoryList) {
    const TBagSlotRec* slot = g_Role->BagSlot(entry.Position);
    if (!slot || slot->ItemId == 0) continue;
    if (std::find(std::begin(kUnsellable), std::end(kUnsellable), slot->EquipKind) != std::end(kUnsellable)) continue;
    TShopGoodsRec rec;
    // The bag position travels with the record because SellClick has to name the slot, and two
    // slots can hold the same item.
    rec.BagPos = checked_cast<std::uint16_t>(entry.Position);
    rec.Slot = *slot;
    // A shop of this kind takes only items it also sells, so Goods must be filled before this
    // runs. With fewer than two kinds of goods the sell pane stays empty.
    if (ShopKind == 24) {
      if (goodsKinds < 2) break;
      for (const TShopGoodsRec& g : Goods.Records)
        if (g.Slot.ItemId == slot->ItemId) Sell.Append(rec);
      continue;
    }
    if (Offered(*slot)) Sell.Append(rec);
  }
  Sell.Pad();
  // The first filled build after a Reset opens at page 0. The build after a sale returns to
  // SavedPage, limited to the last page in case the list shrank: with SavedPage 3 and 3 pages
  // left, it shows page 2. Other rebuilds go to the last page. An empty list leaves both flags
  // untouched for the next filled build.
  const int last = Sell.PageCount - 1;
  if (Sell.Empty()) {
    Sell.Page = 0;
  } else if (!FirstBuild) {
    Sell.Page = 0;
    FirstBuild = true;
  } else if (AfterSale) {
    Sell.Page = std::min(last, SavedPage);
    AfterSale = false;
  } else {
    Sell.Page = last;
  }
  Sell.PlaceThumb();
  if (Sell.Empty()) return;
  // Asks for the prices of the listed items, ids in record order. SetSellPrice later writes by
  // index into the same list, not by item id, so the two orders have to agree.
  ByteWriter w;
  w.U32(NpcNo);
  for (const TShopGoodsRec& rec : Sell.Records)
    if (rec.Slot.ItemId != 0) w.U16(rec.Slot.ItemId);
  Send(5, w.TakeString());
}

void JB_MainForm::AddGoods(std::uint16_t itemId, std::int32_t price, std::uint16_t limit) {
  if (Goods.RecordCount == 0) {
    // The first entry of a list replaces the previous list.
    Goods.Records.clear();
    Goods.Selected.clear();
    Goods.SelectedCount = 0;
  }
  // This return comes after the clearing above, so an entry without an item still empties the old
  // list and adds nothing.
  if (itemId == 0) return;
  TShopGoodsRec rec = Shop_GoodsRecord(itemId);
  rec.Price = price;
  // The first match wins. Count serves goods as the purchase limit, so an item outside the fixed
  // groups that arrives with limit 0 is listed as sold out.
  if (InRange(rec.Slot.Class, 201, 204)) rec.Slot.Count = 1000;
  else if (itemId == kLimitPotion) rec.Slot.Count = 3000;
  else if (ThousandLimit(itemId)) rec.Slot.Count = 1000;
  else rec.Slot.Count = limit;
  // The first item added sets the mode for the whole window: stack mode 1 means single pieces,
  // anything else means quantities are asked for. The test has to come before Append, while the
  // count is still 0.
  if (Goods.RecordCount == 0) QuantityMode = rec.Slot.StackMode != 1;
  Goods.Append(rec);
}

void JB_MainForm::GoodsComplete() {
  Goods.Pad();
  Goods.ClampPage();
  Goods.PlaceThumb();
  BuildSellPane();
  // A window that is already open is just refreshed and keeps its goods page as far as the new
  // list allows. Only a hidden one starts at page 0 and takes the focus.
  if (Visible) return;
  Goods.Page = 0;
  Goods.PlaceThumb();
  // Focusing with the show flag shows it; its own slot would refuse a second show.
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
  if (!Visible) SetVisible(true);
  SetBadges(QuantityMode, QuantityMode);
}

void JB_MainForm::GoodsBroken() { SetVisible(false); }

void JB_MainForm::RefreshSellList() { BuildSellPane(); }

void JB_MainForm::SetSellPrice(int i, std::int32_t price) {
  Sell.Records[checked_index(i, Sell.Records.size())].SellPrice = price;
}

// Class is compared with the character '1', which is code 49, not the number 1. GoodsTileClick
// also uses this figure as the stack size at which the player may buy no more of an item.
int JB_MainForm::Cap(const TShopGoodsRec& rec) { return rec.Slot.Class == '1' ? 3000 : 1000; }

// The callback holds a plain pointer to this window, so the window must outlive the dialog. An
// answer out of range brings the question back through here.
void JB_MainForm::AskQuantity(int n) {
  if (!g_TextInputForm) return;
  g_TextInputForm->AskNumber(std::string(shop_text::kAskQuantity) + Number(n) + ")",
                             [this](bool ok, int value) { QuantityEntered(ok, value); });
}

// Toggles a bag item. Deselecting gives back the weight that choosing it took off: 20 pieces of
// unit weight 3 lowered Weight by 60, and 60 is added again. Chosen must be cleared after that
// sum, not before.
void JB_MainForm::SellTileClick(int r) {
  TShopGoodsRec* rec = Sell.Record(r);
  if (Goods.SelectedCount > 0 || !rec || rec->Slot.ItemId == 0) return;
  if (QuantityMode) Pending = r;
  if (Sell.IsSelected(r)) {
    Sell.SetSelected(r, false);
    --Sell.SelectedCount;
    if (QuantityMode) {
      Weight += rec->Slot.UnitWeight * rec->Chosen;
      rec->Chosen = 0;
    } else {
      Weight += rec->Slot.UnitWeight;
    }
    return;
  }
  if (Sell.SelectedCount >= kMaxKinds) return PromptLine_Show(shop_text::kTenKinds, 0);
  Sell.SetSelected(r, true);
  ++Sell.SelectedCount;
  if (!QuantityMode) {
    Weight -= rec->Slot.UnitWeight;
    return;
  }
  // Weight stays unchanged until QuantityEntered accepts a number, so cancelling the dialog needs
  // no correction.
  AskQuantity(rec->Slot.Count);
}

// Selects the full stack at once and books its weight without a dialog. In the cases where that
// does not apply, such as a record already selected, it acts as a left click, which deselects.
void JB_MainForm::SellTileRightClick(int r) {
  TShopGoodsRec* rec = Sell.Record(r);
  if (!QuantityMode || !rec || Sell.IsSelected(r) || Goods.SelectedCount > 0 || rec->Slot.ItemId == 0)
    return SellTileClick(r);
  Pending = r;
  if (Sell.SelectedCount >= kMaxKinds) return PromptLine_Show(shop_text::kTenKinds, 0);
  Sell.SetSelected(r, true);
  ++Sell.SelectedCount;
  rec->Chosen = rec->Slot.Count;
  Weight -= rec->Slot.UnitWeight * rec->Slot.Count;
}

void JB_MainForm::GoodsTileClick(int r) {
  TShopGoodsRec* rec = Goods.Record(r);
  if (Sell.SelectedCount > 0 || !rec || rec->Slot.ItemId == 0 || rec->Slot.Count < 1) return;
  // Each chosen kind is reckoned as one more slot: 97 slots in use and 3 kinds chosen reach the
  // limit of 100, and the click is refused.
  if (UsedBagSlots() + Goods.SelectedCount >= kBagLimit) return PromptLine_Show(shop_text::kBagFull, 0);
  for (const TShopGoodsRec& s : Sell.Records)
    if (s.Slot.ItemId == rec->Slot.ItemId && s.Slot.Count >= Cap(*rec)) return PromptLine_Show(shop_text::kItemAtLimit, 0);
  const bool selected = Goods.IsSelected(r);
  // A new choice must allow for at least one piece by weight and price. For stacked goods
  // QuantityEntered repeats both tests with the number entered.
  if (!selected) {
    if (Weight + rec->Slot.UnitWeight > MaxWeight) return PromptLine_Show(shop_text::kNoLoad, 0);
    if (static_cast<std::int64_t>(Money) - rec->Price < 0) return PromptLine_Show(shop_text::kNoMoney, 0);
  }
  Pending = r;
  if (selected) {
    Goods.SetSelected(r, false);
    --Goods.SelectedCount;
    Weight -= rec->Slot.UnitWeight * rec->Chosen;
    rec->Chosen = 0;
    return;
  }
  if (Goods.SelectedCount >= kMaxKinds) return PromptLine_Show(shop_text::kTenKinds, 0);
  Goods.SetSelected(r, true);
  ++Goods.SelectedCount;
  // This asks about the item itself, not QuantityMode: a single-piece item is booked at once with
  // Chosen 1, while the others wait for the dialog.
  if (ObjData_GetStackMode(rec->Slot.ItemId) == 1) {
    rec->Chosen = 1;
    Weight += rec->Slot.UnitWeight;
    return;
  }
  AskQuantity(std::min(rec->Slot.Count, Cap(*rec)));
}

// Handles the number dialog for both sides. Since only one side can hold selections,
// Sell.SelectedCount tells which pane Pending refers to. Cancelling takes the mark off again, and
// with nothing selected on either side the answer is ignored.
void JB_MainForm::QuantityEntered(bool ok, int value) {
  if (Sell.SelectedCount > 0) {
    TShopGoodsRec* rec = Sell.Record(Pending);
    if (!rec) return;
    if (!ok) {
      if (Sell.IsSelected(Pending)) {
        Sell.SetSelected(Pending, false);
        --Sell.SelectedCount;
      }
      return;
    }
    if (value < 1 || value > rec->Slot.Count) return AskQuantity(rec->Slot.Count);
    rec->Chosen = value;
    Weight -= rec->Slot.UnitWeight * value;
    return;
  }
  if (Goods.SelectedCount == 0) return;
  TShopGoodsRec* rec = Goods.Record(Pending);
  if (!rec) return;
  if (!ok) {
    if (Goods.IsSelected(Pending)) {
      Goods.SetSelected(Pending, false);
      --Goods.SelectedCount;
    }
    return;
  }
  const int n = std::min(rec->Slot.Count, Cap(*rec));
  if (value < 1 || value > n) {
    if (n == 0 && g_TextInputForm) {
      g_TextInputForm->AskNumber(shop_text::kAskSoldOut, [this](bool a, int v) { QuantityEntered(a, v); });
      return;
    }
    return AskQuantity(n);
  }
  // The product needs 64 bits: a price of 3,000,000 times 1000 pieces is 3,000,000,000, above the
  // 32-bit maximum of 2,147,483,647.
  if (static_cast<std::int64_t>(Money) - static_cast<std::int64_t>(rec->Price) * value < 0) {
    AskQuantity(n);
    return PromptLine_Show(shop_text::kNoMoney, 0);
  }
  if (Weight + rec->Slot.UnitWeight * value > MaxWeight) {
    AskQuantity(n);
    return PromptLine_Show(shop_text::kNoLoad, 0);
  }
  rec->Chosen = value;
  Weight += rec->Slot.UnitWeight * value;
}

// Sends the NPC number in 4 bytes, then 2 bytes of item id and 2 of quantity for each kind, so two
// kinds make 12 bytes. The early return also protects the loop: after Reset, Selected is empty
// while Records may not be.
void JB_MainForm::BuyClick() {
  if (Goods.SelectedCount == 0) return;
  ByteWriter w;
  w.U32(NpcNo);
  // A line for every selected record; the server judges the quantities.
  for (std::size_t i = 0; i < Goods.Records.size(); ++i) {
    if (!Goods.Selected[i]) continue;
    TShopGoodsRec& rec = Goods.Records[i];
    const std::int32_t quantity = ObjData_GetStackMode(rec.Slot.ItemId) == 1 ? 1 : rec.Chosen;
    w.U16(rec.Slot.ItemId);
    w.U16(static_cast<std::uint16_t>(quantity));  // the word the record holds
    Goods.Selected[i] = false;
    rec.Chosen = 0;
  }
  Goods.SelectedCount = 0;
  Send(2, w.TakeString());
}

// Each kind takes 6 bytes: the item id, three bytes that depend on the stack mode, and the low
// byte of the bag position. Single pieces send Hi, Lo and Flags; stacks send the quantity high
// byte first and then 0, so 300 goes out as 1, 44, 0.
void JB_MainForm::SellClick() {
  if (Sell.SelectedCount == 0) return;
  ByteWriter w;
  w.U32(NpcNo);
  int kinds = 0;
  for (std::size_t k = Sell.Records.size(); k-- > 0;) {
    if (!Sell.Selected[k]) continue;
    TShopGoodsRec& rec = Sell.Records[k];
    w.U16(rec.Slot.ItemId);
    if (ObjData_GetStackMode(rec.Slot.ItemId) == 1) {
      w.U8(rec.Slot.Hi);
      w.U8(rec.Slot.Lo);
      w.U8(rec.Slot.Flags);
    } else {
      w.U8(static_cast<std::uint8_t>(rec.Chosen >> 8));
      w.U8(static_cast<std::uint8_t>(rec.Chosen & 0xFF));
      w.U8(0);
    }
    w.U8(static_cast<std::uint8_t>(rec.BagPos & 0xFF));
    ++kinds;
    Sell.Selected[k] = false;
    rec.Chosen = 0;
  }
  // Prepares the page for the rebuild that follows the sale, stepping back one page per five kinds
  // sold: 7 kinds sold from page 3 give 3 - 7 / 5 = 2. BuildSellPane uses SavedPage only while
  // AfterSale is set.
  AfterSale = true;
  if (Sell.Page > 0) Sell.Page = std::max(0, Sell.Page - kinds / TShopPane::kRows);
  SavedPage = Sell.Page;
  Sell.SelectedCount = 0;
  Send(3, w.TakeString());
}

void JB_MainForm::CloseClick() {
  Reset();
  SetVisible(false);
  // The merchant's service is over: the talk window no longer counts it as open.
  if (g_EventManager) g_EventManager->ClearServiceWindowMark();
}

// Prepares the window for another shop. A zero RecordCount is what makes the next AddGoods drop
// the old list, and clearing FirstBuild makes the next sell pane open at page 0. It also sends
// sub-code 4, so calling it has an effect beyond this window.
void JB_MainForm::Reset() {
  Goods.RecordCount = 0;
  Goods.SelectedCount = 0;
  Sell.SelectedCount = 0;
  Goods.Page = 0;
  Sell.Page = 0;
  FirstBuild = false;
  AfterSale = false;
  Goods.Selected.clear();
  Sell.Selected.clear();
  Goods.ThumbTop = TShopPane::kResetThumb;
  Sell.ThumbTop = TShopPane::kResetThumb;
  Send(4, {});
}

void JB_MainForm::SetBadges(bool sellShown, bool goodsShown) {
  for (int i = 0; i < TShopPane::kRows; ++i) {
    SellBadges[i]->SetVisible(sellShown);
    GoodsBadges[i]->SetVisible(goodsShown);
  }
}

void JB_MainForm::SyncThumb(Twb_ScrollButton* thumb, const TShopPane& pane) {
  // While the player drags the thumb its own position leads; copying ThumbTop then would pull it
  // back on each update.
  if (!thumb->Dragging) thumb->Top = pane.ThumbTop;
}

void JB_MainForm::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  Ui_DrawPicRect(moneyBackPic_, Left + 251, Top + 19, {0, 0, 72, 22}, true, 31);
  nameLabel_->SetCaption(RoleName);
  // The label follows the role's current money, while the price checks use the Money copied at the
  // last BuildSellPane. The load shown beside it is the forecast including the current selection.
  moneyLabel_->SetCaption(Number(g_Role ? g_Role->Money : Money));
  weightLabel_->SetCaption(Number(Weight) + "/" + Number(MaxWeight));
}

void JB_MainForm::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  SetBadges(!Sell.Empty() && QuantityMode, !Goods.Empty() && QuantityMode);
  SyncThumb(SellThumb, Sell);
  SyncThumb(GoodsThumb, Goods);
  Draw();
  // The window draws itself and claims the mouse before its children are updated, so they paint
  // over the background and a tile or badge under the mouse replaces the window as the target.
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

void NpcShop_Open(int kind, int npc, bool full) {
  ByteWriter w;
  // The NPC number is checked to fit 16 bits but written as 4 bytes, the same layout the other
  // shop messages begin with. The request goes out even when no shop window exists.
  w.U32(checked_cast<std::uint16_t>(npc));
  if (g_MsgSender) g_MsgSender->SendShopCmd(1, w.TakeString());
  if (!g_JBMainForm) return;
  if (full) g_JBMainForm->OpenShop(kind, npc);
  else g_JBMainForm->SetShop(kind, npc);
}

}  // namespace qel
