#pragma once
// The automatic item use window. While it is shown, item icons show the live counts and
// durabilities of the bag. Its configured entries say which item to use when the hit points fall
// to a share of their maximum; the items subsystem grows it into the window itself.
#include <cstdint>
#include <vector>

#include "ui/mobile_form.h"

namespace qel {

struct TAutoItemEntry {
  std::uint16_t ItemId = 0;
  std::uint8_t HpPercent = 0;  // use the item when HP * 100 <= maximum HP * HpPercent
};

class RAV_AutoItemForm : public Tk_MobileForm {
 public:
  // Uses the first configured item whose threshold the hit points have reached and that the bag
  // holds. True when an item was used. A maximum of 0 or below uses nothing.
  bool TryAutoUse(std::int32_t hp, std::int32_t maxHp, int mode);
  // Takes up the automatic supply of an effect kind again (after a revival or an effect's end);
  // the window's own work fills it.
  void RenewEffect(int kind) {}

  std::vector<TAutoItemEntry> Entries;
};

// The automatic item use window of the game stage; nullptr outside it.
inline RAV_AutoItemForm* g_AutoItemForm = nullptr;
// The automatic healing switch (1 = on): its hot key toggles it, entering a map clears it.
inline std::uint8_t g_AutoHealOn = 0;

}  // namespace qel
