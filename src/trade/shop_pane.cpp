/*
 * Keeps a shop pane's goods, selection flags and paging state. Records are appended first, then
 * Pad fills the last page and sizes the flags and page count that selection and paging rely on.
 * Record numbers count from 1, pages from 0.
 */
#include "trade/shop_pane.h"

#include <algorithm>

#include "common/checked.h"
#include "common/errors.h"

namespace qel {

TShopGoodsRec* TShopPane::Record(int r) {
  if (r < 1 || r > static_cast<int>(Records.size())) return nullptr;
  return &Records[static_cast<std::size_t>(r - 1)];
}

const TShopGoodsRec* TShopPane::Record(int r) const {
  if (r < 1 || r > static_cast<int>(Records.size())) return nullptr;
  return &Records[static_cast<std::size_t>(r - 1)];
}

bool TShopPane::IsSelected(int r) const {
  return r >= 1 && r <= static_cast<int>(Selected.size()) && Selected[static_cast<std::size_t>(r - 1)];
}

void TShopPane::SetSelected(int r, bool on) { Selected[checked_index(r - 1, Selected.size())] = on; }

void TShopPane::Append(const TShopGoodsRec& rec) {
  if (Records.size() >= kMaxRecords) throw RangeError("a shop pane holds at most 255 records");
  Records.push_back(rec);
  RecordCount = static_cast<int>(Records.size());
}

void TShopPane::Pad() {
  const std::size_t n = Records.size();
  // Seven records grow to ten, which makes two pages. The added records have ItemId 0 and so show
  // as empty rows. All selection flags are reset.
  if (n % kRows != 0) Records.resize((n / kRows + 1) * kRows);
  Selected.assign(Records.size(), false);
  if (!Records.empty()) RecordCount = static_cast<int>(Records.size());
  PageCount = std::max(1, static_cast<int>(Records.size()) / kRows);
}

void TShopPane::PageUp() {
  if (Page < 1) return;
  --Page;
  PlaceThumb();
}

void TShopPane::PageDown() {
  if (Page >= PageCount - 1) return;
  ++Page;
  PlaceThumb();
}

void TShopPane::PlaceThumb() {
  // A single page would divide by zero. On page 1 of 3 the thumb stands at 62 + 135 * 1 / 2 = 129.
  ThumbTop = PageCount > 1 ? kTrackTop + (kTrackBottom - kTrackTop) * Page / (PageCount - 1) : kTrackTop;
}

void TShopPane::ThumbMoved(int top) {
  top = std::clamp(top, kTrackTop, kTrackBottom);
  ThumbTop = top;
  // Rounds down, so the last page needs the thumb at the track's very bottom.
  Page = PageCount > 1 ? (top - kTrackTop) * (PageCount - 1) / (kTrackBottom - kTrackTop) : 0;
}

void TShopPane::ClampPage() { Page = std::clamp(Page, 0, std::max(0, PageCount - 1)); }

void TShopPane::Clear() {
  Records.clear();
  Selected.clear();
  RecordCount = 0;
  SelectedCount = 0;
}

}  // namespace qel
