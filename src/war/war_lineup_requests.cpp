// The line-up submission of the troop dispatch window, built from its submission records.
#include "common/errors.h"
#include "net/net_message.h"
#include "war/war_ctrl.h"

namespace qel {

// Generals, armies and slots run in parallel: index i is the same place in each. The whole body is
// built before anything is sent, so a RangeError leaves no partial submission. Mode 2 does not use
// funds, rations or medicine.
void Tcs_WarCtrl::SaveLineup(int mode, std::uint32_t funds, std::uint32_t rations, std::uint32_t medicine,
                             std::uint8_t supportSide, const std::vector<TLineupGeneral>& generals,
                             const std::vector<TLineupArmy>& armies, const std::vector<TLineupSlot>& slots) {
  if (mode != 1 && mode != 2) return;
  if (slots.size() > kLineupPlaces) throw RangeError("more line-up places than 50");
  std::string body;
  for (std::size_t i = 0; i < slots.size(); ++i) {
    const TLineupSlot& slot = slots[i];
    // Empty places are skipped before the army check, so armies may be shorter than slots if the
    // tail is empty.
    if (slot.GeneralId == 0) continue;
    if (i >= armies.size()) throw RangeError("a line-up slot without its army");
    // A place without a general's record counts as 0.
    const std::uint8_t npc = i < generals.size() && generals[i].NpcTroop == 1 ? 1 : 0;
    std::string entries;
    int m = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const TLineupSlot::Line& line = slot.Lines[k];
      if (line.Kind == 0 || line.Soldiers == 0) continue;
      LineupTroop troop;
      troop.Number = static_cast<std::uint8_t>(k + 1);
      troop.Kind = line.Kind;
      troop.Soldiers = line.Soldiers;
      const TLineupUnit& unit = armies[i].Units[k];
      for (std::size_t s = 0; s < 3; ++s) {
        troop.Seq[s] = unit.Materiel[s].Seq;
        troop.Materiel[s] = unit.Materiel[s].Kind;
      }
      entries += LineupTroopEntry(troop);
      ++m;
    }
    TNetMessage block(0);
    block.Byte(slot.Title)
        .Byte(slot.Used)
        .Long(slot.GeneralId)
        .Byte(slot.MainTroop)
        .Byte(npc)
        .Byte(m)
        .Raw(entries);
    // Drops the leading byte of the scratch message, which is not part of the record.
    body += block.Bytes().substr(1);
  }
  if (mode == 1) {
    TNetMessage(101, 3, 2).Long(funds).Long(rations).Long(medicine).Raw(body).Send();
  } else {
    TNetMessage msg(101, 3, 3);
    // A side of 0 is left out entirely, not sent as a zero byte.
    if (supportSide != 0) msg.Byte(supportSide);
    msg.Raw(body).Send();
  }
}

}  // namespace qel
