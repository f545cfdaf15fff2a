#pragma once
// The third family's item slot (bank, storage, synthesis and post windows): item id, two state
// bytes, count and attribute; shows the count of a stacking item or, with the item-number switch
// on, the two state bytes of another item; moves between slots by right-button dragging.
#include <cstdint>

#include "panels/item_image.h"

namespace qel {

class Ti_Image : public Tk_ItemImage {
 public:
  // Not draggable, no picture, empty.
  explicit Ti_Image(Twb_GrBasic* parent = nullptr);

  void Draw() override;
  void DoDblClick() override {}
  void DoLeftButtonDown(int, int, int) override {}
  void DoRightButtonDown(int shift, int x, int y) override;
  void DoRightButtonUp(int shift, int x, int y) override;

  // A stacking item (stack mode above 1) keeps its count in the two state bytes (high byte first)
  // and shows it as the caption.
  void SetItem(std::uint16_t id, std::uint8_t state1, std::uint8_t state2, std::uint16_t attribute,
               std::uint16_t count);
  void TakeItemFrom(Ti_Image& other);
  void ClearItem();
  // The colour of the two state numbers a, b: red when a <= 5, else 2016 when b - a < a, else
  // 44384.
  static std::uint16_t StateColour(int a, int b) { return a <= 5 ? 0xF800 : (b - a < a ? 2016 : 44384); }

  std::uint16_t ItemId = 0;
  std::uint16_t Count = 0;
  std::uint16_t Attribute = 0;
  std::uint32_t IconCode = 0;  // the item id as drawn; 0 = empty slot
};

}  // namespace qel
