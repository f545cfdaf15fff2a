/*
 * Routes a casino message by its first two bytes, group and sub-code. Group 1 goes whole to the
 * duel's own receiver. Group 2 is offered to DiceTableAnnouncement first, which works without a
 * table and may open one; only sub-codes it does not claim reach DiceTable, and those are dropped
 * while no table is open.
 */
#include "handlers/betting_handlers.h"

#include "handlers/handler_util.h"
#include "minigames/betting_form.h"
#include "minigames/bett2p_form.h"

namespace qel {

namespace {

constexpr const char* kCasinoFull = "\xBD\xE4\xB3\xF5\xA4\x48\xBC\xC6\xA4\x77\xBA\xA1";  // 賭場人數已滿
constexpr const char* kCongratulations = "\xAE\xA5\xB3\xDF";                            // 恭喜
constexpr const char* kHitJackpot = "\xA9\xE3\xA4\xA4\xA4\x6A\xBC\xFA";                 // 押中大獎
constexpr const char* kWonPrize = "\xC0\xF2\xB1\x6F\xB1\x6D\xAA\xF7";                   // 獲得彩金

// Group 2, the sub-codes told with or without the table. True when the sub-code was one of them.
bool DiceTableAnnouncement(int sub, std::string& payload) {
  // A claimed sub-code returns true even when nothing could be shown; false is kept for codes that
  // belong to DiceTable.
  switch (sub) {
    case 1: {
      const std::uint8_t answer = Msg_ReadByte(payload);
      if (answer == 1 && Betting_InCasino()) Tk_BettingForm::Open();
      if (answer == 2) Rcv_Prompt(kCasinoFull);
      return true;
    }
    case 4: {
      const std::uint32_t player = Rcv_ReadCharNo(payload);
      // A player joining can open the table when the player is in the casino. The pointer is
      // tested again afterwards, since outside the casino it is still null.
      if (!g_BettingForm && Betting_InCasino()) Tk_BettingForm::Open();
      if (g_BettingForm) g_BettingForm->AddPlayer(player);
      return true;
    }
    case 12:
    case 14: {
      const std::uint32_t player = Rcv_ReadCharNo(payload);
      // Read as signed but shown as unsigned, so an amount above 2147483647 does not appear as
      // negative.
      const auto amount = static_cast<std::uint32_t>(Msg_ReadLong(payload));
      const Tcs_Man* man = Rcv_FindMan(player);
      // The line needs a name, so a winner who is not on the current map is not announced.
      if (!man) return true;
      PromptLine_Show(std::string(kCongratulations) + "<" + man->Name + ">" + (sub == 12 ? kHitJackpot : kWonPrize) + "<" +
                          std::to_string(amount) + ">",
                      1);
      return true;
    }
    case 13:
      PromptLine_Show(std::string(kHitJackpot) + "<" + std::to_string(static_cast<std::uint32_t>(Msg_ReadLong(payload))) + ">", 1);
      return true;
    default: return false;
  }
}

// Group 2 with the table open.
void DiceTable(Tk_BettingForm& table, int sub, std::string& payload) {
  switch (sub) {
    case 2:
      while (payload.size() >= 4) table.AddPlayer(Rcv_ReadCharNo(payload));
      return;
    case 3: {
      // Only kind 1 has a seconds byte before the rest; kinds 2 and 3 pass 0 seconds, and other
      // kinds change nothing.
      const std::uint8_t kind = Msg_ReadByte(payload);
      if (kind == 1) {
        const std::uint8_t seconds = Msg_ReadByte(payload);
        table.SetPhase(1, seconds, payload);
      } else if (kind == 2 || kind == 3) {
        table.SetPhase(kind, 0, payload);
      }
      return;
    }
    case 5: table.RemovePlayer(Rcv_ReadCharNo(payload)); return;
    // Sub-codes 6 to 8 set a phase without a kind byte. 7 starts phase 1 with a fixed 60 seconds,
    // where sub-code 3 takes the time from the message.
    case 6: table.SetPhase(2, 0, payload); return;
    case 7: table.SetPhase(1, 60, payload); return;
    case 8: table.SetPhase(4, 0, payload); return;
    case 9: table.UpdateOwnStake(payload); return;
    case 10:
    case 17: table.UpdateTableFigures(1, payload); return;
    case 11: table.SetJackpot(payload); return;
    case 15: table.MarkWinners(payload); return;
    case 16: table.UpdateTableFigures(2, payload); return;
    default: return;
  }
}

}  // namespace

// The sub-code is taken off before the group is tested, so both receivers get a payload that
// starts at the first field after it.
void Rcv_Betting(std::string& payload) {
  const int group = Msg_ReadByte(payload);
  const int sub = Msg_ReadByte(payload);
  if (group == 1) return Bett2P_Receive(sub, payload);
  if (group != 2) return;
  // Has to come before the test for an open table, or the prompts and the opening of a table would
  // be lost while none is open.
  if (DiceTableAnnouncement(sub, payload)) return;
  if (g_BettingForm) DiceTable(*g_BettingForm, sub, payload);
}

}  // namespace qel
