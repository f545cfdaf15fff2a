#pragma once
// The game's side of the engine's hooks. The engine (platform to render) knows nothing of the game:
// where it must reach the game (the prompt line, the click sound, a freed window, the cursor's
// shape over what lies under it, a request that reads the own character), it offers a hook and the
// game installs it here, once at start-up, before any window or message is made. Installing twice
// is harmless.
namespace qel {

void EngineHooks_Install();

// One installer per group of hooks (engine_hooks_<group>.cpp), called by EngineHooks_Install.
void EngineHooks_InstallNet();
void EngineHooks_InstallUi();
void EngineHooks_InstallRender();
void EngineHooks_InstallUiWindows();
void EngineHooks_InstallMapObj();  // the map objects' hover test (render/map_obj_draw.h)
void EngineHooks_InstallTeam();    // the team commands and the mouse on a man (world/team_hooks.h)
void EngineHooks_InstallWorkSites();  // the map's work sites (world/work_obj.h)

}  // namespace qel
