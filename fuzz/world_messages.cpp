// The world model's own-character, appear-list, NPC and fight messages through the client's
// dispatcher, with payloads long enough for the full character record. Each input makes a fresh
// own character with a bag and fresh character and NPC tables, over the mover tables, the player
// directory and the grids kept for the run, and feeds it messages, each under the per-message guard,
// with a world tick after each. Exceptions of bad data are the expected outcome; nothing may crash,
// leak or read out of bounds.
//
// Input: messages of a code byte, a 16-bit length (low byte first) and that many payload bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>

#include "fuzz_client.h"
#include "handlers/msg_rcv_ctrl.h"
#include "render/role_arrays.h"
#include "render/walk_grid.h"
#include "world/man_manager.h"
#include "world/npc_manager.h"
#include "world/player_manager.h"
#include "world/role.h"

using namespace qel;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool grids = (MapGrids_Create(), true);
  (void)grids;
  static Tcs_MsgRcvCtrl dispatcher;
  // Message boxes are answered here, never shown: the platform's own would start a dialog program
  // for each one.
  static fuzz::QuietBoxes boxes;
  static const bool quiet = (MessageBox_SetSink(&boxes), true);
  (void)quiet;
  boxes.Reset();
  // NPCs wander by the client's one generator: every input draws the same sequence.
  GameRandom::Seed(fuzz::Process::kRandomSeed);
  // The own character and the managers are made for each input: making them is what a reset to
  // their made state would have to repeat. The mover tables (800 and 500 slots) and the player
  // directory are kept for the run; they hold nothing but their entries, which go at each input's
  // start.
  static CArrayNpc npcMovers;
  static CArrayRole manMovers;
  static std::optional<Tcs_PlayerManager> players;
  npcMovers.Clear();
  manMovers.Clear();
  players.emplace();
  Tcs_Role role;
  role.BagCapacity = 120;
  Tcs_ManManager men;
  Tcs_NpcManager npcs;
  g_ArrayNpc = &npcMovers;
  g_ArrayRole = &manMovers;
  g_Role = &role;
  g_ManManager = &men;
  g_NpcManager = &npcs;
  g_PlayerManager = &*players;
  std::size_t at = 0;
  while (at + 3 <= size) {
    const std::int32_t code = data[at];
    const std::size_t length = std::min<std::size_t>(data[at + 1] | data[at + 2] << 8, size - at - 3);
    std::string payload(reinterpret_cast<const char*>(data + at + 3), length);
    at += 3 + length;
    try {
      dispatcher.Dispatch(code, std::move(payload));
    } catch (const std::exception&) {
      // One message's failure ends only that message.
    }
    men.UpdateAll();
    npcs.UpdateAll();
  }
  men.ClearMen();
  npcs.Clear();
  // The movers go with the input that made them (the leak check counts what an input keeps).
  npcMovers.Clear();
  manMovers.Clear();
  g_PlayerManager = nullptr;
  g_NpcManager = nullptr;
  g_ManManager = nullptr;
  g_Role = nullptr;
  g_ArrayRole = nullptr;
  g_ArrayNpc = nullptr;
  return 0;
}
