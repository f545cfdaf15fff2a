#include "ui/zorder_list.h"

#include <algorithm>
#include <functional>

namespace qel {

Twb_GrBasic* Twb_ZOrderList::Get(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(index)];
}

int Twb_ZOrderList::Add(Twb_GrBasic* control) {
  const void* key = control;
  sorted_.insert(std::upper_bound(sorted_.begin(), sorted_.end(), key, std::less<>()), key);
  items_.push_back(control);
  return Count() - 1;
}

void Twb_ZOrderList::Forget(const void* control) {
  auto it = std::lower_bound(sorted_.begin(), sorted_.end(), control, std::less<>());
  if (it != sorted_.end() && *it == control) sorted_.erase(it);
}

void Twb_ZOrderList::Remove(const Twb_GrBasic* control) {
  Delete(IndexOf(control));
}

void Twb_ZOrderList::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  Forget(items_[static_cast<std::size_t>(index)]);
  items_.erase(items_.begin() + index);
}

void Twb_ZOrderList::BringToFront(int index) {
  if (index < 0 || index >= Count()) return;
  Twb_GrBasic* c = items_[static_cast<std::size_t>(index)];
  items_.erase(items_.begin() + index);
  items_.push_back(c);
}

int Twb_ZOrderList::IndexOf(const void* control) const {
  if (!std::binary_search(sorted_.begin(), sorted_.end(), control, std::less<>())) return -1;
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (static_cast<const void*>(items_[i]) == control) return static_cast<int>(i);
  return -1;
}

}  // namespace qel
