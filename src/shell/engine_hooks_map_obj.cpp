#include "render/map_obj_draw.h"
#include "shell/engine_hooks.h"
#include "ui/cursor.h"
#include "world/ground_item.h"
#include "world/man.h"
#include "world/npc.h"

namespace qel {

namespace {

// The hover rules of the game's map objects: the hot key that hides them from the mouse, NPCs hit
// by their box, and characters the mouse passes through while the ground-item manager lets it and
// the cursor shows shape 2 or 29.
class GameMapObjectHover final : public TMapObjectHover {
 public:
  bool HoverOff() override { return g_GroundItemManager && g_GroundItemManager->ShowCaptions; }
  bool HitByBoxFirst(const TObject& object) override { return dynamic_cast<const Tcs_Npc*>(&object) != nullptr; }
  bool LetsMouseThrough(const TObject& object) override {
    const bool passThrough = g_GroundItemManager && g_GroundItemManager->PierceAttack;
    const int shape = g_Cursor ? g_Cursor->Shape : 0;
    return passThrough && dynamic_cast<const Tcs_Man*>(&object) && (shape == 2 || shape == 29);
  }
};

}  // namespace

void EngineHooks_InstallMapObj() {
  // Never freed: the installed answers stay to the program's very end, where the statics of other
  // files that are freed later may still ask them.
  static auto* const hover = new GameMapObjectHover;
  MapObjectHover_Install(hover);
}

}  // namespace qel
