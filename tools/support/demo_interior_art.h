#pragma once
// The work sites of the interior trades' work areas, drawn for the demo install: the horses with
// their straw, the ore points, the walls and fences with their stone and wood, and the furnaces
// with their firewood, each in the pictures of its stages (the cultivation fields and the signpost
// are the demo map's own).
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"

namespace qel::test {

// The up-object catalogue lines of the pictures.
std::vector<std::string> DemoInteriorArt_CatalogueLines();
// The archive of the pictures ("upobj/demo_interior.mrg").
std::pair<std::string, Bytes> DemoInteriorArt_Archive();

}  // namespace qel::test
