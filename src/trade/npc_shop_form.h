#pragma once
// The shop window of a merchant NPC: the goods the NPC sells on the right, the bag items it buys on
// the left. Up to ten kinds are chosen on one side, with quantities where goods are counted in
// pieces, and the whole order goes out in one message; the lists are rebuilt when the server has
// answered. The frame, the panes and their paging are those every shop window shares.
#include <cstdint>
#include <string>

#include "gameui/item_image.h"
#include "trade/shop_pane.h"
#include "ui/form.h"
#include "ui/image.h"

namespace qel {

class JB_MainForm;
class Twb_Button;
class Twb_Label;
class Twb_ScrollButton;

// An item tile of a shop pane, row 1..5: it shows record row + 5 x page of its pane, is drawn and
// hit only while the pane has records, names the record shown in its row when pressed (whether or
// not the row was drawn since) and pages its pane with the mouse wheel.
class TShopPaneTile : public TItemImage {
 public:
  TShopPaneTile(Twb_GrBasic* owner, int row) : TItemImage(owner), Row(row) {}
  virtual TShopPane& Pane() const = 0;
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoRightButtonDown(int shift, int x, int y) override;
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override;
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override;
  int Row;
};

// An item tile of the merchant's shop.
class JB_ItemTile : public TShopPaneTile {
 public:
  JB_ItemTile(JB_MainForm* owner, int row, bool goods);
  void Draw() override;
  TShopPane& Pane() const override;
  JB_MainForm* Owner;
  bool Goods;
};

// The sell tiles (left) and the goods tiles (right).
class JB_PItemImage : public JB_ItemTile {
 public:
  JB_PItemImage(JB_MainForm* owner, int row);
};
class JB_NItemImage : public JB_ItemTile {
 public:
  JB_NItemImage(JB_MainForm* owner, int row);
};

// The quantity badge beside a row.
class JB_Badge : public Twb_Image {
 public:
  JB_Badge(JB_MainForm* owner, int row, bool goods);
  void Update(Twb_MenuHandler& handler) override;
  JB_MainForm* Owner;
  int Row;
  bool Goods;
};
class JB_PImage : public JB_Badge {
 public:
  JB_PImage(JB_MainForm* owner, int row) : JB_Badge(owner, row, false) {}
};
class JB_NImage : public JB_Badge {
 public:
  JB_NImage(JB_MainForm* owner, int row) : JB_Badge(owner, row, true) {}
};

class JB_MainForm : public Twb_Form {
 public:
  static constexpr int kMaxKinds = 10;
  static constexpr int kBagLimit = 100;

  JB_MainForm();

  // The event actions that open a shop, after category 14 sub-code 1 went out.
  void OpenShop(int kind, int npc);
  void SetShop(int kind, int npc);
  // The goods list: AddGoods per entry (the first of a list replaces the old one), then
  // GoodsComplete.
  void AddGoods(std::uint16_t itemId, std::int32_t price, std::uint16_t limit);
  void GoodsComplete();
  // The goods list broke off: the window is hidden.
  void GoodsBroken();
  void RefreshSellList();
  // Sell record i + 1 gets its price; an index outside the sell list is a RangeError.
  void SetSellPrice(int i, std::int32_t price);

  void BuyClick();
  void SellClick();
  void CloseClick();
  void SellTileClick(int r);
  void SellTileRightClick(int r);
  void GoodsTileClick(int r);
  void QuantityEntered(bool ok, int value);
  void Reset();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  // The most of an item one order may take: 3000 of class '1', else 1000.
  static int Cap(const TShopGoodsRec& rec);

  std::uint16_t ShopKind = 0;
  std::uint16_t NpcNo = 0;
  std::int32_t Money = 0;
  std::int32_t Weight = 0;
  std::int32_t MaxWeight = 0;
  std::string RoleName;
  TShopPane Sell;
  TShopPane Goods;
  int SavedPage = 0;
  bool FirstBuild = false;
  bool AfterSale = false;
  int Pending = 0;
  bool QuantityMode = false;

  Twb_Button* BuyButton = nullptr;
  Twb_Button* SellButton = nullptr;
  Twb_Button* CloseButton = nullptr;
  Twb_ScrollButton* SellThumb = nullptr;
  Twb_ScrollButton* GoodsThumb = nullptr;
  JB_PItemImage* SellTiles[TShopPane::kRows] = {};
  JB_NItemImage* GoodsTiles[TShopPane::kRows] = {};
  JB_PImage* SellBadges[TShopPane::kRows] = {};
  JB_NImage* GoodsBadges[TShopPane::kRows] = {};

 private:
  void BuildSellPane();
  bool Offered(const TBagSlotRec& slot) const;
  void AskQuantity(int n);
  void SetBadges(bool sellShown, bool goodsShown);
  void SyncThumb(Twb_ScrollButton* thumb, const TShopPane& pane);
  void Send(int sub, const std::string& data);

  Twb_Label* nameLabel_ = nullptr;
  Twb_Label* moneyLabel_ = nullptr;
  Twb_Label* weightLabel_ = nullptr;
  int backPic_ = -1;
  int moneyBackPic_ = -1;
};

// A goods record of an item with its item-table fields (name cut to 14 bytes).
TShopGoodsRec Shop_GoodsRecord(std::uint16_t itemId);
// A pane's page-up and page-down buttons at x and its thumb beside them on a shop window; the thumb.
Twb_ScrollButton* Shop_AddPaneControls(Twb_GrBasic* window, TShopPane& pane, int x);
// A quantity or stock badge beside row 1..5 of a pane: drawn, and under the mouse on its picture.
void Shop_UpdateBadge(Twb_Image& badge, const TShopPane& pane, int row, bool quantityMode, Twb_MenuHandler& handler);
// Draws the frame around a selected row at a screen position (pane 0 left, 1 right).
void Shop_DrawSelectionFrame(int x, int y, int pane);
// A row of a pane: its icon and texts at the tile's screen position.
void Shop_DrawRow(const TShopGoodsRec& rec, bool goods, bool quantityMode, int x, int y);

// The NPC shop of the game stage; null outside it.
inline JB_MainForm* g_JBMainForm = nullptr;

// The event action that opens a merchant's shop: asks the server for its goods (category 14
// sub-code 1 with the NPC number) and opens the window of the kind; `full` builds the sell pane
// at once (else only kind and NPC are kept until the goods arrive).
void NpcShop_Open(int kind, int npc, bool full);

}  // namespace qel
