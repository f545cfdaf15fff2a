#pragma once
// The handlers of the maps' messages: the militia banners (code 42) and the maze messages (code
// 105, sub-code 1: the mazes' date stamp, the maze layout of the own floor, the maze request's
// errors).
#include <string>

namespace qel {

class Tcs_MsgRcvCtrl;

void InstallMapHandlers(Tcs_MsgRcvCtrl& ctrl);

// Code 105. Sub-code 1, kind 2 keeps the layout as the maze client's pending message and enters
// the own map again, which builds the maze; other sub-codes belong to their own subsystems.
void Rcv_Maze(std::string& payload);

}  // namespace qel
