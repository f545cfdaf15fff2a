#pragma once
// The item icon cache: 32 x 32 icons and 100 x 100 pictures of items (icon ring), 32 x 32 and
// 24 x 24 mini-icons (mini-icon ring), read from the Item archives of Pic\ by the item's picture
// number and drawn on the display's back surface. On display classes 1 and 2 the 32 x 32 icons are
// also kept in the cells of one surface and blitted from there.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "media/mrg_list.h"
#include "media/pic_ring.h"
#include "media/picture_process_unit.h"

namespace qel {

class TCustomDXDraw;
class TDirectDrawSurface;
class Twb_PlainPic;

// What the icon cache reads of the item table (the shell's item table provides it).
class ItemPictureSource {
 public:
  virtual ~ItemPictureSource() = default;
  // The item table has a record for the id.
  virtual bool HasRecord(std::uint16_t itemId) const = 0;
  // The item's picture number, 0 when the id has no record.
  virtual std::uint16_t PictureNumber(std::uint16_t itemId) const = 0;
};

// Told of each item icon or picture drawn on the back surface, at (x, y) with its size: the window
// gallery reads a count written over an icon as the icon's label. Returns the sink it replaces.
using ItemIconDrawnSink = void (*)(int x, int y, int width, int height);
ItemIconDrawnSink ItemDB_SetIconDrawnSink(ItemIconDrawnSink sink);

class Tcs_DXSurItemDB {
 public:
  // Ring sizes and the cell surface follow the display class (0, 1 or 2). Opens the archives
  // Pic\Item*.mrg. The back surface is the display control's.
  Tcs_DXSurItemDB(int displayClass, TCustomDXDraw& dxDraw, const ItemPictureSource& items, bool display555 = false);
  ~Tcs_DXSurItemDB();
  Tcs_DXSurItemDB(const Tcs_DXSurItemDB&) = delete;
  Tcs_DXSurItemDB& operator=(const Tcs_DXSurItemDB&) = delete;

  // Size 0: the 32 x 32 icon at (x, y); size 1: the 100 x 100 picture. Answers whether the mouse
  // point lies on a drawn pixel that is not the key (any pixel when not keyed); false (nothing
  // drawn) for item 0, an item without a record, or another size.
  bool DrawItemIcon(int x, int y, std::uint16_t itemId, bool keyed, int mouseX, int mouseY, int size);
  // From the mini-icon ring: size 0 the 32 x 32 icon, size 1 the 24 x 24 one.
  bool DrawItemMiniIcon(int x, int y, std::uint16_t itemId, bool keyed, int mouseX, int mouseY, int size);
  // The same, copied into a memory picture, keyed.
  bool DrawItemMiniIconToPic(Twb_PlainPic& pic, int x, int y, std::uint16_t itemId, bool keyed, int mouseX, int mouseY,
                             int size);
  // The top-left 32 x 32 of the drag work surface (when one is set), keyed, at (x, y).
  void DrawDragIcon(int x, int y);
  void SetDragSurface(TDirectDrawSurface* surface) { dragSurface_ = surface; }

  // Icon and picture entry names of a picture number ("3187b", "3187a" or "25305-b", "25305-a").
  static std::pair<std::string, std::string> EntryNames(std::uint16_t pictureNumber);
  // The picture number of an item: item 59005 uses picture 30030.
  std::uint16_t PictureNumberOf(std::uint16_t itemId) const;

  const PicRing& IconRing() const { return iconRing_; }
  const PicRing& MiniRing() const { return miniRing_; }
  bool HasCellSurface() const { return cells_ != nullptr; }
  const TDirectDrawSurface* CellSurface() const { return cells_.get(); }

 private:
  struct IconSlot {
    std::unique_ptr<Twb_PlainPic> icon;     // 32 x 32
    std::unique_ptr<Twb_PlainPic> picture;  // 100 x 100 (icon ring) or 24 x 24 (mini ring)
  };

  bool Usable(std::uint16_t itemId, int size) const;
  // Reads a raw entry into the picture when an archive holds it; otherwise the picture becomes the
  // missing-picture placeholder (and the name is told when tell).
  void LoadEntry(const std::string& name, Twb_PlainPic& pic, bool tell);
  void StoreCell(int slot);
  // Copies the picture onto the back surface with its key and answers the mouse test.
  bool DrawToBack(const Twb_PlainPic& pic, int x, int y, bool keyed, int mouseX, int mouseY);
  // Loads the mini-icon slot of an item when needed.
  IconSlot& MiniSlot(std::uint16_t itemId);

  TCustomDXDraw& dxDraw_;
  const ItemPictureSource& items_;
  bool display555_;
  Tcs_PictureProcessUnit unit_;
  Tcs_MrgList archives_;
  PicRing iconRing_;
  PicRing miniRing_;
  std::vector<IconSlot> icons_;
  std::vector<IconSlot> minis_;
  std::unique_ptr<TDirectDrawSurface> cells_;
  TDirectDrawSurface* dragSurface_ = nullptr;
};

// The item icon cache of the game stage; null outside it.
extern Tcs_DXSurItemDB* g_DXSurItemDB;

}  // namespace qel
