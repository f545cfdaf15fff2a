#pragma once
// The rules the nation puts on the own character's movements: whether it may pass into a scene.
// The gateways, the small and zoomed maps and the event engine ask before the character passes.
#include <cstdint>

namespace qel {

// quiet 0: interactive (may show the refusal and send the nation-state refresh and camp
// requests); 1: a silent test; any other value: silent, without the quiet pass of the relief area.
bool Nation_CanEnterScene(std::int32_t target, int quiet);

}  // namespace qel
