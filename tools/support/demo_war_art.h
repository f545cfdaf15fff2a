#pragma once
// The war map's up-object pictures for the demo install: the fires' burnt ground "gd001" and
// their two smoke columns "gc001" and "gc002" (animations with their frame counts), and the
// structure pictures "st001".."st016" and "su001".."su011" that a camouflaged unit hides behind,
// and the militia's herb furnace "pck081" of its rations and medicine room. They join the demo's
// one up-object catalogue and lie in their own archive.
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"

namespace qel::test {

// Frame counts of the fire pictures.
inline constexpr int kDemoFireGroundFrames = 4, kDemoSmokeFrames = 4;

// The up-object catalogue lines of the war map's pictures.
std::vector<std::string> DemoWarArt_CatalogueLines();
// The pictures ("upobj/war_obj.mrg").
std::pair<std::string, Bytes> DemoWarArt_Archive();

}  // namespace qel::test
