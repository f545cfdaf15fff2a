// The war requests the war controller builds: each writes one whole message and hands it to the
// game link.
#include "common/errors.h"
#include "net/net_message.h"
#include "ui/cursor.h"
#include "war/war_ctrl.h"

namespace qel {

// The constructor's numbers select the message; the chained calls append its fields in the order
// written, so reordering them changes the message.
void Tcs_WarCtrl::RequestDeclareList() { TNetMessage(101, 1, 1).Send(); }
void Tcs_WarCtrl::DeclareWarFrom(std::uint8_t from, std::uint8_t target) {
  // The first byte tells the two declarations apart: 1 is followed by both from and target, 2 by
  // the target alone.
  TNetMessage(101, 1, 2).Byte(1).Byte(from).Byte(target).Send();
}
void Tcs_WarCtrl::DeclareWar(std::uint8_t target) { TNetMessage(101, 1, 2).Byte(2).Byte(target).Send(); }
void Tcs_WarCtrl::RequestCityInfo(std::uint8_t city) { TNetMessage(101, 1, 3).Byte(city).Send(); }
void Tcs_WarCtrl::CancelWar(std::uint8_t slot) { TNetMessage(101, 1, 4).Byte(slot).Send(); }
void Tcs_WarCtrl::RequestWarSchedule() { TNetMessage(101, 2, 1).Send(); }
void Tcs_WarCtrl::RequestBattleDetail(std::uint8_t block, std::uint8_t slot) {
  TNetMessage(101, 2, 3).Byte(block).Byte(slot).Send();
}
void Tcs_WarCtrl::RequestLineup() { TNetMessage(101, 3, 1).Send(); }
void Tcs_WarCtrl::RequestGeneralList() {
  TNetMessage(101, 3, 4).Send();
  if (g_Cursor) g_Cursor->SetShape(1);
}
void Tcs_WarCtrl::RequestLineupPage() { TNetMessage(101, 3, 5).Send(); }
// The four support messages share the numbers 101, 3, 6 and differ in their first byte: 1 and 4
// stand alone, 2 carries the list and 3 the side.
void Tcs_WarCtrl::RequestSupportPage() { TNetMessage(101, 3, 6).Byte(1).Send(); }
void Tcs_WarCtrl::SendSupportRequest(const std::string& list) { TNetMessage(101, 3, 6).Byte(2).Raw(list).Send(); }
void Tcs_WarCtrl::SendSupportChoice(std::uint8_t side) { TNetMessage(101, 3, 6).Byte(3).Byte(side).Send(); }
void Tcs_WarCtrl::RequestSupportPageAlt() { TNetMessage(101, 3, 6).Byte(4).Send(); }
void Tcs_WarCtrl::SendHotKeyQuery() {
  TNetMessage(101, 3, 7).Byte(1).Send();
  if (g_Cursor) g_Cursor->SetShape(1);
}
void Tcs_WarCtrl::RequestSupportLineup() { TNetMessage(101, 3, 8).Byte(1).Send(); }
void Tcs_WarCtrl::RequestLineupPageAlt() { TNetMessage(101, 3, 8).Byte(2).Send(); }
void Tcs_WarCtrl::RequestArmyList() { TNetMessage(101, 3, 9).Byte(1).Send(); }
void Tcs_WarCtrl::RequestWarOpening() { TNetMessage(101, 3, 10).Byte(1).Send(); }
void Tcs_WarCtrl::SendPrisonerChoice(const std::string& sevenBytes) {
  // The length is checked before the message is built, so a wrong size throws and sends nothing.
  if (sevenBytes.size() != 7) throw RangeError("a prisoner choice is 7 bytes");
  TNetMessage(101, 4, 6).Raw(sevenBytes).Send();
}
void Tcs_WarCtrl::RequestMemberList() { TNetMessage(101, 4, 9).Byte(1).Send(); }
void Tcs_WarCtrl::SendMemberChoice(std::uint32_t memberId) { TNetMessage(101, 4, 9).Byte(2).Long(memberId).Send(); }
void Tcs_WarCtrl::SendWorkObjectQuery() { TNetMessage(103, 3).Byte(1).Send(); }

std::string Tcs_WarCtrl::LineupTroopEntry(const LineupTroop& troop) {
  // The message serves only as a field writer and is never sent. Its constructor number 0 takes
  // the first byte, which substr(1) drops so that entries can be joined.
  TNetMessage entry(0);
  entry.Byte(troop.Number).Byte(War_TroopKindToWire(troop.Kind)).Word(troop.Soldiers);
  for (std::size_t k = 0; k < 3; ++k) entry.Byte(troop.Seq[k]).Word(troop.Materiel[k]);
  return entry.Bytes().substr(1);
}

void Tcs_WarCtrl::SaveFirstArmy(std::uint8_t npcFlag, const std::vector<LineupTroop>& troops) {
  std::string entries;
  int n = 0;
  for (const LineupTroop& troop : troops) {
    // Skipped troops are not counted: soldiers of 100, 0 and 50 give n = 2. The count precedes the
    // entries in the message, so they are gathered first.
    if (troop.Soldiers == 0) continue;
    entries += LineupTroopEntry(troop);
    ++n;
  }
  TNetMessage(101, 3, 9).Byte(2).Byte(npcFlag ? 1 : 0).Byte(n).Raw(entries).Send();
}

void Tcs_WarCtrl::SaveArmyList(const std::vector<LineupGeneral>& generals) {
  // An empty army list sends nothing.
  if (generals.empty()) return;
  std::string blocks;
  int count = 0;
  for (const LineupGeneral& general : generals) {
    // Generals without an id are left out of the count too; if all are, the message still goes out
    // with a count of 0.
    if (general.GeneralId == 0) continue;
    std::string entries;
    int m = 0;
    for (const LineupTroop& troop : general.Troops) {
      // This also drops troops of kind 0, which SaveFirstArmy does not test for.
      if (troop.Kind == 0 || troop.Soldiers == 0) continue;
      entries += LineupTroopEntry(troop);
      ++m;
    }
    TNetMessage block(0);
    // A general whose troops were all skipped still gets a block, with m = 0.
    block.Long(general.GeneralId).Byte(general.NpcTroop ? 1 : 0).Byte(m).Raw(entries);
    blocks += block.Bytes().substr(1);
    ++count;
  }
  TNetMessage(101, 3, 9).Byte(4).Word(count).Raw(blocks).Send();
}

}  // namespace qel
