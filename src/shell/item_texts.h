#pragma once
// Item texts the windows share: the attribute names of refinements and the progress text of the
// percentage items.
#include <cstdint>
#include <string>

namespace qel {

struct ItemAttrText {
  std::string name;
  std::string unit;
};

// The display name and unit of an attribute code: empty for 0, "errkind" above 25; the unit is
// "%" for codes 2..4, 9..13 and 19..25.
ItemAttrText Item_AttrText(int code);

// Items 30001, 30005, 30007: (100 - value) + "%"; items 30002, 30006, 30008: "100%"; other items
// give false and no text.
bool Item_PercentText(std::uint16_t itemId, int value, std::string& text);

}  // namespace qel
