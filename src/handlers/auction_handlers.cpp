// Code 11: the auction channel. Opening the window, the listings on offer, the results of putting
// an item up, bidding and buying, and the item ids of the chat window's auction ticker.
#include "handlers/auction_handlers.h"

#include <vector>

#include "common/errors.h"
#include "common/game_clock.h"
#include "handlers/handler_util.h"
#include "handlers/msg_rcv_ctrl.h"
#include "net/msg_fields.h"
#include "panels/stalk_form2.h"
#include "trade/auction_form.h"
#include "trade/auction_texts.h"

namespace qel {
namespace at = auction_text;
namespace {

constexpr std::size_t kAuctionEntryBytes = 32;

// A sale or purchase outcome: a notice while the auction window exists, else the prompt line.
void AuctionReport(const std::string& text) {
  if (g_AuctionForm) Rcv_Notice(text, 5000);
  else Rcv_Prompt(text);
}

std::int32_t AuctionReadMoney(std::string& payload) {
  const auto money = static_cast<std::int32_t>(Rcv_TakeLong(payload));
  if (money < 0) throw RangeError("negative own money " + std::to_string(money));
  return money;
}

struct AuctionItemRecord {
  TItemRec5 item;
  std::uint16_t count = 0;
};

AuctionItemRecord AuctionReadItem(std::string& payload) {
  AuctionItemRecord r;
  r.item.ItemId = Rcv_TakeWord(payload);
  r.item.Hi = Rcv_TakeByte(payload);
  r.item.Lo = Rcv_TakeByte(payload);
  r.item.Flags = Rcv_TakeByte(payload);
  r.count = Rcv_TakeWord(payload);
  return r;
}

void AuctionAddItem(const AuctionItemRecord& r) {
  if (g_Role) g_Role->AddItems(r.item.ItemId, r.item.Hi, r.item.Lo, r.item.Flags, r.count);
}

// The ticker id of listing `lot` (1..4) goes when the listing is empty or its item was sold.
void AuctionClearTicker(int lot, const TAuctionListing& entry) {
  Tk_STalkForm2* chat = g_STalkForm2;
  if (!chat) return;
  std::string& ids = chat->TickerIds;
  const auto at = static_cast<std::size_t>(2 * lot);
  if (ids.size() < at) return;
  const auto shown = static_cast<std::uint16_t>(static_cast<std::uint8_t>(ids[at - 2]) |
                                                static_cast<std::uint8_t>(ids[at - 1]) << 8);
  if (entry.Item.ItemId == 0 || (entry.Item.ItemId == shown && shown != 0 && entry.Turn == 2)) {
    ids[at - 2] = 0;
    ids[at - 1] = 0;
  }
}

// The listings, applied entry by entry in order: an entry with lot number 0 is passed over (every
// entry has the same length, so the next one is still found), as the auction channel's own rules
// say, not taken as the list's end; an entry cut short or a lot number beyond the window's four
// rows ends the list, and what was stored stays. The chat window's ticker is cleared by the
// entries whether or not the auction channel is open; only the listings need its handler.
void AuctionListings(std::string& payload) {
  while (!payload.empty()) {
    if (payload.size() < kAuctionEntryBytes) throw ReadError("an auction listing is cut short");
    const std::string entry = payload.substr(0, kAuctionEntryBytes);
    payload.erase(0, kAuctionEntryBytes);
    Msg_Fields in{entry};
    const int lot = in.Byte();
    if (lot == 0) continue;
    if (lot > TAuctionForm::kListings) throw RangeError("auction listing number " + std::to_string(lot));
    TAuctionListing l;
    l.Item.ItemId = in.Word();
    l.Item.Hi = in.Byte();
    l.Item.Lo = in.Byte();
    l.Item.Flags = in.Byte();
    l.Quantity = in.Word();
    l.SellerNumber = static_cast<std::uint32_t>(in.Long());
    l.Turn = in.Byte();
    l.Price = static_cast<std::uint32_t>(in.Long());
    in.Byte();
    for (std::uint16_t& id : l.FurtherItems) id = in.Word();
    AuctionClearTicker(lot, l);
    if (g_AuctionHandle) g_AuctionHandle->SetLot(lot - 1, l);
  }
  payload.clear();
}

void RcvAuction(std::string& payload) {
  const int sub = Rcv_TakeByte(payload);
  switch (sub) {
    case 1: return Auction_Open();
    case 2: return Rcv_Notice(at::kWrongScene, 5000);
    case 3: return AuctionListings(payload);
    case 4: return Rcv_Notice(at::kChannelFull, 3000);
    case 5: {
      const AuctionItemRecord r = AuctionReadItem(payload);
      const std::string text = std::string(at::kReturnedHead) + Auction_ItemName(r.item.ItemId) + at::kReturnedTail;
      if (g_AuctionForm) {
        if (g_AuctionHandle) g_AuctionHandle->BuildSaleList();
        Rcv_Notice(text, 5000);
      } else {
        Rcv_Prompt(text);
      }
      return AuctionAddItem(r);
    }
    case 6: {
      const std::int32_t money = AuctionReadMoney(payload);
      const std::int32_t old = g_Role ? g_Role->Money : 0;
      if (g_Role) g_Role->Money = money;
      if (money > old) return AuctionReport(at::kSoldGainHead + std::to_string(std::int64_t{money} - old) + at::kSoldGainTail);
      return AuctionReport(at::kSold);
    }
    case 7: {
      const std::int32_t money = AuctionReadMoney(payload);
      const AuctionItemRecord r = AuctionReadItem(payload);
      const std::int32_t old = g_Role ? g_Role->Money : 0;
      if (g_Role) g_Role->Money = money;
      AuctionAddItem(r);
      const std::string text = at::kBoughtHead + std::to_string(std::int64_t{old} - money) + at::kBoughtTail +
                               Auction_ItemName(r.item.ItemId);
      if (!g_AuctionForm) return Rcv_Prompt(text);
      if (money != old) Rcv_Notice(text, 5000);
      return;
    }
    case 8: return Rcv_Notice(at::kListed, 5000);
    case 9: return Rcv_Notice(at::kBidTooLow, 5000);
    case 10: return Rcv_Notice(at::kNoMoney, 5000);
    case 11: return Rcv_Notice(at::kBidTooHigh, 5000);
    case 12: return Rcv_Notice(at::kChargeFailed, 5000);
    case 13:
    case 14: {
      const std::int32_t money = AuctionReadMoney(payload);
      const std::uint16_t id = Rcv_TakeWord(payload);
      if (g_Role) g_Role->Money = money;
      return AuctionReport(at::kUnsold + Auction_ItemName(id) + (sub == 13 ? at::kToBank : at::kToPost));
    }
    case 15: return AuctionReport(at::kSoldDropped);
    case 16:
    case 17: {
      const std::uint16_t id = Rcv_TakeWord(payload);
      return AuctionReport(at::kUnsoldYour + Auction_ItemName(id) + (sub == 16 ? at::kToBank : at::kToPost));
    }
    case 18: return AuctionReport(at::kUnsoldDropped);
    case 19:
      if (g_STalkForm2) {
        g_STalkForm2->SetAuctionTicker(payload);
        g_STalkForm2->TickerSetAt = GameClock::Now();
      }
      payload.clear();
      return;
    case 20: return Rcv_Notice(at::kChannelCrowded, 5000);
    default: return;
  }
}

}  // namespace

void InstallAuctionHandlers(Tcs_MsgRcvCtrl& ctrl) { ctrl.SetHandler(11, RcvAuction); }

}  // namespace qel
