#pragma once
// The equipment summary pop-up of the bag window: five lines totalling the own character's weapon
// strength, physical defence, physical evasion, magic defence and magic evasion from the worn
// equipment, the active weapon set, refinements, timed effects and the active blessing. It is
// shown by focusing it and is never the control under the mouse.
#include <array>
#include <cstdint>
#include <string>

#include "ui/pop_form.h"

namespace qel {

class Ti_WeaponInfoForm : public Twb_PopForm {
 public:
  // The five totals of the summary.
  struct Totals {
    int S = 0;   // weapon strength bonus
    int PD = 0;  // physical defence
    int PE = 0;  // physical evasion
    int MD = 0;  // magic defence
    int ME = 0;  // magic evasion
  };

  Ti_WeaponInfoForm();

  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;
  void DoLeftButtonDown(int shift, int x, int y) override;

  // Adds a refinement value to one total: code 1 strength, 5 physical defence, 3 physical evasion,
  // 6 magic defence, 4 magic evasion; other codes add nothing.
  static void AddRefineBonus(int code, std::uint16_t value, Totals& totals);
  // The narrower reckoning of the two defences that the monster danger rating reads.
  void ComputeDefenceTotals();
  // The five lines as drawn now: each label followed by its value text.
  std::array<std::string, 5> ComputeLines() const;

  std::int32_t PhysDefenceTotal = 0;
  std::int32_t MagicDefenceTotal = 0;
};

// The equipment summary pop-up of the game stage; null outside it.
inline Ti_WeaponInfoForm* g_WeaponInfoForm = nullptr;

}  // namespace qel
