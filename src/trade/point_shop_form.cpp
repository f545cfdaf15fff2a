/*
 * Runs two shop windows that share one frame: goods records arrive one at a time through AddGoods,
 * and GoodsComplete then lays out the right pane, resets the session values and shows the window.
 * A click on a goods tile selects a kind, and QuantityEntered accepts its quantity once stock,
 * balance and weight allow it. BuyClick turns the selection into Orders, OrderTotal and OrderText
 * and opens the confirm prompt. UnitBought later moves a confirmed unit into the left pane. Both
 * windows use the single g_PointShopShared, so its selected weight must follow each change of
 * selection.
 */
#include "trade/point_shop_form.h"

#include <algorithm>
#include <string>

#include "common/big5_text.h"
#include "common/checked.h"
#include "events/event_manager.h"
#include "gamebase/obj_data.h"
#include "gamebase/prize_values.h"
#include "gameui/modal_menu_form.h"
#include "net/msg_sender.h"
#include "trade/lucky_bar.h"
#include "trade/npc_shop_form.h"
#include "trade/prize_shop_texts.h"
#include "trade/shop_texts.h"
#include "trade/store_select_form.h"
#include "trade/trade_button.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/scroll_button.h"
#include "ui/short_msg_form.h"
#include "ui/text_input_form.h"
#include "ui/ui_draw.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel {
namespace {

namespace pshop = prize_shop_text;

constexpr int kPointShopLeft = 170, kPointShopTop = 110, kPointShopWidth = 445, kPointShopHeight = 270;
constexpr int kPointShopSlot = 25;
constexpr int kPointBoughtTileX = 39, kPointGoodsTileX = 233, kPointRowStep = 34, kPointRowTop = 18;
constexpr std::uint16_t kPsWhite = 0xFFFF, kPsYellow = 0xFFE0, kPsRed = 0xF800, kPsGrey = 0x8410, kPsBlue = 0x001F;
constexpr int kOrderLabelWidth = 18;
constexpr int kPointConfirmMode = 30, kCoinConfirmMode = 35;
constexpr int kThanksMs = 1500;

// Gives the left x of a text that has to end at `end`, taking 8 pixels per byte. A six-byte price
// ending at 162 starts at 162 - 48 = 114. A two-byte Big5 character therefore counts as 16 pixels.
int PointShopRightEdge(int end, const std::string& text) { return end - 8 * static_cast<int>(text.size()); }

// Counts occupied slots, not pieces: a stack of 500 is one slot. Without a role the result is 0.
int PointShopUsedSlots() {
  if (!g_Role) return 0;
  return static_cast<int>(
      std::count_if(g_Role->Bag.begin(), g_Role->Bag.end(), [](const TBagSlotRec& s) { return s.Count > 0; }));
}

// The 64-bit result also makes the weight sums built on it 64-bit, so the limit checks compare the
// full sum before anything is narrowed to the shared 16-bit field.
std::int64_t CarriedWeight() { return g_Role ? g_Role->Load : 0; }

// A bundle of 5 shows as the name followed by "x5"; bundles of 0 or 1 show the bare name. BuyClick
// uses the same label, so the order text matches the tile.
std::string GoodsLabel(const TShopGoodsRec& rec) {
  return rec.Bundle > 1 ? rec.Slot.Name + "x" + std::to_string(rec.Bundle) : rec.Slot.Name;
}

TShopGoodsRec ItemRecord(std::uint16_t itemId, std::int32_t price, std::int32_t stock, std::uint16_t orderCode,
                         std::uint16_t bundle) {
  TShopGoodsRec rec = Shop_GoodsRecord(itemId);
  rec.Slot.Count = stock;
  rec.Price = price;
  rec.OrderCode = orderCode;
  rec.Bundle = bundle;
  return rec;
}

}  // namespace

// ---- Tiles and badges ----

JokB_ItemTile::JokB_ItemTile(TPointShopFrame* owner, int row, bool goods)
    : TShopPaneTile(owner, row), Owner(owner), Goods(goods) {
  // Rows start at 1, so row 1 sits at y = 34 + 18 = 52 and row 5 at 188. A goods tile ends at 233
  // + 164 = 397, one pixel before its scroll thumb at 398.
  SetBounds(goods ? kPointGoodsTileX : kPointBoughtTileX, kPointRowStep * row + kPointRowTop, 164, 32);
  SetVisible(true);
  SetEnabled(true);
}

JokB_NItemImage::JokB_NItemImage(TPointShopFrame* owner, int row) : JokB_ItemTile(owner, row, true) {
  OnLeftDown = [owner](int r) { owner->GoodsTileClick(r); };
}

TShopPane& JokB_ItemTile::Pane() const { return Goods ? Owner->Goods : Owner->Bought; }

void JokB_ItemTile::Draw() {
  const TShopPane& pane = Pane();
  const int r = pane.RowRecord(Row);
  // Refreshed before the early return below, so that after a page change even an empty row carries
  // the index of its current record.
  Tag = Value = r;
  const TShopGoodsRec* rec = pane.Record(r);
  // Reset empties the selection flags, which alone is enough to blank every tile of a pane.
  // Padding records have item id 0 and draw nothing either.
  if (pane.Selected.empty() || !rec || rec->Slot.ItemId == 0) return;
  SetItem(rec->Slot.ItemId, rec->Slot.Hi, rec->Slot.Lo, 0, 0, true);
  const Twb_Point p = ScreenPos();
  if (pane.IsSelected(r)) Shop_DrawSelectionFrame(p.x, p.y, Goods ? 1 : 0);
  if (!Goods) {
    Trade_SmallText(p.x + 34, p.y, 80, kPsWhite, rec->Slot.Name);
  } else if (rec->Slot.Count > 0) {
    Trade_SmallText(p.x + 34, p.y, 110, kPsWhite, GoodsLabel(*rec));
    const std::string price = std::to_string(rec->Price) + pshop::kPointUnit;
    Trade_SmallText(PointShopRightEdge(p.x + 162, price), p.y + 16, 80, kPsYellow, price);
    Trade_SmallText(p.x + 34, p.y + 16, 80, kPsBlue, std::to_string(rec->Slot.Count));
  } else {
    Trade_SmallText(p.x + 34, p.y, 110, kPsRed, shop_text::kSoldOut);
    Trade_SmallText(PointShopRightEdge(p.x + 162, pshop::kNoPointPrice), p.y + 16, 80, kPsRed, pshop::kNoPointPrice);
    // Reached for a stock of zero or below: zero reads as sold out, while a negative count is
    // printed as the number it is.
    Trade_SmallText(p.x + 34, p.y + 16, 80, kPsBlue,
                  rec->Slot.Count == 0 ? shop_text::kSoldOut : std::to_string(rec->Slot.Count));
  }
  if (Owner->QuantityMode) {
    const std::string chosen = std::to_string(rec->Chosen);
    Trade_SmallText(PointShopRightEdge(p.x + 160, chosen), p.y, 48, rec->Chosen == 0 ? kPsGrey : kPsWhite, chosen);
  }
  TItemImage::Draw();
}

JokB_Badge::JokB_Badge(TPointShopFrame* owner, int row, bool goods, bool stock)
    : Twb_Image(owner), Owner(owner), Row(row), Goods(goods), Stock(stock) {
  if (stock) {
    SetBounds(266, kPointRowStep * row + 35, 36, 13);
    SetPictureId(Ui_FindPicId("fieldteamup4"));
  } else {
    SetBounds(goods ? 367 : 173, kPointRowStep * row + 19, 28, 13);
    SetPictureId(Ui_FindPicId("inword1"));
  }
}

void JokB_Badge::Update(Twb_MenuHandler& handler) {
  if (Visible) Shop_UpdateBadge(*this, Goods ? Owner->Goods : Owner->Bought, Row, Owner->QuantityMode, handler);
}

// ---- The frame ----

Twb_Button* TPointShopFrame::AddButton(int x, int y, int w, int h, const char* pic) {
  return Ui_NewPicButton(this, x, y, w, h, pic);
}

TPointShopFrame::TPointShopFrame(bool coins) : coins_(coins) {
  Left = kPointShopLeft;
  Top = kPointShopTop;
  SetWidth(kPointShopWidth);
  SetHeight(kPointShopHeight);
  SetWindowSlot(kPointShopSlot);
  backPic_ = Ui_FindPicId("formNPCTrade");
  moneyBackPic_ = Ui_FindPicId("Editorh");
  // Builds a caption label on the top line. The fixed kind gets a width of 100 and shows a hint,
  // whose text the derived constructors set later; the other keeps its automatic width for the
  // name.
  auto label = [this](int x, bool fixed) {
    auto* l = new Twb_Label(this);
    l->SetLeft(x);
    l->SetTop(24);
    if (fixed) {
      l->SetAutoSize(false);
      l->SetWidthUnlessAuto(100);
      l->ShowHint = true;
    }
    l->SetTextColor(kPsWhite);
    l->SetBackColor(0);
    l->SetVisible(true);
    return l;
  };
  Label1 = label(61, false);
  Label2 = label(255, true);
  Label3 = label(351, true);
  BoughtThumb = Shop_AddPaneControls(this, Bought, 204);
  GoodsThumb = Shop_AddPaneControls(this, Goods, 398);
  for (int row = 1; row <= TShopPane::kRows; ++row) {
    const auto i = static_cast<std::size_t>(row - 1);
    if (coins) {
      BoughtTiles[i] = new JokB_PItemImage1(this, row);
      GoodsTiles[i] = new JokB_NItemImage1(this, row);
      BoughtBadges[i] = new JokB_PImage1(this, row);
      GoodsBadges[i] = new JokB_NImage1(this, row, false);
      StockBadges[i] = new JokB_NImage1(this, row, true);
    } else {
      BoughtTiles[i] = new JokB_PItemImage(this, row);
      GoodsTiles[i] = new JokB_NItemImage(this, row);
      BoughtBadges[i] = new JokB_PImage(this, row);
      GoodsBadges[i] = new JokB_NImage(this, row, false);
      StockBadges[i] = new JokB_NImage(this, row, true);
    }
  }
  // The window starts hidden and is shown by GoodsComplete, once there is a list to display.
  SetVisible(false);
}

// Computed afresh on each call. The coin sum is widened before the addition so that two large
// 32-bit balances cannot overflow.
std::int64_t TPointShopFrame::Balance() const {
  return coins_ ? static_cast<std::int64_t>(MemberCoins) + EventCoins : PrizePoints;
}

int TPointShopFrame::Cap(const TShopGoodsRec& rec) {
  return rec.Slot.Class == '*' || rec.Slot.Class == '1' ? 3000 : 1000;
}

void TPointShopFrame::AddGoods(std::uint16_t itemId, std::int32_t price, std::int32_t stock, std::uint16_t orderCode,
                               std::uint16_t bundle) {
  if (itemId == 0) return;
  Goods.Append(ItemRecord(itemId, price, stock, orderCode, bundle));
  // From the first real record on, tiles print their chosen quantity and SetBadges may show the
  // quantity badges.
  QuantityMode = true;
}

// Starts a new shopping session: the bought list is emptied, and the points and weight limit are
// copied for later checks. Without a role the weight limit is 0, so any goods with weight are
// refused.
void TPointShopFrame::OpenList() {
  Bought.Clear();
  TPointShopShared& shared = g_PointShopShared;
  shared.PointsAtOpen = PrizePoints;
  shared.SelectedWeight = 0;
  shared.ShopMaxWeight = g_Role ? g_Role->MaxLoad : 0;
  shared.ShopRoleName = g_Role ? g_Role->Name : std::string();
}

// Must follow the last AddGoods, because padding and page clamping need the full list. A window
// already on screen keeps its page, clamped to the new list, and skips the focus and coin query; a
// hidden one opens at page 0.
void TPointShopFrame::GoodsComplete() {
  Goods.Pad();
  Goods.ClampPage();
  Goods.PlaceThumb();
  OpenList();
  if (Visible) return;
  Goods.Page = 0;
  Goods.PlaceThumb();
  // The coin shop asks for the two balances before it shows.
  if (coins_ && g_MsgSender) g_MsgSender->SendCoinShopQuery();
  if (g_MenuHandler) g_MenuHandler->SetFocus(this, true);
  if (!Visible) SetVisible(true);
  SetBadges();
}

bool TPointShopFrame::TakeBought(std::uint16_t itemId, std::int64_t spent, std::int32_t& price, std::int32_t& stock,
                                 std::uint16_t& orderCode, std::uint16_t& bundle) {
  bool found = false;
  for (TShopGoodsRec& rec : Goods.Records) {
    // The price is part of the match because the same item can be offered at more than one price.
    // The values returned are those from before the stock is lowered.
    if (rec.Slot.ItemId != itemId || rec.Slot.ItemId == 0 || rec.Price != spent) continue;
    found = true;
    price = rec.Price;
    stock = rec.Slot.Count;
    orderCode = rec.OrderCode;
    bundle = rec.Bundle;
    if (rec.Slot.Count > 0) --rec.Slot.Count;
  }
  return found;
}

void TPointShopFrame::AddBought(std::uint16_t itemId, std::int32_t price, std::int32_t stock, std::uint16_t orderCode,
                                std::uint16_t bundle) {
  if (itemId == 0) return;
  // The padding of the last layout goes; the real records stay in front.
  while (!Bought.Records.empty() && Bought.Records.back().Slot.ItemId == 0) Bought.Records.pop_back();
  for (TShopGoodsRec& rec : Bought.Records) {
    if (rec.Slot.ItemId != itemId) continue;
    const std::int32_t chosen = rec.Chosen;
    rec = ItemRecord(itemId, price, stock, orderCode, bundle);
    // In the bought pane Chosen counts pieces, while in the goods pane it counts units ordered.
    // Two units of a bundle of 5 give 5, then 10. The old total has to be saved first, since the
    // record is replaced as a whole.
    rec.Chosen = chosen + bundle;
    return;
  }
  TShopGoodsRec rec = ItemRecord(itemId, price, stock, orderCode, bundle);
  rec.Chosen = bundle;
  Bought.Append(rec);
}

void TPointShopFrame::BoughtComplete() {
  Bought.Pad();
  // FirstBuild is false until the pane has been built once after a Reset. That first build shows
  // page 0; later ones jump to the last page, where a newly appended kind appears. Pad comes first
  // because it settles the pages.
  if (!FirstBuild) {
    Bought.Page = 0;
    FirstBuild = true;
  } else {
    Bought.Page = Bought.PageCount - 1;
  }
  Bought.PlaceThumb();
}

void TPointShopFrame::UnitBought(std::uint16_t itemId, std::int64_t spent) {
  std::int32_t price = 0, stock = 0;
  std::uint16_t orderCode = 0, bundle = 0;
  // A unit that matches no goods record (the list changed since the order) is still shown bought,
  // one piece at the price spent.
  if (!TakeBought(itemId, spent, price, stock, orderCode, bundle)) {
    price = checked_cast<std::int32_t>(spent);
    bundle = 1;
  }
  AddBought(itemId, price, stock, orderCode, bundle);
  PromptLine_Show(std::string(pshop::kBoughtHead) + ObjData_GetName(itemId) + ">");
  BoughtComplete();
}

// Leaves `count` untouched when nothing is found, so callers must set it beforehand or test the
// result.
bool TPointShopFrame::CountInBag(std::uint16_t itemId, std::int32_t& count) const {
  bool found = false;
  if (!g_ManOwn || !g_Role) return false;
  for (const TBagViewEntry& entry : g_ManOwn->InventoryList) {
    const TBagSlotRec* slot = g_Role->BagSlot(entry.Position);
    if (!slot || slot->ItemId != itemId || slot->Count <= 0) continue;
    found = true;
    count = slot->Count;
  }
  return found;
}

void TPointShopFrame::AskQuantity(const std::string& range) {
  if (!g_TextInputForm) return;
  g_TextInputForm->AskNumber(std::string(shop_text::kAskQuantity) + range + ")",
                             [this](bool ok, int value) { QuantityEntered(ok, value); });
}

void TPointShopFrame::GoodsTileClick(int r) {
  TShopGoodsRec* rec = Goods.Record(r);
  if (!rec || rec->Slot.ItemId == 0 || rec->Slot.Count < 1) return;
  // Each kind already selected is taken to need one new slot: with 95 slots used and 4 kinds
  // selected the sum is 99 and the click is refused.
  if (PointShopUsedSlots() + Goods.SelectedCount >= kBagLimit) return PromptLine_Show(pshop::kBagFullKeepOne);
  const int cap = Cap(*rec);
  std::int32_t held = 0;
  if (CountInBag(rec->Slot.ItemId, held)) {
    if (held >= cap) return PromptLine_Show(shop_text::kItemAtLimit);
    // Tests room for a single bundle. With 995 held, a cap of 1000 and a bundle of 10, the sum of
    // 1005 is refused although the item is still below its cap.
    if (static_cast<std::int64_t>(rec->Bundle) + held > cap) return PromptLine_Show(pshop::kOverItemCap + std::to_string(cap));
  }
  TPointShopShared& shared = g_PointShopShared;
  const bool selected = Goods.IsSelected(r);
  if (!selected) {
    // Only a new selection has to pass the weight and balance tests, and both are made for one
    // unit; the quantity is tested again in QuantityEntered.
    if (CarriedWeight() + shared.SelectedWeight + static_cast<std::int64_t>(rec->Slot.UnitWeight) * rec->Bundle >
        shared.ShopMaxWeight)
      return PromptLine_Show(shop_text::kNoLoad);
    if (Balance() - rec->Price < 0) return PromptLine_Show(pshop::kNoPoints);
  }
  Pending = r;
  if (selected) {
    Goods.SetSelected(r, false);
    --Goods.SelectedCount;
    // Gives back exactly what the selection added: unit weight 2, 3 units and a bundle of 5 return
    // 30. Chosen must be cleared after this line, not before it.
    shared.SelectedWeight = static_cast<std::uint16_t>(shared.SelectedWeight - rec->Slot.UnitWeight * rec->Chosen * rec->Bundle);
    rec->Chosen = 0;
    return;
  }
  if (Goods.SelectedCount >= kMaxKinds) return PromptLine_Show(shop_text::kTenKinds);
  Goods.SetSelected(r, true);
  ++Goods.SelectedCount;
  // Items of stack mode 1 are sold one unit per selection, so the quantity is set and the weight
  // booked here without a prompt. For other items both wait until QuantityEntered accepts a
  // number.
  if (ObjData_GetStackMode(rec->Slot.ItemId) == 1) {
    rec->Chosen = 1;
    shared.SelectedWeight = static_cast<std::uint16_t>(shared.SelectedWeight + rec->Slot.UnitWeight * rec->Bundle);
    return;
  }
  AskQuantity(std::to_string(kMaxUnits));
}

void TPointShopFrame::QuantityEntered(bool ok, int value) {
  TShopGoodsRec* rec = Goods.Record(Pending);
  // The answer arrives through a callback, and the list or the selection may have changed since
  // the question, so the pending record is looked up again.
  if (!rec || !Goods.IsSelected(Pending)) return;
  if (!ok) {
    Goods.SetSelected(Pending, false);
    // No weight is given back on cancel, because none is booked until a quantity has been
    // accepted.
    --Goods.SelectedCount;
    return;
  }
  TPointShopShared& shared = g_PointShopShared;
  // The upper limit is the smaller of stock and kMaxUnits: a stock of 3 allows 3, a stock of 500
  // allows 10. A refused value asks again and leaves the kind selected.
  const int n = std::min(rec->Slot.Count, kMaxUnits);
  if (value < 1 || value > n) {
    if (n <= 0) {
      if (g_TextInputForm)
        g_TextInputForm->AskNumber(shop_text::kAskSoldOut, [this](bool a, int v) { QuantityEntered(a, v); });
      return;
    }
    AskQuantity(std::to_string(n));
    return PromptLine_Show(pshop::kOutOfRange + std::to_string(n));
  }
  // The point shop tests against the points copied when the list opened, while the coin shop reads
  // its live balances, as no copy of them is kept. Only this kind is priced: with 100 to spend,
  // two kinds costing 60 each pass here, and BuyClick refuses the total of 120.
  const std::int64_t atOpen = coins_ ? Balance() : shared.PointsAtOpen;
  if (atOpen - static_cast<std::int64_t>(rec->Price) * value < 0) {
    AskQuantity(std::to_string(n));
    return PromptLine_Show(coins_ ? pshop::kNoCoinsHere : shop_text::kNoMoney);
  }
  const std::int64_t weight = static_cast<std::int64_t>(rec->Slot.UnitWeight) * value * rec->Bundle;
  // With a load of 100, 20 already selected, and 3 units of a 10-piece bundle at weight 5, the sum
  // is 100 + 20 + 150 = 270, which a limit of 250 refuses.
  if (CarriedWeight() + shared.SelectedWeight + weight > shared.ShopMaxWeight) {
    AskQuantity(std::to_string(n));
    return PromptLine_Show(shop_text::kNoLoad);
  }
  rec->Chosen = value;
  shared.SelectedWeight = static_cast<std::uint16_t>(shared.SelectedWeight + weight);
}

// Builds the order and clears the selection in the same pass. The selection is therefore gone even
// when the total is then refused, and the player has to choose again.
void TPointShopFrame::BuyClick() {
  OrderCount = 0;
  OrderTotal = 0;
  OrderText.clear();
  for (std::size_t i = 0; i < Goods.Records.size() && i < Goods.Selected.size(); ++i) {
    if (!Goods.Selected[i]) continue;
    TShopGoodsRec& rec = Goods.Records[i];
    ++OrderCount;
    if (OrderCount <= kMaxKinds) {
      // Entries start at 1, which is why OrderCount is raised first and the array has one element
      // more than kMaxKinds. Readers should go from 1 to OrderCount.
      Orders[static_cast<std::size_t>(OrderCount)] = {rec.OrderCode, rec.Slot.ItemId, checked_cast<std::uint16_t>(rec.Chosen)};
      const std::string label = GoodsLabel(rec);
      // Pads the quantity to fill what the label leaves of 18 bytes: a 10-byte label leaves 8. A
      // longer label would give a negative width, so it is held at 0 below.
      const int width = kOrderLabelWidth - static_cast<int>(label.size());
      OrderText += "<" + label + ">" +
                   Tok_eventManager::PadText(std::to_string(rec.Chosen) + pshop::kPieces, std::max(0, width), true);
      OrderTotal += rec.Chosen * rec.Price;
    }
    Goods.Selected[i] = false;
    rec.Chosen = 0;
  }
  OrderCount = std::min(OrderCount, kMaxKinds);
  Goods.SelectedCount = 0;
  g_PointShopShared.SelectedWeight = 0;
  if (Balance() - OrderTotal < 0) {
    const std::string unit = coins_ ? pshop::kCoinWord : pshop::kPointWord;
    if (g_ShortMsgForm)
      g_ShortMsgForm->ShowMessage(std::string(pshop::kTotalHead) + std::to_string(OrderTotal) + unit + "  " +
                                      (coins_ ? pshop::kNoCoins : pshop::kNoPoints),
                                  0, true);
    return;
  }
  if (OrderCount == 0) return PromptLine_Show(pshop::kNothingChosen);
  if (g_ModalMenuForm) g_ModalMenuForm->Open(OrderText, coins_ ? kCoinConfirmMode : kPointConfirmMode, 0, {});
}

// The bought records themselves stay until OpenList clears them; dropping their selection flags
// already hides them. The selected weight is also left for OpenList to zero.
void TPointShopFrame::Reset() {
  Goods.Clear();
  Bought.SelectedCount = 0;
  Goods.Page = 0;
  Bought.Page = 0;
  FirstBuild = false;
  Bought.Selected.clear();
  Goods.ThumbTop = TShopPane::kResetThumb;
  Bought.ThumbTop = TShopPane::kResetThumb;
}

void TPointShopFrame::CloseClick() {
  Reset();
  SetVisible(false);
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(pshop::kThanks, kThanksMs, true);
}

void TPointShopFrame::SetBadges() {
  const bool boughtShown = !Bought.Empty() && QuantityMode;
  const bool goodsShown = !Goods.Empty() && QuantityMode;
  for (int i = 0; i < TShopPane::kRows; ++i) {
    BoughtBadges[i]->SetVisible(boughtShown);
    GoodsBadges[i]->SetVisible(goodsShown);
    StockBadges[i]->SetVisible(!Goods.Empty());
  }
}

void TPointShopFrame::Draw() {
  Ui_DrawPic(backPic_, Left, Top, true, 31);
  Ui_DrawPicRect(moneyBackPic_, Left + 251, Top + 19, {0, 0, 72, 22}, true, 31);
}

void TPointShopFrame::Update(Twb_MenuHandler& handler) {
  if (!Visible) return;
  // The shop gives way to the lucky bar and closes itself, with the same reset and farewell
  // message as the close button.
  if (g_LuckyBar && g_LuckyBar->Visible) {
    CloseClick();
    return;
  }
  SetBadges();
  // While the player drags a thumb, its own position counts; otherwise it follows the pane, for
  // example after a page change.
  if (!BoughtThumb->Dragging) BoughtThumb->Top = Bought.ThumbTop;
  if (!GoodsThumb->Dragging) GoodsThumb->Top = Goods.ThumbTop;
  // Draw is virtual, so this also sets the captions of the derived window before the children are
  // updated.
  Draw();
  if (MouseInside(handler)) handler.UnderMouse = this;
  UpdateChildren(handler);
}

// ---- The point shop ----

okB_MainForm::okB_MainForm() : TPointShopFrame(false) {
  BuyButton = AddButton(289, 228, 56, 30, "btnjui_b2");
  BuyButton->OnClick = [this] { BuyClick(); };
  BackButton = AddButton(95, 228, 64, 30, "btnjui_b");
  BackButton->OnClick = [this] { BackClick(); };
  CloseButton = AddButton(418, 11, 16, 16, "tsb3");
  CloseButton->OnClick = [this] { CloseClick(); };
  Label2->Hint = pshop::kPointsLeftHint;
  Label3->Hint = pshop::kWeightHint;
}

void okB_MainForm::SetCategory(int category) { Category = checked_cast<std::uint16_t>(category); }

// Returns to the store chooser. Unlike CloseClick it shows no farewell, since the player is still
// shopping.
void okB_MainForm::BackClick() {
  Tk_ijk_store_select::OpenNew();
  Reset();
  SetVisible(false);
}

void okB_MainForm::Draw() {
  TPointShopFrame::Draw();
  const TPointShopShared& shared = g_PointShopShared;
  Label1->SetCaption(shared.ShopRoleName);
  Label2->SetCaption(std::to_string(PrizePoints));
  // Shows the load as it would be after the purchase, so the number changes as goods are selected
  // and deselected.
  Label3->SetCaption(std::to_string(shared.SelectedWeight + CarriedWeight()) + "/" + std::to_string(shared.ShopMaxWeight));
}

// ---- The coin shop ----

cPhone_Form::cPhone_Form() : TPointShopFrame(true) {
  BuyButton = AddButton(95, 226, 56, 30, "btn_yes2");
  BuyButton->OnClick = [this] { BuyClick(); };
  CloseButton = AddButton(289, 226, 56, 30, "btn_no2");
  CloseButton->OnClick = [this] { CloseClick(); };
  Label2->Hint = pshop::kMemberCoinsHint;
  Label3->Hint = pshop::kEventCoinsHint;
}

// The two balances are shown apart, but Balance adds them, so a purchase may be covered by both
// together.
void cPhone_Form::Draw() {
  TPointShopFrame::Draw();
  Label1->SetCaption(pshop::kCoinShopName);
  Label2->SetCaption(std::to_string(MemberCoins));
  Label3->SetCaption(std::to_string(EventCoins));
}

void PointShop_WarnFullBag() {
  const Tcs_Role* role = g_Role;
  if (!role) return;
  // Warns from 5 below the weight limit: with a limit of 100, a load of 95 triggers it and 94 does
  // not. The slot test uses the role's own capacity rather than kBagLimit.
  if (PointShopUsedSlots() >= role->BagCapacity || role->Load + 5 >= role->MaxLoad) PromptLine_Show(pshop::kBagNowFull);
}

}  // namespace qel
