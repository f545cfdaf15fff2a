#pragma once
// Walking with the arrow keys.
#include <cstdint>

namespace qel {

// Key 37..40 (Left, Up, Right, Down): the own character walks one step of 30 pixels that way.
// A step that would leave the map, or that the own character may not take (CanMove), is not
// taken; other keys do nothing.
void Keyboard_Walk(std::uint16_t key);

}  // namespace qel
