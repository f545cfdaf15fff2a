#pragma once
// The item icon: a picture control showing an item's 32 x 32 icon with its count, and the item
// description pop-up once the mouse has rested on it for 500 ms. Its enter and leave slots fire
// OnHoverStart and OnHoverEnd in place of the base events.
#include <cstdint>
#include <functional>

#include "ui/image.h"

namespace qel {

class TItemImage : public Twb_Image {
 public:
  using Twb_Image::Twb_Image;

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoMouseEnter() override;
  void DoMouseLeave() override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoRightButtonDown(int shift, int x, int y) override;

  void SetItem(std::uint32_t itemId, std::uint16_t durability, std::int16_t maxDurability, std::uint8_t attributeIndex,
               std::uint32_t count, bool showDescription);

  std::uint32_t ItemId = 0;
  std::uint8_t Hover = 0;
  std::uint32_t HoverStamp = 0;
  std::uint8_t StackMode = 0;
  std::uint8_t ShowDescription = 0;
  std::uint16_t Durability = 0;
  std::int16_t MaxDurability = 0;
  std::uint8_t AttributeIndex = 0;
  std::uint32_t Count = 0;
  Twb_Notify OnHoverStart;
  Twb_Notify OnHoverEnd;
  std::function<void(int value)> OnLeftDown;
  // Hides the image's parameterless OnRightDown, which the image step still fires after this one.
  std::function<void(int value)> OnRightDown;
};

}  // namespace qel
