#include "handlers/betting_handlers.h"

#include "handlers/handler_util.h"

namespace qel {

namespace {

constexpr const char* kCasinoFull = "\xBD\xE4\xB3\xF5\xA4\x48\xBC\xC6\xA4\x77\xBA\xA1";  // 賭場人數已滿
constexpr const char* kCongratulations = "\xAE\xA5\xB3\xDF";                            // 恭喜
constexpr const char* kHitJackpot = "\xA9\xE3\xA4\xA4\xA4\x6A\xBC\xFA";                 // 押中大獎
constexpr const char* kWonPrize = "\xC0\xF2\xB1\x6F\xB1\x6D\xAA\xF7";                   // 獲得彩金

// Group 2, the sub-codes told without the table.
void DiceTableAnnouncement(int sub, std::string& payload) {
  switch (sub) {
    case 1:
      if (Msg_ReadByte(payload) == 2) Rcv_Prompt(kCasinoFull);
      return;
    case 12:
    case 14: {
      const std::uint32_t player = Rcv_ReadCharNo(payload);
      const auto amount = static_cast<std::uint32_t>(Msg_ReadLong(payload));
      const Tcs_Man* man = Rcv_FindMan(player);
      if (!man) return;
      PromptLine_Show(std::string(kCongratulations) + "<" + man->Name + ">" + (sub == 12 ? kHitJackpot : kWonPrize) + "<" +
                          std::to_string(amount) + ">",
                      1);
      return;
    }
    case 13:
      PromptLine_Show(std::string(kHitJackpot) + "<" + std::to_string(static_cast<std::uint32_t>(Msg_ReadLong(payload))) + ">", 1);
      return;
    default: return;
  }
}

}  // namespace

void Rcv_Betting(std::string& payload) {
  const int group = Msg_ReadByte(payload);
  const int sub = Msg_ReadByte(payload);
  if (group == 2) DiceTableAnnouncement(sub, payload);
}

}  // namespace qel
