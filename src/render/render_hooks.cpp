#include "render/render_hooks.h"

namespace qel {

namespace {

// Plain pointers, constant-initialised: nothing at start-up can run before them.
constinit TRenderHooks g_Installed{};

// The answers of no game stage.
constinit const TOwnCharacterQuery kNoOwnCharacter{};
constinit const TMapSceneQuery kNoScene{};
constinit TMapPassParts g_NoPassParts{};
constinit TMapLoadSteps g_NoLoadSteps{};

}  // namespace

void RenderHooks_Install(const TRenderHooks& hooks) { g_Installed = hooks; }

const TOwnCharacterQuery& Render_OwnCharacter() {
  return g_Installed.OwnCharacter ? *g_Installed.OwnCharacter : kNoOwnCharacter;
}
const TMapSceneQuery& Render_Scene() { return g_Installed.Scene ? *g_Installed.Scene : kNoScene; }
TMapPassParts& Render_PassParts() { return g_Installed.PassParts ? *g_Installed.PassParts : g_NoPassParts; }
TMapLoadSteps& Render_LoadSteps() { return g_Installed.LoadSteps ? *g_Installed.LoadSteps : g_NoLoadSteps; }

}  // namespace qel
