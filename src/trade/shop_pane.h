#pragma once
// The goods record and the pane of the shop windows: two panes of five rows side by side, each a
// list of records paged five at a time with two arrows, a thumb and the mouse wheel.
#include <cstdint>
#include <vector>

#include "world/bag_slot.h"

namespace qel {

struct TShopGoodsRec {
  std::uint16_t BagPos = 0;  // sell pane: the 1-based bag position; 0 elsewhere
  TBagSlotRec Slot;          // ItemId 0 marks an empty row; Count is the stock, limit or pieces held
  std::int32_t Chosen = 0;   // the quantity chosen in the window
  std::int32_t Price = 0;      // goods panes: the price of one unit
  std::int32_t SellPrice = 0;  // sell pane: what the NPC pays for one piece
  std::uint16_t OrderCode = 0;  // point and coin shops: the server's code of the offer
  std::uint16_t Bundle = 0;     // point and coin shops: pieces delivered per unit bought
};
// The rows of the point and coin shops carry the offer's code and bundle size.
using TPointGoodsRec = TShopGoodsRec;

class TShopPane {
 public:
  static constexpr int kRows = 5;
  static constexpr int kMaxRecords = 255;
  static constexpr int kTrackTop = 62;
  static constexpr int kTrackBottom = 197;
  static constexpr int kResetThumb = 65;

  std::vector<TShopGoodsRec> Records;
  std::vector<bool> Selected;  // empty: nothing can be selected
  int Page = 0;
  int PageCount = 1;
  int RecordCount = 0;
  int SelectedCount = 0;
  int ThumbTop = kResetThumb;  // window-relative y of the thumb

  bool Empty() const { return Records.empty(); }
  // Record r (1-based), or null outside the list.
  TShopGoodsRec* Record(int r);
  const TShopGoodsRec* Record(int r) const;
  bool IsSelected(int r) const;
  void SetSelected(int r, bool on);
  // The record number shown in row 1..5 of the current page.
  int RowRecord(int row) const { return row + kRows * Page; }

  // Appends a record; a list already holding kMaxRecords is a RangeError.
  void Append(const TShopGoodsRec& rec);
  // Pads the list to whole pages, sizes the selected flags and counts the pages.
  void Pad();
  void PageUp();
  void PageDown();
  void PlaceThumb();
  // The thumb was dragged to a window-relative y.
  void ThumbMoved(int top);
  // Brings the page back within the list.
  void ClampPage();
  // Drops every record and flag.
  void Clear();
};

}  // namespace qel
