/*
 * Keeps the items lying on the map, draws their icons and names, and carries out pickups for the
 * own character and the steed. A pickup starts in PickUpFrom, which either notes the item as
 * pending and returns a point to walk to, or checks load and bag and sends the request. Sending
 * leaves the item in the list; RemoveItem takes it out. The manager owns the items, while the draw
 * queue and the pickup code borrow plain pointers. Assisted practice joins in from AddItem, which
 * may start a walk as soon as an item appears.
 */
#include "world/ground_item.h"

#include <algorithm>
#include <cmath>

#include "gamebase/assisted_practice.h"
#include "gamebase/geometry.h"
#include "gamebase/obj_data.h"
#include "media/chinese.h"
#include "media/dx_sur_item_db.h"
#include "media/plain_pic.h"
#include "net/msg_sender.h"
#include "render/map_view.h"
#include "render/render_hooks.h"
#include "render/up_obj.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "world/fresh_manager.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/role.h"
#include "world/sender_rules.h"
#include "world/staff_numbers.h"
#include "world/world_texts.h"

namespace qel {

namespace {

// "距離太遠", "目標距離太遠", "單項物品剩餘空間不足", "負重不足"
constexpr const char* kGroundTooFar = "\xB6Z\xC2\xF7\xA4\xD3\xBB\xB7";
constexpr const char* kGroundTargetTooFar = "\xA5\xD8\xBC\xD0\xB6Z\xC2\xF7\xA4\xD3\xBB\xB7";
constexpr const char* kGroundStackFull = "\xB3\xE6\xB6\xB5\xAA\xAB\xAB~\xB3\xD1\xBEl\xAA\xC5\xB6\xA1\xA4\xA3\xA8\xAC";
constexpr const char* kGroundLoadFull = "\xADt\xAD\xAB\xA4\xA3\xA8\xAC";
// "協助練功(吃補,撿東西)"
constexpr const char* kGroundAssistLine = "\xA8\xF3\xA7U\xBDm\xA5\x5C(\xA6Y\xB8\xC9,\xBE\xDF\xAA\x46\xA6\xE8)";

// This id is let past the slot test for stacking items and past the load and slot screens of the
// gathering code. The weight sum in GroundItem_LoadAndBagAllow still applies to it.
constexpr std::uint16_t kGroundAlwaysPickable = 55555;
constexpr int kGroundMaxBagSlots = 100;
constexpr int kGroundMaxStack = 3000;
constexpr double kGroundReach = 80.0;
constexpr std::int64_t kGroundAssistNear = 80, kGroundAssistFar = 200;
constexpr std::uint32_t kGroundStaffAllowed = 401;

// Measures to a point 10 pixels right of and below the item's stored position. For an item at 100,
// 100 and a picker at 170, 110 the distance is 60.
double GroundDistanceToItem(std::int32_t x, std::int32_t y, const Tcs_GroundItem& item) {
  const double dx = x - (item.X + 10.0), dy = y - (item.Y + 10.0);
  return std::sqrt(dx * dx + dy * dy);
}

bool GroundOwnCanPickUp(const Tcs_Role& role) {
  if (!role.IsAlive()) return false;
  // Staff numbers may not pick up, with kGroundStaffAllowed as the one exception.
  if (IsStaffId(role.CharNo) && role.CharNo != kGroundStaffAllowed) return false;
  return role.ActionLock[4] == 0;
}

// The item becomes the pickup that waits for the walk to it.
void GroundMakePending(const Tcs_GroundItem& item) {
  Tcs_GroundItemManager* g = g_GroundItemManager;
  if (!g) return;
  // Values are copied instead of keeping a pointer, so the pending pickup stays readable after the
  // item is freed. The send methods set PendingId back to 0 to end the wait.
  g->PendingX = item.X;
  g->PendingY = item.Y;
  g->PendingId = item.ItemId;
  g->PendingByte3 = item.ItemByte3;
  g->PendingByte1 = item.ItemByte1;
  g->PendingByte2 = item.ItemByte2;
}

void GroundWalkToMapPoint(std::int32_t x, std::int32_t y, bool exact) {
  if (!g_ManManager) return;
  const MapViewPoint origin = MapView_Origin();
  // WalkTo is given a point relative to the view, so the map origin is taken off first.
  g_ManManager->WalkTo(x - origin.x, y - origin.y, exact);
}

}  // namespace

// Tells whether the whole pile fits and shows the reason on the prompt line when it does not, so a
// call is not a silent test. A pile is taken or refused as a whole.
bool GroundItem_LoadAndBagAllow(std::uint16_t itemId, std::uint8_t byte1, std::uint8_t byte2) {
  if (!g_Role) return false;
  Tcs_Role& role = *g_Role;
  std::int64_t weight = ObjData_GetWeight(itemId);
  if (ObjData_GetStackMode(itemId) == 2) {
    // The two bytes form one count, high byte first: 1 and 44 give 300.
    const int quantity = byte1 * 256 + byte2;
    int slot = 0;
    // A result of 0 means the item was found and slot is filled in. The pile then joins that slot,
    // so a full bag does not matter, but the slot's limit does: 2,900 held plus 101 is refused.
    if (role.FindItem(itemId, slot, 3) == 0) {
      if (role.Bag.at(static_cast<std::size_t>(slot)).Count + quantity > kGroundMaxStack) {
        PromptLine_Show(kGroundStackFull);
        return false;
      }
    } else if (role.BagCount >= kGroundMaxBagSlots && itemId != kGroundAlwaysPickable) {
      PromptLine_Show(kBagSlotsFullText);
      return false;
    }
    weight *= quantity;
  } else if (role.BagCount >= kGroundMaxBagSlots) {
    PromptLine_Show(kBagSlotsFullText);
    return false;
  }
  // Reaching MaxLoad exactly is allowed; only going over it is refused.
  if (role.Load + weight > role.MaxLoad) {
    PromptLine_Show(kGroundLoadFull);
    return false;
  }
  return true;
}

// ---- Tcs_GroundItem ----

Tcs_GroundItem::~Tcs_GroundItem() {
  // Effects hold plain pointers to their owner and target, so they must drop this item before its
  // memory goes.
  if (g_FreshManager) g_FreshManager->ForgetObject(this);
}

// Only stack mode 2 reads the two bytes as a count; any other item counts as one.
std::int32_t Tcs_GroundItem::Quantity() const {
  return ObjData_GetStackMode(ItemId) == 2 ? ItemByte1 * 256 + ItemByte2 : 1;
}

std::string Tcs_GroundItem::Caption() const {
  std::string text = ObjData_GetName(ItemId);
  const std::int32_t count = Quantity();
  if (ObjData_GetStackMode(ItemId) == 2 && count > 1) text += "(" + std::to_string(count) + ")";
  return text;
}

// Returns a point only when the picker has to walk. An empty result covers both a sent request and
// a refusal, so callers cannot tell these apart. The send method is passed in so that the own
// character and the steed share the same tests.
std::optional<GeoPoint> Tcs_GroundItem::PickUpFrom(std::int32_t x, std::int32_t y, void (Tcs_GroundItem::*send)()) {
  Tcs_Role* role = g_Role;
  if (!role || !GroundOwnCanPickUp(*role)) return std::nullopt;
  if (GroundDistanceToItem(x, y, *this) >= kGroundReach) {
    if (!role->WalkAllowedQuietly()) {
      PromptLine_Show(kGroundTooFar);
      return std::nullopt;
    }
    GroundMakePending(*this);
    // Picks the nearest point of a box from 20 before to 40 past the item on each axis. For X 500,
    // a picker at 300 goes to 480, one at 520 keeps 520, one at 700 goes to 540. Even a corner of
    // the box is about 42 from the measuring point, well inside the reach of 80.
    return GeoPoint{std::clamp(x, X - 20, X + 40), std::clamp(y, Y - 20, Y + 40)};
  }
  if (!GroundItem_LoadAndBagAllow(ItemId, ItemByte1, ItemByte2)) return std::nullopt;
  if (g_GroundItemManager) g_GroundItemManager->PendingByte2 = ItemByte2;
  (this->*send)();
  return std::nullopt;
}

void Tcs_GroundItem::PickUp() {
  if (!g_Role) return;
  if (const auto to = PickUpFrom(g_Role->PosX, g_Role->PosY, &Tcs_GroundItem::SendPickup))
    GroundWalkToMapPoint(to->x, to->y, false);
}

// Neither walks nor leaves a pending pickup; the distance test is left to SendPickup.
void Tcs_GroundItem::PickUpInReach() {
  Tcs_Role* role = g_Role;
  if (!role || !GroundOwnCanPickUp(*role)) return;
  if (!GroundItem_LoadAndBagAllow(ItemId, ItemByte1, ItemByte2)) return;
  if (g_GroundItemManager) g_GroundItemManager->PendingByte2 = ItemByte2;
  SendPickup();
}

// The returned point is for the caller to move the steed to; nothing is walked here.
std::optional<GeoPoint> Tcs_GroundItem::PickUpWithSteed(std::int32_t steedX, std::int32_t steedY) {
  return PickUpFrom(steedX, steedY, &Tcs_GroundItem::SendSteedPickup);
}

void Tcs_GroundItem::SendSteedPickup() {
  // The steed, within reach of the item, is the picker.
  if (g_MsgSender) sender::PickUpItem(*g_MsgSender, Record(), X, Y);
  if (g_GroundItemManager) g_GroundItemManager->PendingId = 0;
}

void Tcs_GroundItem::SendPickup() {
  Tcs_Role* role = g_Role;
  if (role && role->IsAlive()) {
    // The position is tested again at the moment of sending. Exactly 80 passes here, while
    // PickUpFrom already asks for a walk at 80.
    if (GroundDistanceToItem(role->PosX, role->PosY, *this) > kGroundReach) PromptLine_Show(kGroundTargetTooFar);
    else if (g_MsgSender) sender::PickUpItem(*g_MsgSender, Record(), X, Y);
  }
  // Cleared after a refusal as well, so a pickup that failed is not left waiting.
  if (g_GroundItemManager) g_GroundItemManager->PendingId = 0;
}

void Tcs_GroundItem::DrawIcon(std::int32_t viewX, std::int32_t viewY) {
  const std::uint8_t scene = Render_Scene().SceneType();
  // The ordinary scenes draw the 24 x 24 icon, the others the 32 x 32 one.
  int size = 0;
  // Size 1 selects the small icon and 0 the large one. A scene in neither list draws nothing and
  // so registers no hover either.
  if (scene == 0 || scene == 3 || scene == 11 || scene == 13) size = 1;
  else if (!(scene == 1 || scene == 2 || scene == 4 || scene == 6 || scene == 8 || scene == 12)) return;
  if (!g_DXSurItemDB || !WorkPic) return;
  const int mouseX = g_MenuHandler ? g_MenuHandler->MouseX : -1;
  const int mouseY = g_MenuHandler ? g_MenuHandler->MouseY : -1;
  const bool over = g_DXSurItemDB->DrawItemMiniIconToPic(*WorkPic, X - viewX, Y - viewY - 15, ItemId, true, mouseX,
                                                          mouseY, size);
  if (over && g_MenuHandler) {
    // The hover is found while drawing, so an icon drawn later over the same point replaces this
    // one.
    g_MenuHandler->UnderMouse = this;
    g_MenuHandler->AddHit(this);
  }
}

TRect Tcs_GroundItem::CaptionRect(std::int32_t viewX, std::int32_t viewY) const {
  const int bytes = static_cast<int>(Caption().size());
  const int lines = std::max(1, (8 * bytes + 179) / 180);
  const int x = X - viewX - 3 * bytes, y = Y - viewY - 15;
  return TRect{x, y, x + std::min(8 * bytes, 180), y + 18 * lines};
}

void Tcs_GroundItem::DrawCaption(std::int32_t viewX, std::int32_t viewY, int lift) {
  Twb_Chinese* text = Chinese();
  if (!text || !WorkPic) return;
  const std::string caption = Caption();
  // Position, wrap width and line height must agree with CaptionRect, or the names are spaced by
  // boxes that do not match the text.
  const int x = X - viewX - 3 * static_cast<int>(caption.size());
  text->TextOutSmallToPic(x, Y - viewY - 15 - lift, 0, 0x07E0, 0, 180, 18, caption, *WorkPic, true);
}

// ---- Tcs_GroundItemManager ----

Tcs_GroundItemManager::~Tcs_GroundItemManager() { Clear(); }

void Tcs_GroundItemManager::AddItem(std::uint16_t itemId, std::uint8_t byte1, std::uint8_t byte2, std::uint8_t byte3,
                                    std::uint16_t x, std::uint16_t y) {
  auto item = std::make_unique<Tcs_GroundItem>(itemId, byte1, byte2, byte3, x, y);
  // The pointer stays good after the move below, since only ownership passes to the list and the
  // item itself does not move.
  Tcs_GroundItem* added = item.get();
  // Empty slots are filled first, which is why every loop over Items tests for null.
  const auto free = std::find(Items.begin(), Items.end(), nullptr);
  if (free != Items.end()) *free = std::move(item);
  else Items.push_back(std::move(item));
  if (!AssistedPracticeOn || !g_Role) return;
  const Tcs_Role& role = *g_Role;
  const std::int64_t dx = std::int64_t{added->X} - role.PosX, dy = std::int64_t{added->Y} - role.PosY;
  const std::int64_t d2 = dx * dx + dy * dy;
  // Squares are compared in 64 bits, which avoids a root. An item 120 across and 90 down gives
  // 22,500, a distance of 150: it is walked to unless Ctrl is held. Below 80 Ctrl makes no
  // difference.
  if (d2 < kGroundAssistNear * kGroundAssistNear || (d2 < kGroundAssistFar * kGroundAssistFar && !CtrlHeld)) {
    GroundWalkToMapPoint(added->X, added->Y, false);
    ItemWalk = 1;
    g_Role->PickUpNearbyItems(1);
  }
}

void Tcs_GroundItemManager::RemoveItem(std::uint16_t itemId, std::uint8_t byte1, std::uint8_t byte2,
                                       std::uint8_t /*byte3*/, std::uint16_t x, std::uint16_t y) {
  // Takes out the first match only, so of several equal items on one point each call removes one.
  // The third byte plays no part in the match.
  const auto it = std::find_if(Items.begin(), Items.end(), [&](const std::unique_ptr<Tcs_GroundItem>& i) {
    return i && i->ItemId == itemId && i->ItemByte1 == byte1 && i->ItemByte2 == byte2 && i->X == x && i->Y == y;
  });
  if (it != Items.end()) {
    // Out of the list before it is freed, so nothing met while freeing finds it there.
    std::unique_ptr<Tcs_GroundItem> gone = std::move(*it);
    Items.erase(it);
  }
  // Does not depend on whether an item was found above: the effect starts from the message values
  // alone.
  if (g_Role && g_Role->MapNo == kEventMarkMap && (itemId == 10903 || itemId == 10904) && byte1 == 1 &&
      g_FreshManager)
    g_FreshManager->StartEffect(itemId == 10903 ? 70540 : 70541, nullptr, nullptr, 0, 10, x, y, 130, 0, 0, 1);
}

void Tcs_GroundItemManager::Clear() {
  // The list is emptied before the items are freed, so code run by their destructors finds no
  // half-freed entries in Items.
  std::vector<std::unique_ptr<Tcs_GroundItem>> gone = std::move(Items);
  Items.clear();
}

void Tcs_GroundItemManager::QueueDraw() {
  if (!g_UpObj) return;
  for (const auto& item : Items)
    if (item) g_UpObj->AddSort_Kind1004(item.get());
}

void Tcs_GroundItemManager::Draw(std::int32_t viewX, std::int32_t viewY) {
  Twb_Chinese* text = Chinese();
  if (AssistedPracticeOn && text && WorkPic)
    text->TextOutSmallToPic(310, 60, 0, 0xF800, 0xFFE0, 200, 12, kGroundAssistLine, *WorkPic, false);
  if (!ShowCaptions) return;
  // Items lying close together would write their names over one another: a name that meets one
  // already drawn goes up to stand just above it, again until it meets none.
  std::vector<TRect> drawn;
  for (const auto& item : Items) {
    if (!item) continue;
    TRect r = item->CaptionRect(viewX, viewY);
    int lift = 0;
    // A name at 100 to 118 meeting one that starts at 110 moves up by 8, to 92 to 110. The move
    // can push it into a name checked earlier, hence another full pass. Names only ever move up,
    // so the loop ends.
    for (bool moved = true; moved;) {
      moved = false;
      for (const TRect& other : drawn)
        if (!Rect_Intersect(r, other).IsEmpty()) {
          const int up = r.Bottom - other.Top;
          r.Top -= up;
          r.Bottom -= up;
          lift += up;
          moved = true;
        }
    }
    // The raised box is stored, so later names avoid the place where this one is really drawn.
    drawn.push_back(r);
    item->DrawCaption(viewX, viewY, lift);
  }
}

// ---- The own character's pickups ----

Tcs_GroundItem* GroundItem_SteedGatherChoice(const Tcs_Role& role) {
  Tcs_GroundItemManager* g = g_GroundItemManager;
  if (!g || role.Steed.level == 0 || !role.IsAlive() || !role.IsNotCursed()) return nullptr;
  const GeoPoint own{role.PosX, role.PosY};
  // Skill level 3 gives a radius of 80.
  const std::int32_t radius = role.Steed.SkillLevel(9) * 10 + 50;
  for (const auto& item : g->Items) {
    if (!item || !Geo_InRadius(own, {item->X, item->Y}, radius)) continue;
    // A first screen that ignores the item's own weight; PickUpInReach makes the exact test. The
    // choice is the first fitting item in list order, not the nearest.
    if (item->ItemId != kGroundAlwaysPickable && role.Load >= role.MaxLoad) {
      PromptLine_Show(kGroundLoadFull);
      continue;
    }
    if (item->ItemId != kGroundAlwaysPickable && role.BagCount >= role.BagCapacity) {
      PromptLine_Show(kBagSlotsFullText);
      continue;
    }
    return item.get();
  }
  return nullptr;
}

void Tcs_Role::SteedAutoPickup() {
  // A steed walking beside its owner gathers by itself (its own update), so an item is never
  // asked for by both; here the rider, or the owner whose steed is not on the map, picks up.
  const Tcs_Man* own = g_ManManager ? g_ManManager->GetOwnMan() : nullptr;
  if (own && own->WarSteed) return;
  // One item a frame.
  if (Tcs_GroundItem* item = GroundItem_SteedGatherChoice(*this)) item->PickUpInReach();
}

// Tries every item near the character first. Only when that pass met nothing, and mode is 1, does
// it walk to one farther off.
void Tcs_Role::PickUpNearbyItems(int mode) {
  Tcs_GroundItemManager* g = g_GroundItemManager;
  if (!g || !IsAlive() || !IsNotCursed() || g->Items.empty()) return;
  const GeoPoint own{PosX, PosY};
  bool picked = false, loadRefused = false, spaceRefused = false;
  // Gives 0 for no refusal, 1 for load and 2 for bag space; load is reported first when both are
  // full.
  auto refusal = [&](const Tcs_GroundItem& item) {
    if (item.ItemId == kGroundAlwaysPickable) return 0;
    if (Load >= MaxLoad) return 1;
    if (BagCount >= BagCapacity) return 2;
    return 0;
  };
  // A pickup may change the list (an answer never arrives within the call, but a refusal text may
  // run other code), so the items are taken from a copy of the references.
  std::vector<Tcs_GroundItem*> items;
  for (const auto& item : g->Items)
    if (item) items.push_back(item.get());
  for (Tcs_GroundItem* item : items) {
    if (!Geo_InRadius(own, {item->X, item->Y}, static_cast<std::int32_t>(kGroundAssistNear))) continue;
    const int refused = refusal(*item);
    if (refused == 1) loadRefused = true;
    if (refused == 2) spaceRefused = true;
    if (refused != 0) continue;
    // May still start a walk instead of sending, because PickUp measures to the shifted point: an
    // item 79 to the right is about 89.6 away by that measure.
    item->PickUp();
    picked = true;
  }
  // The flags gather refusals so that each text shows once, however many items were refused.
  if (loadRefused) PromptLine_Show(kGroundLoadFull);
  if (spaceRefused) PromptLine_Show(kBagSlotsFullText);
  if (picked || loadRefused || spaceRefused || mode != 1) return;
  for (Tcs_GroundItem* item : items) {
    if (!Geo_InRadius(own, {item->X, item->Y}, static_cast<std::int32_t>(kGroundAssistFar)) || refusal(*item) != 0) continue;
    // Goes to the first suitable item in list order and stops, since the character can follow one
    // walk at a time.
    GroundWalkToMapPoint(item->X, item->Y, false);
    g->ItemWalk = 1;
    return;
  }
}

}  // namespace qel
