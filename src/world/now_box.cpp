/*
 * Keeps the treasure boxes of a map together with their sprites. The manager creates each box,
 * whose constructor registers the sprite, and a click on a box merely sends an open request.
 * MarkOpened later switches the look and stamps the time, and RemoveOpened takes the box away once
 * its stay is over. A box's number is its list index plus one, and sprites are found by it, so
 * entries must not shift.
 */
#include "world/now_box.h"

#include <string>

#include "common/errors.h"
#include "common/game_clock.h"
#include "media/chinese.h"
#include "media/plain_pic.h"
#include "net/msg_sender.h"
#include "render/role_arrays.h"
#include "ui/menu_handler.h"
#include "ui/prompt_line.h"
#include "ui/short_msg_form.h"
#include "world/role.h"
#include "world/world_texts.h"

namespace qel {

namespace {
constexpr int kBoxNoticeMs = 5000;

// The open look of a closed look; other looks stay.
std::int32_t BoxOpenLook(std::uint16_t look) {
  if (look == TB_NowBox::kClosedLook1) return 40023;
  if (look == TB_NowBox::kClosedLook2) return 40024;
  return look;
}
}  // namespace

// The sprite array receives this pointer, so the box must keep its address; the manager holds
// boxes by unique_ptr, which lets its vector grow without moving them.
TB_NowBox::TB_NowBox(std::uint16_t number, std::uint16_t x, std::uint16_t y, std::uint8_t locked, std::uint16_t look)
    : Number(number), X(x), Y(y), Locked(locked), Look(look), Caption(kTreasureBoxCaption) {
  if (g_ArrayNpc) SpriteSlot = g_ArrayNpc->AddOrUpdate(this, number, 0, kSpriteKind, 0, 0, 0, {x, y}, 0, look);
}

// Only the menu handler is told here. The sprite is removed by the manager before it destroys the
// box.
TB_NowBox::~TB_NowBox() {
  if (g_MenuHandler) g_MenuHandler->ForgetObject(this);
}

void TB_NowBox::OnLeftPress(int, int, int) {
  if (Opened != 0 || !g_Role) return;
  // Squared distances in 64 bits avoid both a root and an overflow; a distance of exactly kReach2
  // is still within reach.
  const std::int64_t dx = std::int64_t{g_Role->PosX} - X, dy = std::int64_t{g_Role->PosY} - Y;
  if (dx * dx + dy * dy > kReach2) {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(kBoxTooFarText, kBoxNoticeMs, true);
    return;
  }
  if (Locked == 1) return PromptLine_Show(kBoxNeedsLockSkillText, 0);
  if (g_MsgSender) g_MsgSender->SendOpenTreasureBox(g_Role->MapNo, X, Y);
}

void TB_NowBox::DrawCaption(int mouseX, int mouseY) const {
  Twb_Chinese* chinese = Chinese();
  if (!chinese || !WorkPic) return;
  // Eight pixels per byte of the caption plus a margin of 4: a size of 6 gives 52.
  const int width = 8 * static_cast<int>(Caption.size()) + 4;
  chinese->TextOutSmallToPic(mouseX - 20, mouseY - 20, 0, 0, 0xFFE0, width, 20, Caption, *WorkPic, false);
}

TB_BoxManage::~TB_BoxManage() { Clear(); }

void TB_BoxManage::Clear() {
  // Empty entries are boxes that RemoveOpened has already taken away along with their sprites.
  for (std::size_t i = 0; i < Boxes.size(); ++i)
    if (Boxes[i] && g_ArrayNpc) g_ArrayNpc->Remove(static_cast<std::int32_t>(i + 1), TB_NowBox::kSpriteKind);
  Boxes.clear();
  Count = 0;
}

TB_NowBox& TB_BoxManage::AddBox(std::uint16_t x, std::uint16_t y, std::uint8_t locked, std::uint16_t look) {
  if (Boxes.size() >= kMaxBoxes) throw RangeError("treasure box list past " + std::to_string(kMaxBoxes));
  // Emptied entries still count, so a number is not reused until Clear, and removed boxes also use
  // up the kMaxBoxes limit.
  const auto number = static_cast<std::uint16_t>(Boxes.size() + 1);
  Boxes.push_back(std::make_unique<TB_NowBox>(number, x, y, locked, look));
  Count = static_cast<std::uint8_t>(Boxes.size());
  return *Boxes.back();
}

// Returns an index for At or MarkOpened, not the box number; an opened box is still found until it
// is removed.
int TB_BoxManage::FindAt(std::uint16_t x, std::uint16_t y) const {
  for (std::size_t i = 0; i < Boxes.size(); ++i)
    if (Boxes[i] && Boxes[i]->X == x && Boxes[i]->Y == y) return static_cast<int>(i);
  return -1;
}

// Null means either an index out of range or a box already removed.
TB_NowBox* TB_BoxManage::At(int index) const {
  return index >= 0 && static_cast<std::size_t>(index) < Boxes.size() ? Boxes[static_cast<std::size_t>(index)].get()
                                                                      : nullptr;
}

void TB_BoxManage::MarkOpened(int index) {
  TB_NowBox* box = At(index);
  // A second report within the box's last second keeps the first stamp.
  if (!box || box->Opened != 0) return;
  if (g_ArrayNpc)
    if (CNpc* sprite = g_ArrayNpc->At(g_ArrayNpc->FindByKey(box->Number, TB_NowBox::kSpriteKind)))
      sprite->SpriteCode = BoxOpenLook(box->Look);
  box->Locked = 0;
  box->Opened = 1;
  box->OpenedAt = GameClock::Now();
}

// The entry is emptied rather than erased, since erasing would shift later boxes away from their
// numbers. A box aged exactly kOpenedStayMs still stays.
void TB_BoxManage::RemoveOpened() {
  for (std::size_t i = 0; i < Boxes.size(); ++i) {
    std::unique_ptr<TB_NowBox>& box = Boxes[i];
    if (!box || box->Opened == 0 || GameClock::Since(box->OpenedAt) <= kOpenedStayMs) continue;
    if (g_ArrayNpc) g_ArrayNpc->Remove(static_cast<std::int32_t>(i + 1), TB_NowBox::kSpriteKind);
    box.reset();
  }
}

}  // namespace qel
