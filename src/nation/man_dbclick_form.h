#pragma once
// The player-action window: a double click on another player opens a small menu beside him with
// eight actions (team invitation, following, militia recruiting and winning over, safe trade,
// two-player bet, riding together, war-steed trade). Entries that do not apply to the two players'
// states (militia and rank, team, bet token and work, mounts) are greyed; an entry checks its
// rules, sends its request and closes the window. One window at most.
#include <array>
#include <cstdint>

#include "ui/button.h"
#include "ui/form.h"
#include "ui/static_text.h"

namespace qel {

class Tcs_Role;

class Ti_ManDbclickForm : public Twb_Form {
 public:
  Ti_ManDbclickForm();
  void Draw() override;
  void Update(Twb_MenuHandler& handler) override;

  // Opens a new window for a character number beside him (replacing an earlier one); nothing while
  // the own character rides as a passenger, is dead or stands on map 5155, or when he is dead.
  static void Open(std::uint32_t number);
  // Takes the window out of the window manager and frees it.
  static void CloseAndFree();
  void DoAction(int kind);
  // The war-steed trade: refused by the own state, else offered to the target.
  void OfferSteed(const Tcs_Role& role);
  // Greys or enables an entry (1..8).
  void SetEntryEnabled(int kind, bool enabled);
  // The head's "拉攏" for a player of no militia: disabled, in the enabled entries' shadow style.
  void SetHeadLureDisabled();
  bool EntryEnabled(int kind) const;

  std::int32_t Target = 0;
  Twb_DoCloseButton* CloseButton = nullptr;
  std::array<Ti_StaticText*, 8> Entries{};
  int BackPic = -1;
};

// The open window, or null.
extern Ti_ManDbclickForm* g_ManDbclickForm;

}  // namespace qel
