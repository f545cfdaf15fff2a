// The world model's own-character, appear-list, NPC and fight messages through the client's
// dispatcher, with payloads long enough for the full character record. Each input makes a fresh
// own character with a bag and fresh character and NPC tables, over the mover tables, the player
// directory and the grids kept for the run, and feeds it messages, each under the per-message guard,
// with a world tick after each. Exceptions of bad data are the expected outcome; nothing may crash,
// leak or read out of bounds.
//
// With QEL_FUZZ_DIGEST set, every input prints a digest of the messages the handlers sent (to a
// link made for the input that never connects) and of the own character, the men, the NPCs, the
// movers and the player directory it ended with (scripts/fuzz_determinism runs a corpus in two
// orders and compares them; this target draws nothing).
//
// Input: messages of a code byte, a 16-bit length (low byte first) and that many payload bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "fuzz_client.h"
#include "handlers/msg_rcv_ctrl.h"
#include "net/commute.h"
#include "render/role_arrays.h"
#include "render/walk_grid.h"
#include "world/man.h"
#include "world/man_manager.h"
#include "world/npc.h"
#include "world/npc_manager.h"
#include "world/player_manager.h"
#include "world/role.h"

using namespace qel;

namespace {

// The end state of an input for the determinism check: the own character's values, bag and
// equipment, every man and NPC with its place and life, the movers and the directory's entries.
void AddWorldDigest(fuzz::Digest& d, const Tcs_Role& role, const Tcs_ManManager& men, const Tcs_NpcManager& npcs,
                    const CArrayRole& manMovers, const CArrayNpc& npcMovers, const Tcs_PlayerManager& players) {
  auto text = [&d](const std::string& s) {
    const std::uint64_t n = s.size();
    d.Add(&n, sizeof n);
    d.Add(s.data(), s.size());
  };
  const std::int64_t own[] = {role.CharNo, role.MapNo,  role.PosX,      role.PosY,     role.Hp,          role.MaxHp,
                              role.Mp,     role.MaxMp,  role.Sp,        role.MaxSp,    role.Money,       role.Level,
                              role.Experience, role.State, role.Riding, role.BagCount, role.BagCapacity, role.Direction,
                              role.MilitiaNo, role.Merit, role.Kind,    role.Speed,    role.MoverAction, role.Reputation};
  d.Add(own, sizeof own);
  text(role.Name), text(role.Nickname), text(role.MilitiaName), text(role.SpouseName);
  d.Add(role.Flags.data(), role.Flags.size());
  d.Add(role.StatusFlag.data(), role.StatusFlag.size());
  d.Add(role.ActionLock.data(), role.ActionLock.size());
  d.Add(role.RecordBytes.data(), role.RecordBytes.size());
  d.Add(role.Substitutions.data(), role.Substitutions.size());
  d.Add(role.ClassSkills.data(), sizeof role.ClassSkills);
  d.Add(role.SkillMarks.MagicStates.data(), sizeof role.SkillMarks.MagicStates);
  d.Add(role.RideSkillInUse.data(), sizeof role.RideSkillInUse);
  d.Add(role.RideSkillReadyAt.data(), sizeof role.RideSkillReadyAt);
  d.Add(role.OwnValues.data(), sizeof role.OwnValues);
  auto item = [&d](const TItemRec5& r) {
    const std::uint8_t b[] = {static_cast<std::uint8_t>(r.ItemId), static_cast<std::uint8_t>(r.ItemId >> 8), r.Hi, r.Lo,
                              r.Flags};
    d.Add(b, sizeof b);
  };
  for (const TItemRec5& r : role.Equipment) item(r);
  for (const TItemRec5& r : role.BagList) item(r);
  for (const TBagSlotRec& slot : role.Bag) {
    const std::int64_t values[] = {slot.ItemId, slot.Count, slot.Flags, slot.Picture};
    d.Add(values, sizeof values);
    text(slot.Name);
  }
  const std::int64_t counts[] = {men.Count, men.HighWater, manMovers.UsedSlots(), npcMovers.UsedSlots(),
                                 players.Count(), players.HighWater(), players.NoticeState};
  d.Add(counts, sizeof counts);
  for (int i = 0; i < men.HighWater; ++i)
    if (const Tcs_Man* m = men.GetMan(i)) {
      const std::int64_t values[] = {i, m->CharId, m->X, m->Y, m->HP, m->State, m->Direction, m->MoverAction};
      d.Add(values, sizeof values);
      text(m->Name);
    }
  for (int i = 0; i < Tcs_NpcManager::kSlots; ++i)
    if (const Tcs_Npc* n = npcs.GetNpc(i)) {
      const std::int64_t values[] = {i, n->Key, n->X, n->Y, n->Hp};
      d.Add(values, sizeof values);
    }
  for (int i = 0; i < players.HighWater(); ++i)
    if (const Tcs_Player* p = players.GetPlayer(i)) {
      const std::int64_t number = players.CharacterNumberAt(i);
      d.Add(&number, sizeof number);
      text(p->Name);
    }
}

}  // namespace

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
  // With the digest on, the handlers' messages go to a link that never connects (what is sent
  // stays queued and goes with it), so the digest holds them; without it there is no link and a
  // sender builds its message and drops it, which keeps the framing out of the fuzzing's time.
  std::optional<Twb_Commute> link;
  if (fuzz::Digest::On()) {
    link.emplace(std::make_unique<fuzz::LinkSocket>(false));
    link->SetSendTap([](const std::string& m) { fuzz::InputDigest().Add(m.data(), m.size()); });
    g_Commute = &*link;
  }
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
  if (fuzz::Digest::On()) {
    fuzz::Digest& d = fuzz::InputDigest();
    AddWorldDigest(d, role, men, npcs, manMovers, npcMovers, *players);
    d.Print();
    d = fuzz::Digest{};
  }
  g_Commute = nullptr;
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
