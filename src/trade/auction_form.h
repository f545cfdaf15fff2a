#pragma once
// The auction channel: a server-run market of four listings. While the player is in the channel
// the auction window shows each listing's item, price, seller, bidding turn and further item
// names; he bids on a listing, raises its price, or puts one of his bag items up for sale on it
// through the item picker. The handler holds the listings and the bag items that may be offered;
// it makes and owns both windows, and leaves the channel when it is freed.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gameui/item_image.h"
#include "net/item_rec5.h"
#include "ui/button.h"
#include "ui/mobile_form.h"

namespace qel {

class Twb_Editor;
class Twb_FixedLabel;
class Twb_Image;
class TSe_ScrollButton;

// One of the four listings.
struct TAuctionListing {
  TItemRec5 Item;  // an id up to 10,000 is an empty listing
  std::uint16_t Quantity = 0;
  std::uint32_t SellerNumber = 0;
  std::uint32_t Price = 0;
  std::uint8_t Turn = 0;
  std::array<std::uint16_t, 7> FurtherItems{};
  bool BidAllowed = false;
};

// A bag item that may be offered: its id, 1-based bag position and count.
struct TAuctionSaleEntry {
  std::uint16_t ItemId = 0;
  std::uint16_t Position = 0;
  std::uint16_t Count = 0;
};

// A button that hands its tag (the listing) to its callback on the left press, before the press
// handling of the button itself.
class TAuctionButton : public Twb_Button {
 public:
  using Twb_Button::Twb_Button;
  void DoLeftButtonDown(int shift, int x, int y) override;
  std::function<void(int tag)> OnTagDown;
};

// A cell of the picker's grid.
class TSelectItemImg : public TItemImage {
 public:
  using TItemImage::TItemImage;
  void Draw() override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override;
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override;

  int Row = 0;
  int Column = 0;
  std::function<void(int row, int column)> OnPick;
};

class TAuctionForm : public Tk_MobileForm {
 public:
  static constexpr int kWindowSlot = 7;
  static constexpr int kListings = 4;
  static constexpr int kFurther = 7;

  TAuctionForm();
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  void BtnSale_Down(int listing);
  void BtnPrice_Down(int listing);
  void BtnAdd_Down(int listing);
  void BtnClose_Down();

  struct ListingControls {
    TItemImage* Icon = nullptr;
    Twb_FixedLabel* Name = nullptr;
    Twb_FixedLabel* Price = nullptr;
    Twb_FixedLabel* Seller = nullptr;
    Twb_FixedLabel* Turn = nullptr;
    TAuctionButton* RaiseButton = nullptr;
    Twb_Editor* RaiseEditor = nullptr;
    TAuctionButton* BidButton = nullptr;
    Twb_Editor* BidEditor = nullptr;
    std::array<Twb_FixedLabel*, kFurther> Further{};
    TAuctionButton* SaleButton = nullptr;
  };
  std::array<ListingControls, kListings> Listings{};
  Twb_Button* CloseButton = nullptr;

 private:
  int backPic_ = -1, patchPic_ = -1, titlePic_ = -1;
};

class TItemSelectForm : public Tk_MobileForm {
 public:
  static constexpr int kVisibleRows = 4;
  static constexpr int kColumns = 4;
  static constexpr std::int64_t kPieceMostPrice = 20000000;

  TItemSelectForm();
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  void ShowPicker();
  void ClosePicker();
  void PickCell(int row, int column);
  void ConfirmSale();
  void CancelSale();
  void ResetPicker();
  void ScrollRows(int step);

  std::array<TSelectItemImg*, 16> Cells{};
  TSe_ScrollButton* Scroll = nullptr;
  Twb_Button* UpArrow = nullptr;
  Twb_Button* DownArrow = nullptr;
  Twb_Image* Rail = nullptr;
  Twb_Image* Frame = nullptr;
  Twb_Editor* PriceEditor = nullptr;
  Twb_Editor* QuantityEditor = nullptr;
  Twb_Button* OkButton = nullptr;
  Twb_Button* CancelButton = nullptr;

  std::uint8_t ListingNumber = 1;
  bool Selected = false;
  TItemRec5 Item;
  std::uint16_t Count = 0;
  std::uint8_t StackMode = 0;
  int FirstRow = 0;
  int Rows = kVisibleRows;

 private:
  int gridPic_ = -1, railPic_ = -1, pricePic_ = -1, quantityPic_ = -1, fieldPic_ = -1, titlePic_ = -1, backPic_ = -1;
};

class TAuctionHandle {
 public:
  static constexpr int kSaleListMost = 100;
  static constexpr std::uint16_t kWeightMark = 65002;
  static constexpr std::uint16_t kEmptyBelow = 10001;

  TAuctionHandle();
  // Leaves the channel and takes both windows away.
  ~TAuctionHandle();
  TAuctionHandle(const TAuctionHandle&) = delete;
  TAuctionHandle& operator=(const TAuctionHandle&) = delete;

  void BuildSaleList();
  // Stores listing a (0..3) and shows it.
  void SetLot(int a, const TAuctionListing& listing);
  // Bid (raise false) or raise on listing i (0..3) with the text of its editor.
  void Bid(int i, bool raise);

  std::array<TAuctionListing, TAuctionForm::kListings> Lots{};
  std::uint16_t MinimumRaise = 100;
  std::vector<TAuctionSaleEntry> SaleList;
  std::uint8_t SaleCount = 0;

  TAuctionForm* Window() const { return window_.get(); }
  TItemSelectForm* Picker() const { return picker_.get(); }

 private:
  std::unique_ptr<TAuctionForm> window_;
  std::unique_ptr<TItemSelectForm> picker_;
};

inline TAuctionHandle* g_AuctionHandle = nullptr;
inline TAuctionForm* g_AuctionForm = nullptr;
inline TItemSelectForm* g_ItemSelectForm = nullptr;

// The server's opening of the channel: makes the handler, or shows its hidden window.
void Auction_Open();
// Frees the handler (the close button; also the end of the game stage). The windows are freed
// when the next handler is made, as this may run inside their own events.
void Auction_Free();
// The end of the game stage: the handler and every window it made are freed now.
void Auction_EndStage();
// A typed number: digits only, at most 18 of them; nothing for any other text.
std::optional<std::int64_t> Auction_ReadNumber(std::string_view text);
// The item name of an id; empty for 0.
std::string Auction_ItemName(std::uint16_t id);

}  // namespace qel
