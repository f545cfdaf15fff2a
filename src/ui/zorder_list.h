#pragma once
// An ordered list of controls: index 0 is drawn first, the last entry is drawn last and lies on
// top. It holds a window's children and the window manager's window and overlay lists; it does not
// own its entries.
#include <vector>

namespace qel {

class Twb_GrBasic;

class Twb_ZOrderList {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  // nullptr when the index is below 0 or not below the count.
  Twb_GrBasic* Get(int index) const;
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
  int IndexOf(const void* control) const;
  void Clear() {
    items_.clear();
    sorted_.clear();
  }
  const std::vector<Twb_GrBasic*>& Items() const { return items_; }

 private:
  void Forget(const void* control);

  std::vector<Twb_GrBasic*> items_;
  // The entries by address: whether one is listed at all is answered without walking the list (every
  // freed object is looked for in the window manager's lists).
  std::vector<const void*> sorted_;
};

}  // namespace qel
