#include "ui/zorder_list.h"

#include "ui/gr_basic.h"

namespace qel {

namespace {
// Room for a small window's controls at the first entry, so building one does not grow the list
// entry by entry.
constexpr std::size_t kZOrderFirstCapacity = 8;
}  // namespace

// An entry may be an object being freed (the object-freed hook takes it out of the window manager's
// lists): only its TObject part is still alive, so the count is reached through that part.
int Twb_ZOrderList::Add(Twb_GrBasic* control) {
  if (items_.capacity() == 0) items_.reserve(kZOrderFirstCapacity);
  if (TObject* entry = control; counted_ && entry) {
    ++entry->ManagerListings;
    if (control->Parent) ++nested_;
  }
  items_.push_back(control);
  return Count() - 1;
}

void Twb_ZOrderList::Remove(const Twb_GrBasic* control) {
  Delete(IndexOf(control));
}

void Twb_ZOrderList::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  TObject* entry = items_[static_cast<std::size_t>(index)];
  if (counted_ && entry && entry->ManagerListings > 0) --entry->ManagerListings;
  // A window frees its children from the last one.
  if (index == Count() - 1) items_.pop_back();
  else items_.erase(items_.begin() + index);
}

void Twb_ZOrderList::BringToFront(int index) {
  if (index < 0 || index >= Count()) return;
  Twb_GrBasic* c = items_[static_cast<std::size_t>(index)];
  items_.erase(items_.begin() + index);
  items_.push_back(c);
}

int Twb_ZOrderList::IndexOf(const TObject* control) const {
  if (counted_ && control && control->ManagerListings == 0) return -1;
  // Entries are compared by address (every entry's TObject part starts its object).
  const void* key = control;
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (static_cast<const void*>(items_[i]) == key) return static_cast<int>(i);
  return -1;
}

void Twb_ZOrderList::Clear() {
  while (!items_.empty()) Delete(Count() - 1);
  nested_ = 0;
}

void Twb_ZOrderList::CountNested() {
  if (!counted_) return;
  nested_ = 0;
  for (const Twb_GrBasic* entry : items_)
    if (entry && entry->Parent) ++nested_;
}

}  // namespace qel
