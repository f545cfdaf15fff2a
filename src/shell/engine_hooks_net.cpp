#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "gamebase/item_rules.h"
#include "net/msg_sender.h"
#include "net/sender_hooks.h"
#include "render/walk_grid.h"
#include "shell/engine_hooks.h"
#include "shell/request_rules.h"
#include "world/role.h"
#include "world/sender_rules.h"

namespace qel {

namespace {

static_assert(kWalkMapPixels == std::int64_t{WalkGrid::kCells} * WalkGrid::kCellPixels,
              "the senders' walk targets lie on the walk grid");

// The senders' questions, answered from the walk grid, the own character and the game's rules.
class GameSenderHooks final : public TSenderHooks {
 public:
  bool WalkCellBlocked(int x, int y) override { return g_WalkGrid != nullptr && g_WalkGrid->IsBlockedAt(x, y); }
  void OwnPositionReported() override {
    if (g_Role) g_Role->NoteReportedPosition();
  }
  bool OwnCharacterIsStaff() override { return sender::StaffRefuses(); }
  std::vector<std::int32_t> SayReceivers() override { return sender::SayReceivers(); }
  std::vector<std::string> FriendChatReceivers() override { return sender::FriendChatReceivers(); }
  bool LuckPassword(std::string& password) override { return sender::LuckPassword(password); }
  std::array<std::uint8_t, 10> DisplaySwitches() override { return sender::DisplaySwitches(); }
  void ItemUseRequested(std::uint16_t itemId) override { Item_NoteUse(itemId); }
  bool WorkCommandDropped(int sub) override { return sender::DropsPendingWorkStop(sub); }
};

}  // namespace

void EngineHooks_InstallNet() {
  // Never freed: the installed answers stay to the program's very end, where the statics of other
  // files that are freed later may still ask them.
  static auto* const hooks = new GameSenderHooks;
  SenderHooks_Install(hooks);
}

}  // namespace qel
