#pragma once
// Code 38: the list board's lists (rankings, standings, item lists, the name-change list) and
// the generals of a city.
namespace qel {

class Tcs_MsgRcvCtrl;

void InstallListBoardHandlers(Tcs_MsgRcvCtrl& ctrl);

}  // namespace qel
