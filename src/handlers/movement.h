#pragma once
// The movement of the other characters (code 7: walk reports, placements, straight steps, stops)
// and the own character's entry into a map (code 14).
#include <cstdint>
#include <string>

namespace qel {

class Tcs_MsgRcvCtrl;

struct TMoveHandlers {
  static void RcvMove(std::string& payload);
  static void RcvMove_Walk(std::string& payload);
  static void RcvMove_Place(std::string& payload);
  static void RcvMove_Step(std::string& payload);
  static void RcvEnterMap(std::string& payload);
  // The point behind a leader that moved from (x0, y0) to (x, y) where a follower walks to.
  struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    bool operator==(const TPoint&) const = default;
  };
  static TPoint FollowTarget(std::int32_t x0, std::int32_t y0, std::int32_t x, std::int32_t y);
};

void InstallMovementHandlers(Tcs_MsgRcvCtrl& dispatcher);

}  // namespace qel
