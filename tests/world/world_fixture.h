#pragma once
// A game-stage world for the world-model tests: the own character, the character and NPC tables,
// a message sender over the keyed link capture, the fake clock, and an item table made of the
// records a test names.
#include <initializer_list>
#include <string>
#include <vector>

#include "gamebase/obj_data.h"
#include "net/msg_sender.h"
#include "render/role.h"
#include "support/fake_clock.h"
#include "support/link_capture.h"
#include "support/scoped_global.h"
#include "world/man_manager.h"
#include "world/npc_manager.h"
#include "world/player_manager.h"
#include "world/role.h"

namespace qel::test {

// An item of the test table.
struct ItemSpec {
  std::uint16_t id = 0;
  std::uint8_t stackMode = 0;
  std::uint8_t weight = 0;
  std::uint8_t classByte = 0;
  std::uint8_t useKind = 0;
  std::string name = "it";
};

// Fills the process-wide item table with the items (in that order) while it lives.
class ItemTableScope {
 public:
  explicit ItemTableScope(std::initializer_list<ItemSpec> items) {
    ObjDataTable& t = ObjData_Table();
    t.Clear();
    for (const ItemSpec& s : items) {
      ObjDataRecord r;
      r.id = s.id;
      r.name = s.name;
      r.stackMode = s.stackMode;
      r.unitWeight = s.weight;
      r.classByte = s.classByte;
      r.useKind = s.useKind;
      t.idToIndex[s.id] = static_cast<std::int32_t>(t.records.size());
      t.records.push_back(r);
    }
  }
  ~ItemTableScope() { ObjData_Table().Clear(); }
  ItemTableScope(const ItemTableScope&) = delete;
  ItemTableScope& operator=(const ItemTableScope&) = delete;
};

struct WorldScope {
  FakeClock clock;
  LinkCapture link;
  Tcs_MsgSender sender;
  ScopedGlobal<Tcs_MsgSender> senderScope{g_MsgSender, &sender};
  Tcs_Role role;
  ScopedGlobal<Tcs_Role> roleScope{g_Role, &role};
  Tcs_PlayerManager players;
  ScopedGlobal<Tcs_PlayerManager> playersScope{g_PlayerManager, &players};
  Tcs_NpcManager npcs;
  ScopedGlobal<Tcs_NpcManager> npcsScope{g_NpcManager, &npcs};
  Tcs_ManManager men;
  ScopedGlobal<Tcs_ManManager> menScope{g_ManManager, &men};
};

// The map movers' reports go to the character table, as the game stage's receiver does.
struct MoverEventsToTable : TMapMoverEvents {
  void OwnWaypointReached(std::int32_t x, std::int32_t y) override { g_ManManager->StepReached(x, y); }
  void ContinueOwnAction() override { g_ManManager->ContinueOwnAction(); }
};

// The bytes of a message as a string.
inline std::string Msg(std::initializer_list<int> bytes) {
  std::string s;
  for (int b : bytes) s.push_back(static_cast<char>(b));
  return s;
}

}  // namespace qel::test
