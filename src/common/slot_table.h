#pragma once
// A table of owned objects in numbered slots, as the managers of map objects keep them: adding
// fills the first free slot, indexes stay stable while an object lives, and reading a free slot
// or an index outside the used range gives null.
#include <cstddef>
#include <memory>
#include <vector>

#include "common/checked.h"

namespace qel {

template <typename T>
class SlotTable {
 public:
  int Add(std::unique_ptr<T> object) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
      if (!slots_[i]) {
        slots_[i] = std::move(object);
        return static_cast<int>(i);
      }
    }
    slots_.push_back(std::move(object));
    return static_cast<int>(slots_.size()) - 1;
  }
  void Remove(int index) {
    checked_at(slots_, index).reset();
    while (!slots_.empty() && !slots_.back()) slots_.pop_back();
  }
  // Slots up to the high-water mark, free ones inside included.
  int Count() const { return static_cast<int>(slots_.size()); }
  T* Get(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return slots_[static_cast<std::size_t>(index)].get();
  }
  // Index of the first object that matches, or -1.
  template <typename Pred>
  int FindIf(Pred pred) const {
    for (int i = 0; i < Count(); ++i) {
      if (const T* o = Get(i); o && pred(*o)) return i;
    }
    return -1;
  }

 private:
  std::vector<std::unique_ptr<T>> slots_;
};

}  // namespace qel
