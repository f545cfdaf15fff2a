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

class Tcs_Man;
// A rider is drawn with the normal figure: getting on hides an active transformation (the drawn
// figure and the sprite's figure become 0), getting off shows it again. For the own character when
// the number is its own, and for the man when present.
void Ride_TransformationOnMount(std::uint32_t number, Tcs_Man* man, bool mounting);

}  // namespace qel
