/*
 * Draws item icons and their second pictures to the back surface or into a memory picture, from
 * two rings of slots filled on demand. A draw checks item id and size, asks its ring for a slot,
 * loads both pictures of the slot if the ring says so, draws the one asked for and returns the
 * mouse hit test. From display class 1 up, the full icons are also copied into one cell surface,
 * from which size 0 is drawn. A slot number serves as ring position, picture index and cell number
 * alike.
 */
#include "media/dx_sur_item_db.h"

#include <algorithm>

#include "common/trace.h"
#include "media/custom_dx_draw.h"
#include "media/damaged_files.h"
#include "media/direct_draw_surface.h"
#include "media/missing_pictures.h"
#include "media/mmx.h"
#include "media/mrg_file.h"
#include "media/plain_pic.h"
#include "media/surface_copy.h"

namespace qel {

Tcs_DXSurItemDB* g_DXSurItemDB = nullptr;

namespace {

constexpr std::uint16_t kIconKey = 31;
constexpr int kCellSide = 32;
constexpr int kCellsPerRow = 20;

constinit ItemIconDrawnSink g_iconDrawnSink = nullptr;

struct RingSizes {
  int icons, minis;
};

// Both icon counts are multiples of kCellsPerRow, which the cell surface relies on: its height
// comes from a whole division, 200 / 20 x 32 = 320 or 100 / 20 x 32 = 160. A count of 110 would
// leave the last ten slots without cells.
RingSizes SizesFor(int displayClass) { return displayClass >= 2 ? RingSizes{200, 80} : RingSizes{100, 40}; }

std::unique_ptr<Twb_PlainPic> KeyedPic(int width, int height) {
  auto pic = std::make_unique<Twb_PlainPic>(width, height);
  std::fill(pic->Pixels(), pic->Pixels() + width * height, kIconKey);
  pic->SetKeyColour(kIconKey);
  pic->SetUseKey(true);
  return pic;
}

bool DashedNames(std::uint16_t p) {
  return (p >= 25301 && p <= 25310) || (p >= 28501 && p <= 28520) || (p >= 29501 && p <= 29520) ||
         (p >= 51924 && p <= 51931);
}

}  // namespace

Tcs_DXSurItemDB::Tcs_DXSurItemDB(int displayClass, TCustomDXDraw& dxDraw, const ItemPictureSource& items, bool display555)
    : dxDraw_(dxDraw),
      items_(items),
      display555_(display555),
      unit_(display555),
      iconRing_(SizesFor(displayClass).icons, 0, true),
      miniRing_(SizesFor(displayClass).minis, 0, true) {
  archives_.BeginMrgBmp("Pic\\", "Item");
  for (int i = 0; i < iconRing_.Size(); ++i) icons_.push_back({KeyedPic(32, 32), KeyedPic(100, 100)});
  for (int i = 0; i < miniRing_.Size(); ++i) minis_.push_back({KeyedPic(32, 32), KeyedPic(24, 24)});
  // Below class 1 cells_ stays null, and size 0 is drawn from the memory picture instead.
  if (displayClass >= 1) {
    cells_ = std::make_unique<TDirectDrawSurface>(&dxDraw_);
    cells_->SetSize(kCellsPerRow * kCellSide, iconRing_.Size() / kCellsPerRow * kCellSide);
  }
}

Tcs_DXSurItemDB::~Tcs_DXSurItemDB() = default;

// The icon's name comes first, the second picture's after it: 25300 gives "25300b" and "25300a",
// 25301 gives "25301-b" and "25301-a".
std::pair<std::string, std::string> Tcs_DXSurItemDB::EntryNames(std::uint16_t pictureNumber) {
  const std::string p = std::to_string(pictureNumber);
  return DashedNames(pictureNumber) ? std::pair(p + "-b", p + "-a") : std::pair(p + "b", p + "a");
}

// Item 59005 takes picture 30030 whatever its record says, though Usable still requires the
// record.
std::uint16_t Tcs_DXSurItemDB::PictureNumberOf(std::uint16_t itemId) const {
  return itemId == 59005 ? 30030 : items_.PictureNumber(itemId);
}

// Tested before a ring is asked, so a refused id or size does not take a slot from another item.
bool Tcs_DXSurItemDB::Usable(std::uint16_t itemId, int size) const {
  return itemId != 0 && (size == 0 || size == 1) && items_.HasRecord(itemId);
}

void Tcs_DXSurItemDB::LoadEntry(const std::string& name, Twb_PlainPic& pic, bool tell) {
  Twb_MrgFile* archive = archives_.FindArchive(name);
  if (!archive) {
    // No archive holds it: the placeholder at the slot's size, not the slot's earlier item.
    for (int y = 0; y < pic.Height(); ++y)
      for (int x = 0; x < pic.Width(); ++x)
        pic.Pixels()[static_cast<std::ptrdiff_t>(y) * (pic.Pitch() / 2) + x] = MissingPicture_PixelAt(x, y, pic.Width(), pic.Height());
    if (tell) MissingPicture_Report(MissingPictureKind::kItemIcon, name);
    return;
  }
  try {
    pic.LoadRaw(*archive, archive->FindEntry(name));
  } catch (const std::exception& e) {
    Trace_Log("item picture " + name + " not loaded: " + e.what());
    // The report names the archive, not the entry: several bad entries in one archive are told
    // once, while the trace gets a line for each failed load.
    DamagedFile_Report(archive->Path());
  }
}

// Cells run left to right, then down: slot 45 lies at x 45 % 20 x 32 = 160, y 45 / 20 x 32 = 64. A
// larger icon is cut to the cell so that it cannot run into its neighbours.
void Tcs_DXSurItemDB::StoreCell(int slot) {
  const Twb_PlainPic& icon = *icons_[static_cast<std::size_t>(slot)].icon;
  const int w = std::min(icon.Width(), kCellSide), h = std::min(icon.Height(), kCellSide);
  if (w > 0 && h > 0)
    Surface_StorePixels(*cells_, slot % kCellsPerRow * kCellSide, slot / kCellsPerRow * kCellSide, icon.Pixels(), w, h,
                        icon.Pitch(), display555_);
  // The key has to be in the same pixel format as the stored pixels, or keyed draws from the cells
  // would not match it.
  cells_->SetTransparentColor(display555_ ? Px_To555(icon.KeyColour()) : icon.KeyColour());
}

ItemIconDrawnSink ItemDB_SetIconDrawnSink(ItemIconDrawnSink sink) {
  const ItemIconDrawnSink previous = g_iconDrawnSink;
  g_iconDrawnSink = sink;
  return previous;
}

// The keyed flag reaches only the hit test here; the draw call does not take it.
bool Tcs_DXSurItemDB::DrawToBack(const Twb_PlainPic& pic, int x, int y, bool keyed, int mouseX, int mouseY) {
  unit_.DrawPicToSurface(x, y, pic, dxDraw_.Surface());
  if (g_iconDrawnSink) g_iconDrawnSink(x, y, pic.Width(), pic.Height());
  return Pic_IsPointOnPic(mouseX, mouseY, x, y, keyed, pic);
}

bool Tcs_DXSurItemDB::DrawItemIcon(int x, int y, std::uint16_t itemId, bool keyed, int mouseX, int mouseY, int size) {
  if (!Usable(itemId, size)) return false;
  const PicRing::Pick pick = iconRing_.Find(itemId);
  IconSlot& slot = icons_[static_cast<std::size_t>(pick.slot)];
  if (pick.load) {
    const auto [iconName, pictureName] = EntryNames(PictureNumberOf(itemId));
    LoadEntry(iconName, *slot.icon, true);
    // Both pictures are loaded whichever size was asked for, because the ring tracks a load per
    // slot and a later draw in the other size will not ask again. Only the icon's absence is told,
    // so an item lacking both is reported once.
    LoadEntry(pictureName, *slot.picture, false);
    if (cells_) StoreCell(pick.slot);
  }
  if (size == 0 && cells_) {
    const int left = pick.slot % kCellsPerRow * kCellSide, top = pick.slot / kCellsPerRow * kCellSide;
    dxDraw_.Surface().Draw(x, y, Rect(left, top, left + kCellSide, top + kCellSide), *cells_, keyed);
    if (g_iconDrawnSink) g_iconDrawnSink(x, y, kCellSide, kCellSide);
    // The hit test reads the memory icon, which holds the same picture as the cell.
    return Pic_IsPointOnPic(mouseX, mouseY, x, y, keyed, *slot.icon);
  }
  return DrawToBack(size == 0 ? *slot.icon : *slot.picture, x, y, keyed, mouseX, mouseY);
}

// Only the icon comes from an archive; the 24 x 24 picture is scaled down from it, so the icon has
// to be loaded first. The reference is meant for use at once, since a later Find may give the slot
// to another item.
Tcs_DXSurItemDB::IconSlot& Tcs_DXSurItemDB::MiniSlot(std::uint16_t itemId) {
  const PicRing::Pick pick = miniRing_.Find(itemId);
  IconSlot& slot = minis_[static_cast<std::size_t>(pick.slot)];
  if (pick.load) {
    LoadEntry(EntryNames(PictureNumberOf(itemId)).first, *slot.icon, true);
    unit_.Rescale(*slot.icon, *slot.picture, 1);
  }
  return slot;
}

bool Tcs_DXSurItemDB::DrawItemMiniIcon(int x, int y, std::uint16_t itemId, bool keyed, int mouseX, int mouseY, int size) {
  if (!Usable(itemId, size)) return false;
  IconSlot& slot = MiniSlot(itemId);
  return DrawToBack(size == 0 ? *slot.icon : *slot.picture, x, y, keyed, mouseX, mouseY);
}

// The drawn sink is not called here, as nothing reaches the back surface.
bool Tcs_DXSurItemDB::DrawItemMiniIconToPic(Twb_PlainPic& pic, int x, int y, std::uint16_t itemId, bool keyed, int mouseX,
                                            int mouseY, int size) {
  if (!Usable(itemId, size)) return false;
  IconSlot& slot = MiniSlot(itemId);
  const Twb_PlainPic& drawn = size == 0 ? *slot.icon : *slot.picture;
  pic.DrawPic(x, y, true, drawn);
  return Pic_IsPointOnPic(mouseX, mouseY, x, y, keyed, drawn);
}

void Tcs_DXSurItemDB::DrawDragIcon(int x, int y) {
  // Without a drag surface nothing is drawn.
  if (dragSurface_) dxDraw_.Surface().Draw(x, y, Rect(0, 0, kCellSide, kCellSide), *dragSurface_, true);
}

}  // namespace qel
