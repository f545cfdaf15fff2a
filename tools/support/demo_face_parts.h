#pragma once
// Generated layer pictures of the small layered portraits (30 x 36, colour 31 sees through) for
// demo installs and end-to-end tests: the portrait of the creation window, the team panel, the
// name plates and the talk window. For both first letters ("B" for men, "G" for women) and the six
// face types, three pictures of each of the layers H (hair), M (mouth), N (nose), E (eyes),
// F (head), C (beard or cheeks); and eighteen of layer B (clothes), face type 1. Each number of a
// layer looks different (shape and colour), and the face types differ in skin, hair and eye
// colours. Each picture also comes at twice the size without the "s" (the middle-sized set of the
// looks window's preview). No game data.
#include <string>
#include <utility>
#include <vector>

#include "common/byte_io.h"

namespace qel::test {

// The names and raw pictures, e.g. "B01H01s" (man, face type 1, hair 1, small).
std::vector<std::pair<std::string, Bytes>> DemoFacePartPictures();

// "pic/looks01.mrg": every picture above, sorted by name.
Bytes DemoFacePartArchive();

}  // namespace qel::test
