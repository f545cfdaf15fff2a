#include "world/team.h"

#include "shell/game_sets.h"

namespace qel {

namespace {
constexpr std::size_t kTeamX = 32287;
constexpr std::size_t kTeamY = 32291;
constexpr std::size_t kTeamCollapsed = 32353;
}  // namespace

void TSe_Team::RestoreLayout() {
  if (!g_GameSets) return;
  Collapsed = g_GameSets->Byte(kTeamCollapsed) != 0 ? 1 : 0;
  Left = g_GameSets->Int32(kTeamX);
  Top = g_GameSets->Int32(kTeamY);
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
