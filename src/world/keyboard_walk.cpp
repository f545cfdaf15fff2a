#include "world/keyboard_walk.h"

#include "net/msg_sender.h"
#include "render/walk_grid.h"
#include "world/man_manager.h"
#include "world/role.h"

namespace qel {

namespace {
constexpr int kStep = 30;
constexpr int kMapPixels = WalkGrid::kCells * WalkGrid::kCellPixels;
}  // namespace

void Keyboard_Walk(std::uint16_t key) {
  if (!g_Role || key < 37 || key > 40) return;
  static constexpr int kDx[] = {-kStep, 0, kStep, 0};
  static constexpr int kDy[] = {0, -kStep, 0, kStep};
  const std::int64_t x = static_cast<std::int64_t>(g_Role->PosX) + kDx[key - 37];
  const std::int64_t y = static_cast<std::int64_t>(g_Role->PosY) + kDy[key - 37];
  if (x < 0 || y < 0 || x >= kMapPixels || y >= kMapPixels) return;
  // The same refusals as a press on the ground: dead, cursed, held by an action or an event.
  if (!g_Role->CanMove()) return;
  // The own figure walks there as after a press on the ground, reporting its steps; with no
  // figure placed yet only the server is told.
  if (g_ManManager && g_ManManager->GetOwnMan()) {
    g_ManManager->WalkToMapPoint(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
  } else if (g_MsgSender) {
    g_MsgSender->SendMoveTo(x, y, 0);
  }
}

}  // namespace qel
