#pragma once
// The world of the fight-message tests: the own character on map 101 of a 19,200-pixel square map,
// the character and NPC tables with their movers, the chat, prompt line and notice box, a message
// sender over the link capture, and the dispatcher.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "common/byte_io.h"
#include "handlers/msg_rcv_ctrl.h"
#include "panels/running_form.h"
#include "render/ai_path.h"
#include "panels/stalk_form2.h"
#include "render/render_fixture.h"
#include "render/role_arrays.h"
#include "world/world_fixture.h"

namespace qel::test {

// A message payload written field by field, little-endian.
class CombatWire {
 public:
  CombatWire& b(int v) { return w_.U8(static_cast<std::uint8_t>(v)), *this; }
  CombatWire& w(int v) { return w_.U16(static_cast<std::uint16_t>(v)), *this; }
  CombatWire& l(std::int64_t v) { return w_.U32(static_cast<std::uint32_t>(v)), *this; }
  std::string str() { return w_.TakeString(); }

 private:
  ByteWriter w_;
};

struct CombatWorld {
  static constexpr std::uint32_t kOwn = 7000;
  CombatWorld() {
    PathSearch_Create();
    w.role.MapNo = 101;
    w.role.SetCharNo(kOwn);
    w.role.PosX = 1000;
    w.role.PosY = 1000;
    ownMover.PlaceAt(1000, 1000);
  }
  // A man on the map with his mover at a point.
  Tcs_Man& AddMan(std::uint32_t number, std::int32_t x, std::int32_t y) {
    Tcs_Man& m = *w.men.GetMan(w.men.AddMan(number));
    m.CreateMover();
    m.PlaceMover(x, y);
    m.X = x;
    m.Y = y;
    return m;
  }
  // A random NPC (every key lies beyond the empty event NPC records) with its mover.
  Tcs_Npc& AddNpc(std::uint16_t key, std::int32_t x, std::int32_t y) {
    return *w.npcs.GetNpc(w.npcs.AddRandomNpc(key, 1, x, y));
  }
  void Send(int code, const std::string& payload) { rcv.Dispatch(code, payload); }

  GridsScope grids;
  WorldScope w;
  CArrayNpc npcMovers;
  ScopedGlobal<CArrayNpc> npcMoversScope{g_ArrayNpc, &npcMovers};
  CRole ownMover;
  ScopedGlobal<CRole> ownMoverScope{g_OwnMover, &ownMover};
  CArrayRole roleMovers;
  ScopedGlobal<CArrayRole> roleMoversScope{g_ArrayRole, &roleMovers};
  Tk_RunningForm running;
  ScopedGlobal<Tk_RunningForm> runningScope{g_RunningForm, &running};
  Tk_STalkForm2 chat;
  ScopedGlobal<Tk_STalkForm2> chatScope{g_STalkForm2, &chat};
  Tcs_MsgRcvCtrl rcv;
};

}  // namespace qel::test
