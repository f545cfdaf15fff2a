#pragma once
// Item texts the windows share: the attribute names of refinements, the feature texts of the item
// hint and list board, the progress text of the percentage items and the war-steed skill texts.
#include <cstdint>
#include <string>
#include <string_view>

namespace qel {

struct ItemAttrText {
  std::string name;
  std::string unit;
};

// The feature text of an item: mode 1 for the item hint, mode 2 for the list board (which shows the
// detail text instead where the item has one); empty for items without a text.
std::string_view Item_FeatureText(std::int32_t itemCode, int mode);

// The effect text of a war-steed skill (kind 1..10, slot 1..4); empty for none or another kind.
std::string_view Steed_SkillEffectText(int steedKind, int slot);

// The display name and unit of an attribute code: empty for 0, "errkind" above 25; the unit is
// "%" for codes 2..4, 9..13 and 19..25.
ItemAttrText Item_AttrText(int code);

// Items 30001, 30005, 30007: (100 - value) + "%"; items 30002, 30006, 30008: "100%"; other items
// give false and leave the text as it was.
bool Item_PercentText(std::uint16_t itemId, int value, std::string& text);

}  // namespace qel
