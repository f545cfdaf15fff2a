#include "world/team.h"

#include "panels/main_ctrl_handle.h"

namespace qel {

void TSe_Team::RestoreLayout() {
  if (!g_GameSets) return;
  Collapsed = Hud_Byte(HudSets::kTeamCollapsed) != 0 ? 1 : 0;
  Hud_RestorePosition(*this, HudSets::kTeamX, HudSets::kTeamY);
}

void TSe_Team::SetDocked(bool docked) {
  Docked = docked;
  Width = 238;
  for (int i = 0; i < 6; ++i) {
    Tse_TeamMember* m = Members[static_cast<std::size_t>(i)];
    if (!m) continue;
    m->Left = i * 33 + (docked ? 13 : 21);
    if (docked) m->SetVisible(true);
  }
  if (docked) {
    Collapsed = 0;
    Top = 573 - Height;
    Left = 4;
  } else {
    Left = -4;
  }
}

}  // namespace qel
