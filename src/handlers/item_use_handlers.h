#pragma once
// The server's answers to what the client does with items (code 20): uses confirmed and refused,
// the whole bag, money, items used on players, summons, strikes, exchanges, draws and the
// announcements of lucky players.
#include <string>

namespace qel {

class Tcs_MsgRcvCtrl;

void InstallItemUseHandlers(Tcs_MsgRcvCtrl& ctrl);
// Code 20.
void Rcv_ItemUse(std::string& payload);
// The answers to a player's and the spouse's summons (yes = accept).
void Rcv_AnswerSummon(bool yes);
void Rcv_AnswerSpouseSummon(bool yes);

}  // namespace qel
