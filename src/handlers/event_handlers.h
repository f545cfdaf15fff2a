#pragma once
// The handlers of the event engine's messages: the answer to a reported event step (code 30) and
// the titles-and-events message (code 40, titles_events.cpp) and the event results (code 103,
// event_results.cpp).
namespace qel {

class Tcs_MsgRcvCtrl;

void InstallEventHandlers(Tcs_MsgRcvCtrl& ctrl);
void InstallTitlesAndEvents(Tcs_MsgRcvCtrl& ctrl);

}  // namespace qel
