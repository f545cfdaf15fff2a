#pragma once
// The own team's panel, which is also the store of the own team: the leader's number (0 = no
// team) and up to six member portraits in joining order. Null until the panel is created.
#include <array>
#include <cstdint>

#include "ui/image.h"
#include "ui/menu_handler.h"
#include "ui/se_mobile_form.h"

namespace qel {

// One member's portrait.
class Tse_TeamMember : public Twb_Image {
 public:
  using Twb_Image::Twb_Image;
  std::int32_t Number = 0;  // 0 = portrait not in use
};

class TSe_Team : public TSe_MobileForm {
 public:
  // The member's index 0..5, or -1.
  int IndexOfMember(std::int32_t number) const {
    for (int i = 0; i < MemberCount && i < 6; ++i) {
      const Tse_TeamMember* m = Members[static_cast<std::size_t>(i)];
      if (m && m->Number == number) return i;
    }
    return -1;
  }

  // The saved collapsed state and position (settings block 32353, 32287 and 32291).
  void RestoreLayout();
  // Docked: expanded, 238 wide, at the bottom-left corner (x 4); free: 238 wide, x -4.
  void SetDocked(bool docked);
  // Runs the portraits and adds to the window manager's HUD count.
  void Update(Twb_MenuHandler& handler) override {
    if (!Visible) return;
    UpdateChildren(handler);
    ++handler.HudDrawCount;
  }

  bool Docked = false;
  std::int32_t LeaderNo = 0;
  std::array<Tse_TeamMember*, 6> Members{};
  int MemberCount = 0;
};

inline TSe_Team* g_Team = nullptr;

}  // namespace qel
