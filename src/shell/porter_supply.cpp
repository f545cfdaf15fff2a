/*
 * Turns the player's per-material choices and the contents of the bag into shop and bank requests
 * for a gathering kind. Selling and storing walk the same ten entries of a material row, pick out
 * choice 1 or 2, find a bag slot for each and join the slots' bytes into one request. Selling
 * zeroes the sale income in OwnWork, and storing prints that field in its account. Buying falls
 * back on selling when the load is too high; finding a tool sends nothing and sets the tool slot
 * in g_Role.
 */
#include "shell/porter_supply.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/byte_io.h"
#include "gamebase/game_sets.h"
#include "gamebase/text_tables.h"
#include "net/msg_sender.h"
#include "shell/work_kinds.h"
#include "ui/short_msg_form.h"
#include "world/man_own.h"
#include "world/role.h"

namespace qel {

namespace {

constexpr std::string_view kNoMoney = "\xA8\xAD\xA4W\xAA\xF7\xBF\xFA\xA4\xA3\xA8\xAC";  // 身上金錢不足
constexpr std::string_view kPieces = "\xAD\xD3";  // 個
constexpr std::string_view kTaels = "\xA8\xE2";  // 兩

// The porter's choice for a material entry of a row.
int MaterialChoice(int row, int entry) {
  // Ten choices per row lie one after another: row 2, entry 3 is offset 23. Without the settings
  // the answer is 0, which neither sells nor stores.
  return g_GameSets ? g_GameSets->Byte(Tcs_GameSets::kPorterChoices + static_cast<std::size_t>(row * 10 + entry)) : 0;
}

// The first slot of the own inventory list that holds the code with a count above 0: its 1-based
// position, or 0.
int FirstSlotHolding(std::uint16_t code) {
  if (!g_ManOwn || !g_Role) return 0;
  for (const TBagViewEntry& entry : g_ManOwn->InventoryList) {
    const TBagSlotRec* slot = g_Role->BagSlot(entry.Position);
    if (slot && slot->ItemId == code && slot->Count > 0) return entry.Position;
  }
  return 0;
}

// The slot's count in its first two item bytes (high byte first), as the request carries it.
TBagSlotRec& Reencoded(int position) {
  // Positions count from 1, the bag from 0. The bytes are written into the bag's own slot, not a
  // copy: a count of 300 gives Hi = 1 and Lo = 44.
  TBagSlotRec& slot = g_Role->Bag.at(static_cast<std::size_t>(position - 1));
  slot.Hi = static_cast<std::uint8_t>((slot.Count >> 8) & 0xFF);
  slot.Lo = static_cast<std::uint8_t>(slot.Count & 0xFF);
  return slot;
}

// Keeps the city part of the map number and replaces the last two digits: on map 1234, sub-scene 8
// gives 1208. Needs g_Role, which the callers check first.
std::string ShopMap(int subScene) {
  ByteWriter w;
  w.U32(static_cast<std::uint32_t>(g_Role->MapNo / 100 * 100 + subScene));
  return w.TakeString();
}

bool CanSupply() { return g_Role && g_Role->BagCount > 0 && MapSupplyEntry >= 0; }

}  // namespace

int Porter_ShopSubScene(int kind) {
  static constexpr int kShops[] = {6, 8, 7, 9, 16, 10};
  return kind >= 1 && kind <= 6 ? kShops[kind - 1] : -1;
}

bool AutoWork_SellMaterials(int kind) {
  const int row = Porter_RowOfKind(kind);
  if (row < 0) return false;
  // Zeroed before the checks below, so an attempt that sells nothing still clears the income of
  // the sale before.
  OwnWork.PorterSaleIncome = 0;
  if (!CanSupply()) return false;
  std::vector<int> positions;
  for (int e = 0; e < 10; ++e) {
    if (MaterialChoice(row, e) != 1) continue;
    // Takes one slot per material; further slots with the same code wait for another call.
    const int position = FirstSlotHolding(WorkMaterials[static_cast<std::size_t>(row)][static_cast<std::size_t>(e)].code);
    if (position > 0) positions.push_back(position);
  }
  if (positions.empty()) return false;
  std::sort(positions.begin(), positions.end());
  // Each entry goes in front of the ones before it: the request lists the slots from the last.
  std::string entries;
  for (int position : positions) {
    const TBagSlotRec& slot = Reencoded(position);
    // Six bytes: code low byte first, count high byte first, a zero, the position. Code 0x1234
    // with count 300 in slot 7 gives 34 12 01 2C 00 07.
    const std::string entry = {static_cast<char>(slot.ItemId & 0xFF), static_cast<char>(slot.ItemId >> 8),
                               static_cast<char>(slot.Hi),          static_cast<char>(slot.Lo),
                               '\0',                                static_cast<char>(position)};
    entries.insert(0, entry);
  }
  if (g_MsgSender) g_MsgSender->SendShopCmd(6, ShopMap(Porter_ShopSubScene(kind)) + entries);
  return true;
}

bool AutoWork_StoreMaterials(int kind) {
  const int row = Porter_RowOfKind(kind);
  if (row < 0 || !CanSupply()) return false;
  std::string entries;
  std::int32_t fee = 0;
  std::uint16_t total = 0;
  for (int e = 0; e < 10; ++e) {
    if (MaterialChoice(row, e) != 2) continue;
    const int position = FirstSlotHolding(WorkMaterials[static_cast<std::size_t>(row)][static_cast<std::size_t>(e)].code);
    if (position == 0) continue;
    const TBagSlotRec& slot = Reencoded(position);
    // Five bytes here, without the position that a sale entry ends with, and in table order.
    entries += {static_cast<char>(slot.ItemId & 0xFF), static_cast<char>(slot.ItemId >> 8), static_cast<char>(slot.Hi),
                static_cast<char>(slot.Lo), '\0'};
    fee += 10;
    // The sum is kept in 16 bits and wraps above 65535; it feeds the messages, not the request.
    total = static_cast<std::uint16_t>(total + slot.Count);
  }
  // The fee is 10 for each stored slot, so three slots need 30. Too little money stops the whole
  // deposit, not part of it.
  if (g_Role->Money < fee) {
    if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(std::string(kNoMoney), 5000, false);
    return false;
  }
  if (entries.empty()) return false;
  // Dividing the fee by 10 gives back the number of entries.
  OwnWork.PorterStoredEntries = fee / 10;
  const std::string count = std::to_string(total);
  const auto& lines = PorterAccountLines;
  if (g_ShortMsgForm) g_ShortMsgForm->ShowMessage(std::string(lines[4]) + count + std::string(kPieces), 5000, false);
  const std::string account = std::string(lines[0]) + ":0\r" + std::string(lines[1]) + ":0\r" + std::string(lines[2]) +
                              ":" + std::to_string(OwnWork.PorterSaleIncome) + std::string(kTaels) + "\r" +
                              std::string(lines[3]) + ":0\r" + std::string(lines[4]) + ":" + count +
                              std::string(kPieces);
  if (g_ShortMsgForm2) g_ShortMsgForm2->ShowMessage(account, 0, false);
  if (g_MsgSender) g_MsgSender->SendBankDeposit(entries);
  return true;
}

void AutoWork_BuyTool(int kind) {
  if (kind < 1 || kind > 6 || MapSupplyEntry < 0 || !g_Role) return;
  // Asks for 7 units of free load: with MaxLoad 100, a load of 93 passes (98 <= 98) and 94 does
  // not. The sale is tried just when this fails, and the purchase then follows at once, without
  // waiting for an answer.
  if (g_Role->Load + 5 <= g_Role->MaxLoad - 2 || AutoWork_SellMaterials(kind)) {
    ByteWriter w;
    w.U32(static_cast<std::uint32_t>(g_Role->MapNo / 100 * 100 + 19));
    w.U16(WorkToolCodes[static_cast<std::size_t>(kind)][0]);
    w.U16(1);
    if (g_MsgSender) g_MsgSender->SendShopCmd(7, w.TakeString());
    return;
  }
  // Neither room nor a sale: the porter stops.
  g_Role->WorkMode = 0;
}

bool AutoWork_FindTool(int kind) {
  if (kind < 1 || kind > 6 || !g_ManOwn || !g_Role) return false;
  // The codes form the outer loop, so an earlier code wins wherever it lies in the bag; the order
  // of the list decides among tools of the same code.
  for (std::uint16_t code : WorkToolCodes[static_cast<std::size_t>(kind)]) {
    for (const TBagViewEntry& entry : g_ManOwn->InventoryList) {
      const TBagSlotRec* slot = g_Role->BagSlot(entry.Position);
      if (!slot || slot->ItemId != code || slot->Hi == 0) continue;
      // The tool slot counts from 0, so position 5 is stored as 4. When no tool fits, the former
      // value stays.
      g_Role->WorkToolSlot = entry.Position - 1;
      return true;
    }
  }
  return false;
}

}  // namespace qel
