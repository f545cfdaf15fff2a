#pragma once
// An ordered list of controls: index 0 is drawn first, the last entry is drawn last and lies on
// top. It holds a window's children and the window manager's window and overlay lists; it does not
// own its entries.
//
// Every freed object is looked for in the window manager's lists, and hardly any of them is listed
// there: those lists count their entries in each entry (TObject::ManagerListings), so an object
// that no such list holds is answered at once. A window's children are looked up only when one of
// them is freed on its own, so their lists count nothing.
#include <vector>

#include "common/object.h"

namespace qel {

class Twb_GrBasic;

class Twb_ZOrderList {
 public:
  enum Kind { kChildren, kManager };
  explicit Twb_ZOrderList(Kind kind = kChildren) : counted_(kind == kManager) {}
  // The entries keep their counts: a count only ever says an object may be listed.
  ~Twb_ZOrderList() = default;
  Twb_ZOrderList(const Twb_ZOrderList&) = delete;
  Twb_ZOrderList& operator=(const Twb_ZOrderList&) = delete;

  int Count() const { return static_cast<int>(items_.size()); }
  // nullptr when the index is below 0 or not below the count.
  Twb_GrBasic* Get(int index) const {
    return index < 0 || index >= Count() ? nullptr : items_[static_cast<std::size_t>(index)];
  }
  // The last entry; nullptr when empty.
  Twb_GrBasic* Last() const { return items_.empty() ? nullptr : items_.back(); }
  // Appends (drawn last, top-most) and returns the new index.
  int Add(Twb_GrBasic* control);
  // Removes the first occurrence, if any.
  void Remove(const Twb_GrBasic* control);
  // Removes the entry at the index; an index out of range does nothing.
  void Delete(int index);
  // Moves the entry at the index to the end; an index out of range does nothing.
  void BringToFront(int index);
  // -1 when absent.
  int IndexOf(const TObject* control) const;
  // Removes every entry the predicate holds for, keeping the others in their order.
  template <typename Pred>
  void DeleteIf(Pred pred) {
    for (int i = Count() - 1; i >= 0; --i)
      if (pred(items_[static_cast<std::size_t>(i)])) Delete(i);
    CountNested();
  }
  // False when no entry lies in another control (a window manager's list holds windows, and
  // rarely a control of one): then only a control itself, not its tree, can be listed here.
  bool MayHoldNested() const { return nested_ > 0; }
  void Clear();
  const std::vector<Twb_GrBasic*>& Items() const { return items_; }

 private:
  void CountNested();

  bool counted_;
  // A window manager's list: the entries that had a parent when added. An entry being freed is
  // taken out when only its TObject part is left, so this is not lowered then; it may count
  // entries gone or parentless until a DeleteIf counts them again, never too few (a control's
  // parent is set when it is made).
  int nested_ = 0;
  std::vector<Twb_GrBasic*> items_;
};

}  // namespace qel
