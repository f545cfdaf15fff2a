#pragma once
// The multi-function command panel (value 3, window slot 20): its current tab, the militia name
// and the faction query it sends before the property pages open.
#include <cstdint>
#include <string>

#include "ui/mobile_form.h"

namespace qel {

class Ti_CountryForm : public Tk_MobileForm {
 public:
  Ti_CountryForm() {
    Value = 3;
    WindowSlot = 20;
  }
  // Sends the faction query and, when the character belongs to a faction, the property-page query.
  virtual void RequestFactionData() {}
  // Command k of the panel (follow, team, trade, investigate, duel, co-ride, help call, ...) and
  // the militia and faction commands 0..8.
  virtual void ExecCommand(int k);
  virtual void ExecMilitiaCommand(int k) {}

  int CurrentTab = 0;        // 0 or 1
  std::string MilitiaName;   // at most 16 characters
  std::uint8_t CapitalCity = 0;  // the nation's capital; 0 until the server has told it
  std::uint8_t CampCity = 0;     // the city of the own militia's camp; 0 until the server has told it
};

// The command panel of the game stage; null outside it.
inline Ti_CountryForm* g_CountryForm = nullptr;

}  // namespace qel
