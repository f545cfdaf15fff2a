#pragma once
// The cross-hair timing window of the festival's serving spot: a 52 x 52 cross with a horizontal
// marker sweeping left and right and a vertical one sweeping up and down, each back and forth on
// the game clock. The event stops the horizontal marker, then the vertical one, and judges how
// near the centre both stopped.
#include <memory>

#include "ui/fly_obj.h"
#include "ui/form.h"

namespace qel {

class TB_Crux : public Twb_Form {
 public:
  static constexpr int kSize = 52;
  static constexpr int kCentre = kSize / 2;
  static constexpr int kHitReach = 10;

  TB_Crux(int x, int y);

  // Closes an existing cross and makes a hidden one at the screen point.
  static void Open(int x, int y);
  static void Close();
  // Shows or hides the cross and both markers, each time from the reset positions.
  void SetShown(bool on);
  void Reset();
  // Follows the map view: the cross and both markers move by the change of the point.
  void MoveTo(int x, int y);
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  // Whether both markers stopped within the reach of the centre (by their centres drawn last).
  bool Hit() const;

  int RememberedX = 0, RememberedY = 0;
  TB_FlyObj Vertical, Horizontal;
  Twb_Point VerticalCentre{}, HorizontalCentre{};
};

// The cross while the own character is on a festival map; null elsewhere.
inline TB_Crux* g_Crux = nullptr;

}  // namespace qel
