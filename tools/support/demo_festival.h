#pragma once
// The festival maps' work spots for the demo install: on each of the two maps six ingredient
// stalls, one pot area holding four cauldrons and a serving table, named so that the client takes
// them for the contest's spots, and drawn where its work form places their markers and pot areas.
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"

namespace qel::test {

struct DemoFestivalObject {
  std::string name;  // the map object's name, "<catalogue name>.bmp"
  int x, y;          // the top-left corner on the map
};

// The up-object catalogue lines of the spots' pictures (for the demo's one catalogue).
std::vector<std::string> DemoFestival_CatalogueLines();
// The spots' pictures ("upobj/festival_obj.mrg").
std::pair<std::string, Bytes> DemoFestival_PictureArchive();
// The objects of map 4711 or 4712.
std::vector<DemoFestivalObject> DemoFestival_Objects(int map);

}  // namespace qel::test
