#pragma once
// The point shop and the coin shop: goods paid with prize points or with the two coin balances.
// The server's offer fills the right pane; the player selects up to ten kinds with a quantity each
// and confirms the order in the modal prompt, which sends one purchase request per unit. Every
// unit the server confirms is added to the left pane. Both windows share the frame of the shops.
#include <array>
#include <cstdint>
#include <string>

#include "trade/npc_shop_form.h"
#include "trade/shop_pane.h"
#include "ui/form.h"
#include "ui/image.h"

namespace qel {

class TPointShopFrame;
class Twb_Button;
class Twb_Label;
class Twb_ScrollButton;

// Values the two shops share: copied when a goods list opens.
struct TPointShopShared {
  std::string ShopRoleName;
  std::int32_t PointsAtOpen = 0;
  std::uint16_t SelectedWeight = 0;
  std::uint16_t ShopMaxWeight = 0;
};
inline TPointShopShared g_PointShopShared;

// One kind of the last order.
struct TPointOrder {
  std::uint16_t OrderCode = 0;
  std::uint16_t ItemId = 0;
  std::uint16_t Quantity = 0;
};

// An item tile of a point-shop or coin-shop pane, row 1..5.
class JokB_ItemTile : public TShopPaneTile {
 public:
  JokB_ItemTile(TPointShopFrame* owner, int row, bool goods);
  void Draw() override;
  TShopPane& Pane() const override;
  TPointShopFrame* Owner;
  bool Goods;
};
class JokB_PItemImage : public JokB_ItemTile {
 public:
  JokB_PItemImage(TPointShopFrame* owner, int row) : JokB_ItemTile(owner, row, false) {}
};
class JokB_NItemImage : public JokB_ItemTile {
 public:
  JokB_NItemImage(TPointShopFrame* owner, int row);
};
class JokB_PItemImage1 : public JokB_PItemImage {
 public:
  using JokB_PItemImage::JokB_PItemImage;
};
class JokB_NItemImage1 : public JokB_NItemImage {
 public:
  using JokB_NItemImage::JokB_NItemImage;
};

// A quantity badge (or, on the goods side, a stock badge) beside a row.
class JokB_Badge : public Twb_Image {
 public:
  JokB_Badge(TPointShopFrame* owner, int row, bool goods, bool stock);
  void Update(Twb_MenuHandler& handler) override;
  TPointShopFrame* Owner;
  int Row;
  bool Goods;
  bool Stock;
};
class JokB_PImage : public JokB_Badge {
 public:
  JokB_PImage(TPointShopFrame* owner, int row) : JokB_Badge(owner, row, false, false) {}
};
class JokB_NImage : public JokB_Badge {
 public:
  JokB_NImage(TPointShopFrame* owner, int row, bool stock) : JokB_Badge(owner, row, true, stock) {}
};
class JokB_PImage1 : public JokB_PImage {
 public:
  using JokB_PImage::JokB_PImage;
};
class JokB_NImage1 : public JokB_NImage {
 public:
  using JokB_NImage::JokB_NImage;
};

// What the two shops have in common; `coins` chooses the coin shop's balance and texts.
class TPointShopFrame : public Twb_Form {
 public:
  static constexpr int kMaxKinds = 10;
  static constexpr int kBagLimit = 99;
  static constexpr int kMaxUnits = 10;

  explicit TPointShopFrame(bool coins);

  void AddGoods(std::uint16_t itemId, std::int32_t price, std::int32_t stock, std::uint16_t orderCode,
                std::uint16_t bundle);
  void GoodsComplete();
  // The goods record bought: found when a record has the item and a price equal to what was spent.
  bool TakeBought(std::uint16_t itemId, std::int64_t spent, std::int32_t& price, std::int32_t& stock,
                  std::uint16_t& orderCode, std::uint16_t& bundle);
  void AddBought(std::uint16_t itemId, std::int32_t price, std::int32_t stock, std::uint16_t orderCode,
                 std::uint16_t bundle);
  void BoughtComplete();
  // The server confirmed one unit for `spent`: the bought pane and the notice.
  void UnitBought(std::uint16_t itemId, std::int64_t spent);
  bool CountInBag(std::uint16_t itemId, std::int32_t& count) const;
  void GoodsTileClick(int r);
  void QuantityEntered(bool ok, int value);
  void BuyClick();
  void CloseClick();
  void Reset();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  // The most of an item the bag may hold: 3000 of classes '*' and '1', else 1000.
  static int Cap(const TShopGoodsRec& rec);
  // What the player may spend now.
  std::int64_t Balance() const;

  TShopPane Bought;
  TShopPane Goods;
  bool QuantityMode = false;
  bool FirstBuild = false;
  std::int32_t Pending = 0;
  std::int32_t OrderCount = 0;
  std::array<TPointOrder, kMaxKinds + 1> Orders{};  // entries 1..10
  std::int32_t OrderTotal = 0;
  std::string OrderText;

  Twb_Button* BuyButton = nullptr;
  Twb_Button* CloseButton = nullptr;
  Twb_ScrollButton* BoughtThumb = nullptr;
  Twb_ScrollButton* GoodsThumb = nullptr;
  JokB_ItemTile* BoughtTiles[TShopPane::kRows] = {};
  JokB_ItemTile* GoodsTiles[TShopPane::kRows] = {};
  JokB_Badge* BoughtBadges[TShopPane::kRows] = {};
  JokB_Badge* GoodsBadges[TShopPane::kRows] = {};
  JokB_Badge* StockBadges[TShopPane::kRows] = {};

 protected:
  void OpenList();
  void AskQuantity(const std::string& range);
  void SetBadges();
  Twb_Button* AddButton(int x, int y, int w, int h, const char* pic);
  Twb_Label* Label1 = nullptr;
  Twb_Label* Label2 = nullptr;
  Twb_Label* Label3 = nullptr;

 private:
  bool coins_;
  int backPic_ = -1;
  int moneyBackPic_ = -1;
};

// The point shop: goods of one category, or those whose names hold a search text.
class okB_MainForm : public TPointShopFrame {
 public:
  okB_MainForm();
  void SetCategory(int category);
  void BackClick();
  void Draw() override;

  std::uint16_t Category = 0;  // 0 = search by SearchText
  std::string SearchText;
  Twb_Button* BackButton = nullptr;
};

// The coin shop of the 雲隼尋珍閣 service.
class cPhone_Form : public TPointShopFrame {
 public:
  cPhone_Form();
  void Draw() override;
};

// The windows of the game stage; null outside it.
inline okB_MainForm* g_okB_MainForm = nullptr;
inline cPhone_Form* g_cPhone_Form = nullptr;

// The bag is full, or nearly so by weight: the reminder on the prompt line.
void PointShop_WarnFullBag();

}  // namespace qel
