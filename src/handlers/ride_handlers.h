#pragma once
// The riding message (code 25): a character gets on or off the horse, and shared riding.
#include <cstdint>
#include <string>

namespace qel {

class Tcs_MsgRcvCtrl;

void RcvRide(std::string& payload);
// The answer to an invitation to ride along: back to the inviter.
void AnswerRideInvite(bool yes, std::int32_t inviter);
void InstallRideHandlers(Tcs_MsgRcvCtrl& dispatcher);

}  // namespace qel
