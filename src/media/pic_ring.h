#pragma once
// A ring of numbered picture slots filled in turn (item icons, mini-icons, NPC faces). A number is
// looked up by scanning the slots from the first: the first slot that is empty or holds the number
// answers. Not found: the cursor advances (wrapping) and the slot there takes the number. An empty
// slot found takes the number; in the item rings the cursor then moves to it, in the face ring it
// stays. So an empty slot earlier in the ring is taken before a later slot holding the number.
#include <cstdint>
#include <vector>

namespace qel {

class PicRing {
 public:
  struct Pick {
    int slot = 0;       // 0-based
    bool load = false;  // the slot took the number and must be (re)loaded
  };

  // initialCursor: the slot before the first to be replaced (-1 = before slot 0).
  PicRing(int size, int initialCursor, bool cursorFollowsEmpty)
      : numbers_(static_cast<std::size_t>(size), 0), cursor_(initialCursor), follow_(cursorFollowsEmpty) {}

  Pick Find(std::uint16_t number) {
    const int size = Size();
    for (int i = 0; i < size; ++i) {
      std::uint16_t& held = numbers_[static_cast<std::size_t>(i)];
      if (held == number) return {i, false};
      if (held == 0) {
        held = number;
        if (follow_) cursor_ = i;
        return {i, true};
      }
    }
    cursor_ = cursor_ + 1 >= size ? 0 : cursor_ + 1;
    numbers_[static_cast<std::size_t>(cursor_)] = number;
    return {cursor_, true};
  }
  // Empties a slot (a number that could not be loaded).
  void Clear(int slot) { numbers_.at(static_cast<std::size_t>(slot)) = 0; }

  int Size() const { return static_cast<int>(numbers_.size()); }
  int Cursor() const { return cursor_; }
  std::uint16_t NumberAt(int slot) const { return numbers_.at(static_cast<std::size_t>(slot)); }

 private:
  std::vector<std::uint16_t> numbers_;
  int cursor_;
  bool follow_;
};

}  // namespace qel
