#pragma once
// The bag window's pictures: the bag picture (a grid cell with its row and column, also the base of
// the third family's slot image), the equipment picture with its slot code and the weapon-set
// picture with its set number. Each draws its item, shows the item description pop-up once the
// mouse has rested 500 ms on it, and, dragged with the right button, reports the control it is
// released on (itself when the mouse never left it).
#include <cstdint>
#include <functional>
#include <string>

#include "net/item_rec5.h"
#include "ui/image.h"

namespace qel {

class Tk_ItemImage : public Twb_Image {
 public:
  using Twb_Image::Twb_Image;

  // The selection frame around the selected cell, and the item; while dragged the item follows the
  // mouse.
  void Draw() override;
  // When visible: Draw, then the image becomes the control under the mouse while the mouse lies in
  // its rectangle (also while it is dragged); outside it the back colour returns to 0.
  void Update(Twb_MenuHandler& handler) override;
  void DoMouseEnter() override;
  // Ends the hover and closes the window manager's pop-up.
  void DoMouseLeave() override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  void DoMouseWheelDown(int shift, Twb_Point mouse, bool& handled) override;
  void DoMouseWheelUp(int shift, Twb_Point mouse, bool& handled) override;
  // Uses the cell's item: the refusals in their order, then the use.
  void DoDblClick() override;
  // Shows an item with its free quantity; id 0 empties the picture.
  void ShowItem(const TItemRec5& item, std::int32_t quantity);

  // The use of the item at a 1-based bag position (a bag cell's double click, a shortcut's item
  // button): the refusals and the actions in their one order, then what is asked, opened or sent.
  static void UseItem(std::uint16_t itemId, int bagPosition);
  // The server confirmed a use: the item's local effect and the piece taken from the bag.
  static void ApplyUseResult(std::uint16_t itemId, std::uint8_t b2, int bagPosition, std::uint8_t b4,
                             std::uint8_t b3);
  // An item used by one player on another (the text: the note of the love letters).
  static void ApplyGiftResult(std::uint16_t itemId, std::uint32_t user, const std::string& text,
                              std::uint32_t target);
  // The picks a use arms, completed by the next click with what lies under the mouse.
  static void UseOnPlayer(TObject* target);
  static void UseOnChosenPlayer(TObject* target);
  static void AskGiftAmount(TObject* target);
  static void SendGiftAmount(bool ok, int amount, std::intptr_t target);
  static void InviteBetTarget(TObject* target);
  // Work tools and world-map items: the tool is remembered and the next click aims it.
  static void BeginToolUse(std::uint16_t itemId, std::uint8_t b2, int bagPosition, std::uint8_t b4,
                           std::uint8_t b3);
  static void OnGatherTarget(TObject* target);
  static void OnCraftTarget(TObject* target);
  static void OnReliefTarget(TObject* target);

  std::uint8_t Hover = 0;
  std::uint32_t HoverStamp = 0;
  std::uint8_t State1 = 0;
  std::uint8_t State2 = 0;
  int Row = 0;
  int Column = 0;
  TItemRec5 Item;
  std::int32_t Quantity = 0;
  int BagPosition = 0;  // 1-based; 0 for an empty cell
  // A left press: (row, column).
  std::function<void(int row, int column)> OnPress;
  // The selection frame (the picture) is drawn only around the cell the owner says is selected.
  bool SelectionFrameShown = false;
  std::function<bool(int row, int column)> IsSelected;
};

// An equipment picture: shows the piece worn at its slot code's equipment position.
class Tk_ClobberImage : public Twb_Image {
 public:
  explicit Tk_ClobberImage(Twb_GrBasic* parent, int slotCode);
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoMouseEnter() override;
  void DoMouseLeave() override;
  // The worn piece of its equipment position (id 0 when none).
  TItemRec5 WornItem() const;

  int SlotCode = 0;
  std::uint8_t Hover = 0;
  std::uint32_t HoverStamp = 0;
};

// A weapon-set picture: shows the set's weapon, on the plate "AuctionPanel" while the set is worn;
// a left press puts the set on.
class Tk_WeaponImage : public Twb_Image {
 public:
  explicit Tk_WeaponImage(Twb_GrBasic* parent, int set);
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoMouseEnter() override;
  void DoMouseLeave() override;
  void DoLeftButtonDown(int shift, int x, int y) override;
  // The set's weapon with the bytes of the bag slot it is bound to.
  TItemRec5 WeaponItem() const;

  int Set = 1;
  std::uint8_t Hover = 0;
  std::uint32_t HoverStamp = 0;
  std::function<void(int set)> OnPress;
};

// A one-line text of an item picture (count, item bytes) in the small font.
void ItemPic_Text(int x, int y, int width, std::uint16_t back, std::uint16_t colour, const std::string& text);

// The two item bytes a, b of an item picture as coloured numbers (or the progress of the
// percentage items), with the item-number switch on; the worn weapon set shows white for red.
void ItemPic_ItemBytes(int x, int y, int width, std::uint16_t back, std::uint16_t itemId, int a, int b,
                       bool redAsWhite = false);

// The item-number display switch: while 1, item pictures show the two item bytes of items that do
// not stack as coloured numbers. Toggled by the bag window.
inline std::uint8_t ItemNumberDisplay = 0;

}  // namespace qel
