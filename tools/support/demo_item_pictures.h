#pragma once
// Generated item pictures of the demo install: for every item of the practice world's item table a
// 32 x 32 icon (the bag's cells, the hover hint, the drag) and a 100 x 100 picture, drawn after
// what the item's name says it is (a sword, a potion, a token, a gem of the name's colour, a hoe,
// a fish, ...). Every item's picture number is its own id, so that no two items share a picture.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"
#include "support/shell_writers.h"

namespace qel::test {

// Gives every item its own picture number (its id), except the items whose pictures another
// archive of the demo install carries (`ownPictures`).
void DemoItemPictures_Number(std::vector<ObjDataSpec>& items, const std::vector<std::uint16_t>& ownPictures);

// "pic/Item_demo.mrg": the icon and the picture of every item given, under the entry names the
// item icon cache asks for, as (install path, contents).
std::pair<std::string, Bytes> DemoItemPictures_Archive(const std::vector<ObjDataSpec>& items);

}  // namespace qel::test
