#pragma once
// Code 70, the casino: group 1 the betting duel, group 2 the dice table. The announcements that
// reach every player (the table full, the jackpots and prizes) are told on the prompt line whether
// a table is open or not.
#include <string>

namespace qel {

void Rcv_Betting(std::string& payload);

}  // namespace qel
