#pragma once
// The prize tile: an item picture of the draw and package windows. It shows an item's icon with
// an optional caption, the item's description after the mouse has rested on it, and in a dragging
// mode it is dragged with the right button and hands the drop to its owner.
#include <cstdint>
#include <functional>

#include "panels/item_image.h"

namespace qel {

class Ok_Imagekkp : public Tk_ItemImage {
 public:
  explicit Ok_Imagekkp(Twb_GrBasic* parent);
  // The item of the shown picture (0: nothing is drawn).
  void SetItemCode(std::uint32_t code);
  // The item the tile shows and describes: its id and the two item bytes and attribute byte.
  void ShowPrize(std::uint32_t itemId, std::uint8_t first, std::uint8_t second, std::uint8_t attribute);

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoRightButtonDown(int shift, int x, int y) override;
  void DoRightButtonUp(int shift, int x, int y) override;
  void DoLeftButtonDown(int, int, int) override {}
  void DoDblClick() override {}

  std::uint32_t ItemCode = 0;
  std::uint32_t ItemId = 0;
  std::uint8_t First = 0;
  std::uint8_t Second = 0;
  std::uint8_t Attribute = 0;
  std::uint8_t DragMode = 0;  // 0 no drag
  std::uint8_t HintShown = 0;
  std::function<void(Ok_Imagekkp* tile, TObject* target)> OnTileDrop;

 protected:
  // The item's description once the mouse has rested on the tile: current value = first item
  // byte, maximum = second item byte, the attribute byte.
  virtual void ShowHint();
};

}  // namespace qel
