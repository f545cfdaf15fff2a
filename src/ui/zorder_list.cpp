#include "ui/zorder_list.h"

#include <algorithm>

namespace qel {

Twb_GrBasic* Twb_ZOrderList::Get(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(index)];
}

int Twb_ZOrderList::Add(Twb_GrBasic* control) {
  items_.push_back(control);
  return Count() - 1;
}

void Twb_ZOrderList::Remove(const Twb_GrBasic* control) {
  auto it = std::find(items_.begin(), items_.end(), control);
  if (it != items_.end()) items_.erase(it);
}

void Twb_ZOrderList::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  items_.erase(items_.begin() + index);
}

void Twb_ZOrderList::BringToFront(int index) {
  if (index < 0 || index >= Count()) return;
  Twb_GrBasic* c = items_[static_cast<std::size_t>(index)];
  items_.erase(items_.begin() + index);
  items_.push_back(c);
}

int Twb_ZOrderList::IndexOf(const void* control) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (static_cast<const void*>(items_[i]) == control) return static_cast<int>(i);
  return -1;
}

}  // namespace qel
