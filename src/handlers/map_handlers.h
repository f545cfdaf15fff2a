#pragma once
// The handlers of the maps' messages: the treasure boxes (code 59, treasure_box_handlers.h), the
// casino's announcements (code 70, betting_handlers.h), the militia banners (code 42), the maze messages (code
// 105, sub-code 1: the mazes' date stamp, the maze layout of the own floor, the maze request's
// errors) and the answers of the weather and disaster inquiry (code 41, sub-codes 5 and 6).
#include <string>

namespace qel {

class Tcs_MsgRcvCtrl;

void InstallMapHandlers(Tcs_MsgRcvCtrl& ctrl);

// Code 105. Sub-code 1, kind 2 keeps the layout as the maze client's pending message and enters
// the own map again, which builds the maze; the other sub-codes are the map notices
// (map_notices.h).
void Rcv_Maze(std::string& payload);
void Rcv_CityInquiry(std::string& payload);

}  // namespace qel
